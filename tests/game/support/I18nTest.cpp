#include "game/support/I18n.hpp"
#include "game/app/assets/vorp/i18n/translations.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

constexpr const char* kVorpTable = "app/assets/vorp/i18n/translations";

// Catches only std::runtime_error, so an exception of another type escapes and fails the test. The
// fixed text for a call that does not throw differs from the expected messages, so a missing error
// also fails the comparison.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

class I18nTest : public ::testing::Test {
protected:
    testing::TestGame test;
    // Bound to an object inside test, so it has to be declared after it: members are initialised
    // in order of declaration.
    I18n& i18n = test.game().i18n();
};

TEST_F(I18nTest, StartsInTheDevicesLanguage) { EXPECT_EQ(i18n.getLanguage(), test.runtime().device().language); }

TEST_F(I18nTest, LookupsFailWithTheirExactMessages) {
    // Has to come before setTranslationFile, since this message is given only while no file is
    // set.
    EXPECT_EQ(errorOf([&] { i18n.t("yes"); }), "[I18n] translation file is not specified.");
    i18n.setTranslationFile(kVorpTable);
    i18n.setLanguage("en");
    EXPECT_EQ(errorOf([&] { i18n.t("nosuchkey"); }), "[I18n] missing translation data: nosuchkey.en");
    EXPECT_EQ(errorOf([&] { i18n.t("nosuchkey", "x"); }), "[I18n] missing translation data: nosuchkey.en");
    i18n.setLanguage("fr");
    // The table does have the key "yes"; only its French text is missing, so the message ends in
    // the language asked for.
    EXPECT_EQ(errorOf([&] { i18n.t("yes"); }), "[I18n] missing translation data: yes.fr");
    EXPECT_THROW(i18n.setTranslationFile("app/assets/nothing/i18n/translations"), std::runtime_error);
}

struct LookupCase {
    const char* key;
    std::vector<std::string> arguments;
    const char* expected;
};

TEST_F(I18nTest, FillsPlaceholdersInOrder) {
    i18n.setTranslationFile(kVorpTable);
    i18n.setLanguage("en");
    const LookupCase cases[] = {
        {"baseops", {"Food/s"}, "Base Food/s"},
        {"yourobject", {"Food"}, "Your Food"},
        {"waittoinvite", {"3", "5"}, "Wait 3h:5m to invite"},
        {"facebookshare1", {"1,200"}, "I just being fed 1,200 times --NOW "},
        {"objectproduced", {"Food"}, "Food Produced"},
    };
    for (const auto& c : cases) {
        const std::string text =
            c.arguments.size() == 1 ? i18n.t(c.key, c.arguments[0]) : i18n.t(c.key, c.arguments[0], c.arguments[1]);
        EXPECT_EQ(text, c.expected) << c.key;
    }
    EXPECT_EQ(i18n.t("waittoinvite", 3, 5), "Wait 3h:5m to invite") << "numbers fill as the game writes them";
    EXPECT_EQ(i18n.t("getrewardnativebody", 2.5), "You just earned 2.5!!");
    EXPECT_EQ(i18n.t("facebooktitle") + test.game().settings().ui.pluralObjectName, "Get extra Food");
}

TEST_F(I18nTest, JapaneseIsEmptyButNoError) {
    i18n.setTranslationFile(kVorpTable);
    i18n.setLanguage("ja");
    // Reads every key, so an entry without a "ja" text would throw here instead of comparing equal
    // to the empty string.
    for (const auto& [key, texts] : assets::vorp::translations()) EXPECT_EQ(i18n.t(key), "") << key;
}

TEST(VorpTranslations, EveryEntryHasBothLanguagesAndOnlyStringPlaceholders) {
    for (const auto& [key, texts] : assets::vorp::translations()) {
        EXPECT_TRUE(texts.contains("en") && texts.contains("ja")) << key;
        EXPECT_EQ(texts.size(), 2u) << key;
        const std::string& english = texts.at("en");
        // Looks at each percent sign with the character after it. A lone sign at the end of the
        // text yields just "%" and fails as well.
        for (auto percent = english.find('%'); percent != std::string::npos; percent = english.find('%', percent + 1))
            EXPECT_EQ(english.substr(percent, 2), "%s") << key;
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << key;
    }
}

TEST(VorpTranslations, TextsThatOthersAppendToKeepTheirTrailingSpace) {
    const auto& table = assets::vorp::translations();
    // The caller adds its own words straight after these texts: "Get extra " plus "Food" would run
    // together without the space.
    for (const char* key : {"facebooktitle", "downloadforreward", "facebookshare1", "facebookshare2"})
        EXPECT_EQ(table.at(key).at("en").back(), ' ') << key;
}

} // namespace
} // namespace vorpido
