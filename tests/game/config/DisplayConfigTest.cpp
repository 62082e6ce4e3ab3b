/*
 * Gives displayConfig a table of device models and pixel sizes and compares the canvas it chooses,
 * with most rows placed close to a limit between two canvases.
 */
#include "game/config/display.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

struct DisplayCase {
    const char* model;
    int pixelWidth, pixelHeight;
    double width, height;
};

TEST(DisplayConfig, FirstMatchingRowGivesTheCanvas) {
    // An iPad is known by its model alone. An iPhone gets the tall canvas only above 960 pixels of
    // height. The other devices go by height over width: 1721 / 1000 = 1.721 is above 1.72 and
    // gives 570, while 800 / 480, about 1.67, gives 512.
    const DisplayCase cases[] = {
        {"iPad", 768, 1024, 384, 512},      {"iPad Pro", 2048, 2732, 384, 512}, // an iPad whatever its pixels
        {"iPhone", 640, 1136, 320, 568},    {"iPhone", 640, 961, 320, 568},
        {"iPhone", 640, 960, 320, 480},                                        // exactly 960 high is not tall enough
        {"iPod touch", 320, 480, 320, 480}, {"Nexus 5", 1080, 1920, 320, 570}, // 1.777...
        {"Tablet", 1000, 1720, 320, 512},                                      // exactly 1.72
        {"Tablet", 1000, 1721, 320, 570},   {"Galaxy S2", 480, 800, 320, 512},
    };
    for (const auto& c : cases) {
        engine::DeviceProfile device;
        device.model = c.model;
        device.pixelWidth = c.pixelWidth;
        device.pixelHeight = c.pixelHeight;
        const DisplayConfig config = displayConfig(device);
        EXPECT_EQ(config.width, c.width) << c.model << " " << c.pixelWidth << "x" << c.pixelHeight;
        EXPECT_EQ(config.height, c.height) << c.model << " " << c.pixelWidth << "x" << c.pixelHeight;
    }
}

} // namespace
} // namespace vorpido
