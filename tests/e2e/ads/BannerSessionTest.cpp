// The house-ad banner on every device profile: placed where the game scene
// computes, drawn there across the visible width in the screenshot, and gone
// with --no-ads.
#include "engine/display/Display.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/PngFile.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

const Pixel kStrip{58, 34, 22};

struct BannerCase {
    const char* device;
    engine::DisplayGeometry geometry; // canvas and device pixels
    // The position as the trace prints it, x then y in canvas units, compared as text, so the
    // digits must match exactly.
    const char* tracedAt;
};

class BannerSessionTest : public ::testing::TestWithParam<BannerCase> {
protected:
    // The screenshot's pixel under canvas point (x, y).
    static Pixel pixelAt(const PngFile& png, const engine::DisplayGeometry& g, double x, double y) {
        // Canvas points start inside the gaps, so the gap is added before scaling, and the cast
        // drops the fraction: on android-short y 518.67 gives (518.67 + 10.67) * 1.5, row 794 of
        // 800.
        return png.at(static_cast<int>((x + g.horizontalGap()) * g.scale()),
                      static_cast<int>((y + g.verticalGap()) * g.scale()));
    }
};

TEST_P(BannerSessionTest, SitsFiftyUnitsAboveTheBottomOfTheVisibleScreen) {
    const BannerCase& c = GetParam();
    const engine::DisplayGeometry& g = c.geometry;
    const double top = g.contentHeight + g.verticalGap() - 50;
    for (const bool houseAds : {true, false}) {
        SCOPED_TRACE(houseAds ? "house ads" : "--no-ads");
        Player player(c.device);
        const auto shot = player.documents().parent_path() / "banner.png";
        const SessionOutput out =
            player.play("advance 100\nscreenshot " + shot.string() + "\n", 7, houseAds ? "" : "--no-ads");
        EXPECT_TRUE(out.has(std::string("ad banner admob ") + c.tracedAt));
        const PngFile png(shot.string());
        ASSERT_TRUE(png.exists());
        EXPECT_EQ(pixelAt(png, g, 200, top + 46) == kStrip, houseAds) << "inside the strip";
        // No slice of the game shows beside it: it spans the visible width.
        const double left = -g.horizontalGap(), right = g.contentWidth + g.horizontalGap();
        EXPECT_EQ(pixelAt(png, g, left + 0.5, top + 46) == kStrip, houseAds) << "at the visible left edge";
        EXPECT_EQ(pixelAt(png, g, right - 0.5, top + 46) == kStrip, houseAds) << "at the visible right edge";
        EXPECT_NE(pixelAt(png, g, 200, top - 4), kStrip) << "above it the game";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BannerSessionTest,
                         ::testing::Values(BannerCase{"ipad", {384, 512, 768, 1024}, "0 462"},
                                           BannerCase{"iphone4", {320, 480, 640, 960}, "0 430"},
                                           BannerCase{"iphone5", {320, 568, 640, 1136}, "0 518"},
                                           BannerCase{"android-tall", {320, 570, 1080, 1920}, "0 520"},
                                           BannerCase{"android-short", {320, 512, 480, 800}, "0 472.66666666667"}),
                         DeviceCaseName{});

} // namespace
} // namespace vorpido::testing
