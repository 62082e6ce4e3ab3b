#pragma once
// What a view draws with: the runtime, the configuration and the game's
// presentation helpers. No model and no controller: a view is handed those
// it shows, so it cannot reach into the rest of the game.
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct Settings;
class Device;
class I18n;
class Audio;
class Utility;
class OutlineText;

struct ViewKit {
    engine::Runtime& runtime;
    const std::string& variant; // the art's folder
    const Settings& settings;
    const Device& device;
    const I18n& i18n;
    Audio& audio;
    Utility& utility;
    OutlineText& outlineText;
};

} // namespace vorpido
