#pragma once
// The share popup's desktop stand-in: a native alert with the service's name,
// the message and the link, and the buttons Cancel and Post. Post sends
// message and link as one status through the microblog client and reports
// Sent once the update has answered. Only the "twitter" service exists; any
// other fails on the next frame.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SharePopup.hpp"
#include "engine/ui/Alerts.hpp"

namespace engine {

class DesktopSharePopup : public SharePopup {
public:
    DesktopSharePopup(Alerts& alerts, Trace& trace, MainQueue& queue, MicroblogClient& microblog)
        : alerts_(alerts), trace_(trace), queue_(queue), microblog_(microblog) {}
    void show(const ShareContent& content, std::function<void(ShareResult)> listener) override;

private:
    void post(const ShareContent& content, std::function<void(ShareResult)> listener);

    Alerts& alerts_;
    Trace& trace_;
    MainQueue& queue_;
    MicroblogClient& microblog_;
};

} // namespace engine
