#pragma once
// The phone's native share popup for one service: it shows the message and
// the link apart and lets the player post them or cancel. The outcome
// arrives on the event thread. Trace: `share SERVICE`.
#include <functional>
#include <string>

namespace engine {

struct ShareContent {
    std::string service; // "twitter"
    std::string message;
    std::string url;
};

enum class ShareResult { Sent, Cancelled, Failed };

class SharePopup {
public:
    virtual ~SharePopup() = default;
    virtual void show(const ShareContent& content, std::function<void(ShareResult)> listener) = 0;
};

} // namespace engine
