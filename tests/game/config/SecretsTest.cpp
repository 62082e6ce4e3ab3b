#include "game/config/secrets.hpp"
#include "game/config/keys.hpp"
#include "jpVariant.hpp"
#include "tests/OddFiles.hpp"
#include "tests/game/TestGame.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace vorpido {
namespace {

class SecretsTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory dir;
    std::map<std::string, std::string> environment;

    SecretSources sources() {
        SecretSources s;
        s.file = dir.path() / "secrets.json";
        // A null pointer for an unknown name follows getenv. The function refers to the fixture's
        // map, so it must not outlive the fixture, and the text it returns lasts only as long as
        // its entry is unchanged.
        s.environment = [this](const char* name) -> const char* {
            auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        return s;
    }
    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // before anything reads it. Each call replaces the previous content.
    void writeFile(const std::string& content) { std::ofstream(dir.path() / "secrets.json") << content; }
};

TEST_F(SecretsTest, FileSecretsReachTheirKeys) {
    writeFile(R"({"TWITTER": {"SECRET": "tw-secret"},
                  "GAMEANALYTICS": {"Android": {"SECRETKEY": "ga-android"}, "iPhone OS": {"SECRETKEY": "ga-ios"}},
                  "AD": {"CHARTBOOST": {"Android": {"APPSIGNATURE": "cb-android"}},
                         "APPLIFT": {"iPhone OS": {"SECURITYTOKEN": "al-sec", "REPORTTOKEN": "al-rep"}}}})");
    const Keys keys = buildKeys(findVariant("vorp"), loadSecrets(sources()));
    EXPECT_EQ(keys.TWITTER.SECRET, "tw-secret");
    EXPECT_EQ(keys.GAMEANALYTICS.at("Android").SECRETKEY, "ga-android");
    EXPECT_EQ(keys.GAMEANALYTICS.at("iPhone OS").SECRETKEY, "ga-ios");
    EXPECT_EQ(keys.AD.CHARTBOOST.at("Android").APPSIGNATURE, "cb-android");
    // The file names only Android in this section, so the other platform keeps an empty signature
    // and nothing fails.
    EXPECT_EQ(keys.AD.CHARTBOOST.at("iPhone OS").APPSIGNATURE, "");
    EXPECT_EQ(keys.AD.APPLIFT.at("iPhone OS").SECURITYTOKEN, "al-sec");
    EXPECT_EQ(keys.AD.APPLIFT.at("iPhone OS").REPORTTOKEN, "al-rep");
    EXPECT_EQ(keys.AD.CHARTBOOST.at("Android").APPID, "33feff9243a8f506b40928b5") << "public ids stay";
}

TEST_F(SecretsTest, EnvironmentWinsOverTheFile) {
    writeFile(R"({"TWITTER": {"SECRET": "from-file"}})");
    // Both sources give this secret, while the next one is in the environment only. The suffix IOS
    // stands for the platform that the keys call iPhone OS.
    environment["VORPIDO_TWITTER_SECRET"] = "from-env";
    environment["VORPIDO_GAMEANALYTICS_SECRETKEY_IOS"] = "ga-env";
    const Keys keys = buildKeys(findVariant("vorp"), loadSecrets(sources()));
    EXPECT_EQ(keys.TWITTER.SECRET, "from-env");
    EXPECT_EQ(keys.GAMEANALYTICS.at("iPhone OS").SECRETKEY, "ga-env");
}

TEST_F(SecretsTest, MissingMalformedOrMistypedFilesGiveNoSecrets) {
    // In turn: an empty file, broken JSON, valid JSON that is not an object, and a number where a
    // text belongs. Each must give an empty set without an exception.
    for (const char* content : {"", "{not json", "[1, 2]", R"({"TWITTER": {"SECRET": 42}})"}) {
        writeFile(content);
        EXPECT_TRUE(loadSecrets(sources()).values.empty()) << content;
    }
    std::filesystem::remove(dir.path() / "secrets.json");
    EXPECT_TRUE(loadSecrets(sources()).values.empty());
}

TEST_F(SecretsTest, AnOddFileInItsPlaceIsSkippedWithOneLine) {
    for (const auto& odd : oddfiles::all()) {
        SCOPED_TRACE(odd.name);
        testing::TemporaryDirectory scratch;
        SecretSources oddSources = sources();
        // Each kind of odd file gets a directory of its own, so none is left over for the next.
        // The parent has to be made first, as the odd file takes the place of secrets.json itself.
        oddSources.file = scratch.path() / "vorpido" / "secrets.json";
        std::filesystem::create_directories(oddSources.file->parent_path());
        odd.make(*oddSources.file);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(loadSecrets(oddSources).values.empty());
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // Exactly one line break means that the player is told once: neither silence nor a series
        // of messages.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST_F(SecretsTest, ADeeplyNestedFileGivesNoSecrets) {
    // The brackets are balanced and a good secret stands before them, so the depth is the only
    // reason to refuse the file. It is refused as a whole, and the secret already read does not
    // count.
    writeFile("{\"TWITTER\": {\"SECRET\": \"s\"}, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_TRUE(loadSecrets(sources()).values.empty());
}

TEST_F(SecretsTest, ASecretForASectionTheVariantLacksAddsNoSection) {
    // The variant has no CHARTBOOST section. Creating one for the secret would give an entry with
    // a signature but no app id.
    environment["VORPIDO_CHARTBOOST_APPSIGNATURE_ANDROID"] = "cb";
    const Keys keys = buildKeys(testing::jpVariant(), loadSecrets(sources()));
    EXPECT_TRUE(keys.AD.CHARTBOOST.empty());
}

TEST(UserSecretSources, ConfigHomeDecidesWhereTheFileIs) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(userSecretSources().file, std::filesystem::path("/tmp/xdg-config/vorpido/secrets.json"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/tmp/home-of-player", 1);
    // With XDG_CONFIG_HOME unset, the path starts from .config in the home directory.
    EXPECT_EQ(userSecretSources().file, std::filesystem::path("/tmp/home-of-player/.config/vorpido/secrets.json"));
}

} // namespace
} // namespace vorpido
