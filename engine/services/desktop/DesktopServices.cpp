#include "engine/services/desktop/DesktopServices.hpp"

#include "engine/services/desktop/CurlHttp.hpp"
#include "engine/services/desktop/DesktopAds.hpp"
#include "engine/services/desktop/DesktopAnalytics.hpp"
#include "engine/services/desktop/DesktopAudio.hpp"
#include "engine/services/desktop/DesktopGameNetwork.hpp"
#include "engine/services/desktop/DesktopMicroblog.hpp"
#include "engine/services/desktop/DesktopSharePopup.hpp"
#include "engine/services/desktop/DesktopSocialSdk.hpp"
#include "engine/services/desktop/DesktopSystem.hpp"

namespace engine {

Services makeDesktopServices(const DesktopServiceContext& context, const DesktopServiceOptions& options) {
    Trace& trace = context.trace;
    MainQueue& queue = context.queue;
    Services services;
    services.audio = std::make_unique<DesktopAudio>(context.resources, trace,
                                                    options.opensAudioDevice ? DesktopAudio::Output::Device
                                                                             : DesktopAudio::Output::Silent);
    services.system = std::make_unique<DesktopSystem>(
        options.launchesBrowser ? makeXdgUrlOpener() : makeOfflineUrlOpener(options.linkOpened), trace,
        context.scheduler, context.documents / "notifications.json",
        options.showsNotifications ? notifySendShower() : DesktopNotifications::Shower{});
    services.http = std::make_unique<CurlHttp>(queue, trace, options.userAgent);
    services.gameNetwork = std::make_unique<DesktopGameNetwork>(queue, context.scheduler, trace, context.documents,
                                                                context.display, context.platformKeys);
    const ServiceSettings& settings = options.settings;
    services.social = std::make_unique<DesktopSocialSdk>(queue, trace, *services.http, *services.system,
                                                         GraphSettings{settings.endpoints.graph, settings.graphToken});
    services.ads = std::make_unique<DesktopAds>(
        HouseAdPlace{queue, trace, context.display, context.platformKeys, context.scheduler, *services.system},
        options.houseAds);
    services.analytics = std::make_unique<DesktopAnalytics>(context.caches, trace);
    services.microblog = std::make_unique<DesktopMicroblog>(queue, trace, *services.http, *services.system,
                                                            context.scheduler, settings.endpoints.microblog);
    services.sharePopup = std::make_unique<DesktopSharePopup>(context.alerts, trace, queue, *services.microblog);
    services.endpoints = settings.endpoints;
    return services;
}

} // namespace engine
