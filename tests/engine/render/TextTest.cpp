#include "OffscreenDisplay.hpp"

#include "engine/render/TextCache.hpp"

#include <algorithm>

using namespace engine;
using namespace rendertest;

namespace {

class FontMeasure : public testing::Test {
protected:
    // A box of 0 means no wrapping. Calls within one test share the same library, so later ones
    // may be answered from remembered measurements.
    TextSize measure(const std::string& text, double box = 0, const std::string& font = "DejaVu Sans",
                     double size = 20) {
        return fonts.measure(font, size, text, box);
    }
    TtfFontLibrary fonts;
};

TEST_F(FontMeasure, WidthGrowsWithLengthAndHeightStaysOneLine) {
    const TextSize one = measure("8"), four = measure("8888"), eight = measure("88888888");
    EXPECT_GT(one.width, 0);
    EXPECT_NEAR(four.width, 4 * one.width, 1);
    EXPECT_NEAR(eight.width, 2 * four.width, 1);
    // The height depends on the number of lines, not on the characters in them.
    EXPECT_DOUBLE_EQ(one.height, eight.height);
    EXPECT_GT(one.height, 20);
    EXPECT_LT(one.height, 30);
}

TEST_F(FontMeasure, SizeScalesTheMeasurement) {
    const TextSize small = measure("Food", 0, "DejaVu Sans", 10), big = measure("Food", 0, "DejaVu Sans", 40);
    // Hinting moves glyph edges by a pixel or so.
    EXPECT_NEAR(big.width, 4 * small.width, 0.03 * big.width);
    EXPECT_NEAR(big.height, 4 * small.height, 0.03 * big.height);
}

TEST_F(FontMeasure, WrapsAtTheBoxWidth) {
    const std::string words = "one two three four five six seven eight";
    const TextSize line = measure(words);
    const TextSize boxed = measure(words, 100);
    // A boxed text reports the width of its box, not that of its longest line.
    EXPECT_DOUBLE_EQ(boxed.width, 100);
    EXPECT_GE(boxed.height, 3 * line.height);
    EXPECT_LE(boxed.height, std::ceil(line.width / 100 + 2) * line.height);
    EXPECT_DOUBLE_EQ(measure("short", 100).height, line.height); // fits: one line
}

TEST_F(FontMeasure, BreaksAWordWiderThanTheBox) {
    const TextSize word = measure("Supercalifragilistic");
    // There is no space to break at, so a box a third as wide as the word forces breaks inside it
    // and at least three lines.
    const TextSize boxed = measure("Supercalifragilistic", word.width / 3);
    EXPECT_GE(boxed.height, 3 * word.height);
}

TEST_F(FontMeasure, NewlinesStartLines) {
    const TextSize line = measure("abc");
    // The empty line between the two newlines counts too, which makes four. The width is that of
    // the widest line, not a sum.
    EXPECT_DOUBLE_EQ(measure("abc\nabc\n\nabc").height, 4 * line.height);
    EXPECT_DOUBLE_EQ(measure("abc\nabc").width, line.width);
}

struct FallbackCase {
    const char* name;
    // The font asked for and the one it must measure like.
    std::string font, sameAs;
};

class FontFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(FontFallback, MeasuresLikeTheFontItResolvesTo) {
    TtfFontLibrary fonts;
    const std::string text = "Mmm, food! 1234567890";
    const TextSize a = fonts.measure(GetParam().font, 17, text, 0);
    const TextSize b = fonts.measure(GetParam().sameAs, 17, text, 0);
    // Rules out agreement between two empty measurements.
    EXPECT_GT(a.width, 0);
    EXPECT_DOUBLE_EQ(a.width, b.width);
    EXPECT_DOUBLE_EQ(a.height, b.height);
}

// The default is Comic Neue Bold, installed by the setup script.
INSTANTIATE_TEST_SUITE_P(Names, FontFallback,
                         testing::Values(FallbackCase{"unknownUsesDefault", "Boulder", "Comic Neue:bold"},
                                         FallbackCase{"emptyUsesDefault", "", "Comic Neue:bold"},
                                         FallbackCase{"systemIsDejaVu", "system", "DejaVu Sans"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the fallback cases meaningful: if every name resolved to one font, their equalities would
// hold for nothing.
TEST(FontFallbackDiffers, InstalledFontsAreNotTheDefault) {
    TtfFontLibrary fonts;
    const std::string text = "Mmm, food! 1234567890";
    EXPECT_NE(fonts.measure("DejaVu Sans", 17, text, 0).width, fonts.measure("Boulder", 17, text, 0).width);
    EXPECT_NE(fonts.measure("DejaVu Sans Mono", 17, text, 0).width, fonts.measure("DejaVu Sans", 17, text, 0).width);
}

// A window reads the font configuration while SDL opens; it must choose every
// font as a library reading its own would.
TEST(FontConfigurationReadAhead, ResolvesEveryFontAsTheLibrarysOwnReading) {
    TtfFontLibrary::readConfigurationAhead();
    TtfFontLibrary ahead;
    TtfFontLibrary own;
    const std::string text = "Mmm, food! 1234567890";
    for (const char* font : {"DejaVu Sans", "DejaVu Sans Mono", "Comic Neue:bold", "system", "Boulder", ""}) {
        const TextSize a = ahead.measure(font, 17, text, 0), b = own.measure(font, 17, text, 0);
        EXPECT_DOUBLE_EQ(a.width, b.width) << font;
        EXPECT_DOUBLE_EQ(a.height, b.height) << font;
    }
}

TEST(TextDrawing, DrawsInsideItsBoundsInItsColour) {
    OffscreenDisplay screen;
    auto text = screen.display.newText(&screen.stage(), "WWWW", 50, 50, "DejaVu Sans", 20);
    text->color = {0, 1, 0, 1};
    const Picture picture = screen.snapshot();
    // The text is centred on canvas 50, 50, and the factor 2 turns units into pixels.
    const int left = static_cast<int>(2 * (50 - text->width() / 2)),
              right = static_cast<int>(2 * (50 + text->width() / 2));
    const int top = static_cast<int>(2 * (50 - text->height() / 2)),
              bottom = static_cast<int>(2 * (50 + text->height() / 2));
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba c = picture.at(x, y);
            const bool lit = c.r + c.g + c.b > 0;
            // One pixel of margin allows for the rounding of the bounds and soft glyph edges.
            const bool within = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            (within ? inside : outside) += lit;
            if (lit) {
                // Green is the only channel of the text with a value, so red would mean a wrong
                // colour.
                EXPECT_EQ(c.r, 0) << x << "," << y;
            }
        }
    // Makes sure that something was drawn; without it an empty picture would pass.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// A stroked copy with a plain copy centred over it: the stroke surrounds the
// glyphs, so no glyph pixel touches the background, and it reaches about the
// stroke's width beyond them.
TEST(TextDrawing, AStrokedCopyEnclosesThePlainTextCentredOverIt) {
    OffscreenDisplay screen;
    auto stroke = screen.display.newText(&screen.stage(), "Level: F/s", 50, 50, "DejaVu Sans", 10);
    stroke->setOutline(1);
    stroke->color = {1, 0, 0, 1};
    // Added after the stroked copy, so it is drawn over it.
    auto fill = screen.display.newText(&screen.stage(), "Level: F/s", 50, 50, "DejaVu Sans", 10);
    fill->color = {0, 1, 0, 1};
    // The outline adds its 1 unit on both sides, so width and height grow by 2 while the centre
    // stays put.
    EXPECT_DOUBLE_EQ(stroke->width(), fill->width() + 2);
    EXPECT_DOUBLE_EQ(stroke->height(), fill->height() + 2);

    const Picture picture = screen.snapshot();
    // Pixels where the two colours blend can be neither fill nor background, so soft edges do not
    // count as contact.
    const auto isFill = [&](int x, int y) { return picture.at(x, y).g > 128; };
    const auto isBackground = [&](int x, int y) {
        const Rgba c = picture.at(x, y);
        return c.r + c.g + c.b < 30;
    };
    int fillPixels = 0, leftmostStroke = picture.width(), leftmostFill = picture.width();
    // The outermost pixels are left out so that the neighbours looked up below stay inside the
    // picture.
    for (int y = 1; y + 1 < picture.height(); ++y)
        for (int x = 1; x + 1 < picture.width(); ++x) {
            if (picture.at(x, y).r > 128) leftmostStroke = std::min(leftmostStroke, x);
            if (!isFill(x, y)) continue;
            ++fillPixels;
            leftmostFill = std::min(leftmostFill, x);
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                EXPECT_FALSE(isBackground(x + dx, y + dy))
                    << "glyph pixel " << x << "," << y << " touches the background";
        }
    EXPECT_GT(fillPixels, 50);
    // One unit of stroke is 2 pixels; a pixel either way is left for rounding.
    EXPECT_GE(leftmostFill - leftmostStroke, 1);
    EXPECT_LE(leftmostFill - leftmostStroke, 3);
}

// Remembered measurements answer for exactly the text, font, size and box they
// were made for.
TEST_F(FontMeasure, ARememberedMeasurementIsTheOneOfItsOwnTextSizeAndBox) {
    // Serves as the reference. It is asked only once for each combination of text, box and size,
    // so its answers are not repeats of an earlier one.
    TtfFontLibrary fresh;
    const auto same = [&](const std::string& text, double box, double size) {
        const TextSize remembered = measure(text, box, "DejaVu Sans", size);
        const TextSize laidOut = fresh.measure("DejaVu Sans", size, text, box);
        EXPECT_DOUBLE_EQ(remembered.width, laidOut.width) << text << " " << box << " " << size;
        EXPECT_DOUBLE_EQ(remembered.height, laidOut.height) << text << " " << box << " " << size;
    };
    // The same text is measured at two sizes and in a box first, so an entry looked up without its
    // size or box would return the wrong one later.
    measure("12 Food");
    measure("12 Food", 0, "DejaVu Sans", 40);
    measure("12 Food", 30);
    for (int i = 0; i < 300; ++i) measure(std::to_string(i)); // more than are remembered
    for (const char* text : {"12 Food", "12,345 Food", "+1"}) {
        same(text, 0, 20);
        same(text, 0, 40);
        same(text, 30, 20);
    }
    // This is the last number the loop measured, unlike "12 Food", which was measured before all
    // of them.
    same("299", 0, 20);
}

// What a picture lights above the black background, in pixels.
struct LitBox {
    // The edges start inside out, so the first lit pixel replaces all four. With nothing lit the
    // width stays negative and fails a check for a minimum.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    // Both edges are lit pixels themselves, hence the 1.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

LitBox litBox(const Picture& picture) {
    LitBox box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba c = picture.at(x, y);
            // Skips faint pixels at glyph edges, which may differ between two ways of drawing the
            // same text.
            if (c.r + c.g + c.b < 60) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    return box;
}

// A text in a scaled group is drawn as the same text at the larger size.
TEST(TextDrawing, ATextInAScaledGroupLandsWhereTheLargerTextDoes) {
    struct Case {
        const char* name;
        TextAlign align;
        double box, outline;
    };
    for (const Case& c : {Case{"plain", TextAlign::Left, 0, 0}, Case{"stroked", TextAlign::Center, 0, 1},
                          Case{"boxedRight", TextAlign::Right, 40, 0}}) {
        // Divides position, size, box and outline by the group's scale, so the result on screen
        // should not change. With 2, a text of size 10 at 25, 25 has to land where size 20 at 50,
        // 50 does.
        const auto draw = [&](double groupScale) {
            OffscreenDisplay screen;
            auto group = screen.display.newGroup(&screen.stage());
            group->setScale(groupScale);
            auto text = screen.display.newText(group.get(), "Food 12", 50 / groupScale, 50 / groupScale, "DejaVu Sans",
                                               20 / groupScale);
            if (c.box > 0) text->setBox(c.box / groupScale);
            text->setOutline(c.outline / groupScale);
            text->align = c.align;
            return litBox(screen.snapshot());
        };
        const LitBox larger = draw(1), grouped = draw(2);
        // Guards the comparisons below, which two empty pictures would also satisfy.
        EXPECT_GT(larger.width(), 40) << c.name;
        EXPECT_NEAR(grouped.left, larger.left, 1) << c.name;
        EXPECT_NEAR(grouped.right, larger.right, 1) << c.name;
        EXPECT_NEAR(grouped.top, larger.top, 1) << c.name;
        EXPECT_NEAR(grouped.bottom, larger.bottom, 1) << c.name;
    }
}

TEST(TextDrawing, ATurnedTextIsDrawnTurned) {
    OffscreenDisplay screen;
    auto text = screen.display.newText(&screen.stage(), "WWWWWW", 50, 50, "DejaVu Sans", 10);
    text->rotation = 90;
    const LitBox box = litBox(screen.snapshot());
    // The line runs down the screen: as tall as the text is wide, no wider than its lines are high.
    EXPECT_NEAR(box.height(), text->width() * 2, 3);
    // width and height of the text stay those before the turn, so they trade places on the screen;
    // the factor 2 is pixels a unit.
    EXPECT_LE(box.width(), text->height() * 2 + 1);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    int expectedThird; // 0 left, 1 centre, 2 right
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

// The text is far narrower than its box, so the alignment decides which third of the box it falls
// in, and the other two must stay dark.
TEST_P(TextAlignment, PlacesTheLineInsideTheBox) {
    OffscreenDisplay screen;
    auto text = screen.display.newText(&screen.stage(), "ii", 50, 50, "DejaVu Sans", 10);
    // Centred on 50, the box spans canvas 5..95, which is pixels 10..190.
    text->setBox(90);
    text->align = GetParam().align;
    const Picture picture = screen.snapshot();
    // Each counter covers 60 of the box's 180 columns: x 69 still falls in third 0 and x 70 in
    // third 1.
    std::array<int, 3> lit{};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 10; x < 190; ++x) lit[(x - 10) / 60] += picture.at(x, y).r > 0;
    for (int third = 0; third < 3; ++third) {
        if (third == GetParam().expectedThird) EXPECT_GT(lit[third], 0);
        else EXPECT_EQ(lit[third], 0) << "third " << third;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignment,
                         testing::Values(AlignCase{"left", TextAlign::Left, 0},
                                         AlignCase{"center", TextAlign::Center, 1},
                                         AlignCase{"right", TextAlign::Right, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextCacheTest : public testing::Test {
protected:
    // The cache goes first because its textures belong to the renderer, which in turn draws on the
    // surface.
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Keys made here differ only in their text, so each new text is a new entry.
    static TextKey key(const std::string& text) { return {"DejaVu Sans", 20, 0, 0, TextAlign::Left, text}; }

    TtfFontLibrary fonts;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    // Declared last, since its initialiser uses sdl and fonts.
    std::unique_ptr<TextCache> cache = std::make_unique<TextCache>(sdl, fonts);
};

// Each frame brings a text never seen before, so without dropping old entries the cache would hold
// 500 at the end.
TEST_F(TextCacheTest, TextChangingEveryFrameStaysBounded) {
    for (int frame = 0; frame < 500; ++frame) {
        EXPECT_NE(cache->get(key(std::to_string(frame))).texture, nullptr);
        cache->endFrame();
    }
    EXPECT_LE(cache->size(), TextCache::keepFrames + 1);
}

// Use has to renew an entry: dropping by age since creation would replace the steady texture
// during the 300 frames, while the other texts come and go.
TEST_F(TextCacheTest, TextDrawnEveryFrameKeepsItsTexture) {
    SDL_Texture* first = cache->get(key("steady")).texture;
    for (int frame = 0; frame < 300; ++frame) {
        cache->get(key(std::to_string(frame)));
        EXPECT_EQ(cache->get(key("steady")).texture, first);
        cache->endFrame();
    }
}

// Callers get a null texture for an empty text, which here means nothing to draw and not a
// failure.
TEST_F(TextCacheTest, EmptyTextHasNothingToDraw) { EXPECT_EQ(cache->get(key("")).texture, nullptr); }

} // namespace
