// The cache of turned copies and the blend that draws them, on surfaces of
// their own: what is kept stays within the bound, and the shortcuts (half a
// turn read backwards, four pixels at a time) paint what the plain ways paint.
#include "PixelSurface.hpp"

#include "engine/render/CopyBlending.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TurnedCopies.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>

using namespace engine;
using rendertest::Surface;

namespace {

// Art with a different colour at every pixel, so that no part of it can
// stand in for another, translucent on the left and opaque on the right.
struct Art : Surface {
    Art() : Surface(24, 16, kTextureFormat) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                at(x, y) = std::min<Uint32>(255, 40 + 15 * x) << 24 | Uint32(10 * x) << 16 | Uint32(15 * y) << 8 |
                           Uint32(x * y);
    }
    SDL_Rect whole() const { return {0, 0, pixels->w, pixels->h}; }
};

// A target with a pattern under the copy.
struct Target : Surface {
    Target() : Surface(64, 64, SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) at(x, y) = Uint32(4 * x) << 16 | Uint32(4 * y) << 8 | Uint32((x ^ y) * 4);
    }
    void blend(const TurnedDraw& drawn, const SDL_Rect& limit, const CopyLook& look = {}) {
        blendTurnedCopy(*pixels, limit, {8, 8}, drawn, look);
    }
    // The largest difference of a colour channel between two targets.
    static int largestDifference(Target& a, Target& b) {
        int largest = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    largest =
                        std::max(largest, std::abs(int(a.at(x, y) >> shift & 255) - int(b.at(x, y) >> shift & 255)));
        return largest;
    }
};

TEST(TurnedCopies, SpinningCopiesStayWithinTheBoundAndAFullCacheKeepsWhatItHolds) {
    Art art;
    constexpr std::size_t bound = 64 * 1024;
    TurnedCopies copies(bound);
    const auto spin = [&](double size, double degrees) {
        return copies.turned(*art.pixels, art.whole(), size, size, degrees, false, Turning::Spinning).copy;
    };
    const TurnedCopy* first = spin(30, 10);
    for (double size = 20; size < 60; size += 3)
        for (double degrees = 0; degrees < 180; degrees += 2) ASSERT_NE(spin(size, degrees), nullptr);
    EXPECT_LE(copies.boundedBytes(), bound);
    EXPECT_GT(copies.boundedBytes(), bound / 2);
    EXPECT_EQ(spin(30, 10), first); // held, though every other copy was asked for since
}

TEST(TurnedCopies, OnlyCopiesUnusedForAWhileMakeRoom) {
    Art art;
    TurnedCopies copies(16 * 1024);
    const auto spin = [&](double degrees) {
        return copies.turned(*art.pixels, art.whole(), 30, 30, degrees, false, Turning::Spinning).copy;
    };
    for (double degrees = 0; degrees < 90; degrees += 2) spin(degrees);
    const std::size_t held = copies.size();
    const TurnedCopy* passing = spin(120);
    EXPECT_EQ(copies.size(), held);
    copies.endFrame();
    EXPECT_EQ(spin(120), passing); // still no room: the copies held were drawn a frame ago
    for (std::uint64_t frame = 0; frame <= TurnedCopies::keepFrames; ++frame) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u);
    EXPECT_NE(spin(120), passing);
    EXPECT_EQ(copies.size(), 1u);
}

// A ray turning a step a frame: a step the window skips for a while is not
// sampled again when it comes round, and the copies go once the art at that
// size is no longer drawn.
TEST(TurnedCopies, RepeatingArtKeepsEveryStepOfItsPeriodWhileItIsDrawn) {
    Art art;
    TurnedCopies copies;
    const auto ray = [&](double size, int step) {
        const double degrees = TurnedCopies::stepDegrees(size, size) * step;
        return copies.turned(*art.pixels, art.whole(), size, size, degrees, false, Turning::Repeating).copy;
    };
    constexpr int kSteps = 12, kSkipped = 7;
    const TurnedCopy* skipped = ray(40, kSkipped);
    for (int step = 0; step < kSteps; ++step) ray(40, step);
    const std::size_t period = copies.size();
    ASSERT_EQ(period, std::size_t{kSteps});
    for (std::uint64_t frame = 0; frame < 3 * TurnedCopies::keepFrames; ++frame) {
        const int step = static_cast<int>(frame % kSteps);
        if (step != kSkipped) ray(40, step);
        copies.endFrame();
    }
    EXPECT_EQ(copies.size(), period);
    EXPECT_EQ(ray(40, kSkipped), skipped);
    EXPECT_EQ(copies.size(), period);

    // Drawn at another size from now on: the copies at the first size go.
    for (std::uint64_t frame = 0; frame <= TurnedCopies::keepFrames; ++frame) {
        ray(44, static_cast<int>(frame % kSteps));
        copies.endFrame();
    }
    EXPECT_EQ(copies.size(), period);
    for (std::uint64_t frame = 0; frame <= TurnedCopies::keepFrames; ++frame) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u);
}

