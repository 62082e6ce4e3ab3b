// The volume switch's sheet descriptors against the sheet images they describe.
#include "engine/PngSize.hpp"
#include "game/app/assets/vorp/images/more/sheet/sheetImg.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vorpido::testing {
namespace {

// One resolution of the sheet: its descriptor, the image file it belongs to, and its scale against
// the base sheet.
struct SheetCase {
    const char* name;
    const SpriteSheetModule* descriptor;
    std::string file;
    int factor;
};

class VolumeSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(VolumeSheetTest, DescribesItsImageAtItsResolution) {
    const SheetCase& c = GetParam();
    const SpriteSheet& sheet = c.descriptor->getSheet();
    // The path starts at the source directory, so the image is found whatever directory the test
    // runs in.
    const auto [width, height] =
        engine::testing::pngSize(VORPIDO_SOURCE_DIR "/game/app/assets/vorp/images/more/sheet/" + c.file);
    EXPECT_EQ(sheet.sheetContentWidth, static_cast<int>(width));
    EXPECT_EQ(sheet.sheetContentHeight, static_cast<int>(height));
    for (const auto& frame : sheet.frames) {
        // The sum is the first pixel past the frame, so a frame touching the edge of the sheet
        // still passes.
        EXPECT_LE(frame.x + frame.width, sheet.sheetContentWidth);
        EXPECT_LE(frame.y + frame.height, sheet.sheetContentHeight);
    }

    // The switch's two pictures are the base ones scaled, trims included.
    const SpriteSheet& base = assets::vorp::sheetImg.getSheet();
    for (const char* name : {"btn_volume_off", "btn_volume_on"}) {
        // Frame indexes count from 1 and 0 means not found, hence the minus 1 below. The ASSERT
        // makes sure that one index fits both sheets.
        const int index = c.descriptor->getFrameIndex(name);
        ASSERT_EQ(index, assets::vorp::sheetImg.getFrameIndex(name)) << name;
        const auto& frame = sheet.frames.at(static_cast<std::size_t>(index) - 1);
        const auto& one = base.frames.at(static_cast<std::size_t>(index) - 1);
        const int f = c.factor;
        // Position and size must scale exactly: a base x of 10 has to be 20 in the double sheet
        // and 40 in the quadruple one. For the base sheet the factor is 1 and it is compared with
        // itself.
        EXPECT_EQ(std::tie(frame.x, frame.y, frame.width, frame.height),
                  std::make_tuple(one.x * f, one.y * f, one.width * f, one.height * f))
            << name;
        EXPECT_EQ(std::tie(frame.sourceX, frame.sourceY, frame.sourceWidth, frame.sourceHeight),
                  std::make_tuple(one.sourceX * f, one.sourceY * f, one.sourceWidth * f, one.sourceHeight * f))
            << name;
        EXPECT_TRUE(frame.isTrimmed()) << name;
    }
    // An unknown name gives 0, which cannot be mistaken for a frame.
    EXPECT_EQ(c.descriptor->getFrameIndex("no such frame"), 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, VolumeSheetTest,
                         ::testing::Values(SheetCase{"base", &assets::vorp::sheetImg, "sheet_img.png", 1},
                                           SheetCase{"double", &assets::vorp::sheetImg2x, "sheet_img@2.png", 2},
                                           SheetCase{"quadruple", &assets::vorp::sheetImg4x, "sheet_img@4.png", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
