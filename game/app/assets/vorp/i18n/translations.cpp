/*
 * Supplies this variant's text table, from a text key to its wording in each language. The English
 * texts are written as plain pairs, and a small helper turns each pair into an entry that also has
 * an empty Japanese text. The table is built on the first call and shared by all later ones.
 */
#include "game/app/assets/vorp/i18n/translations.hpp"

#include <utility>
#include <vector>

namespace vorpido::assets::vorp {
namespace {

// Expands each pair into a full entry: {"yes", "Ok"} becomes table["yes"] = {{"en", "Ok"}, {"ja",
// ""}}. The "ja" entry exists but is empty, so a lookup finds it and gets no text.
TranslationTable englishOnly(const std::vector<std::pair<std::string, std::string>>& english) {
    TranslationTable table;
    // Assigning through table[key] means that if a key were listed twice, the later text would
    // silently replace the earlier one.
    for (const auto& [key, text] : english) table[key] = {{"en", text}, {"ja", ""}};
    return table;
}

} // namespace

// The table is a function-local static, so it is ready even if another file's static initializer
// asks for it, and C++ guarantees it is built once even when threads race.
const TranslationTable& translations() {
    // Each %s is a slot for a value, so its count and order must match what the caller fills in:
    // "waittoinvite" with 1 and 30 reads "Wait 1h:30m to invite". Trailing spaces, as in
    // "facebooktitle", are part of the text. The long "ratecaption1" is two adjacent literals that
    // the compiler joins, so the space after "than a" must stay.
    static const TranslationTable table = englishOnly({
        {"moretoptext", "Still hungry for more?"},
        {"facebooktitle", "Get extra "},
        {"downloadforreward", "Download Games for more "},
        {"ourchoice", "Our's Choice"},
        {"twittershare", "Bet you can't feed faster than me! #Vorpido"},
        {"twitterpopuptitle", "Tweet?"},
        {"twitterpopupbody", "Do you want to show off your high score?"},
        {"yes", "Ok"},
        {"nothanks", "No, thanks"},
        {"twittersuccessposted", "Successfully posted!"},
        {"twitterfailedpost", "Failed to post"},
        {"facebookshare1", "I just being fed %s times --NOW "},
        {"facebookshare2", "with %s Food/s! "},
        {"facebookshare3", "Wow! Come and challenge me! #Vorpido"},
        {"facebookcustomtitle", "Think you can feed faster than me? #Vorpido Download here: %s"},
        {"facebookbeforelogintext", "Log in and see which of your friends feeds the most!"},
        {"facebookcaptiontext", "Let's be the next Obes!"},
        {"facebookdescriptiontext", "Get Vorpido from your App Store & Play Store!"},
        {"facebookinvitetext", "Try out Vorpido!"},
        {"ratetitle1", "Rate Vorpido!"},
        {"ratecaption1", "Do you love Vorpido? Do you mind to take some time to rate it? It won't take more than a "
                         "minute. Thanks for your support!"},
        {"ratebuttonyes1", "YES! I will rate it!"},
        {"ratebuttonlater1", "Remind me later"},
        {"ratebuttonno1", "No, thanks"},
        {"ratetitle2", "Rate Vorpido!"},
        {"ratecaption2", "Maybe you did it already, but if you haven't it would be a great help if you can do it now"},
        {"ratebuttonyes2", "Sure, I would love to"},
        {"ratebuttonlater2", "Sorry, busy now"},
        {"ratebuttonno2", "Done"},
        {"wantmoreobject", "Want more food?"},
        {"installgetreward", "Install a FREE app and get %s extra Food!"},
        {"rewardnotext", "No, thanks"},
        {"rewardyestext", "Give me Food!"},
        {"getrewardnativetitle", "Bravo!"},
        {"getrewardnativebody", "You just earned %s!!"},
        {"offlineprodisending", "You Night Feeder is getting full, come and claim it!"},
        {"statistic", "Statistic"},
        {"downloadmoregames", "More Games"},
        {"morepowerups", "More Powerups"},
        {"comingsoon", "Coming Soon"},
        {"level", "Level"},
        {"tap", "Tap"},
        {"sharetofacebook", "Share To Facebook"},
        {"likeonfacebook", "Like On Facebook"},
        {"prize", "Prize"},
        {"baseops", "Base %s"},
        {"yourpowerup", "Your Power Up"},
        {"yourobject", "Your %s"},
        {"fingerclick", "Finger Click"},
        {"fingerproduction", "Finger Production"},
        {"objectproduced", "%s Produced"},
        {"highestops", "Highest %s"},
        {"powerobject", "Power %s"},
        {"objectaddiction", "%s Addiction"},
        {"likeus", "Like Us"},
        {"likeusonfacebooktext", "Like Us on Facebook! It will not take more than 30 seconds!"},
        {"yourranking", "Your Ranking"},
        {"callingallfriends", "Calling All Friends"},
        {"invite", "Invite"},
        {"accepted", "Accepted"},
        {"waittoinvite", "Wait %sh:%sm to invite"},
    });
    // Callers share this one object by reference, and it stays valid until the program's statics
    // are destroyed.
    return table;
}

} // namespace vorpido::assets::vorp
