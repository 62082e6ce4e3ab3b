#include "engine/services/desktop/DesktopGameNetwork.hpp"

#include "TracedRuntime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <utility>

namespace engine {
namespace {

// The network as the desktop services build it on a runtime.
DesktopGameNetwork networkOn(Runtime& runtime) {
    return DesktopGameNetwork(runtime.mainQueue(), runtime.scheduler(), runtime.trace(),
                              runtime.directories().documents, runtime.display(), runtime.platformKeys());
}

class DesktopGameNetworkTest : public ::testing::Test {
protected:
    // The call receives a callback and hands it to the network method under test. The answer must
    // be missing straight after the call and present after a single drain. The callback refers to
    // a local variable, so it must not run after this function returns.
    GameNetworkAnswer answerOf(auto call) {
        std::optional<GameNetworkAnswer> answer;
        call([&answer](const GameNetworkAnswer& a) { answer = a; });
        EXPECT_FALSE(answer) << "answered inside the call";
        host.runtime.mainQueue().drain();
        EXPECT_TRUE(answer) << "no answer on the next frame";
        return answer.value_or(GameNetworkAnswer{true, "none", {}});
    }
    // Looked up afresh each time, because closing the screen removes the button and the result is
    // then null.
    DisplayObjectPtr closeButton() { return host.runtime.display().systemLayer().findByName("leaderboards.close"); }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        collectTexts(host.runtime.display().systemLayer(), texts);
        return texts;
    }
    // Walks the tree depth first in child order, so the texts come out in the order in which the
    // screen added them.
    static void collectTexts(const Group& group, std::vector<std::string>& texts) {
        for (const auto& child : group.children()) {
            if (auto text = std::dynamic_pointer_cast<Text>(child)) texts.push_back(text->text());
            if (auto inner = std::dynamic_pointer_cast<Group>(child)) collectTexts(*inner, texts);
        }
    }

    testing::TracedRuntime host;
    DesktopGameNetwork network = networkOn(host.runtime);
};

TEST_F(DesktopGameNetworkTest, EveryCallSucceedsOnTheNextFrameAndIsTraced) {
    using Callback = GameNetworkService::Callback;
    const std::vector<std::pair<std::function<void(Callback)>, std::string>> calls{
        {[&](Callback cb) { network.init("google", std::move(cb)); }, "gamenetwork init google"},
        {[&](Callback cb) { network.login(false, std::move(cb)); }, "gamenetwork login"},
        {[&](Callback cb) { network.requestLocalPlayer(std::move(cb)); }, "gamenetwork player"},
        {[&](Callback cb) { network.setHighScore("MOSTCOIN-id", 1200, std::move(cb)); }, "score MOSTCOIN-id 1200"},
        {[&](Callback cb) { network.loadScores("MOSTCOIN-id", "Global", "AllTime", true, std::move(cb)); },
         "gamenetwork scores MOSTCOIN-id"},
    };
    for (const auto& [call, line] : calls) {
        SCOPED_TRACE(line);
        const GameNetworkAnswer answer = answerOf(call);
        EXPECT_FALSE(answer.isError);
        EXPECT_EQ(host.takeTrace(), std::vector<std::string>{line});
    }
}

TEST_F(DesktopGameNetworkTest, KeepsTheBestScoreInTheDocumentsDirectory) {
    answerOf([&](auto cb) { network.setHighScore("MOSTCOIN-id", 1200, cb); });
    const auto lower = answerOf([&](auto cb) { network.setHighScore("MOSTCOIN-id", 300, cb); });
    // A lower score is answered with the best one, so 300 after 1200 still reports 1200.
    EXPECT_EQ(nlohmann::json::parse(lower.data)["value"], 1200);

    // Knows the score only from the file, which the drains inside answerOf have let the first
    // network write.
    DesktopGameNetwork restarted = networkOn(host.runtime);
    const auto loaded = answerOf([&](auto cb) { restarted.loadScores("MOSTCOIN-id", "Global", "AllTime", false, cb); });
    const auto entries = nlohmann::json::parse(loaded.data);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["value"], 1200);
    EXPECT_EQ(entries[0]["rank"], 1);
    // A board without a score gives an empty list, not an error.
    const auto none = answerOf([&](auto cb) { restarted.loadScores("TOTALCOIN-id", "Global", "AllTime", false, cb); });
    EXPECT_EQ(nlohmann::json::parse(none.data), nlohmann::json::array());
}

