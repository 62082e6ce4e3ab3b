#pragma once
// A thin wrapper over the interstitial network: its delegate turns every
// event of the network into one status for the listener of the latest
// showAd, and answers every question it asks with yes.
#include <functional>
#include <string>

namespace engine {
class AdsService;
struct AdEvent;
} // namespace engine

namespace vorpido {

class Logger;

struct AdStatus {
    std::string status; // the delegate event's name, e.g. "didCloseInterstitial"
};

class ChartboostHelper {
public:
    using Listener = std::function<void(const AdStatus&)>;

    ChartboostHelper(engine::AdsService& ads, Logger& logger, std::string appVersion);

    void init(const std::string& appId, const std::string& appSignature, const std::string& appBundle = {});
    // The listener replaces the one before it, which hears nothing more.
    void showAd(Listener listener);

    // The delegate: the listener hears the sixteen events; questions are
    // answered true. Events before the first showAd go to nobody.
    bool delegate(const std::string& eventName);

private:
    void onNetworkEvent(const engine::AdEvent& event);

    engine::AdsService& ads_;
    Logger& logger_;
    std::string appVersion_;
    Listener listener_;
};

} // namespace vorpido
