#include "game/support/ratingWrapper.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "tests/OddFiles.hpp"
#include "tests/game/rating/RatingWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace vorpido {
namespace {

using testing::ratingState;

// The order of the buttons carries their meaning: 1 rates, 2 asks again later and 3 declines for
// good.
const RatingAlert kAlert{"Rate it!", "Would you?", {"Rate", "Later", "Never"}};
const std::string kAppId = "com.example.game";
// Names each parameterized test after its case, so names must be unique within a suite and hold
// only letters, digits or underscores.
const auto byName = [](const auto& info) { return info.param.name; };

class RatingWrapperTest : public ::testing::Test {
protected:
    // Each call makes a new prompt on the same state file, rate1.dat. The caller owns it and can
    // destroy it while its alert is up.
    std::unique_ptr<RatingWrapper> prompt(Market market = Market::Google) {
        return std::make_unique<RatingWrapper>(world.platform(), kAppId, market, 3, kAlert, "rate1");
    }
    std::optional<nlohmann::json> file() const { return world.stateFile("rate1.dat"); }
    // Searches subdirectories too but lists only regular files, by their path below the documents
    // directory. A temporary file left behind would therefore show up in the result.
    std::vector<std::string> documentFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(world.documents()))
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(world.documents()).string());
        return names;
    }
    // Sends at most three requests, which is enough for a frequency of 3 from any starting count.
    // It returns void because ASSERT_TRUE needs that.
    void askUntilTheAlertShows(RatingWrapper& rating) {
        for (int request = 0; request < 3 && !world.alerts().isShowing(); ++request) rating.askToRate();
        ASSERT_TRUE(world.alerts().isShowing());
    }

    // Belongs to the fixture and so outlives the prompts made in the test bodies, which work with
    // its alerts and system.
    testing::RatingWorld world;
};

TEST_F(RatingWrapperTest, EveryThirdRequestShowsTheAlertAndEachRequestWritesTheCount) {
    auto rating = prompt();
    EXPECT_EQ(file(), std::nullopt) << "nothing written before the first request";

    rating->askToRate();
    EXPECT_EQ(file(), ratingState(false, true, 1));
    rating->askToRate();
    EXPECT_EQ(file(), ratingState(false, true, 2));
    EXPECT_FALSE(world.alerts().isShowing());

    // The count goes 1, 2 and then back to 0 rather than 3: the request that shows the alert also
    // starts the next round.
    rating->askToRate();
    EXPECT_EQ(file(), ratingState(false, true, 0));
    ASSERT_EQ(world.shownAlerts().size(), 1u);
    EXPECT_EQ(
        world.shownAlerts()[0],
        (nlohmann::json{{"title", "Rate it!"}, {"message", "Would you?"}, {"buttons", {"Rate", "Later", "Never"}}}));
    EXPECT_EQ(documentFiles(), std::vector<std::string>{"rate1.dat"}) << "no temporary file stays behind";
}

// One way of answering the alert, the state expected in the file right after it, and whether the
// prompt stops asking.
struct AnswerCase {
    std::string name;
    std::optional<int> button; // none: the alert dismissed (the back key)
    nlohmann::json afterwards;
    bool silenced;
};

class RatingAnswerTest : public RatingWrapperTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RatingAnswerTest, TheAnswerDecidesWhetherThePromptComesBack) {
    const AnswerCase& answer = GetParam();
    auto rating = prompt();
    askUntilTheAlertShows(*rating);
    if (answer.button) world.alerts().press(*answer.button);
    else world.alerts().dismiss();
    EXPECT_EQ(file(), answer.afterwards);

    // A silenced prompt leaves its file alone: the removed file stays away.
    std::filesystem::remove(world.documents() / "rate1.dat");
    // Six requests are two rounds of three. A prompt that still asks shows its alert at requests 3
    // and 6, a silenced one at neither.
    for (int request = 1; request <= 6; ++request) {
        rating->askToRate();
        const bool due = !answer.silenced && request % 3 == 0;
        ASSERT_EQ(world.alerts().isShowing(), due) << "request " << request;
        // Closes the alert with "Later", which keeps the prompt active; left open, it would still
        // be showing at request 4, where none is due.
        if (due) world.alerts().press(2);
    }
    // The file was removed above, so it exists now only if the later requests wrote it again.
    EXPECT_EQ(file().has_value(), !answer.silenced);
    // The first alert counts as well: 1 for a silenced prompt, 1 + 2 = 3 for one that still asks.
    EXPECT_EQ(world.shownAlerts().size(), answer.silenced ? 1u : 3u);
}