TEST_F(DesktopGameNetworkTest, TheBestScoresOfOneTurnAreWrittenOnceAfterIt) {
    const auto file = host.runtime.directories().documents / "leaderboards.json";
    // An empty callback is allowed for a caller that does not need the answer.
    network.setHighScore("MOSTCOIN-id", 1200, {});
    network.setHighScore("TOTALCOIN-id", 3400, {});
    // The file must not appear before the queue is drained; after one drain it holds both scores.
    EXPECT_FALSE(std::filesystem::exists(file)) << "written inside the turn";
    host.runtime.mainQueue().drain();
    std::ifstream in(file);
    // Without exceptions, a missing or broken file parses to a discarded value, so the comparison
    // fails instead of the test throwing.
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, false),
              (nlohmann::json{{"MOSTCOIN-id", 1200}, {"TOTALCOIN-id", 3400}}));
}

TEST_F(DesktopGameNetworkTest, ANewBestWithinAMinuteOfTheLastWriteWaitsForTheMinuteOrTheEnd) {
    const auto file = host.runtime.directories().documents / "leaderboards.json";
    auto written = [&] {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false).value("MOSTCOIN-id", 0);
    };
    Runtime& runtime = host.runtime;
    auto network = std::make_unique<DesktopGameNetwork>(runtime.mainQueue(), runtime.scheduler(), runtime.trace(),
                                                        runtime.directories().documents, runtime.display(),
                                                        runtime.platformKeys());
    network->setHighScore("MOSTCOIN-id", 100, {});
    host.runtime.advance(5'000);
    EXPECT_EQ(written(), 100);
    network->setHighScore("MOSTCOIN-id", 200, {});
    host.runtime.advance(5'000);
    network->setHighScore("MOSTCOIN-id", 300, {});
    host.runtime.advance(DesktopGameNetwork::kWriteEveryMs - 10'100);
    EXPECT_EQ(written(), 100) << "written within a minute of the last write";
    host.runtime.advance(200);
    EXPECT_EQ(written(), 300);
    network->setHighScore("MOSTCOIN-id", 400, {});
    host.runtime.advance(1'000);
    network.reset();
    EXPECT_EQ(written(), 400) << "a best left unwritten when the network went away";
}

TEST_F(DesktopGameNetworkTest, ACorruptScoreFileStartsFresh) {
    // An output stream does not create missing directories, so this has to come first.
    std::filesystem::create_directories(host.runtime.directories().documents);
    std::ofstream(host.runtime.directories().documents / "leaderboards.json") << "{\"MOSTCOIN-id\": [";
    // Built after the broken file is in place; the fixture's own network already existed before
    // it.
    DesktopGameNetwork fresh = networkOn(host.runtime);
    const auto answer = answerOf([&](auto cb) { fresh.setHighScore("MOSTCOIN-id", 5, cb); });
    EXPECT_FALSE(answer.isError);
    EXPECT_EQ(nlohmann::json::parse(answer.data)["value"], 5);
}

TEST_F(DesktopGameNetworkTest, LeaderboardScreenListsTheTitledBoardsWithTheBestScores) {
    network.setBoardTitle("MOSTCOIN-id", "Most food");
    network.setBoardTitle("HIGHESTCPS-id", "Best Food/s");
    network.setBoardTitle("TOTALCOIN-id", "All food");
    network.setHighScore("MOSTCOIN-id", 1234567, {});
    network.setHighScore("HIGHESTCPS-id", 12.5, {});
    // Drops the lines of the scores above, so the next takeTrace() holds only those of the two
    // show calls.
    host.takeTrace();

    // Only "leaderboards" opens the screen; any other name tried here is just traced.
    network.show("achievements");
    EXPECT_FALSE(network.screen().isOpen());
    network.show("leaderboards");
    EXPECT_EQ(host.takeTrace(),
              (std::vector<std::string>{"gamenetwork show achievements", "gamenetwork show leaderboards"}));
    ASSERT_TRUE(network.screen().isOpen());
    // Boards appear in the order their titles were set. 12.5 is shown as 12, and the board with a
    // title but no score shows a dash.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Leaderboards", "Most food", "1,234,567", "Best Food/s", "12",
                                                      "All food", "-", "Close"}));
    ASSERT_NE(closeButton(), nullptr);
}

