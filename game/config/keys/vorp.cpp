/*
 * Fills a fresh Keys with one variant's identifiers, section by section. Indexing a platform map
 * creates its entry, and fillSecrets() writes only into entries that exist, so the entries made
 * here decide which platform secrets can be taken up.
 */
#include "game/config/keys/vorp.hpp"

namespace vorpido {

Keys vorpKeys() {
    Keys keys;
    keys.GAME = "vorp";
    // Brace lists assign by position, so their order must follow the struct: APPID, PAGEID, PAGE
    // here, and ANDROID before IOS below.
    keys.FACEBOOK = {"626018159083016", "fb://profile/713186091390996", "https://www.facebook.com/vorpido1"};
    keys.APP.ID = {"com.tapfeast.vorp.food", "130824628"};
    keys.APP.NAME = "Vorpido";
    keys.TWITTER.KEY = "hKtJ0RlgLKOmxgJTeKd";
    keys.GAMENETWORK["iPhone OS"].LEADERBOARD = {"com.tapfeast.vorpido.mostcoinlb", "com.tapfeast.vorpido.highestcpslb",
                                                 "com.tapfeast.vorpido.totalcoinlb"};
    keys.GAMENETWORK["Android"].LEADERBOARD = {"CgkINnFRIBXuDL7Dxt", "CgkIpYlSXpfKtHF4vU", "CgkICsMehGAkWvj7FA"};
    // This is the one section with an entry of its own for the iPad.
    keys.AD.ADMOB["iPad"].PUBLISHERID = "12aabfe228f219e";
    keys.AD.ADMOB["iPhone OS"].PUBLISHERID = "9cb0eb53f16947c";
    keys.AD.ADMOB["Android"].PUBLISHERID = "cf25ec84d8dbc74";
    keys.AD.REVMOB["Android"] = "254770f58904dba41ecccc3f";
    keys.AD.REVMOB["iPhone OS"] = "c1626e53a13043b026c48bbf";
    // Without this entry the platform's APPSIGNATURE would be dropped, even when the user provides
    // one.
    keys.AD.CHARTBOOST["Android"].APPID = "33feff9243a8f506b40928b5";
    keys.AD.CHARTBOOST["iPhone OS"].APPID = "b7a767c76fb008f86bebb273";
    keys.AD.APPLIFT["Android"].APPID = "4735379";
    keys.AD.APPLIFT["iPhone OS"].APPID = "1751163";
    keys.GAMEANALYTICS["Android"].GAMEKEY = "f5da2cec255404e4fb440034d6608697";
    keys.GAMEANALYTICS["iPhone OS"].GAMEKEY = "a8d41bed440e50454f31af3176813e02";
    keys.FLURRY["Android"] = "2U66MR26846P7Q9M2I0H";
    keys.FLURRY["iPhone OS"] = "Z2UEP1ENTHJXJQI3OGZ5";
    keys.SHARELINK = {"https://vorpi.do/get/app", "https://cdn.vorpido.app/sharing/575dcad6ba2b0aee0ca923732881584d"};
    return keys;
}

} // namespace vorpido
