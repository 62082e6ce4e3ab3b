#pragma once
// The platform services a runtime offers. The backend fills every slot: with
// the desktop implementations in the game, with fakes in tests. The services
// are only named here, so a change to one interface rebuilds its users alone.
#include "engine/services/Endpoints.hpp"

#include <memory>

namespace engine {

class AdsService;
class AnalyticsService;
class AudioService;
class GameNetworkService;
class HttpService;
class MicroblogClient;
class SharePopup;
class SocialSdk;
class SystemService;

struct Services {
    Services();
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;
    ~Services();

    std::unique_ptr<AudioService> audio;
    std::unique_ptr<SystemService> system;
    std::unique_ptr<HttpService> http;
    std::unique_ptr<GameNetworkService> gameNetwork;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<AdsService> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<MicroblogClient> microblog;
    std::unique_ptr<SharePopup> sharePopup;
    ServiceEndpoints endpoints; // where the network services are, when configured
};

} // namespace engine
