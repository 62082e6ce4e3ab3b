// Copies planned front to back blend only the stretches of their rows that
// opaque pixels drawn after them leave showing, and paint what blending
// every copy whole paints.
#include "PixelSurface.hpp"

#include "engine/render/CopyPlan.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <optional>
#include <vector>

using namespace engine;
using rendertest::Surface;

namespace {

struct ShowingCase {
    const char* name;
    std::vector<Span> covered; // on a row 130 pixels long: three words of bits
    Span within, expected;
};

class RowCoverShowing : public testing::TestWithParam<ShowingCase> {};

TEST_P(RowCoverShowing, IsTheLeastSpanHoldingEveryPixelNotCovered) {
    RowCover cover;
    cover.reset(130, 3);
    for (const Span& span : GetParam().covered) cover.cover(1, span);
    const Span shown = cover.showing(1, GetParam().within);
    if (GetParam().expected.empty()) {
        EXPECT_TRUE(shown.empty()) << shown.begin << ".." << shown.end;
        return;
    }
    EXPECT_EQ(shown.begin, GetParam().expected.begin);
    EXPECT_EQ(shown.end, GetParam().expected.end);
    EXPECT_EQ(cover.showing(0, GetParam().within).begin, std::max(GetParam().within.begin, 0)) << "another row";
}

INSTANTIATE_TEST_SUITE_P(Spans, RowCoverShowing,
                         testing::Values(ShowingCase{"nothingCovered", {}, {10, 90}, {10, 90}},
                                         ShowingCase{"middleCovered", {{20, 60}}, {10, 90}, {10, 90}},
                                         ShowingCase{"leftCovered", {{0, 50}}, {10, 90}, {50, 90}},
                                         ShowingCase{"rightCovered", {{50, 200}}, {10, 90}, {10, 50}},
                                         ShowingCase{"bothEnds", {{0, 30}, {70, 130}}, {10, 90}, {30, 70}},
                                         ShowingCase{"allCovered", {{0, 40}, {40, 130}}, {10, 90}, {}},
                                         ShowingCase{"onePixelBetweenWords", {{0, 64}, {65, 130}}, {0, 130}, {64, 65}},
                                         ShowingCase{"lastPixelOfAWord", {{0, 63}}, {0, 64}, {63, 64}},
                                         ShowingCase{"firstPixelOfAWord", {{65, 130}}, {64, 130}, {64, 65}},
                                         ShowingCase{"pastTheEnds", {}, {-20, 200}, {0, 130}},
                                         ShowingCase{"coverRightOfIt", {{50, 90}}, {10, 50}, {10, 50}},
                                         ShowingCase{"coverLeftOfIt", {{0, 30}}, {30, 90}, {30, 90}},
                                         ShowingCase{"betweenTwoCovers", {{10, 20}, {40, 60}}, {15, 45}, {20, 40}},
                                         ShowingCase{"leftOfAHole", {{10, 20}, {40, 60}}, {0, 15}, {0, 10}},
                                         ShowingCase{"rightOfAHole", {{10, 20}, {40, 60}}, {50, 100}, {60, 100}},
                                         ShowingCase{"inAHole", {{10, 20}, {40, 60}}, {25, 35}, {25, 35}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowCover, CoversAnAreaOnlyWhenEveryPixelOnTheTargetIs) {
    RowCover cover;
    cover.reset(100, 50);
    cover.cover(SDL_Rect{10, 10, 30, 20});
    EXPECT_TRUE(cover.covers({10, 10, 30, 20}));
    EXPECT_FALSE(cover.covers({10, 10, 31, 20}));
    EXPECT_FALSE(cover.covers({10, 9, 30, 20}));
    cover.cover(SDL_Rect{-10, 40, 20, 30}); // partly off the target
    EXPECT_TRUE(cover.covers({-5, 45, 10, 20}));
}

// A different colour at every pixel; translucent on the left (and wholly so
// in the first column) and opaque from the middle on, unless all `opaque`.
struct Art : Surface {
    explicit Art(bool opaque = false) : Surface(24, 16, kTextureFormat) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const Uint32 alpha = opaque ? 255 : std::min<Uint32>(255, 20 * x);
                at(x, y) = alpha << 24 | Uint32(10 * x) << 16 | Uint32(15 * y) << 8 | Uint32(x * y);
            }
    }
    SDL_Rect whole() const { return {0, 0, pixels->w, pixels->h}; }
};

struct Target : Surface {
    static constexpr int kSide = 64;
    Target() : Surface(kSide, kSide, SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) at(x, y) = Uint32(4 * x) << 16 | Uint32(4 * y) << 8 | Uint32((x ^ y) * 4);
    }
    int differingPixels(Target& other) {
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) differing += (at(x, y) & 0xffffff) != (other.at(x, y) & 0xffffff);
        return differing;
    }
};

