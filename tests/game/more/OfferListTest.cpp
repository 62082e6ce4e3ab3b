// The offer list: its sections and prizes on each platform, the rewarded
// taps of the like, the share and the offers, and a hand-edited offer table.
#include "OfferWorld.hpp"

#include "engine/services/fake/FakeSocialSdk.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using K = AdRowKind;

// Drawn image paths are compared in full, so every expected file starts with this folder.
const std::string kImages = "app/assets/vorp/images/";

TEST(OfferListTest, AFirstStartOnAndroidOffersTheSocialActionsAndTheFourGamesWithTheirPrizes) {
    OfferWorld world;
    world.openPanel();
    EXPECT_THAT(world.kinds(), ElementsAre(K::SocialHeader, K::Share, K::Like, K::OffersHeader, K::Offer, K::Offer,
                                           K::Offer, K::Offer));
    engine::TableView& list = world.list();
    EXPECT_TRUE(list.row(1)->isCategory);
    EXPECT_EQ(list.row(1)->height, 32);
    EXPECT_EQ(list.row(2)->height, 60);

    const DrawnRow social = world.row(1);
    EXPECT_THAT(social.texts, ElementsAre("Get extra Food"));
    EXPECT_THAT(social.images, ElementsAre(kImages + "rank/title_bar.png"));
    const DrawnRow share = world.row(2);
    EXPECT_THAT(share.texts, ElementsAre("Share To Facebook", "Prize", "2,000"));
    EXPECT_THAT(share.images, ElementsAre(kImages + "rank/box_off.png", kImages + "more/share.png",
                                          kImages + "more/object_small.png", kImages + "more/enter.png"));
    EXPECT_THAT(world.row(3).texts, ElementsAre("Like On Facebook", "Prize", "2,000"));
    EXPECT_THAT(world.row(4).texts, ElementsAre("Download Games for more Food"));

    const std::vector<std::string> prizes{"4,000", "3,000", "2,000", "2,000"};
    const auto offers = world.game().adModel().getAllNewAds();
    for (int i = 0; i < 4; ++i) {
        const DrawnRow offer = world.row(5 + i);
        EXPECT_THAT(offer.texts, ElementsAre(offers[i]["name"], "Prize", prizes[i]));
        EXPECT_THAT(offer.images, Contains(kImages + "ownAd/" + offers[i]["imagePath"].get<std::string>()));
    }
}

TEST(OfferListTest, OnIosTheOffersArePlainLinksUnderTheMoreGamesTitle) {
    OfferWorld world({.device = "iphone5"});
    world.openPanel();
    EXPECT_THAT(world.row(4).texts, ElementsAre("More Games"));
    const DrawnRow offer = world.row(5);
    EXPECT_THAT(offer.texts, ElementsAre("Sheep Stacker"));
    EXPECT_THAT(offer.images, Not(Contains(kImages + "more/object_small.png")));
    EXPECT_THAT(world.row(2).texts, ElementsAre("Share To Facebook", "Prize", "2,000")) << "sharing pays everywhere";
}

TEST(OfferListTest, PrizesFollowTheProductionAtTheNextOpening) {
    OfferWorld world;
    world.openPanel();
    world.started.buy(5, 2); // two silver spoons: 2 food a second
    EXPECT_EQ(world.row(2).texts.back(), "2,000") << "drawn rows stay as they are while the panel is open";
    world.reopenPanel();
    EXPECT_EQ(world.row(2).texts.back(), "7,600");
    EXPECT_EQ(world.row(3).texts.back(), "7,600");
    EXPECT_EQ(world.row(5).texts.back(), "7,600");
    EXPECT_EQ(world.row(6).texts.back(), "5,600");
    EXPECT_EQ(world.row(7).texts.back(), "3,600");
}

