/*
 * Checks the keys of the vorp variant as they are compiled in. A table pairs each identifier with
 * a regular expression for its form, and one test matches them all. Another fixes the full length
 * of the links, and the last builds the keys with no secrets and expects each secret field to be
 * empty.
 */
#include "game/config/Variant.hpp"
#include "game/config/keys/vorp.hpp"
#include "game/config/secrets.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace vorpido {
namespace {

// The value is a copy, as the keys it comes from are gone when vorpIdentifiers returns. The name
// only serves the failure message.
struct IdentifierCase {
    const char* name;
    std::string value;
    const char* form;
};

// Identifiers in the forms and lengths the services expect; a typo in the key
// module shows up here, not as a silent failure on a phone.
std::vector<IdentifierCase> vorpIdentifiers() {
    const Keys keys = vorpKeys();
    // Looking up with at throws when a platform is absent, so a lost section fails the test and
    // does not pass as an empty value.
    const auto& ios = keys.GAMENETWORK.at("iPhone OS").LEADERBOARD;
    const auto& android = keys.GAMENETWORK.at("Android").LEADERBOARD;
    std::vector<IdentifierCase> cases{
        {"GAME", keys.GAME, "[a-z]+"},
        {"FACEBOOK.APPID", keys.FACEBOOK.APPID, "[0-9]{15}"},
        {"FACEBOOK.PAGEID", keys.FACEBOOK.PAGEID, "fb://[a-z]+/[0-9]+"},
        {"FACEBOOK.PAGE", keys.FACEBOOK.PAGE, "https?://\\S{25,26}"},
        {"APP.ID.ANDROID", keys.APP.ID.ANDROID, "(?=.{22}$)[a-z]+(\\.[a-z]+)+"},
        {"APP.ID.IOS", keys.APP.ID.IOS, "[0-9]{9}"},
        {"TWITTER.KEY", keys.TWITTER.KEY, "[A-Za-z0-9]{19}"},
        {"MOSTCOIN iPhone OS", ios.MOSTCOIN, "(?=.{31}$)[a-z]+(\\.[a-z]+)+"},
        {"HIGHESTCPS iPhone OS", ios.HIGHESTCPS, "(?=.{33}$)[a-z]+(\\.[a-z]+)+"},
        {"TOTALCOIN iPhone OS", ios.TOTALCOIN, "(?=.{32}$)[a-z]+(\\.[a-z]+)+"},
        {"MOSTCOIN Android", android.MOSTCOIN, "[A-Za-z0-9]{18}"},
        {"HIGHESTCPS Android", android.HIGHESTCPS, "[A-Za-z0-9]{18}"},
        {"TOTALCOIN Android", android.TOTALCOIN, "[A-Za-z0-9]{18}"},
        {"SHARELINK.URL", keys.SHARELINK.URL, "https?://\\S+"},
        {"SHARELINK.IMAGE", keys.SHARELINK.IMAGE, "https?://\\S+/[0-9a-f]{32}"},
    };
    // ADMOB has an entry of its own for the iPad. The sections in the next loop are looked up for
    // two platforms only.
    for (const char* platform : {"iPad", "iPhone OS", "Android"})
        cases.push_back({"ADMOB.PUBLISHERID", keys.AD.ADMOB.at(platform).PUBLISHERID, "[0-9a-f]{15}"});
    for (const char* platform : {"iPhone OS", "Android"}) {
        cases.push_back({"REVMOB", keys.AD.REVMOB.at(platform), "[0-9a-f]{24}"});
        cases.push_back({"CHARTBOOST.APPID", keys.AD.CHARTBOOST.at(platform).APPID, "[0-9a-f]{24}"});
        cases.push_back({"APPLIFT.APPID", keys.AD.APPLIFT.at(platform).APPID, "[0-9]{7}"});
        cases.push_back({"GAMEKEY", keys.GAMEANALYTICS.at(platform).GAMEKEY, "[0-9a-f]{32}"});
        cases.push_back({"FLURRY", keys.FLURRY.at(platform), "[A-Z0-9]{20}"});
    }
    return cases;
}

TEST(Keys, VorpIdentifiersHaveTheirServicesForms) {
    for (const auto& c : vorpIdentifiers())
        EXPECT_TRUE(std::regex_match(c.value, std::regex(c.form))) << c.name << " = " << c.value;
}

TEST(Keys, LengthsOfTheFixedLengthLinks) {
    const Keys keys = vorpKeys();
    // The forms above leave part of these links open. The image link, for one, must end in 32 hex
    // digits but may have any length before them; the total of 64 leaves 32 characters for that
    // part.
    EXPECT_EQ(keys.FACEBOOK.PAGEID.size(), 28u);
    EXPECT_EQ(keys.FACEBOOK.PAGE.size(), 33u);
    EXPECT_EQ(keys.SHARELINK.URL.size(), 24u);
    EXPECT_EQ(keys.SHARELINK.IMAGE.size(), 64u);
}

TEST(Keys, NoSecretIsCompiledIn) {
    // With an empty set of secrets, a value found in one of these fields could only come from the
    // compiled keys.
    const Keys keys = buildKeys(findVariant("vorp"), Secrets{});
    EXPECT_EQ(keys.TWITTER.SECRET, "");
    // The loops go through the entries that exist, not a fixed list of names, so a platform added
    // later is checked too.
    for (const auto& [platform, entry] : keys.GAMEANALYTICS) EXPECT_EQ(entry.SECRETKEY, "") << platform;
    for (const auto& [platform, entry] : keys.AD.CHARTBOOST) EXPECT_EQ(entry.APPSIGNATURE, "") << platform;
    for (const auto& [platform, entry] : keys.AD.APPLIFT) {
        EXPECT_EQ(entry.SECURITYTOKEN, "") << platform;
        EXPECT_EQ(entry.REPORTTOKEN, "") << platform;
    }
}

} // namespace
} // namespace vorpido
