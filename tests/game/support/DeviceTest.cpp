/*
 * Checks how device facts are derived, in two ways. The first test fills a device profile from
 * each table row, passes it straight to deriveDeviceFacts() and compares the result with the row,
 * so no game is started. The second starts whole games with different canvases and checks that the
 * gaps are half of what the screen shows beyond the canvas.
 */
#include "game/support/Device.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

struct DeviceCase {
    const char* model;
    const char* platformName;
    int pixelWidth, pixelHeight;
    bool simulator;
    // Expected:
    const char* platform;
    // Compared with facts.model, the derived kind, not with the model text above: "iPod touch" is
    // expected to become "iphone".
    const char* modelKind;
    bool tall, ios, ipad, iphone, iphone4, iphone5, android;
    const char* reportedPlatformName;
};

TEST(Device, FactsFollowTheModelTextAndScreen) {
    // A 640 x 960 screen, ratio 1.5, is not tall, while 480 x 800, ratio 1.67, is, though it has
    // fewer pixels in height. In these rows a tall iphone counts as iphone5 and one that is not
    // tall as iphone4.
    const DeviceCase cases[] = {
        {"iPhone", "iPhone OS", 640, 1136, false, "ios", "iphone", true, true, false, true, false, true, false,
         "iPhone OS"},
        {"iPhone", "iPhone OS", 640, 960, false, "ios", "iphone", false, true, false, true, true, false, false,
         "iPhone OS"},
        {"iPod touch", "iPhone OS", 1080, 1920, false, "ios", "iphone", true, true, false, true, false, true, false,
         "iPhone OS"},
        {"iPad", "iPhone OS", 768, 1024, false, "ios", "ipad", false, true, true, false, false, false, false,
         "iPhone OS"},
        {"iPad Air", "iPhone OS", 1000, 2000, false, "ios", "ipad", true, true, true, false, false, false, false,
         "iPhone OS"},
        {"Nexus 5", "Android", 1080, 1920, false, "android", "android", true, false, false, false, false, false, true,
         "Android"},
        {"ip", "Android", 480, 800, false, "android", "android", true, false, false, false, false, false, true,
         "Android"},
        // The simulator reports Android as its platform name, whatever it simulates.
        {"iPhone", "iPhone OS", 640, 1136, true, "ios", "iphone", true, true, false, true, false, true, false,
         "Android"},
    };
    for (const auto& c : cases) {
        engine::DeviceProfile profile;
        profile.model = c.model;
        profile.platformName = c.platformName;
        profile.pixelWidth = c.pixelWidth;
        profile.pixelHeight = c.pixelHeight;
        profile.isSimulator = c.simulator;
        // The default geometry is enough because no gap is compared here.
        const DeviceFacts facts = deriveDeviceFacts(profile, engine::DisplayGeometry{});
        const std::string label = std::string(c.model) + " " + std::to_string(c.pixelWidth) + "x" +
                                  std::to_string(c.pixelHeight) + (c.simulator ? " simulator" : "");
        EXPECT_EQ(facts.platform, c.platform) << label;
        EXPECT_EQ(facts.model, c.modelKind) << label;
        EXPECT_EQ(facts.tall, c.tall) << label;
        EXPECT_EQ(facts.ios, c.ios) << label;
        EXPECT_EQ(facts.ipad, c.ipad) << label;
        EXPECT_EQ(facts.iphone, c.iphone) << label;
        EXPECT_EQ(facts.iphone4, c.iphone4) << label;
        EXPECT_EQ(facts.iphone5, c.iphone5) << label;
        EXPECT_EQ(facts.android, c.android) << label;
        EXPECT_EQ(facts.simulator, c.simulator) << label;
        EXPECT_EQ(facts.platformName, c.reportedPlatformName) << label;
    }
}

TEST(Device, GapsAreHalfTheVisibleAreaBeyondTheCanvas) {
    testing::TestGame shaped; // 320 x 568 on 640 x 1136
    EXPECT_EQ(shaped.game().device().horizontalGap, 0);
    EXPECT_EQ(shaped.game().device().verticalGap, 0);

    // The canvas of 320 x 480 has another shape than the screen, so some visible area is left
    // beside it. With a visible width of 360, the gap would be (360 - 320) * 0.5 = 20.
    testing::TestGame wider({.device = "ipad", .contentWidth = 320, .contentHeight = 480});
    const auto& geometry = wider.runtime().display().geometry();
    // Keeps the width check below from passing with both sides at 0.
    EXPECT_GT(wider.game().device().horizontalGap, 0);
    EXPECT_DOUBLE_EQ(wider.game().device().horizontalGap, (geometry.visibleWidth() - 320) * 0.5);
    EXPECT_DOUBLE_EQ(wider.game().device().verticalGap, (geometry.visibleHeight() - 480) * 0.5);
}

} // namespace
} // namespace vorpido
