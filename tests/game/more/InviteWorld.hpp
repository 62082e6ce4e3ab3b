#pragma once
// A started game whose invitation page loads from a fake social network:
// the scores it answers, the friends already stored, and how the request
// dialog ends, all set before the start.
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/app/components/more/invite.hpp"
#include "tests/game/more/MoreWorld.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorpido::testing {

using engine::SocialEvent;
using engine::SocialEventPhase;

inline constexpr int64_t kLaunch = 1'700'000'000;

struct StoredFriend {
    std::string id, firstName;
    std::optional<int64_t> invitedAgo{}; // seconds before the launch; none = never invited
};

struct InviteSetup {
    bool connected = true;
    // The graph's answer to the scores request; an error when `scoresFail`.
    std::string scores = R"({"data":[{"score":125,"user":{"id":"1","name":"Me"}},
                                     {"score":40,"user":{"id":"11","name":"Ann Lee"}}]})";
    bool scoresFail = false;
    std::vector<StoredFriend> friends{{"11", "Ann"}, {"12", "Ben", 3 * 3600}, {"13", "Cy"}};
    // With no friends stored, the graph's answer to the friend fetch; held back when `holdFriends`.
    std::string fetchedFriends = R"({"data":[]})";
    bool holdFriends = false;
    SocialEvent dialog{SocialEventPhase::Dialog, false, true, "{}", {}};
};

class InviteWorld {
public:
    explicit InviteWorld(InviteSetup setup = {})
        : setup_(std::move(setup)),
          more({}, setup_.connected ? R"({"isFacebookLogin":1})" : "", [this](Game& game) { prepare(game); }) {}

    Game& game() { return more.game(); }
    Invite& invite() { return game().invite(); }
    engine::fake::FakeSocialSdk& social() { return *more.started.test.social; }
    std::vector<std::string>& analytics() { return more.started.test.analytics->calls; }

    void openPage() {
        more.openPanel();
        more.press("more.invitations");
    }
    DrawnRow row(int index) { return more.row(index, "invite"); }
    void tapRow(int index) { more.press("invite.row." + std::to_string(index)); }
    bool has(const std::string& name) {
        auto found = game().runtime.display().stage().findByName(name);
        return found && !found->isRemoved();
    }
    int rowCount() { return more.list("invite").rowCount(); }
    int graphRequests(const std::string& pathPart) {
        int count = 0;
        for (const auto& call : social().requests) count += call.name.find(pathPart) != std::string::npos;
        return count;
    }
    int level(int itemId) { return game().itemModel().getItem(itemId)->level.value_or(0); }

    // Changes how later dialogs end.
    void dialogEndsWith(SocialEvent dialog) { setup_.dialog = std::move(dialog); }

private:
    void prepare(Game& game) {
        auto& sdk = static_cast<engine::fake::FakeSocialSdk&>(*game.runtime.services().social);
        sdk.replies.answerWith = [this, &sdk](const std::string& call) {
            if (call.starts_with("social login")) return SocialEvent{SocialEventPhase::Login, false, false, {}, {}};
            if (call.starts_with("social dialog")) return setup_.dialog;
            if (call.find("/scores") != std::string::npos)
                return SocialEvent{SocialEventPhase::Request, setup_.scoresFail, false, setup_.scores, {}};
            if (call.find("friends") != std::string::npos) {
                if (setup_.holdFriends) sdk.replies.holdAnswers = true; // this answer and what follows wait
                return SocialEvent{SocialEventPhase::Request, false, false, setup_.fetchedFriends, {}};
            }
            return SocialEvent{SocialEventPhase::Request, false, false, R"({"data":[]})", {}};
        };
        if (setup_.friends.empty()) return;
        RawDatabase db(game.runtime.directories().documents / "data.db");
        db.run("CREATE TABLE friendTable (id TEXT PRIMARY KEY, inviteTime INTEGER DEFAULT 0, first_name TEXT)");
        for (const auto& person : setup_.friends) {
            const int64_t invited = person.invitedAgo ? kLaunch - *person.invitedAgo : 0;
            db.run("INSERT INTO friendTable VALUES ('" + person.id + "', " + std::to_string(invited) + ", '" +
                   person.firstName + "')");
        }
    }

    InviteSetup setup_;

public:
    MoreWorld more;
};

} // namespace vorpido::testing