TEST_F(DesktopGameNetworkTest, LeaderboardScreenClosesWithItsButtonOrTheBackKey) {
    network.show("leaderboards");
    TapEvent tap;
    ASSERT_NE(closeButton(), nullptr);
    EXPECT_TRUE(closeButton()->tapHandler(tap));
    EXPECT_FALSE(network.screen().isOpen());
    EXPECT_EQ(closeButton(), nullptr);

    network.show("leaderboards");
    // A key the screen does not use is reported as unhandled and leaves it open. The back key is
    // taken only while the screen is open, which the last check below confirms.
    EXPECT_FALSE(host.runtime.dispatchKey({"space", true, false}));
    EXPECT_TRUE(network.screen().isOpen());
    EXPECT_TRUE(host.runtime.dispatchKey({"back", true, false}));
    EXPECT_FALSE(network.screen().isOpen());
    // Closing must remove the screen's objects as well as clear its open state.
    EXPECT_EQ(host.runtime.display().platformScreens().numChildren(), 0u);
    EXPECT_FALSE(host.runtime.dispatchKey({"back", true, false})) << "a closed screen still takes the back key";
}

TEST_F(DesktopGameNetworkTest, TheGameBeneathAnOpenLeaderboardScreenGetsNoTaps) {
    Display& display = host.runtime.display();
    const DisplayGeometry& geometry = display.geometry();
    int gameTaps = 0;
    // Covers the whole visible area, including the gaps outside the content area, so a tap that
    // gets past the screen at any of the points is counted.
    auto backdrop = display.newRect(&display.stage(), display.contentCenterX(), display.contentCenterY(),
                                    geometry.visibleWidth(), geometry.visibleHeight());
    // The comma expression counts the tap and then returns true, which marks it as handled.
    backdrop->tapHandler = [&gameTaps](TapEvent&) { return ++gameTaps, true; };
    // A tap is a touch that begins and ends at the same point.
    const auto tapAt = [this](Point at) {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended})
            host.runtime.dispatchTouch(TouchEvent{phase, at.x, at.y, at.x, at.y, 0, nullptr});
    };
    // The visible area starts at minus the gap, so the first point lies one unit inside its top
    // left corner and the last one unit inside the bottom right. With a gap of 30, x would be -29.
    const Point corners[] = {
        {-geometry.horizontalGap() + 1, -geometry.verticalGap() + 1},
        {display.contentCenterX(), display.contentCenterY()},
        {geometry.contentWidth + geometry.horizontalGap() - 1, geometry.contentHeight + geometry.verticalGap() - 1}};

    network.show("leaderboards");
    for (Point at : corners) tapAt(at);
    EXPECT_EQ(gameTaps, 0);

    host.runtime.dispatchKey({"back", true, false});
    // The same tap now reaches the game, which shows that the screen blocked it before and that
    // the simulated touches do work.
    tapAt(corners[1]);
    EXPECT_EQ(gameTaps, 1);
}

TEST(LeaderboardScoreText, ShowsTheWholePartGroupedByThousands) {
    // The fraction is cut, not rounded: 999.9 gives 999. The sign is not counted as a digit, so
    // -1234 is grouped as -1,234, and a full leading group such as 123,456 gets no comma in front.
    const std::vector<std::pair<std::optional<double>, std::string>> cases{
        {std::nullopt, "-"},      {0.0, "0"},          {999.9, "999"},        {1000.0, "1,000"},
        {1234567.0, "1,234,567"}, {-1234.0, "-1,234"}, {123456.0, "123,456"},
    };
    for (const auto& [best, text] : cases) EXPECT_EQ(leaderboardScoreText(best), text);
}

} // namespace
} // namespace engine
