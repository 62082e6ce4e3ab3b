#pragma once
// Started models and a twitterHelper on a chosen device, over the fake
// microblog client, share popup and system; the alerts it shows.
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSharePopup.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/helpers/twitterHelper.hpp"
#include "game/config/keys.hpp"
#include "tests/game/models/ModelWorld.hpp"

#include <string>

namespace vorpido::testing {

inline constexpr const char* kShareMessage = "I fed 1,200 Food!";

class MicroblogWorld {
public:
    explicit MicroblogWorld(TestGameOptions options = {}) : world(std::move(options)) { world.startModels(); }

    Game& game() { return world.game(); }
    engine::fake::FakeMicroblog& client() { return *world.test.microblog; }
    engine::fake::FakeSharePopup& popup() { return *world.test.sharePopup; }
    engine::fake::FakeSystem& system() { return *world.test.system; }
    engine::Alerts& alerts() { return world.test.runtime().alerts(); }
    std::string shareLink() { return game().keys().SHARELINK.URL; }
    // Nothing reached the microblog in any way.
    bool nothingPosted() { return client().requests.empty() && popup().shown.empty() && system().calls.empty(); }

    ModelWorld world;
    TwitterHelper twitterHelper{world.test.runtime(),   game().keys(),
                                game().device(),        game().i18n(),
                                game().settingsModel(), [] { return std::string(kShareMessage); }};
};

} // namespace vorpido::testing