// Dismissing the alert has the same outcome as "Later": neither flag changes and the prompt
// returns.
INSTANTIATE_TEST_SUITE_P(Buttons, RatingAnswerTest,
                         ::testing::Values(AnswerCase{"rate", 1, ratingState(true, true, 0), true},
                                           AnswerCase{"later", 2, ratingState(false, true, 0), false},
                                           AnswerCase{"never", 3, ratingState(false, false, 0), true},
                                           AnswerCase{"dismissed", std::nullopt, ratingState(false, true, 0), false}),
                         byName);

// A market with an app ID in its form, a number for Apple and a package name for Google, and the
// page address built from it.
struct StoreCase {
    std::string name;
    Market market;
    std::string appID;
    std::string page;
};

class RatingStorePageTest : public RatingWrapperTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(RatingStorePageTest, RateOpensTheStorePageOfTheMarket) {
    RatingWrapper rating(world.platform(), GetParam().appID, GetParam().market, 3, kAlert, "rate1");
    // Called directly, without requests or an alert, so this checks the address and the rated flag
    // alone.
    rating.rate();
    EXPECT_EQ(world.openedUrls(), std::vector<std::string>{"url " + GetParam().page + " opened"});
    EXPECT_TRUE(rating.hasRated());
}

INSTANTIATE_TEST_SUITE_P(Markets, RatingStorePageTest,
                         ::testing::Values(StoreCase{"apple", Market::Apple, "130824628",
                                                     "itms-apps://itunes.apple.com/app/id130824628"},
                                           StoreCase{"google", Market::Google, "com.example.game",
                                                     "https://play.google.com/store/apps/details?id=com.example.game"}),
                         byName);

TEST_F(RatingWrapperTest, AStorePageThatCannotOpenStillCountsAsRated) {
    // Makes the fake system refuse each address, which it records as "failed" instead of "opened".
    world.test.system->canOpen = [](const std::string&) { return false; };
    auto rating = prompt(Market::Apple);
    askUntilTheAlertShows(*rating);
    world.alerts().press(1);
    // The ID is appended as it stands, so the package name in kAppId does for an Apple page here.
    const std::string page = "itms-apps://itunes.apple.com/app/id" + kAppId;
    EXPECT_EQ(world.openedUrls(), std::vector<std::string>{"url " + page + " failed"});
    // The answer is stored although no page opened, so the player is not asked again.
    EXPECT_EQ(file(), ratingState(true, true, 0));
}

TEST_F(RatingWrapperTest, WithoutAFrequencyTheTenthRequestShowsTheAlert) {
    // A frequency of 0 stands for none given, and the prompt then falls back to 10.
    RatingWrapper rating(world.platform(), kAppId, Market::Google, 0, kAlert, "rate1");
    // Nine requests, one short of the fallback.
    for (int request = 1; request < 10; ++request) rating.askToRate();
    EXPECT_FALSE(world.alerts().isShowing());
    rating.askToRate();
    EXPECT_TRUE(world.alerts().isShowing());
}

TEST_F(RatingWrapperTest, APromptMadeAgainGoesOnFromItsFile) {
    // Each of these prompts is destroyed at the end of its statement, so the count can reach the
    // next one only through the file: 1, then 2. The request further down is the third and shows
    // the alert.
    prompt()->askToRate();
    prompt()->askToRate();
    auto rating = prompt();
    EXPECT_EQ(rating->currentCheckCount(), 2);
    rating->askToRate();
    EXPECT_TRUE(world.alerts().isShowing());
}

TEST_F(RatingWrapperTest, APromptGoneWithItsAlertUpTakesTheAlertAlong) {
    auto rating = prompt();
    askUntilTheAlertShows(*rating);
    // Destroys the prompt while its alert is up. The alert has to close with it, so that no answer
    // arrives for a prompt that is gone.
    rating.reset();
    EXPECT_FALSE(world.alerts().isShowing());
}

// Contents for the state file and the state a prompt should take from them, with the initial
// values wherever nothing usable is found.
struct BadFileCase {
    std::string name;
    std::string contents;
    // JSON allows spaces after the value, so padding changes only the size of the file and not
    // whether it parses.
    std::size_t padding = 0; // spaces after the contents
    nlohmann::json loaded;   // what the prompt takes from it
};

class RatingBadFileTest : public RatingWrapperTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RatingBadFileTest, WhatCannotBeReadKeepsItsInitialValue) {
    // Written before the prompt is made, because its state is read back below without a single
    // request.
    world.writeStateFile("rate1.dat", GetParam().contents + std::string(GetParam().padding, ' '));
    auto rating = prompt();
    EXPECT_EQ(ratingState(rating->hasRated(), rating->canRate(), rating->currentCheckCount()), GetParam().loaded);
}

// canRate and the count differ from the initial true and 0, so a state that was loaded can be told
// from a fresh start.
const std::string kSoundState = R"({"hasRated":false,"canRate":false,"currentCheckCount":2})";

