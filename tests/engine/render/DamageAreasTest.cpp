// The areas a kept frame draws again: each pixel of a change lies in exactly
// one of them, however many changes there are, for a pixel drawn twice in one
// frame would be blended twice.
#include "engine/render/FrameDamage.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

bool inside(int x, int y, const SDL_Rect& r) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// How many of `areas` hold pixel (x, y).
int holders(const std::vector<SDL_Rect>& areas, int x, int y) {
    int count = 0;
    for (const SDL_Rect& area : areas) count += inside(x, y, area);
    return count;
}

struct AreasCase {
    const char* name;
    std::vector<SDL_Rect> added;
    std::size_t areas; // how many are left
};

class DamageAreasCase : public testing::TestWithParam<AreasCase> {};

TEST_P(DamageAreasCase, HoldEveryChangedPixelOnce) {
    DamageAreas areas(FrameDamage::kAreas);
    for (const SDL_Rect& rect : GetParam().added) areas.add(rect);
    EXPECT_EQ(areas.rects().size(), GetParam().areas);
    for (const SDL_Rect& rect : GetParam().added)
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x) ASSERT_EQ(holders(areas.rects(), x, y), 1) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageAreasCase,
    testing::Values(AreasCase{"none", {}, 0}, AreasCase{"empty", {{5, 5, 0, 10}, {5, 5, 10, -1}}, 0},
                    AreasCase{"one", {{5, 5, 10, 10}}, 1}, AreasCase{"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, 2},
                    AreasCase{"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 2},
                    AreasCase{"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1},
                    AreasCase{"inside another", {{0, 0, 30, 30}, {5, 5, 10, 10}}, 1},
                    // The union of the first two reaches the third.
                    AreasCase{"chain", {{0, 0, 10, 10}, {8, 8, 10, 10}, {17, 0, 5, 5}}, 1},
                    AreasCase{"more than the limit",
                              {{0, 0, 4, 4}, {10, 0, 4, 4}, {20, 0, 4, 4}, {30, 0, 4, 4}, {40, 0, 4, 4}, {0, 40, 4, 4}},
                              FrameDamage::kAreas}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(DamageAreas, ManyScatteredChangesStayDisjointAndWithinTheLimit) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> place(0, 60), size(1, 12);
    for (int round = 0; round < 200; ++round) {
        DamageAreas areas(FrameDamage::kAreas);
        std::vector<SDL_Rect> added;
        for (int i = 0; i < 1 + round % 12; ++i) {
            added.push_back({place(random), place(random), size(random), size(random)});
            areas.add(added.back());
        }
        ASSERT_LE(areas.rects().size(), FrameDamage::kAreas);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const int count = holders(areas.rects(), x, y);
                ASSERT_LE(count, 1) << "round " << round << " at " << x << "," << y;
                bool changed = false;
                for (const SDL_Rect& rect : added) changed = changed || inside(x, y, rect);
                if (changed) ASSERT_EQ(count, 1) << "round " << round << " at " << x << "," << y;
            }
    }
}

} // namespace
