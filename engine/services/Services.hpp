#pragma once
// The platform services a runtime offers. The backend fills every slot: with
// the desktop implementations in the game, with fakes in tests.
#include "engine/services/AdsService.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/AudioService.hpp"
#include "engine/services/Endpoints.hpp"
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SharePopup.hpp"
#include "engine/services/SocialSdk.hpp"
#include "engine/services/SystemService.hpp"

#include <memory>

namespace engine {

struct Services {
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