TEST(TurnedCopies, NoCopyIsMadeForABoxItsRunsCannotHold) {
    Art art;
    TurnedCopies copies;
    const double tooWide = 2.0 * TurnedCopy::kLargestSide;
    for (const Turning turning : {Turning::Still, Turning::Spinning, Turning::Repeating})
        EXPECT_EQ(copies.turned(*art.pixels, art.whole(), tooWide, 30, 0.25, false, turning).copy, nullptr);
}

TEST(TurnedCopies, HalfATurnOnIsTheSameCopyReadBackwards) {
    Art art;
    TurnedCopies copies;
    const double size = std::pow(1.05, 70); // on a size bucket
    for (const double degrees : {30.0, 92.0, 150.0}) {
        SCOPED_TRACE(degrees);
        const TurnedDraw turned =
            copies.turned(*art.pixels, art.whole(), size, size, degrees + 180, false, Turning::Spinning);
        ASSERT_TRUE(turned.halfTurn);
        Target fromHalfTurn, sampled;
        fromHalfTurn.blend(turned, {0, 0, 64, 64});
        sampled.blend(copies.turned(*art.pixels, art.whole(), size, size, degrees + 180, false, Turning::Still),
                      {0, 0, 64, 64});
        // Sampled at angles that differ in their last bits, a pixel may round the other way.
        EXPECT_LE(Target::largestDifference(fromHalfTurn, sampled), 1);
    }
}

TEST(TurnedCopies, SpinningArtIsDrawnAtItsSizeBucketAndAngleStep) {
    Art art;
    TurnedCopies copies;
    const auto spin = [&](double size, double degrees) {
        return copies.turned(*art.pixels, art.whole(), size, size, degrees, false, Turning::Spinning).copy;
    };
    EXPECT_EQ(spin(40, 10), spin(40.3, 10.6));
    EXPECT_NE(spin(40, 10), spin(40, 12));
    EXPECT_NE(spin(40, 10), spin(44, 10));
}

// Shows only the box's even rows, and of them the columns from 10 on.
struct EvenRowsFromTen final : CopyShowing {
    bool anyOf(int, int, bool) override { return true; }
    Span ofRow(int y, Span run) override { return y % 2 ? Span{} : Span{std::max(run.begin, 10), run.end}; }
    SDL_Rect inLimit(int width, int height, bool) override { return {0, 0, width, height}; }
};

// Each pixel of a copy by its row and column.
std::map<std::pair<int, int>, Uint32> pixelsOf(const TurnedCopy& copy) {
    std::map<std::pair<int, int>, Uint32> pixels;
    for (const TurnedCopy::Run& run : copy.runs)
        for (int i = 0; i < run.length; ++i) pixels[{run.y, run.x + i}] = copy.colours[run.first + i];
    return pixels;
}

// Shows every pixel of the box, of which only `limit` lands where anything is drawn.
struct LandsIn final : CopyShowing {
    explicit LandsIn(const SDL_Rect& limit) : limit(limit) {}
    bool anyOf(int, int, bool) override { return true; }
    Span ofRow(int, Span run) override { return run; }
    SDL_Rect inLimit(int width, int height, bool) override {
        const SDL_Rect box{0, 0, width, height};
        SDL_Rect inside{};
        SDL_IntersectRect(&box, &limit, &inside);
        return inside;
    }
    SDL_Rect limit;
};

