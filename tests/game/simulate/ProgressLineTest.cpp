// The progress line: drawn in place on a terminal, silent elsewhere.
#include "game/simulate/progressLine.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vorpido::simulate {
namespace {

// Drives the progress line with a string stream in place of a terminal. A shown line redraws
// itself after a carriage return and gets its newline only when the object leaves its scope; a
// hidden one writes nothing, even from finish.
TEST(ProgressLineTest, RedrawsOneLineInPlaceAndEndsIt) {
    std::ostringstream out;
    {
        ProgressLine bar(48 * 3600, out, true);
        bar.update(12 * 3600);
        EXPECT_EQ(out.str().rfind("\r[", 0), 0u) << out.str();
        EXPECT_NE(out.str().find("] 12.0 of 48 h played in "), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find('\n'), std::string::npos);
    }
    EXPECT_EQ(out.str().back(), '\n') << "the shell's prompt starts on a line of its own";
}

TEST(ProgressLineTest, SaysNothingWhenNotShown) {
    std::ostringstream out;
    {
        ProgressLine bar(3600, out, false);
        bar.update(1800);
        bar.finish();
    }
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace vorpido::simulate
