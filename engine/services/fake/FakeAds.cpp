/*
 * Logs each ad call and remembers, per network, the listener last given. Calls that take a
 * listener share answer(), which logs the call, stores the listener and lets replies choose the
 * event to send back. emit() uses the stored listener to send further events that belong to no
 * call.
 */
#include "engine/services/fake/FakeAds.hpp"

namespace engine::fake {

namespace {

// Picks the event by the start of the trace line; a line that matches neither prefix is answered
// with the phase "init".
AdEvent defaultAnswer(const std::string& call) {
    if (call.starts_with("ad fullscreen")) return {{}, "closed", false, {}};
    if (call.starts_with("ad link")) return {{}, "received", false, R"({"url":""})"};
    return {{}, "init", false, {}};
}

} // namespace

FakeAds::FakeAds() : replies(defaultAnswer) {}

void FakeAds::answer(const TraceLine& line, const std::string& network, Listener listener) {
    // Without a listener the call is only logged: it uses up no queued answer, and the network's
    // earlier listener stays in place.
    if (!listener) {
        record(line);
        return;
    }
    // Copied before the reply takes the original, and before the listener can run, so a listener
    // that calls emit() already finds itself here.
    listeners_[network] = listener;
    replies.reply(record(line), [network, listener = std::move(listener)](const AdEvent& event) {
        AdEvent stamped = event;
        // An answer that names its own network keeps it.
        if (stamped.network.empty()) stamped.network = network;
        listener(stamped);
    });
}

void FakeAds::init(const std::string& network, const std::string& appId, Listener listener) {
    appIds[network] = appId;
    answer(traceline::adInit(network), network, std::move(listener));
}

void FakeAds::showBanner(const std::string& network, double x, double y, double refreshSeconds) {
    bannerRefreshSeconds = refreshSeconds;
    record(traceline::adBanner(network, x, y));
}

void FakeAds::showFullscreen(const std::string& network, Listener listener) {
    answer(traceline::adFullscreen(network), network, std::move(listener));
}

void FakeAds::hide(const std::string& network) { record(traceline::adHide(network)); }

void FakeAds::requestAdLink(const std::string& network, Listener listener) {
    answer(traceline::adLink(network), network, std::move(listener));
}

void FakeAds::emit(const std::string& network, const std::string& phase) {
    const auto listener = listeners_.find(network);
    if (listener != listeners_.end()) listener->second(AdEvent{network, phase, false, {}});
}

} // namespace engine::fake