TEST(OfferListTest, TheLikeOpensThePageAndPaysTwoSecondsLaterWhateverThePlayerDid) {
    OfferWorld world;
    world.started.test.system->canOpen = [](const std::string& url) { return url.starts_with("https://"); };
    world.openPanel();
    const double before = world.total();
    world.tapRow(3);
    const Keys::Facebook& page = world.game().keys().FACEBOOK;
    EXPECT_THAT(world.systemCalls(), ElementsAre("url " + page.PAGEID + " failed", "url " + page.PAGE + " opened"));
    world.tapRow(3);
    EXPECT_EQ(world.systemCalls().size(), 2u) << "a second tap while the reward is on its way does nothing";

    world.advance(1990);
    EXPECT_EQ(world.total(), before);
    EXPECT_EQ(world.rowOf(K::Like), 3);
    world.advance(20);
    EXPECT_EQ(world.total(), before + 2000);
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Bravo!");
    EXPECT_EQ(world.rowOf(K::Like), 0);
    EXPECT_TRUE(world.game().settingsModel().isFacebookLiked());
    world.advance(1000);
    EXPECT_EQ(world.game().objectModel().lastOps(), 0) << "a reward is no production";
    EXPECT_THAT(world.kinds(),
                ElementsAre(K::SocialHeader, K::Share, K::OffersHeader, K::Offer, K::Offer, K::Offer, K::Offer));
}

TEST(OfferListTest, TheSharePaysOnlyOnceThePostWentThrough) {
    OfferWorld world;
    world.openPanel();
    auto& sdk = *world.started.test.social;
    using Phase = engine::SocialEventPhase;
    const double before = world.total();
    // Each pass queues one way for the sign-in to end without success, then taps. The answer must
    // be queued first, since the tap uses it up.
    for (const engine::SocialEvent& failure : {engine::SocialEvent{Phase::LoginFailed, true, false, {}, {}},
                                               engine::SocialEvent{Phase::LoginCancelled, false, false, {}, {}}}) {
        sdk.replies.queue(failure);
        world.tapRow(2);
    }
    // Now the sign-in succeeds and the post is refused, so this tap needs two answers in the
    // queue.
    sdk.replies.queue({Phase::Login, false, false, {}, {}});
    sdk.replies.queue({Phase::Request, true, false, R"({"error":"no"})", {}});
    world.tapRow(2);
    // One request after three taps: the two failed sign-ins never got as far as posting.
    EXPECT_EQ(sdk.requests.size(), 1u);
    EXPECT_EQ(world.total(), before);
    EXPECT_EQ(world.rowOf(K::Share), 2) << "failed sign-ins and posts leave the row";
    EXPECT_FALSE(world.game().settingsModel().isFacebookShared());

    world.tapRow(2); // the fake's sign-in and post succeed from now on
    // No time is advanced between the tap and this check, so the share pays at once, unlike the
    // like with its two seconds.
    EXPECT_EQ(world.total(), before + 2000);
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), "Bravo!");
    EXPECT_TRUE(world.game().settingsModel().isFacebookShared());
    EXPECT_EQ(world.rowOf(K::Share), 0);
}

TEST(OfferListTest, ASecondPostThatGoesThroughLaterPaysNothingMore) {
    OfferWorld world;
    world.openPanel();
    auto& sdk = *world.started.test.social;
    // With the answers held back, the row is still there for the second tap, and both attempts are
    // under way before either is answered.
    sdk.replies.holdAnswers = true;
    world.tapRow(2);
    world.tapRow(2);
    const double before = world.total();
    sdk.replies.deliverPending();
    // The total rises by 2000 and not by 4000, so the reward must depend on whether the share was
    // already paid and not on each post that succeeds.
    EXPECT_EQ(world.total(), before + 2000);
}

// The link's result and the reward are separate, because an offer can be taken up without paying
// anything.
struct OfferTapCase {
    const char* name;
    std::string device;
    bool linkOpens;
    double reward;             // granted two seconds after the tap
    std::string analyticsLine; // empty: none sent
};

class OfferTapTest : public ::testing::TestWithParam<OfferTapCase> {};