// The initial state is not rated, may ask, count 0. Fields are judged one by one: in
// "partlyReadable" the text for hasRated is dropped while canRate false and count 2 are kept. A
// file that does not parse gives nothing at all; "truncated" ends inside the value of canRate.
// Negative, fractional and huge counts all become 0.
INSTANTIATE_TEST_SUITE_P(
    Files, RatingBadFileTest,
    ::testing::Values(BadFileCase{"sound", kSoundState, 0, ratingState(false, false, 2)},
                      BadFileCase{"notJson", "rate me", 0, ratingState(false, true, 0)},
                      BadFileCase{"truncated", kSoundState.substr(0, 30), 0, ratingState(false, true, 0)},
                      BadFileCase{"empty", "", 0, ratingState(false, true, 0)},
                      BadFileCase{"notAnObject", "[true,false,2]", 0, ratingState(false, true, 0)},
                      BadFileCase{"wrongKinds", R"({"hasRated":1,"canRate":"no","currentCheckCount":"2"})", 0,
                                  ratingState(false, true, 0)},
                      BadFileCase{"partlyReadable", R"({"hasRated":"yes","canRate":false,"currentCheckCount":2})", 0,
                                  ratingState(false, false, 2)},
                      BadFileCase{"negativeCount", R"({"currentCheckCount":-4})", 0, ratingState(false, true, 0)},
                      BadFileCase{"fractionalCount", R"({"currentCheckCount":1.5})", 0, ratingState(false, true, 0)},
                      BadFileCase{"hugeCount", R"({"currentCheckCount":1e300})", 0, ratingState(false, true, 0)},
                      // Readable at its head, but no state file is that large.
                      BadFileCase{"fiftyMegabytes", kSoundState, 50 << 20, ratingState(false, true, 0)}),
    byName);

// Written over, a file the prompt could not read would be lost to the
// player: it is kept aside first, with one line, or, where it cannot be
// moved, left as it is and never written.
TEST_F(RatingWrapperTest, AnUnreadableFileIsKeptAsideBeforeASoundOneIsWritten) {
    namespace fs = std::filesystem;
    const auto spoilers = oddfiles::allAnd({{"not JSON", "rate me"},
                                            {"not an object", "[true,false,2]"},
                                            {"cut short", kSoundState.substr(0, 30)},
                                            {"fifty megabytes", kSoundState + std::string(50 << 20, ' ')}});
    for (const auto& spoiler : spoilers) {
        SCOPED_TRACE(spoiler.name);
        const fs::path documents = world.documents() / spoiler.name;
        fs::create_directories(documents);
        const fs::path stateFile = documents / "rate1.dat";
        spoiler.make(stateFile);
        std::error_code unreachable;
        const fs::file_type made = fs::symlink_status(stateFile, unreachable).type();
        ::testing::internal::CaptureStderr();
        {
            RatingWrapper rating({world.alerts(), *world.test.system, documents}, kAppId, Market::Google, 3, kAlert,
                                 "rate1");
            rating.askToRate();
            EXPECT_EQ(rating.currentCheckCount(), 1) << "play goes on";
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        if (!fs::is_directory(documents, unreachable)) continue; // nothing there can be touched
        EXPECT_EQ(oddfiles::keptAside(stateFile), std::vector<fs::file_type>{made});
        EXPECT_EQ(world.stateFile(spoiler.name + "/rate1.dat"), ratingState(false, true, 1));
    }
}

// A place where the state file cannot be written. The function prepares it inside the data
// directory and returns the path the prompt gets as its documents directory.
struct UnwritableCase {
    std::string name;
    std::function<std::filesystem::path(const std::filesystem::path& dataDir)> documents;
    std::vector<std::string> files; // what the data directory holds afterwards
};

class RatingUnwritableTest : public RatingWrapperTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(RatingUnwritableTest, APromptThatCannotWriteGoesOnFromMemory) {
    const std::filesystem::path documents = GetParam().documents(world.documents());
    // The platform is put together by hand, since world.platform() would pass the data directory
    // itself.
    RatingWrapper rating({world.alerts(), *world.test.system, documents}, kAppId, Market::Google, 3, kAlert, "rate1");
    askUntilTheAlertShows(rating);
    world.alerts().press(3);
    // The refusal could not be saved, so it is known only to this prompt object.
    EXPECT_FALSE(rating.canRate());
    rating.askToRate();
    EXPECT_FALSE(world.alerts().isShowing());
    // Searches the whole data directory, so a leftover is found next to the blocked place as well
    // as below it.
    EXPECT_EQ(documentFiles(), GetParam().files) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Places, RatingUnwritableTest,
                         ::testing::Values(UnwritableCase{"documentsIsAFile",
                                                          [](const std::filesystem::path& dir) {
                                                              std::ofstream(dir / "documents") << "not a directory";
                                                              return dir / "documents";
                                                          },
                                                          {"documents"}}),
                         byName);

} // namespace
} // namespace vorpido
