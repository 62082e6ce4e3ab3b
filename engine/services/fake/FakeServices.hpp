#pragma once
// A full set of fakes for a runtime, with typed pointers to each so a test
// can tell them how to answer after the runtime owns them.
#include "engine/services/Services.hpp"
#include "engine/services/fake/FakeAds.hpp"
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSharePopup.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "engine/services/fake/FakeSystem.hpp"

namespace engine::fake {

struct FakeServices {
    Services services; // hand to Runtime::installServices; the pointers stay valid
    FakeAudio* audio = nullptr;
    FakeSystem* system = nullptr;
    FakeHttp* http = nullptr;
    FakeGameNetwork* gameNetwork = nullptr;
    FakeSocialSdk* social = nullptr;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeMicroblog* microblog = nullptr;
    FakeSharePopup* sharePopup = nullptr;

    FakeServices();
};

} // namespace engine::fake
