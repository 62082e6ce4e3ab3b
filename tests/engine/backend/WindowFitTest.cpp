/*
 * Checks how the window front end fits a phone's screen into a window of another size, and how it
 * tells whether graphics hardware is at hand. The fitting tests follow one phone geometry through
 * several windows, and then map window pixels back to canvas points. The hardware tests use two
 * separate signs: the name reported by the graphics driver, and the files found in a device
 * folder, which is a scratch folder here.
 */
#include "engine/backend/sdl/Letterbox.hpp"
#include "engine/backend/sdl/RendererChoice.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// The viewport is the expected place of the phone's screen in the window, counted in output
// pixels; what lies outside it is the border.
struct FitCase {
    const char* name;
    int outputWidth, outputHeight;
    SDL_Rect viewport;
};

class LetterboxTest : public ::testing::TestWithParam<FitCase> {};

// A 640 x 1136 phone around a 320 x 480 canvas.
const DisplayGeometry phone{320, 480, 640, 1136};

TEST_P(LetterboxTest, TheScreenKeepsItsShapeAtTheWindowsPixels) {
    const FitCase& c = GetParam();
    const Letterbox box = letterboxFor(phone, c.outputWidth, c.outputHeight);
    EXPECT_EQ(box.viewport.x, c.viewport.x);
    EXPECT_EQ(box.viewport.y, c.viewport.y);
    EXPECT_EQ(box.viewport.w, c.viewport.w);
    EXPECT_EQ(box.viewport.h, c.viewport.h);
    EXPECT_EQ(box.geometry.pixelWidth, c.viewport.w);
    EXPECT_EQ(box.geometry.pixelHeight, c.viewport.h);
    // Only the pixel size follows the window. The canvas keeps its own units, so positions in a
    // game do not change when the window does.
    EXPECT_DOUBLE_EQ(box.geometry.contentWidth, 320);
    // The canvas corners map onto the viewport's, whatever the window.
    const double scale = static_cast<double>(c.viewport.w) / 640;
    // The canvas is drawn at twice its size, 640 x 960 on a screen 1136 pixels high. That leaves
    // 176 pixels, half of them above, so the top of the canvas lies 88 device pixels down, scaled
    // like the rest.
    const Point topLeft = windowPixelToCanvas(box, c.viewport.x, c.viewport.y + 88 * scale);
    EXPECT_NEAR(topLeft.x, 0, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 0.5);
    const Point centre = windowPixelToCanvas(box, c.viewport.x + c.viewport.w / 2.0, c.viewport.y + c.viewport.h / 2.0);
    EXPECT_NEAR(centre.x, 160, 0.5);
    EXPECT_NEAR(centre.y, 240, 0.5);
}

// The smaller of the two ratios decides. For 1000 x 568 it is 568 / 1136 = 0.5, giving 320 x 568
// with (1000 - 320) / 2 = 340 at the left. For 519 x 922 the width decides: 1136 * 519 / 640 is
// about 921.2, so the height is 921 and the one spare pixel gives no offset.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(FitCase{"deviceSize", 640, 1136, {0, 0, 640, 1136}},
                                           FitCase{"halfSize", 320, 568, {0, 0, 320, 568}},
                                           FitCase{"wideWindow", 1000, 568, {340, 0, 320, 568}},
                                           FitCase{"tallWindow", 320, 800, {0, 116, 320, 568}},
                                           FitCase{"oddSize", 519, 922, {0, 0, 519, 921}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RasteriserCase {
    const char* glRenderer;
    bool onTheCpu;
};

class RasteriserTest : public ::testing::TestWithParam<RasteriserCase> {};

// The telling word may stand at the start or the end of a longer text with version numbers, so
// comparing whole names would not be enough.
TEST_P(RasteriserTest, CpuRasterisersAreKnownByName) {
    EXPECT_EQ(isSoftwareRasteriser(GetParam().glRenderer), GetParam().onTheCpu) << GetParam().glRenderer;
}

INSTANTIATE_TEST_SUITE_P(Names, RasteriserTest,
                         ::testing::Values(RasteriserCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           RasteriserCase{"Gallium 0.4 on softpipe", true},
                                           RasteriserCase{"Software Rasterizer", true},
                                           RasteriserCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           RasteriserCase{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                                           RasteriserCase{"", false}));

// Node paths are relative to the scratch folder. With readable set to false the files exist but
// their mode is 0, which sets a missing node apart from one that the user may not open.
struct DeviceNodeCase {
    const char* name;
    std::vector<const char*> nodes; // files made under the scratch /dev
    bool readable;
    bool expected;
};

class GpuDeviceNodeTest : public ::testing::TestWithParam<DeviceNodeCase> {};

TEST_P(GpuDeviceNodeTest, OnlyAReachableRenderNodeOrNvidiaControlCounts) {
    const auto devices = std::filesystem::path(testing::TempDir()) / ("vorpido-dev-" + std::string(GetParam().name));
    // Clears what an earlier run may have left, since a skipped run returns before the removal at
    // the end. The dri folder must exist before files can be made in it.
    std::filesystem::remove_all(devices);
    std::filesystem::create_directories(devices / "dri");
    for (const char* node : GetParam().nodes) {
        // The nodes are ordinary files with one byte, so the function under test has to judge by
        // name and access and cannot ask for a real device.
        std::ofstream(devices / node).put('x');
        if (!GetParam().readable) chmod((devices / node).c_str(), 0);
    }
    // Root reads files whatever their mode.
    if (!GetParam().readable && geteuid() == 0) GTEST_SKIP() << "root reaches every node";
    EXPECT_EQ(hasGpuDeviceNode(devices), GetParam().expected);
    std::filesystem::remove_all(devices);
}

// A card node alone does not count; it takes a render node or the nvidia control file, and the
// last case shows that a render node without read permission is treated as absent.
INSTANTIATE_TEST_SUITE_P(Devices, GpuDeviceNodeTest,
                         ::testing::Values(DeviceNodeCase{"none", {}, true, false},
                                           DeviceNodeCase{"cardOnly", {"dri/card0"}, true, false},
                                           DeviceNodeCase{"renderNode", {"dri/card0", "dri/renderD128"}, true, true},
                                           DeviceNodeCase{"nvidia", {"nvidiactl"}, true, true},
                                           DeviceNodeCase{"unreachable", {"dri/renderD128"}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
