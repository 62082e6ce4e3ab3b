#pragma once
// The services of a desktop game: sound on SDL's audio device, libcurl
// HTTP, and our stand-ins for what only a phone has.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Trace.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/KeyEvent.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/desktop/ServiceSettings.hpp"
#include "engine/ui/Alerts.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct DesktopServiceOptions {
    // Headless sessions launch nothing: web links count as opened and no app
    // is installed.
    bool launchesBrowser = true;
    // Without a browser: hears of every link the game opens.
    std::function<void(const std::string& url)> linkOpened;
    ServiceSettings settings;
    std::string userAgent; // what the HTTP client calls itself
    // Off: every ad network answers that it has no ad.
    bool houseAds = true;
    // Headless sessions show no desktop notifications; they only trace them.
    bool showsNotifications = true;
    // Headless sessions open no audio device; their sounds are only traced.
    bool opensAudioDevice = true;
};

// What the desktop services use of the runtime.
struct DesktopServiceContext {
    Trace& trace;
    MainQueue& queue;
    Display& display;           // where the platform's own screens draw
    KeyListeners& platformKeys; // the keys those screens hear first
    Scheduler& scheduler;       // the house ads' refresh, notifications falling due, signed requests' stamps
    std::filesystem::path resources, documents, caches;
    Alerts& alerts; // the native alerts, also for the share popup
};

Services makeDesktopServices(const DesktopServiceContext& context, const DesktopServiceOptions& options = {});

} // namespace engine
