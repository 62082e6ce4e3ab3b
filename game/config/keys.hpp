#pragma once
// The variant's service identifiers. Per-platform sections are keyed by the
// platform name the device reports ("Android", "iPhone OS", and "iPad" for the
// banner network); an empty map is an absent section.
#include <map>
#include <string>

namespace vorpido {

struct Secrets;
struct Variant;

struct Keys {
    template <class T>
    using PerPlatform = std::map<std::string, T>;

    struct Facebook {
        std::string APPID, PAGEID, PAGE;
    };
    struct AppId {
        std::string ANDROID, IOS;
    };
    struct App {
        AppId ID;
        std::string NAME;
    };
    struct Twitter {
        std::string KEY, SECRET;
    };
    struct Leaderboard {
        std::string MOSTCOIN, HIGHESTCPS, TOTALCOIN;
    };
    struct GameNetwork {
        Leaderboard LEADERBOARD;
    };
    struct Admob {
        std::string PUBLISHERID;
    };
    struct Chartboost {
        std::string APPID, APPSIGNATURE;
    };
    struct Applift {
        std::string APPID, SECURITYTOKEN, REPORTTOKEN;
    };
    struct Ad {
        PerPlatform<Admob> ADMOB;
        PerPlatform<std::string> REVMOB;
        PerPlatform<Chartboost> CHARTBOOST;
        PerPlatform<Applift> APPLIFT;
        PerPlatform<std::string> TAPSMART;
    };
    struct GameAnalytics {
        std::string GAMEKEY, SECRETKEY;
    };
    struct ShareLink {
        std::string URL, IMAGE;
    };

    std::string GAME;
    Facebook FACEBOOK;
    App APP;
    Twitter TWITTER;
    PerPlatform<GameNetwork> GAMENETWORK;
    Ad AD;
    PerPlatform<GameAnalytics> GAMEANALYTICS;
    PerPlatform<std::string> FLURRY;
    ShareLink SHARELINK;
};

// The variant's key module with the secrets filled in; a secret that was not
// provided stays empty, and the service that needs it stays unconfigured.
Keys buildKeys(const Variant& variant, const Secrets& secrets);

} // namespace vorpido
