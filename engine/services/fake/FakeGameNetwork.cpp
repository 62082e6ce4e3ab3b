/*
 * Turns each call into a trace line, logs it, and hands the line and the callback to replies,
 * which picks the answer and delivers it now or later. show() has no callback, so it is only
 * logged and uses up no queued answer.
 */
#include "engine/services/fake/FakeGameNetwork.hpp"

namespace engine::fake {

FakeGameNetwork::FakeGameNetwork() : replies([](const std::string&) { return GameNetworkAnswer{}; }) {}

void FakeGameNetwork::init(const std::string& provider, Callback callback) {
    replies.reply(record(traceline::gameNetworkInit(provider)), std::move(callback));
}

// Who started the login is ignored, so both kinds leave the same line.
void FakeGameNetwork::login(bool, Callback callback) {
    replies.reply(record(traceline::gameNetworkLogin()), std::move(callback));
}

void FakeGameNetwork::requestLocalPlayer(Callback callback) {
    replies.reply(record(traceline::gameNetworkPlayer()), std::move(callback));
}

void FakeGameNetwork::setHighScore(const std::string& category, double value, Callback callback) {
    replies.reply(record(traceline::score(category, value)), std::move(callback));
}

// Only the category enters the trace line, so an answer function cannot tell calls apart by scope
// or centering.
void FakeGameNetwork::loadScores(const std::string& category, const std::string&, const std::string&, bool,
                                 Callback callback) {
    replies.reply(record(traceline::gameNetworkScores(category)), std::move(callback));
}

void FakeGameNetwork::show(const std::string& name) { record(traceline::gameNetworkShow(name)); }

} // namespace engine::fake
