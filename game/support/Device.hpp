#pragma once
// Facts about the device and platform, fixed when the game is built.
#include "engine/display/Display.hpp"
#include "engine/runtime/DeviceProfile.hpp"

#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct DeviceFacts {
    bool simulator = false;
    bool tall = false;    // pixel height / width strictly above 1.5
    std::string platform; // Device::PLATFORM
    std::string model;    // Device::MODEL
    bool ios = false, ipad = false, iphone = false, iphone4 = false, iphone5 = false, android = false;
    double horizontalGap = 0, verticalGap = 0; // visible area beyond the canvas, each side
    std::string platformName;                  // key of the per-platform tables; "Android" in the simulator
};

DeviceFacts deriveDeviceFacts(const engine::DeviceProfile& profile, const engine::DisplayGeometry& geometry);

class Device : public DeviceFacts {
public:
    struct PLATFORM {
        static constexpr const char* IOS = "ios";
        static constexpr const char* ANDROID = "android";
    };
    struct MODEL {
        static constexpr const char* IPAD = "ipad";
        static constexpr const char* IPHONE = "iphone";
        static constexpr const char* ANDROID = "android";
    };

    explicit Device(engine::Runtime& runtime);
};

} // namespace vorpido