// A piece of the pile: its art turned and sized, centred somewhere on the target, in a look.
struct Piece {
    const Art* art;
    double width, height, degrees;
    bool flipped;
    Point centre;
    CopyLook look;
};

// Forty pieces over one another: turned (half a turn round for some),
// sized, translucent or tinted, some hanging out of the limit.
std::vector<Piece> pile(const Art& art, const Art& opaqueArt) {
    std::vector<Piece> pieces;
    unsigned seed = 7;
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 16) % range);
    };
    for (int i = 0; i < 40; ++i) {
        const double side = 14 + next(20);
        Piece piece{i % 3 == 0 ? &opaqueArt : &art, side * 1.5, side, next(360), i % 5 == 0, {}, {}};
        piece.centre = {next(70) - 10 + 0.3, next(70) - 10 + 0.6};
        if (i % 7 == 3) piece.look.a = 150;
        if (i % 11 == 5) piece.look.g = 90;
        if (i % 13 == 6) piece.look.mode = SDL_BLENDMODE_ADD;
        pieces.push_back(piece);
    }
    return pieces;
}

SDL_Point cornerOf(const Piece& piece, const TurnedCopy& copy) {
    return {static_cast<int>(std::lround(piece.centre.x)) - copy.width / 2,
            static_cast<int>(std::lround(piece.centre.y)) - copy.height / 2};
}

struct PileCase {
    const char* name;
    std::size_t bound; // of the copies the plan makes
};

class PlannedPile : public testing::TestWithParam<PileCase> {};

// Every piece blended whole from kept copies, against the pile planned
// front to back and blended back to front, from kept copies or from copies
// made only where they show when there is no room to keep them.
TEST_P(PlannedPile, PaintsWhatEveryPieceBlendedWholePaints) {
    const Art art, opaqueArt(true);
    const std::vector<Piece> pieces = pile(art, opaqueArt);
    const SDL_Rect limit{3, 5, 56, 50};
    const auto copyOf = [](TurnedCopies& copies, const Piece& piece, TurnedCopy& fresh, CopyShowing& showing) {
        return copies.turned(*piece.art->pixels, piece.art->whole(), piece.width, piece.height, piece.degrees,
                             piece.flipped, Turning::Spinning, fresh, showing);
    };
    Target whole, planned;
    TurnedCopies roomy;
    for (const Piece& piece : pieces) {
        const TurnedDraw drawn = roomy.turned(*piece.art->pixels, piece.art->whole(), piece.width, piece.height,
                                              piece.degrees, piece.flipped, Turning::Spinning);
        blendTurnedCopy(*whole.pixels, limit, cornerOf(piece, *drawn.copy), drawn, piece.look);
    }

    TurnedCopies copies(GetParam().bound);
    CopyPlan plan;
    plan.reset(Target::kSide, Target::kSide);
    std::vector<std::optional<std::size_t>> ids(pieces.size());
    for (std::size_t i = pieces.size(); i-- > 0;) {
        TurnedCopy* fresh = plan.fresh();
        ASSERT_TRUE(fresh);
        CopyPlan::Showing showing(plan, pieces[i].centre, limit, true);
        const TurnedDraw drawn = copyOf(copies, pieces[i], *fresh, showing);
        if (!drawn.copy) continue; // wholly covered
        ids[i] = plan.add(drawn, cornerOf(pieces[i], *drawn.copy), limit, pieces[i].look);
        if (ids[i] && drawn.copy == fresh) plan.hold(*fresh);
    }
    for (const auto& id : ids)
        if (id) plan.blend(*id, *planned.pixels, limit);

    EXPECT_EQ(whole.differingPixels(planned), 0);
    EXPECT_GT(std::count(ids.begin(), ids.end(), std::nullopt), 0) << "some pieces lie wholly under others";
}

