#pragma once
// The trace line of each call into a platform service. The desktop services
// print them and the fakes record them, so both speak the same words.
#include "engine/core/Trace.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest;
struct LocalNotification;

struct TraceLine {
    std::string kind;
    std::string details;
    std::string text() const; // "KIND DETAILS"
    void printTo(Trace& trace) const { trace.line(kind, details); }
};

// How numbers appear in trace lines: at most 14 significant digits.
std::string traceNumber(double value);

namespace traceline {

TraceLine sound(const std::string& path);
TraceLine stream(const std::string& path);
TraceLine volume(double volume);

TraceLine url(const std::string& url, bool opened);
TraceLine notifySchedule(const LocalNotification& notification);
TraceLine notifyCancelAll();
TraceLine notifyShow(const std::string& message);
TraceLine badge(int badge);
TraceLine statusBar(bool hidden);

// The request's URL with the values of its secret query keys masked.
TraceLine http(const HttpRequest& request);

TraceLine score(const std::string& category, double value);
TraceLine gameNetworkInit(const std::string& provider);
TraceLine gameNetworkLogin();
TraceLine gameNetworkPlayer();
TraceLine gameNetworkScores(const std::string& category);
TraceLine gameNetworkShow(const std::string& name);

TraceLine socialLogin(const std::vector<std::string>& permissions);
TraceLine socialRequest(const std::string& method, const std::string& path);
TraceLine socialDialog(const std::string& name);

TraceLine adInit(const std::string& network);
TraceLine adBanner(const std::string& network, double x, double y);
TraceLine adHide(const std::string& network);
TraceLine adFullscreen(const std::string& network);
TraceLine adLink(const std::string& network);

TraceLine analyticsStartUsage();
TraceLine analyticsStartGame(const std::string& build);
TraceLine analyticsDesign(const std::string& eventId, std::optional<double> value, const std::string& area);

TraceLine microblogInit();
TraceLine microblogSend(const std::string& name, const std::string& method, const std::string& path);

TraceLine share(const std::string& service);

} // namespace traceline
} // namespace engine
