#pragma once
// What the device reports about itself. The desktop and headless backends take
// it from a named profile (--device NAME).
#include <string>
#include <vector>

namespace engine {

struct DeviceProfile {
    std::string name;         // profile name, e.g. "iphone5"
    std::string model;        // the model text the platform reports, e.g. "iPhone"
    std::string platformName; // "iPhone OS" or "Android"
    int pixelWidth = 640, pixelHeight = 1136;
    bool isSimulator = false;
    std::string language = "en";
    std::string country = "US"; // of the locale preference
    std::string advertisingId;  // the advertising identifier; none on a desktop
    std::string appVersion = "1.0";
};

const std::vector<DeviceProfile>& deviceProfiles();
const DeviceProfile* findDeviceProfile(const std::string& name);
const DeviceProfile& defaultDeviceProfile();

} // namespace engine
