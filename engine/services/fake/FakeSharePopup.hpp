#pragma once
#include "engine/services/SharePopup.hpp"
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/Replies.hpp"

#include <vector>

namespace engine::fake {

// Every popup reports Sent unless told otherwise; keeps what it was shown.
class FakeSharePopup : public SharePopup, public CallLog {
public:
    FakeSharePopup();
    Replies<ShareResult> replies;
    std::vector<ShareContent> shown;

    void show(const ShareContent& content, std::function<void(ShareResult)> listener) override;
};

} // namespace engine::fake
