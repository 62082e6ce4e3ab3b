/*
 * Takes a game's two rating prompts through rounds of occasions and answers, and checks the
 * alerts, store pages and state files that come of them. GamePrompts loads the translations and
 * calls init, after which each occasion asks the second prompt and then the first. The prompts
 * keep their state in rate1.dat and rate2.dat, and the second starts counting only once the first
 * has been declined. Several tests delete a state file after an answer, so that a file that
 * reappears shows the prompt is still active.
 */
#include "game/app/helpers/rating.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/rating/RatingWorld.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

using testing::ratingState;

// The game's prompts with the variant's texts, as start-up makes them.
class GamePrompts {
public:
    explicit GamePrompts(std::string device = "iphone5") : world({.device = std::move(device)}) {
        game().i18n().setTranslationFile("app/assets/vorp/i18n/translations");
        game().i18n().setLanguage("en");
        // Comes after the language is set, so the translated texts are in place when the prompts
        // are made.
        rating().init();
    }
    Game& game() { return world.test.game(); }
    Rating& rating() { return game().rating(); }
    // One occasion of the resume rule: the second prompt first, then the first.
    void occasion() {
        rating().askToRate2();
        rating().askToRate();
    }
    void occasions(int count) {
        for (int i = 0; i < count; ++i) occasion();
    }
    std::optional<nlohmann::json> rate1() const { return world.stateFile("rate1.dat"); }
    std::optional<nlohmann::json> rate2() const { return world.stateFile("rate2.dat"); }
    std::string frontTitle() { return world.alerts().frontTitle(); }
    // Needs at least one alert shown before, since back() on an empty vector is undefined.
    nlohmann::json lastAlert() const { return world.shownAlerts().back(); }

    testing::RatingWorld world;
};

TEST(Rating, TheFirstPromptCountsInRate1AndShowsItsTextsOnTheThirdOccasion) {
    GamePrompts prompts;
    prompts.occasions(2);
    EXPECT_EQ(prompts.rate1(), ratingState(false, true, 2));
    EXPECT_EQ(prompts.rate2(), std::nullopt) << "the second prompt waits for a declined first";
    EXPECT_FALSE(prompts.world.alerts().isShowing());

    prompts.occasion();
    // The third occasion sets the count back to 0 as the alert goes up, before an answer is given.
    EXPECT_EQ(prompts.rate1(), ratingState(false, true, 0));
    EXPECT_EQ(prompts.lastAlert(),
              (nlohmann::json{{"title", "Rate Vorpido!"},
                              {"message", "Do you love Vorpido? Do you mind to take some time to rate it? It won't "
                                          "take more than a minute. Thanks for your support!"},
                              {"buttons", {"YES! I will rate it!", "Remind me later", "No, thanks"}}}));
}

TEST(Rating, RemindMeLaterBringsTheFirstPromptBackThreeOccasionsLater) {
    GamePrompts prompts;
    prompts.occasions(3);
    // Buttons count from 1 in the order of the alert's list, so 2 is "Remind me later".
    prompts.world.alerts().press(2);
    // Counting starts over from 0, so these two reach 2 and only the sixth occasion in all shows
    // the alert again.
    prompts.occasions(2);
    EXPECT_FALSE(prompts.world.alerts().isShowing());
    prompts.occasion();
    EXPECT_EQ(prompts.frontTitle(), "Rate Vorpido!");
    EXPECT_EQ(prompts.world.shownAlerts().size(), 2u);
    EXPECT_EQ(prompts.rate2(), std::nullopt);
}

// A device to run as and the store page expected on it.
struct StoreCase {
    std::string name;
    std::string device;
    std::string page;
};

class RatingStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(RatingStoreTest, YesOpensTheStorePageOfThePlatformAndSilencesBothPrompts) {
    GamePrompts prompts(GetParam().device);
    prompts.occasions(3);
    prompts.world.alerts().press(1);
    EXPECT_EQ(prompts.world.openedUrls(), std::vector<std::string>{"url " + GetParam().page + " opened"});
    EXPECT_EQ(prompts.rate1(), ratingState(true, true, 0));

