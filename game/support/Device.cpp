#include "game/support/Device.hpp"

#include "engine/runtime/Runtime.hpp"

namespace vorpido {

DeviceFacts deriveDeviceFacts(const engine::DeviceProfile& profile, const engine::DisplayGeometry& geometry) {
    DeviceFacts facts;
    facts.simulator = profile.isSimulator;
    // The cast avoids integer division, which would turn 1136 / 640 into 1 instead of 1.775. A
    // width of 960 / 640 = 1.5 is not tall, and an unknown width of 0 is not divided by.
    facts.tall = profile.pixelWidth > 0 && double(profile.pixelHeight) / profile.pixelWidth > 1.5;
    // Must come before the "iP" test, which an iPad would also match. Other models starting with
    // iP, an iPod among them, count as iPhones.
    if (profile.model.rfind("iPad", 0) == 0) {
        facts.platform = Device::PLATFORM::IOS;
        facts.model = Device::MODEL::IPAD;
        facts.ios = facts.ipad = true;
    } else if (profile.model.rfind("iP", 0) == 0) {
        facts.platform = Device::PLATFORM::IOS;
        facts.model = Device::MODEL::IPHONE;
        facts.ios = facts.iphone = true;
        (facts.tall ? facts.iphone5 : facts.iphone4) = true;
    } else {
        facts.platform = Device::PLATFORM::ANDROID;
        facts.model = Device::MODEL::ANDROID;
        facts.android = true;
    }
    facts.horizontalGap = geometry.horizontalGap();
    facts.verticalGap = geometry.verticalGap();
    facts.platformName = profile.isSimulator ? "Android" : profile.platformName;
    return facts;
}

// Read from the runtime once; nothing else is asked of other modules.
Device::Device(engine::Runtime& runtime)
    : DeviceFacts(deriveDeviceFacts(runtime.device(), runtime.display().geometry())) {}

} // namespace vorpido
