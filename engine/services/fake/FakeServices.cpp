#include "engine/services/fake/FakeServices.hpp"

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

namespace {

// Takes the plain pointer before the move, which leaves `fake` empty; ownership ends up in the
// slot.
template <class Fake, class Slot>
Fake* fill(Slot& slot) {
    auto fake = std::make_unique<Fake>();
    Fake* pointer = fake.get();
    slot = std::move(fake);
    return pointer;
}

} // namespace

// Relies on `services` being declared before the pointers, so its slots exist when these
// initialisers fill them.
FakeServices::FakeServices()
    : audio(fill<FakeAudio>(services.audio)),
      system(fill<FakeSystem>(services.system)),
      http(fill<FakeHttp>(services.http)),
      gameNetwork(fill<FakeGameNetwork>(services.gameNetwork)),
      social(fill<FakeSocialSdk>(services.social)),
      ads(fill<FakeAds>(services.ads)),
      analytics(fill<FakeAnalytics>(services.analytics)),
      microblog(fill<FakeMicroblog>(services.microblog)),
      sharePopup(fill<FakeSharePopup>(services.sharePopup)) {}

} // namespace engine::fake
