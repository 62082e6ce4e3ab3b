#pragma once
// Posting the share message with the game's link to the microblog, and the
// prompt that offers it until the player has answered once. Posting earns
// nothing. The consumer credentials go to the microblog client only.
#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

class Device;
class I18n;
class SettingsModel;
struct Keys;

class TwitterHelper {
public:
    // `shareMessage` is the share message of the social features.
    TwitterHelper(engine::Runtime& runtime, const Keys& keys, const Device& device, const I18n& i18n,
                  SettingsModel& settingsModel, std::function<std::string()> shareMessage);

    // By platform: "Android" opens the microblog app with the text, or posts
    // it through the client with the Failed and Success alerts; "iPhone OS"
    // opens the share popup and calls `callback` once the post was sent;
    // anything else does nothing.
    void postToTwitter(std::function<void()> callback = {});
    // Once the player pressed either button, never again.
    void askToTweet();

private:
    void postFromAndroid();
    void shareFromIos(std::function<void()> callback);
    void showResultAlert(const std::string& title, const std::string& textKey);

    engine::Runtime& runtime_;
    const Keys& keys_;
    const Device& device_;
    const I18n& i18n_;
    SettingsModel& settingsModel_;
    std::function<std::string()> shareMessage_;
};

} // namespace vorpido