INSTANTIATE_TEST_SUITE_P(Copies, PlannedPile,
                         testing::Values(PileCase{"kept", TurnedCopies::kMemoryBound},
                                         PileCase{"madeWhereTheyShow", 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UprightCase {
    const char* name;
    SDL_Rect covered;
    std::optional<SDL_Rect> copied; // of the target; none when nothing is
};

class UprightCopy : public testing::TestWithParam<UprightCase> {};

// A 20 x 10 copy at (10, 10) whose first row paints nothing and the others
// all but their first two pixels.
TEST_P(UprightCopy, IsCutToTheRectangleAroundWhatShows) {
    CopyPlan plan;
    plan.reset(Target::kSide, Target::kSide);
    plan.cover(GetParam().covered);
    std::vector<Span> painted(10, Span{2, 20});
    painted[0] = {};
    const CopyPlan::Upright copy{nullptr, {30, 40, 20, 10}, {10, 10, 20, 10}, {}, false};
    const std::optional<std::size_t> id = plan.addUpright(copy, painted, {0, 0, Target::kSide, 25});
    ASSERT_EQ(id.has_value(), GetParam().copied.has_value());
    if (!id) return;
    const CopyPlan::Upright part = *plan.upright(*id);
    const SDL_Rect& expected = *GetParam().copied;
    EXPECT_TRUE(SDL_RectEquals(&part.place, &expected))
        << part.place.x << ", " << part.place.y << " " << part.place.w << " x " << part.place.h;
    EXPECT_EQ(part.source.x - 30, part.place.x - 10);
    EXPECT_EQ(part.source.y - 40, part.place.y - 10);
    EXPECT_EQ(part.source.w, part.place.w);
    EXPECT_EQ(part.source.h, part.place.h);
}

INSTANTIATE_TEST_SUITE_P(Covers, UprightCopy,
                         testing::Values(UprightCase{"nothing", {}, SDL_Rect{12, 11, 18, 9}},
                                         UprightCase{"leftHalf", {0, 0, 20, 64}, SDL_Rect{20, 11, 10, 9}},
                                         UprightCase{"lowerRows", {0, 15, 64, 10}, SDL_Rect{12, 11, 18, 4}},
                                         UprightCase{"whatIsPainted", {12, 11, 18, 9}, std::nullopt},
                                         UprightCase{"allButAPixel", {12, 11, 17, 9}, SDL_Rect{29, 11, 1, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnderCase {
    const char* name;
    CopyLook front;
    bool backShows;
};

class CopyUnderAnother : public testing::TestWithParam<UnderCase> {};

// A small copy at the centre of a larger copy of opaque art planned before it (so drawn after it).
TEST_P(CopyUnderAnother, ShowsUnlessTheOneOverItIsOpaqueAtFullAlpha) {
    const Art art, opaqueArt(true);
    TurnedCopies copies;
    // Copies of still art last until the next is made.
    const TurnedCopy front =
        *copies.turned(*opaqueArt.pixels, opaqueArt.whole(), 40, 40, 30, false, Turning::Still).copy;
    const TurnedCopy small = *copies.turned(*art.pixels, art.whole(), 12, 8, 10, false, Turning::Still).copy;
    CopyPlan plan;
    plan.reset(Target::kSide, Target::kSide);
    const SDL_Rect limit{0, 0, Target::kSide, Target::kSide};
    ASSERT_TRUE(plan.add({&front, false}, {4, 4}, limit, GetParam().front));
    const SDL_Point centred{4 + front.width / 2 - small.width / 2, 4 + front.height / 2 - small.height / 2};
    EXPECT_EQ(plan.add({&small, false}, centred, limit, {}).has_value(), GetParam().backShows);
}

INSTANTIATE_TEST_SUITE_P(Looks, CopyUnderAnother,
                         testing::Values(UnderCase{"opaque", {}, false},
                                         UnderCase{"tinted", {255, 0, 90, 255, SDL_BLENDMODE_BLEND}, false},
                                         UnderCase{"translucent", {255, 255, 255, 254, SDL_BLENDMODE_BLEND}, true},
                                         UnderCase{"added", {255, 255, 255, 255, SDL_BLENDMODE_ADD}, true},
                                         UnderCase{"multiplied", {255, 255, 255, 255, SDL_BLENDMODE_MUL}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
