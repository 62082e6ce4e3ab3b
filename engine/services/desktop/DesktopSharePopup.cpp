/*
 * Asks the player in an alert whether to share, sends the post through the microblog client, and
 * turns the player's choice or the client's reply into a ShareResult.
 */
#include "engine/services/desktop/DesktopSharePopup.hpp"

#include "engine/services/TraceLines.hpp"

namespace engine {
namespace {
// Alert buttons count from 1, so in {"Cancel", "Post"} Post is 2.
constexpr int kPostButton = 2;
}

void DesktopSharePopup::show(const ShareContent& content, std::function<void(ShareResult)> listener) {
    traceline::share(content.service).printTo(trace_);
    if (content.service != "twitter") {
        // Queued so that the listener never runs inside show().
        if (listener) queue_.post([listener] { listener(ShareResult::Failed); });
        return;
    }
    alerts_.show("Twitter", content.message + "\n\n" + content.url, {"Cancel", "Post"},
                 [this, content, listener](const AlertResult& result) {
                     if (!result.cancelled && result.index == kPostButton) post(content, listener);
                     else if (listener) listener(ShareResult::Cancelled);
                 });
}

void DesktopSharePopup::post(const ShareContent& content, std::function<void(ShareResult)> listener) {
    const auto tell = [listener = std::move(listener)](ShareResult result) {
        if (listener) listener(result);
    };
    // The blank line in the alert is for display only: message "Hi" with link "L" is sent as "Hi
    // L".
    MicroblogRequest request{
        "share", "statuses/update.json", "POST", {{"status", content.message + ' ' + content.url}}};
    microblog_.send(request,
                    {[tell] { tell(ShareResult::Failed); }, [tell](const MicroblogReply&) { tell(ShareResult::Sent); },
                     [tell] { tell(ShareResult::Cancelled); }});
}

} // namespace engine
