#include "game/app/helpers/twitterHelper.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SharePopup.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/ui/Alerts.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"

namespace vorpido {
namespace {
constexpr const char* kAppPostAddress = "twitter://post?message=";
// Buttons are counted from 1 in the order they are passed, so "yes" is 1 and "nothanks" is 2.
constexpr int kYesButton = 1;
} // namespace

TwitterHelper::TwitterHelper(engine::Runtime& runtime, const Keys& keys, const Device& device, const I18n& i18n,
                             SettingsModel& settingsModel, std::function<std::string()> shareMessage)
    : runtime_(runtime),
      keys_(keys),
      device_(device),
      i18n_(i18n),
      settingsModel_(settingsModel),
      shareMessage_(std::move(shareMessage)) {}

void TwitterHelper::postToTwitter(std::function<void()> callback) {
    if (device_.platformName == "Android") postFromAndroid();
    else if (device_.platformName == "iPhone OS") shareFromIos(std::move(callback));
}

void TwitterHelper::postFromAndroid() {
    engine::Services& services = runtime_.services();
    services.microblog->init(keys_.TWITTER.KEY, keys_.TWITTER.SECRET);
    const std::string text = shareMessage_() + ' ' + keys_.SHARELINK.URL;
    // Escaped because the text becomes a query value, where a raw & or # would cut it short. If
    // the address opens, no alert follows; otherwise the client posts the unescaped text.
    if (services.system->openURL(kAppPostAddress + engine::HttpService::escape(text))) return;

    engine::MicroblogHandlers handlers;
    handlers.onFailure = [this] { showResultAlert("Failed", "twitterfailedpost"); };
    handlers.onSuccess = [this](const engine::MicroblogReply&) { showResultAlert("Success", "twittersuccessposted"); };
    services.microblog->send({"tweet", "statuses/update.json", "POST", {{"status", text}}}, std::move(handlers));
}

// On a phone the share popup posts through the platform's own account; on
// the desktop it posts through the microblog client, so that gets the
// credentials here too.
void TwitterHelper::shareFromIos(std::function<void()> callback) {
    engine::Services& services = runtime_.services();
    services.microblog->init(keys_.TWITTER.KEY, keys_.TWITTER.SECRET);
    services.sharePopup->show({"twitter", shareMessage_(), keys_.SHARELINK.URL},
                              [callback = std::move(callback)](engine::ShareResult result) {
                                  // An unsent share or an empty callback ends here without a call.
                                  if (result == engine::ShareResult::Sent && callback) callback();
                              });
}

void TwitterHelper::showResultAlert(const std::string& title, const std::string& textKey) {
    runtime_.alerts().show(title, i18n_.t(textKey), {"OK"});
}

void TwitterHelper::askToTweet() {
    if (settingsModel_.isTwitterPopupPost()) return;
    runtime_.alerts().show(i18n_.t("twitterpopuptitle"), i18n_.t("twitterpopupbody"),
                           {i18n_.t("yes"), i18n_.t("nothanks")}, [this](const engine::AlertResult& result) {
                               // Closing the prompt without a button leaves the flag unset, so a
                               // later call asks again.
                               if (result.cancelled) return;
                               // Stored before posting, so the answer counts even when the post
                               // fails.
                               settingsModel_.setTwitterPopupPost();
                               if (result.index == kYesButton) postToTwitter();
                           });
}

} // namespace vorpido