// A copy of repeating art is kept with what lands inside the limit and a
// pixel more each side, the same copy while the art stays within that pixel;
// one moved farther holds what it held and what it now needs.
TEST(TurnedCopies, AKeptCopyOfRepeatingArtHoldsWhatLandsInsideTheLimit) {
    Art art;
    TurnedCopies copies;
    TurnedCopy fresh;
    const auto ray = [&](const SDL_Rect& limit) { // a frame's
        LandsIn showing(limit);
        const TurnedCopy* copy =
            copies.turned(*art.pixels, art.whole(), 40, 30, 20, false, Turning::Repeating, fresh, showing).copy;
        copies.endFrame();
        return copy;
    };
    TurnedCopies wholeCopies;
    const auto whole =
        pixelsOf(*wholeCopies.turned(*art.pixels, art.whole(), 40, 30, 20, false, Turning::Repeating).copy);
    const auto inside = [&](const std::vector<SDL_Rect>& parts) {
        auto pixels = whole;
        std::erase_if(pixels, [&](const auto& pixel) {
            const auto [y, x] = pixel.first;
            return std::none_of(parts.begin(), parts.end(), [&](const SDL_Rect& part) {
                return x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
            });
        });
        return pixels;
    };
    const TurnedCopy* left = ray({0, 0, 20, 60});
    EXPECT_EQ(pixelsOf(*left), inside({{-1, -1, 22, 62}}));
    EXPECT_LT(pixelsOf(*left).size(), whole.size());
    EXPECT_EQ(ray({1, 0, 20, 60}), left);
    // Which the pictures' cache asks before it lets the art's own pixels go.
    const auto holds = [&](CopyShowing* showing) {
        return copies.holds(*art.pixels, art.whole(), 40, 30, 20, false, Turning::Repeating, showing);
    };
    LandsIn held({1, 0, 20, 60}), notHeld({15, 5, 20, 25});
    EXPECT_TRUE(holds(&held));
    EXPECT_FALSE(holds(&notHeld));
    EXPECT_FALSE(holds(nullptr)); // drawn without a plan, the whole box
    EXPECT_EQ(pixelsOf(*ray({15, 5, 20, 25})), inside({{-1, -1, 37, 62}}));
    EXPECT_TRUE(holds(&notHeld));

    // Two rays at the same step in one frame, the second farther right: the
    // first one's copy is still there to blend.
    TurnedCopies twoRays;
    const auto drawnAt = [&](const SDL_Rect& limit) {
        LandsIn showing(limit);
        return twoRays.turned(*art.pixels, art.whole(), 40, 30, 20, false, Turning::Repeating, fresh, showing).copy;
    };
    const TurnedCopy* first = drawnAt({0, 0, 10, 60});
    const auto firstPixels = pixelsOf(*first);
    const TurnedCopy* second = drawnAt({30, 0, 18, 60});
    EXPECT_EQ(pixelsOf(*first), firstPixels);
    const auto secondPixels = pixelsOf(*second), needed = inside({{30, 0, 18, 60}});
    EXPECT_TRUE(std::includes(secondPixels.begin(), secondPixels.end(), needed.begin(), needed.end()));
}

struct NotKeptCase {
    const char* name;
    Turning turning;
    std::size_t bound;
    bool kept;
};

class CopyThatShowsInPart : public testing::TestWithParam<NotKeptCase> {};

TEST_P(CopyThatShowsInPart, IsSampledOnlyThereUnlessItIsKept) {
    const Art art;
    TurnedCopies reference, copies(GetParam().bound);
    const auto whole =
        pixelsOf(*reference.turned(*art.pixels, art.whole(), 40, 30, 34, false, GetParam().turning).copy);
    TurnedCopy fresh;
    EvenRowsFromTen showing;
    const TurnedDraw drawn =
        copies.turned(*art.pixels, art.whole(), 40, 30, 34, false, GetParam().turning, fresh, showing);
    ASSERT_TRUE(drawn.copy);
    EXPECT_EQ(drawn.copy != &fresh, GetParam().kept);
    const auto made = pixelsOf(*drawn.copy);
    for (const auto& [place, colour] : made) {
        const auto [y, x] = place;
        EXPECT_EQ(colour, whole.at(place)) << y << ", " << x;
        if (!GetParam().kept) {
            EXPECT_TRUE(y % 2 == 0 && x >= 10) << y << ", " << x << " does not show";
        }
    }
    std::size_t shown = 0;
    for (const auto& [place, colour] : whole) shown += place.first % 2 == 0 && place.second >= 10;
    EXPECT_EQ(made.size(), GetParam().kept ? whole.size() : shown);
}