TEST_P(OfferTapTest, AnOfferWhoseLinkOpensIsTakenUpTwoSecondsLater) {
    const OfferTapCase& c = GetParam();
    OfferWorld world({.device = c.device});
    world.started.test.system->canOpen = [&c](const std::string&) { return c.linkOpens; };
    world.openPanel();
    const double before = world.total();
    // Row 5 is the first offer on both platforms, after two headers, the share and the like.
    world.tapRow(5);
    EXPECT_THAT(world.systemCalls(),
                ElementsAre(std::string("url https://apps.example/sheep ") + (c.linkOpens ? "opened" : "failed")));
    // This is more than the two seconds an offer takes, so a reward or a removal that was due has
    // happened by now.
    world.advance(2500);

    EXPECT_EQ(world.total(), before + c.reward);
    // Since rowOf counts from 1 and rows() from 0, one is taken off. If the link opened, offer 1
    // is gone and offer 2 is now the first.
    EXPECT_EQ(world.adList().rows()[world.rowOf(K::Offer) - 1].offer.id, c.linkOpens ? 2 : 1);
    std::vector<int> left;
    for (const auto& offer : world.game().adModel().getAllNewAds()) left.push_back(offer["id"]);
    EXPECT_EQ(left, (c.linkOpens ? std::vector<int>{2, 3, 4} : std::vector<int>{1, 2, 3, 4}));
    // An offer whose link failed must not be reported at all, so the whole log is searched for the
    // event's name.
    if (c.analyticsLine.empty()) EXPECT_THAT(world.analyticsCalls(), Not(Contains(::testing::HasSubstr("fakeAd"))));
    else EXPECT_THAT(world.analyticsCalls(), Contains(c.analyticsLine));
    // An empty title means that no alert is up: taking up an offer that pays nothing brings no
    // message.
    EXPECT_EQ(world.game().runtime.alerts().frontTitle(), c.reward > 0 ? "Bravo!" : "");
}

