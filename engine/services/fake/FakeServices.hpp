#pragma once
// A full set of fakes for a runtime, with typed pointers to each so a test
// can tell them how to answer after the runtime owns them. A test includes
// the header of each fake it talks to.
#include "engine/services/Services.hpp"

namespace engine::fake {

class FakeAds;
class FakeAnalytics;
class FakeAudio;
class FakeGameNetwork;
class FakeHttp;
class FakeMicroblog;
class FakeSharePopup;
class FakeSocialSdk;
class FakeSystem;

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