    // With the file gone, a single write would bring it back. Nine occasions are three full
    // rounds, so a prompt still active would show its alert again.
    std::filesystem::remove(prompts.world.documents() / "rate1.dat");
    prompts.occasions(9);
    EXPECT_EQ(prompts.world.shownAlerts().size(), 1u);
    EXPECT_EQ(prompts.rate1(), std::nullopt) << "a rated prompt writes no more";
    EXPECT_EQ(prompts.rate2(), std::nullopt) << "the second prompt is never asked for";
}

INSTANTIATE_TEST_SUITE_P(Platforms, RatingStoreTest,
                         ::testing::Values(StoreCase{"ios", "iphone5", "itms-apps://itunes.apple.com/app/id130824628"},
                                           StoreCase{"ipad", "ipad", "itms-apps://itunes.apple.com/app/id130824628"},
                                           StoreCase{
                                               "android", "android-tall",
                                               "https://play.google.com/store/apps/details?id=com.tapfeast.vorp.food"}),
                         [](const auto& info) { return info.param.name; });

TEST(Rating, NoThanksHandsOverToTheSecondPromptWhoseDoneSilencesIt) {
    GamePrompts prompts;
    prompts.occasions(3);
    prompts.world.alerts().press(3);
    // Both flags false means declined. This hands over to the second prompt, whereas a rated first
    // prompt, with hasRated true, does not.
    EXPECT_EQ(prompts.rate1(), ratingState(false, false, 0));
    EXPECT_EQ(prompts.rate2(), std::nullopt) << "the declining occasion itself asks nothing more";

    // Removed so that the next occasion shows whether the first prompt still writes.
    std::filesystem::remove(prompts.world.documents() / "rate1.dat");
    prompts.occasion();
    EXPECT_EQ(prompts.rate2(), ratingState(false, true, 1));
    EXPECT_EQ(prompts.rate1(), std::nullopt) << "a declined prompt writes no more";
    // The second prompt keeps its own count: it stood at 1, so these two bring it to 3, show the
    // alert and reset it to 0.
    prompts.occasions(2);
    EXPECT_EQ(prompts.rate2(), ratingState(false, true, 0));
    EXPECT_EQ(prompts.lastAlert(),
              (nlohmann::json{{"title", "Rate Vorpido!"},
                              {"message", "Maybe you did it already, but if you haven't it would be a great help if "
                                          "you can do it now"},
                              {"buttons", {"Sure, I would love to", "Sorry, busy now", "Done"}}}));

    prompts.world.alerts().press(3);
    EXPECT_EQ(prompts.rate2(), ratingState(false, false, 0));
    std::filesystem::remove(prompts.world.documents() / "rate2.dat");
    prompts.occasions(9);
    // One alert from each prompt, and none from the nine occasions after "Done".
    EXPECT_EQ(prompts.world.shownAlerts().size(), 2u);
    EXPECT_EQ(prompts.rate2(), std::nullopt);
}

TEST(Rating, RemovingRate1BeforeAStartMakesTheFirstPromptCountFromZero) {
    GamePrompts prompts;
    prompts.occasions(2);
    // Removed before init, which makes the prompts take up their state again. With the file kept,
    // the count of 2 would go on and the very next occasion would show the alert.
    std::filesystem::remove(prompts.world.documents() / "rate1.dat");
    prompts.rating().init();
    prompts.occasions(2);
    EXPECT_FALSE(prompts.world.alerts().isShowing());
    EXPECT_EQ(prompts.rate1(), ratingState(false, true, 2));
}

TEST(Rating, TheAnswersSurviveAStart) {
    GamePrompts prompts;
    prompts.occasions(3);
    prompts.world.alerts().press(3);
    // Stands for a new start: the refusal must now come from rate1.dat.
    prompts.rating().init();
    // Stops the test before the pointer is used below.
    ASSERT_NE(prompts.rating().first(), nullptr);
    EXPECT_FALSE(prompts.rating().first()->canRate());
    prompts.occasion();
    EXPECT_EQ(prompts.rate2(), ratingState(false, true, 1)) << "the second prompt takes over at once";
}

TEST(Rating, RequestsBeforeInitAskNothing) {
    // Uses the world directly, because GamePrompts would call init in its constructor.
    testing::RatingWorld world;
    world.test.game().rating().askToRate2();
    world.test.game().rating().askToRate();
    EXPECT_EQ(world.stateFile("rate1.dat"), std::nullopt);
    EXPECT_EQ(world.stateFile("rate2.dat"), std::nullopt);
}

} // namespace
} // namespace vorpido