INSTANTIATE_TEST_SUITE_P(Turnings, CopyThatShowsInPart,
                         testing::Values(NotKeptCase{"still", Turning::Still, TurnedCopies::kMemoryBound, false},
                                         NotKeptCase{"spinning", Turning::Spinning, TurnedCopies::kMemoryBound, true},
                                         NotKeptCase{"spinningPastTheBound", Turning::Spinning, 1024, false},
                                         NotKeptCase{"repeating", Turning::Repeating, 1024, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Art in one colour keeps only its coverage, sampled on a path of its own:
// the alpha of every pixel, the runs and their opaque stretches must be
// those of the same art with one texel of another colour, sampled whole.
// The alphas mix holes (single texels and blocks wide enough to split a
// row's runs), full and partial coverage, up to the part's border,
// and the texels round the part differ, so a read past it shows.
struct Coverage : Surface {
    explicit Coverage(Uint32 oddTexel) : Surface(26, 18, kTextureFormat) {
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 26; ++x) {
                const bool inPart = x >= 1 && x < 25 && y >= 1 && y < 17;
                const bool hole = (x * 7 + y * 5) % 11 == 0 || (x / 3 + y / 3 * 2) % 5 == 0;
                const Uint32 alpha = !inPart ? 200u : hole ? 0u : x < 9 || y > 13 ? 255u : Uint32(x * y * 37 % 256);
                at(x, y) = alpha << 24 | 0x40a0ffu;
            }
        at(5, 5) = (at(5, 5) & 0xff000000u) | oddTexel;
    }
    static constexpr SDL_Rect kPart{1, 1, 24, 16};
};

struct CoverageCase {
    double width, height, degrees;
    bool flipped, evenRowsFromTen;
};

TEST(TurnedCopies, OneColourCoverageIsTheAlphaOfTheWholeSample) {
    const Coverage oneColour(0x40a0ffu), twoColours(0x102030u);
    const CoverageCase cases[] = {
        {24, 16, 0, false, false},    {24, 16, 0.5, false, false},   {40, 30, 45, false, false},
        {40, 30, 89.75, true, false}, {13, 9, 180, false, false},    {50, 20, 271.3, true, false},
        {31, 47, 333, false, true},   {7.5, 3.25, 10, false, false}, {96, 64, 120, true, true},
    };
    for (const CoverageCase& c : cases) {
        const auto copyOf = [&](const Coverage& art) {
            TurnedCopies copies;
            TurnedCopy fresh;
            EvenRowsFromTen showing;
            if (c.evenRowsFromTen)
                return *copies
                            .turned(*art.pixels, Coverage::kPart, c.width, c.height, c.degrees, c.flipped,
                                    Turning::Still, fresh, showing)
                            .copy;
            return *copies.turned(*art.pixels, Coverage::kPart, c.width, c.height, c.degrees, c.flipped, Turning::Still)
                        .copy;
        };
        const TurnedCopy coverage = copyOf(oneColour), whole = copyOf(twoColours);
        const std::string at = std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                               std::to_string(c.degrees) + (c.flipped ? " flipped" : "");
        ASSERT_TRUE(coverage.colour.has_value()) << at;
        ASSERT_FALSE(whole.colour.has_value()) << at;
        ASSERT_EQ(coverage.runs.size(), whole.runs.size()) << at;
        for (std::size_t i = 0; i < whole.runs.size(); ++i) {
            const TurnedCopy::Run &got = coverage.runs[i], &wanted = whole.runs[i];
            EXPECT_EQ(std::tie(got.first, got.y, got.x, got.length, got.opaqueFrom, got.opaqueLength),
                      std::tie(wanted.first, wanted.y, wanted.x, wanted.length, wanted.opaqueFrom, wanted.opaqueLength))
                << at << ", run " << i;
        }
        ASSERT_EQ(coverage.coverage.size(), whole.colours.size()) << at;
        for (std::size_t i = 0; i < whole.colours.size(); ++i)
            ASSERT_EQ(coverage.coverage[i], whole.colours[i] >> 24) << at << ", pixel " << i;
    }
}

// Four pixels at a time in vector registers, or one at a time where a run is
// cut down to a column: the same pixels.
TEST(CopyBlending, FourAtATimeBlendsAsOneAtATime) {
    Art art;
    TurnedCopies copies;
    for (const bool halfTurn : {false, true}) {
        const TurnedDraw turned =
            copies.turned(*art.pixels, art.whole(), 40, 30, halfTurn ? 200 : 20, false, Turning::Spinning);
        ASSERT_EQ(turned.halfTurn, halfTurn);
        for (const auto& [alpha, mode] : {std::pair{Uint8{255}, SDL_BLENDMODE_BLEND},
                                          {Uint8{128}, SDL_BLENDMODE_BLEND},
                                          {Uint8{255}, SDL_BLENDMODE_ADD},
                                          {Uint8{77}, SDL_BLENDMODE_ADD}}) {
            CopyLook look;
            look.a = alpha;
            look.mode = mode;
            Target whole, byColumns;
            whole.blend(turned, {0, 0, 64, 64}, look);
            for (int x = 0; x < 64; ++x) byColumns.blend(turned, {x, 0, 1, 64}, look);
            EXPECT_EQ(Target::largestDifference(whole, byColumns), 0)
                << "half turn " << halfTurn << ", alpha " << int(alpha) << ", mode " << mode;
        }
    }
}

} // namespace
