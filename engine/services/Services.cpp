#include "engine/services/Services.hpp"

#include "engine/services/AdsService.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/AudioService.hpp"
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/MicroblogClient.hpp"
#include "engine/services/SharePopup.hpp"
#include "engine/services/SocialSdk.hpp"
#include "engine/services/SystemService.hpp"

namespace engine {

Services::Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;
Services::~Services() = default;

} // namespace engine
