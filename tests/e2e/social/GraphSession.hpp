#pragma once
// Scripted sessions of the built game against a fake graph server: the
// player, the server and what the tests read back from both.
#include "servers/FakeGraphServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {

using Json = nlohmann::json;

constexpr int64_t kClock = 1'700'000'000; // the calendar at launch of every run

class GraphSessionTest : public ::testing::Test {
protected:
    void SetUp() override { useGraph(/*withToken=*/true); }

    void useGraph(bool withToken) {
        player.environment["VORPIDO_GRAPH_URL"] = graph.base();
        player.environment["VORPIDO_GRAPH_TOKEN"] = withToken ? graph.token() : "";
    }
    // A first run makes the saved game; `sql` then edits it as a test needs.
    void savedGame(const std::string& sql) {
        const auto keep = player.environment;
        player.environment.clear();
        ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
        player.environment = keep;
        RawDatabase(player.documents() / "data.db").run(sql);
    }
    std::vector<testservers::RecordedRequest> calls(const std::string& method, const std::string& path) const {
        std::vector<testservers::RecordedRequest> found;
        for (const auto& call : graph.graphCalls())
            if (call.method == method && call.path == path) found.push_back(call);
        return found;
    }
    static std::optional<Json> printed(const SessionOutput& out, const std::string& name) {
        const std::string prefix = "social " + name + ' ';
        for (const auto& line : out.lines)
            if (line.starts_with(prefix)) return Json::parse(line.substr(prefix.size()));
        return std::nullopt;
    }
    static void expectNoToken(const SessionOutput& out, const std::string& token) {
        for (const auto& line : out.lines) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(token)));
        for (const auto& line : out.errors) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(token)));
    }

    testservers::FakeGraphServer graph;
    Player player;
};

} // namespace vorpido::testing
