/*
 * Holds a fixed table of device profiles and looks entries up by name. The table is built on first
 * use and stays unchanged afterwards, so the pointers and references given out remain good while
 * the program runs.
 */
#include "engine/runtime/DeviceProfile.hpp"

#include <algorithm>

namespace engine {
namespace {

// Sets only what differs between the rows; language, country, version and the rest keep the
// defaults of DeviceProfile.
DeviceProfile profile(std::string name, std::string model, std::string platform, int w, int h) {
    DeviceProfile p;
    p.name = std::move(name);
    p.model = std::move(model);
    p.platformName = std::move(platform);
    p.pixelWidth = w;
    p.pixelHeight = h;
    return p;
}

} // namespace

const std::vector<DeviceProfile>& deviceProfiles() {
    // A read-only table, like the compiled-in configuration.
    static const std::vector<DeviceProfile> profiles{
        profile("ipad", "iPad", "iPhone OS", 768, 1024),
        profile("iphone4", "iPhone", "iPhone OS", 640, 960),
        profile("iphone5", "iPhone", "iPhone OS", 640, 1136),
        profile("android-tall", "Nexus 5", "Android", 1080, 1920),
        profile("android-short", "Galaxy S2", "Android", 480, 800),
    };
    return profiles;
}

// The match is exact and case-sensitive; an unknown name gives null, which the caller must check.
const DeviceProfile* findDeviceProfile(const std::string& name) {
    const auto& all = deviceProfiles();
    const auto found = std::find_if(all.begin(), all.end(), [&](const DeviceProfile& p) { return p.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Dereferences without a check, so the table must keep its "iphone5" row.
const DeviceProfile& defaultDeviceProfile() { return *findDeviceProfile("iphone5"); }

} // namespace engine
