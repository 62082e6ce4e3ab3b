#include "engine/services/TraceLines.hpp"

#include "engine/services/HttpService.hpp"
#include "engine/services/SystemService.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

// A kind without details stands alone, with no trailing space.
std::string TraceLine::text() const { return details.empty() ? kind : kind + ' ' + details; }

// The %g form drops trailing zeros and rounding noise: 100.0 becomes "100" and 0.1 + 0.2 becomes
// "0.3". The longest result, with sign, point and exponent, takes 21 characters, so the buffer has
// room to spare.
std::string traceNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

namespace {

// Rebuilds the query pair by pair. With the secret key "token", "a?id=7&token=abc#top" becomes
// "a?id=7&token=***#top".
std::string maskSecretQueryValues(const std::string& url, const std::vector<std::string>& secretKeys) {
    const auto queryStart = url.find('?');
    if (queryStart == std::string::npos || secretKeys.empty()) return url;
    // Without a fragment find returns npos, the largest value, and min turns that into the end of
    // the string.
    const auto queryEnd = std::min(url.find('#', queryStart), url.size());
    std::string masked = url.substr(0, queryStart + 1);
    std::size_t pairStart = queryStart + 1;
    // The <= lets an empty last pair through, as in "a?" or "a?x=1&"; pairStart then moves past
    // queryEnd and the loop ends.
    while (pairStart <= queryEnd) {
        const auto pairEnd = std::min(url.find('&', pairStart), queryEnd);
        const std::string pair = url.substr(pairStart, pairEnd - pairStart);
        const auto equals = pair.find('=');
        // A pair without '=' is taken whole as the key, so a bare "token" also comes out as
        // "token=***".
        const std::string key = pair.substr(0, equals);
        const bool secret = std::find(secretKeys.begin(), secretKeys.end(), key) != secretKeys.end();
        masked += secret ? key + "=***" : pair;
        if (pairEnd < queryEnd) masked += '&';
        pairStart = pairEnd + 1;
    }
    // Puts back the fragment, or nothing when queryEnd is the end of the URL.
    return masked + url.substr(queryEnd);
}

std::string joined(const std::vector<std::string>& words, char separator) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

} // namespace

namespace traceline {

TraceLine sound(const std::string& path) { return {"sound", path}; }
TraceLine stream(const std::string& path) { return {"stream", path}; }
TraceLine volume(double volume) { return {"volume", traceNumber(volume)}; }

TraceLine url(const std::string& url, bool opened) { return {"url", url + (opened ? " opened" : " failed")}; }
TraceLine notifySchedule(const LocalNotification& notification) {
    return {"notify", "schedule " + traceNumber(notification.delaySeconds) + ' ' + notification.alert};
}
TraceLine notifyCancelAll() { return {"notify", "cancelAll"}; }
TraceLine notifyShow(const std::string& message) { return {"notify", "show " + message}; }
TraceLine badge(int badge) { return {"badge", std::to_string(badge)}; }
TraceLine statusBar(bool hidden) { return {"statusbar", hidden ? "hidden" : "shown"}; }

TraceLine http(const HttpRequest& request) {
    return {"http", request.method + ' ' + maskSecretQueryValues(request.url, request.secretParams)};
}

TraceLine score(const std::string& category, double value) { return {"score", category + ' ' + traceNumber(value)}; }
TraceLine gameNetworkInit(const std::string& provider) { return {"gamenetwork", "init " + provider}; }
TraceLine gameNetworkLogin() { return {"gamenetwork", "login"}; }
TraceLine gameNetworkPlayer() { return {"gamenetwork", "player"}; }
TraceLine gameNetworkScores(const std::string& category) { return {"gamenetwork", "scores " + category}; }
TraceLine gameNetworkShow(const std::string& name) { return {"gamenetwork", "show " + name}; }

TraceLine socialLogin(const std::vector<std::string>& permissions) {
    return {"social", "login " + joined(permissions, ',')};
}
TraceLine socialRequest(const std::string& method, const std::string& path) {
    return {"social", "request " + method + ' ' + path};
}
TraceLine socialDialog(const std::string& name) { return {"social", "dialog " + name}; }

TraceLine adInit(const std::string& network) { return {"ad", "init " + network}; }
TraceLine adBanner(const std::string& network, double x, double y) {
    return {"ad", "banner " + network + ' ' + traceNumber(x) + ' ' + traceNumber(y)};
}
TraceLine adHide(const std::string& network) { return {"ad", "hide " + network}; }
TraceLine adFullscreen(const std::string& network) { return {"ad", "fullscreen " + network}; }
TraceLine adLink(const std::string& network) { return {"ad", "link " + network}; }

TraceLine analyticsStartUsage() { return {"analytics", "start usage"}; }
TraceLine analyticsStartGame(const std::string& build) { return {"analytics", "start game " + build}; }
// An absent value leaves its place empty, so two spaces precede the area: "design start  menu"
// against "design start 2.5 menu".
TraceLine analyticsDesign(const std::string& eventId, std::optional<double> value, const std::string& area) {
    return {"analytics", "design " + eventId + ' ' + (value ? traceNumber(*value) : "") + ' ' + area};
}

TraceLine microblogInit() { return {"microblog", "init"}; }
TraceLine microblogSend(const std::string& name, const std::string& method, const std::string& path) {
    return {"microblog", "send " + name + ' ' + method + ' ' + path};
}

TraceLine share(const std::string& service) { return {"share", service}; }

} // namespace traceline
} // namespace engine
