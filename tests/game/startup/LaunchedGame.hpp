#pragma once
// A game after its start-up sequence, before the platform's start event: the
// test sends the lifecycle events. Every call into a fake service, every
// trace line (alerts) and every log line lands in one timeline, in order.
#include "engine/services/fake/CallLog.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/Game.hpp"
#include "game/app/helpers/gameInitHelper.hpp"
#include "game/support/Logger.hpp"
#include "tests/game/TestGame.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace vorpido::testing {

// Whole lines written to it go to the end of a list.
class LineList : public std::streambuf {
public:
    explicit LineList(std::vector<std::string>& lines) : lines_(lines) {}

protected:
    int overflow(int c) override {
        if (c == '\n') {
            lines_.push_back(pending_);
            pending_.clear();
        } else if (c != traits_type::eof()) {
            pending_ += static_cast<char>(c);
        }
        return c;
    }

private:
    std::vector<std::string>& lines_;
    std::string pending_;
};

class LaunchedGame {
public:
    // `beforeStartUp` may leave files in the documents directory for the game to find.
    explicit LaunchedGame(TestGameOptions options = {},
                          const std::function<void(const std::filesystem::path& documents)>& beforeStartUp = {})
        : test(std::move(options)) {
        if (beforeStartUp) beforeStartUp(test.dataDir());
        for (engine::fake::CallLog* fake :
             std::initializer_list<engine::fake::CallLog*>{test.audio, test.system, test.http, test.gameNetwork,
                                                           test.social, test.ads, test.analytics, test.microblog})
            fake->timeline = &timeline;
        test.runtime().trace().setOutput(&out_);
        game().logger().setOutput(&out_);
        game().logger().setLevel(Logger::DEBUG);
        game().gameInitHelper().init();
        // The game scene is in place before the platform sends its first event.
        test.runtime().deliverPosted();
    }

    Game& game() { return test.game(); }
    void start() { test.dispatch(engine::SystemEventType::ApplicationStart); }
    void suspend() { test.dispatch(engine::SystemEventType::ApplicationSuspend); }
    void resume() { test.dispatch(engine::SystemEventType::ApplicationResume); }
    void away(int64_t seconds) { test.runtime().scheduler().moveCalendar(seconds); }

    // The timeline entries that begin with `prefix`, from entry `from` on.
    std::vector<std::string> entries(const std::string& prefix, std::size_t from = 0) const {
        std::vector<std::string> found;
        for (std::size_t i = from; i < timeline.size(); ++i)
            if (timeline[i].starts_with(prefix)) found.push_back(timeline[i]);
        return found;
    }
    // Titles of the alerts shown from entry `from` on.
    std::vector<std::string> alertTitles(std::size_t from = 0) const {
        std::vector<std::string> titles;
        for (const std::string& line : entries("alert ", from))
            titles.push_back(nlohmann::json::parse(line.substr(6))["title"].get<std::string>());
        return titles;
    }

    std::vector<std::string> timeline;

private:
    // Before the game, which writes to them until it is gone.
    LineList lines_{timeline};
    std::ostream out_{&lines_};

public:
    TestGame test;
};

} // namespace vorpido::testing
