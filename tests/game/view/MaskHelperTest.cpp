// Mask files: drawn once with a black border, then loaded.
#include "game/support/maskHelper.hpp"
#include "GameScreenWorld.hpp"
#include "tests/game/PngFile.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(MaskHelperTest, DrawsAWhiteRectangleOnABlackBorderOnceThenLoadsIt) {
    GameScreenWorld screen;
    MaskHelper& helper = screen.game().maskHelper();
    ::testing::internal::CaptureStdout();
    engine::Mask mask = helper.getMask(100, 50);
    // Same size, same file name: this call has to find the file that the first one wrote.
    engine::Mask again = helper.getMask(100, 50);
    const std::string console = ::testing::internal::GetCapturedStdout();
    // The first line appears only if no mask of this size was on disk before the test.
    EXPECT_EQ(console, "created mask: mask-100x50.png\nloaded mask: mask-100x50.png\n");
    EXPECT_EQ(mask.path, again.path);
    ASSERT_TRUE(mask.whiteArea) << "known as soon as the mask is made";
    EXPECT_EQ(mask.whiteArea->width(), 100);
    EXPECT_EQ(mask.whiteArea->height(), 50);

    PngFile file(mask.path);
    ASSERT_TRUE(file.exists()) << mask.path;
    // 108 is 100 plus a border of 4 on both sides, rounded up to 112; likewise 50 gives 58 and
    // then 64.
    EXPECT_EQ(file.width(), 112) << "the multiple of 8 above 108";
    EXPECT_EQ(file.height(), 64) << "the multiple of 8 above 58";
    EXPECT_EQ(file.at(56, 32).r, 255);
    EXPECT_EQ(file.at(2, 2).r, 0);
    // With the white area centred, it begins at row (64 - 50) / 2 = 7, so row 5 is still border.
    EXPECT_EQ(file.at(56, 5).r, 0) << "above the white rectangle";
}

} // namespace
} // namespace vorpido::testing
