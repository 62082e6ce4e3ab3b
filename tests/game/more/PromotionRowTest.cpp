// The promotion at the end of the offer list: fetched once per run, its
// icon, its link, and what a bad or hostile answer leaves on screen.
#include "OfferWorld.hpp"

#include "engine/core/Scheduler.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "game/app/components/more/fittedText.hpp"
#include "game/config/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using K = AdRowKind;

// The icon's answer needs the bytes of a real picture, or it could not be drawn. Binary mode keeps
// them unchanged on platforms that translate line ends.
std::string pictureBytes() {
    std::ifstream file(VORPIDO_FIXTURES "/images/food.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The service's reply holds the promotion under the member "ad", with status 200 and the error
// flag off.
engine::HttpResponse promotionAnswer(const nlohmann::json& ad) {
    return {false, 200, nlohmann::json{{"ad", ad}}.dump(), {}};
}

// This is a complete promotion; the tests copy it and change or remove the member they are about.
const nlohmann::json kAd = {{"iconUrl", "https://apps.example/icons/moon.png"},
                            {"headline", "Dig the moon"},
                            {"clickUrl", "https://apps.example/moon"}};

// Every address but the promotions service answers with the picture, so the icon loads whatever
// its address is.
OfferWorldOptions withPromotion(engine::HttpResponse answer) {
    return {.promotion = std::move(answer), .otherAnswer = {false, 200, pictureBytes(), {}}};
}

// The addresses the game asked the HTTP service for, in order.
std::vector<std::string> fetched(OfferWorld& world) {
    std::vector<std::string> urls;
    for (const auto& request : world.started.test.http->requests) urls.push_back(request.url);
    return urls;
}

TEST(PromotionRowTest, APromotionEndsTheListWithItsHeadlineIconAndLink) {
    OfferWorld world(withPromotion(promotionAnswer(kAd)));
    world.openPanel();
    world.reopenPanel();
    const std::vector<K> kinds = world.kinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_THAT(std::vector<K>(kinds.end() - 3, kinds.end()), ElementsAre(K::PromotionHeader, K::Promotion, K::Empty));
    const int row = world.rowOf(K::Promotion);
    EXPECT_THAT(world.row(row - 1).texts, ElementsAre("Our's Choice"));

    // A downloaded picture is placed at the frame after it came.
    world.list().scrollToIndex(row);
    world.advance(engine::Scheduler::kFrameMs);
    const DrawnRow drawn = world.row(row);
    EXPECT_THAT(drawn.texts, ElementsAre("Dig the moon"));
    const auto icons = std::count_if(drawn.images.begin(), drawn.images.end(), [](const std::string& path) {
        return path.ends_with(".png") && path.find("/cache/") != std::string::npos;
    });
    EXPECT_EQ(icons, 1) << "the icon, loaded into its picture group from the caches";
    EXPECT_THAT(drawn.images, Contains(HasSubstr("more/download.png")));
    EXPECT_THAT(world.row(row + 1).images, ElementsAre("app/assets/vorp/images/rank/box_off.png"));

    const auto urls = fetched(world);
    EXPECT_EQ(std::count_if(urls.begin(), urls.end(),
                            [](const std::string& url) { return url.find("/promotions/text") != std::string::npos; }),
              1)
        << "once per run, however often the panel opens";

    world.tapRow(row);
    EXPECT_THAT(world.systemCalls(), ElementsAre("url https://apps.example/moon opened"));
    world.advance(3000);
    EXPECT_EQ(world.rowOf(K::Promotion), row) << "nothing is granted and the row stays";
}

struct BadAnswerCase {
    const char* name;
    engine::HttpResponse answer;
};

class NoPromotionTest : public ::testing::TestWithParam<BadAnswerCase> {};

// An unusable answer must leave no trace: no header, and no empty closing row either, so the last
// row is an offer again.
TEST_P(NoPromotionTest, LeavesThePromotionSectionOut) {
    OfferWorld world(withPromotion(GetParam().answer));
    world.openPanel();
    EXPECT_EQ(world.rowOf(K::PromotionHeader), 0);
    EXPECT_EQ(world.kinds().back(), K::Offer);
}

// The ad is a copy, so kAd stays whole for the other tests.
nlohmann::json adWithout(const char* member) {
    nlohmann::json ad = kAd;
    ad.erase(member);
    return ad;
}

// The cases cover a failed status, no answer at all, a body that is not JSON, a missing member and
// a link that is present but is a number.
INSTANTIATE_TEST_SUITE_P(Answers, NoPromotionTest,
                         ::testing::Values(BadAnswerCase{"NotFound", {false, 404, kAd.dump(), {}}},
                                           BadAnswerCase{"NoAnswer", {true, 0, {}, "timed out"}},
                                           BadAnswerCase{"NotJson", {false, 200, "<html>promo</html>", {}}},
                                           BadAnswerCase{"NoHeadline", promotionAnswer(adWithout("headline"))},
                                           BadAnswerCase{"NumberLink", promotionAnswer({{"iconUrl", "https://a/b.png"},
                                                                                        {"headline", "h"},
                                                                                        {"clickUrl", 42}})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PromotionRowTest, AnIconOffTheWebIsNeverFetchedAndALinkOffTheWebNeverOpened) {
    for (const std::string scheme : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi", "ftp://a/b"}) {
        nlohmann::json ad = kAd;
        ad["iconUrl"] = scheme;
        ad["clickUrl"] = scheme;
        // Each scheme needs a game of its own, as the promotion is fetched only once per run.
        OfferWorld world(withPromotion(promotionAnswer(ad)));
        world.openPanel();
        const int row = world.rowOf(K::Promotion);
        // Such addresses do not cost the promotion its row: the headline still shows, while the
        // icon is not requested and the tap opens nothing.
        ASSERT_NE(row, 0) << scheme;
        EXPECT_THAT(world.row(row).texts, ElementsAre("Dig the moon"));
        EXPECT_THAT(fetched(world), Not(Contains(scheme)));
        world.tapRow(row);
        EXPECT_THAT(world.systemCalls(), IsEmpty()) << scheme;
    }
}

TEST(PromotionRowTest, AnIconThatFailsToLoadLeavesItsPlaceEmpty) {
    OfferWorldOptions options = withPromotion(promotionAnswer(kAd));
    // Only the answer for the icon is replaced; the promotion itself still arrives, so the row
    // must appear with its text and no cached picture.
    options.otherAnswer = {false, 404, "missing", {}};
    OfferWorld world(options);
    world.openPanel();
    const DrawnRow drawn = world.row(world.rowOf(K::Promotion));
    EXPECT_THAT(drawn.images, Not(Contains(HasSubstr("/cache/"))));
    EXPECT_THAT(drawn.texts, ElementsAre("Dig the moon"));
}

struct HeadlineCase {
    const char* name;
    std::string headline;
    std::string shown; // empty: shortened, ending in an ellipsis
};

class HeadlineTest : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(HeadlineTest, TheHeadlineShowsAsPlainTextWithinItsRow) {
    const HeadlineCase& c = GetParam();
    nlohmann::json ad = kAd;
    ad["headline"] = c.headline;
    OfferWorld world(withPromotion(promotionAnswer(ad)));
    world.openPanel();
    const DrawnRow drawn = world.row(world.rowOf(K::Promotion));
    ASSERT_EQ(drawn.texts.size(), 1u);
    if (c.shown.empty()) {
        EXPECT_THAT(drawn.texts[0], EndsWith("..."));
        EXPECT_LT(drawn.texts[0].size(), 200u);
    } else {
        EXPECT_EQ(drawn.texts[0], c.shown);
    }
    engine::FontLibrary& fonts = world.game().runtime.display().fonts();
    const std::string& font = world.game().settings().ui.primaryFont;
    EXPECT_LE(fonts.measure(font, 15, drawn.texts[0], 160).height, 2 * fonts.measure(font, 15, "Ag", 0).height + 0.5);
}

// Markup comes through as it was typed. Each line break or tab character turns into one space, so
// the pair \r\n leaves two spaces between "the" and "moon".
INSTANTIATE_TEST_SUITE_P(
    Headlines, HeadlineTest,
    ::testing::Values(HeadlineCase{"Markup", "<b>Big</b> <script>x()</script>", "<b>Big</b> <script>x()</script>"},
                      HeadlineCase{"LineBreaks", "Dig\nthe\r\nmoon\t!", "Dig the  moon !"},
                      HeadlineCase{"TenKilobytes", std::string(10 * 1024, 'W'), ""},
                      HeadlineCase{"LongWords",
                                   "Supercalifragilistic expialidocious moonminingadventure awaits you "
                                   "today and tomorrow and every day after that",
                                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FittedTextTest, CutsOnlyBetweenWholeCharacters) {
    OfferWorld world;
    engine::FontLibrary& fonts = world.game().runtime.display().fonts();
    const TextBox box{world.game().settings().ui.primaryFont, 15, 160, 1};
    EXPECT_EQ(fittedText(fonts, "Moon", box), "Moon");
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "é";
    const std::string cut = fittedText(fonts, accents, box);
    ASSERT_THAT(cut, EndsWith("..."));
    const std::string kept = cut.substr(0, cut.size() - std::string("...").size());
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept.size() % 2, 0u) << "each é is two bytes";
    EXPECT_EQ(kept.find_first_not_of("\xc3\xa9"), std::string::npos);
}

} // namespace
} // namespace vorpido::testing
