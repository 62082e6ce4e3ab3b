/*
 * Keeps the content of each popup, logs its service and reports the chosen result.
 */
#include "engine/services/fake/FakeSharePopup.hpp"

namespace engine::fake {

FakeSharePopup::FakeSharePopup() : replies([](const std::string&) { return ShareResult::Sent; }) {}

void FakeSharePopup::show(const ShareContent& content, std::function<void(ShareResult)> listener) {
    shown.push_back(content);
    // A popup without a listener still uses up a queued answer.
    replies.reply(record(traceline::share(content.service)), [listener = std::move(listener)](ShareResult result) {
        if (listener) listener(result);
    });
}

} // namespace engine::fake