// The double space in the iOS line is where the amount would stand. There the offer is removed and
// reported, yet nothing is paid.
INSTANTIATE_TEST_SUITE_P(
    Platforms, OfferTapTest,
    ::testing::Values(OfferTapCase{"AndroidPays", "android-tall", true, 4000, "analytics design fakeAd 4000 ad"},
                      OfferTapCase{"IosPaysNothing", "iphone5", true, 0, "analytics design fakeAd  ad"},
                      OfferTapCase{"ALinkThatCannotOpenStays", "android-tall", false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfferListTest, WhatWasTakenUpBeforeIsNotOfferedAndTheOffersKeepTheirTitle) {
    OfferWorld world({.beforeStart = [](Game& game) {
        RawDatabase db(game.runtime.directories().documents / "data.db");
        db.run("CREATE TABLE settingsTable (id INTEGER PRIMARY KEY, settings TEXT)");
        db.run(R"(INSERT INTO settingsTable VALUES (1, '{"isFacebookLiked":1,"isFacebookShared":1}'))");
        db.run("CREATE TABLE adTable (id INTEGER PRIMARY KEY, name TEXT, url TEXT, imagePath TEXT, "
               "installed INTEGER DEFAULT 0, baseReward INTEGER, multiplier INTEGER)");
        db.run("INSERT INTO adTable VALUES (1, 'Sheep Stacker', 'https://apps.example/sheep', 'old.png', 1, 4000, "
               "3800), (2, 'Moon Miner', 'https://apps.example/moon', 'old.png', 0, 3000, 2800)");
    }});
    world.openPanel();
    EXPECT_THAT(world.kinds(), ElementsAre(K::OffersHeader, K::Offer));
    EXPECT_THAT(world.row(1).texts, ElementsAre("Download Games for more Food"));
    EXPECT_THAT(world.row(2).texts, ElementsAre("Moon Miner", "Prize", "3,000"));
    EXPECT_THAT(world.row(2).images, Contains(kImages + "ownAd/moon_miner.png")) << "icons follow the offer table";
}

// A saved game edited by hand: a table of its own making, with loose kinds.
void handMadeOfferTable(Game& game) {
    RawDatabase db(game.runtime.directories().documents / "data.db");
    // The columns have no types on purpose: SQLite then stores each value as given. An INTEGER
    // column would turn the text '3' into the number 3 and the case would be lost.
    db.run("CREATE TABLE adTable (id, name, url, imagePath, installed DEFAULT 0, baseReward, multiplier)");
    // Each row but the first and the last breaks one rule, such as a repeated id or link, a value
    // of the wrong kind, a missing link, a huge reward or a fractional id. No installed value is
    // given, so all of them start at 0.
    db.run("INSERT INTO adTable (id, name, url, imagePath, baseReward, multiplier) VALUES "
           "(1, 'Good', 'https://apps.example/a', 'a.png', 100, 10),"
           "(1, 'Same id', 'https://apps.example/b', 'b.png', 100, 10),"
           "(2, 'Same link', 'https://apps.example/a', 'c.png', 100, 10),"
           "('3', 'Id as text', 'https://apps.example/d', 'd.png', 100, 10),"
           "(4, 42, 'https://apps.example/e', 'e.png', 100, 10),"
           "(5, 'No link', NULL, 'f.png', 100, 10),"
           "(6, 'Reward as text', 'https://apps.example/g', 'g.png', 'lots', 10),"
           "(7, 'Huge', 'https://apps.example/h', 'h.png', 1e300, 10),"
           "(8.5, 'Half id', 'https://apps.example/i', 'i.png', 100, 10),"
           "(9, 'Climber', 'https://apps.example/j', '../../../../etc/passwd', 100, 10)");
}

TEST(OfferListTest, AHandEditedOfferTableShowsOnlyItsValidOffers) {
    OfferWorld world({.beforeStart = handMadeOfferTable});
    world.openPanel();
    const auto rows = world.adList().rows();
    std::vector<std::string> names;
    for (const AdRow& row : rows)
        if (row.kind == K::Offer) names.push_back(row.offer.name);
    // Of two rows with the same id or the same link the earlier one stays, which is why Good
    // survives both of its copies. Climber is valid too, since only its picture name is odd.
    EXPECT_THAT(names, ElementsAre("Good", "Climber"));
    // The 2 asks for the second offer row, which is Climber after Good.
    const DrawnRow climber = world.row(world.rowOf(K::Offer, 2));
    const std::string folder = kImages + "ownAd/";
    // The picture name must stay one file name inside the offers' folder: its slashes become
    // underscores, so etc/passwd ends as etc_passwd and no step upwards remains.
    EXPECT_THAT(climber.images,
                Contains(::testing::AllOf(::testing::StartsWith(folder), ::testing::EndsWith("etc_passwd"),
                                          ::testing::Not(::testing::HasSubstr("/..")))));

    world.tapRow(world.rowOf(K::Offer, 2));
    world.advance(2500);
    // The taken offer has to be marked in the hand-made table itself, although its columns have no
    // types and no primary key.
    EXPECT_EQ(RawDatabase(world.game().runtime.directories().documents / "data.db")
                  .text("SELECT installed FROM adTable WHERE name = 'Climber'"),
              "1");
}

TEST(OfferListTest, AnOfferTableWithoutItsInstalledColumnLeavesTheOffersOut) {
    OfferWorld world({.beforeStart = [](Game& game) {
        // The table also has no rewards and no pictures. The game must still start, and the offers
        // header goes along with its offers.
        RawDatabase(game.runtime.directories().documents / "data.db")
            .run("CREATE TABLE adTable (id INTEGER PRIMARY KEY, name TEXT, url TEXT)");
    }});
    world.openPanel();
    EXPECT_THAT(world.kinds(), ElementsAre(K::SocialHeader, K::Share, K::Like));
}

} // namespace
} // namespace vorpido::testing
