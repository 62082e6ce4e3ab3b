// Scripted sessions of the built game whose promotion icon is a picture bomb:
// a small PNG declaring 30,000 x 30,000 pixels (3.6 GB once decoded). It is
// refused from its header, and the promotion shows without it.
#include "servers/FakePromotionsServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/FixturePicture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(PictureBombSessionTest, AnIconDeclaringGigabytesIsRefusedBeforeDecodingAndThePromotionStays) {
    testservers::FakePromotionsServer promotions;
    Player player("android-tall");
    player.environment["VORPIDO_PROMOTIONS_URL"] = promotions.base();
    player.environment["VORPIDO_APPLIFT_SECURITYTOKEN_ANDROID"] = "promo-token";
    const std::string iconUrl = promotions.base() + testservers::FakePromotionsServer::iconPath;
    promotions.answer(
        {200, nlohmann::json{{"ad", {{"iconUrl", iconUrl}, {"headline", "Big"}, {"clickUrl", "https://a.example"}}}}
                  .dump()});
    promotions.icon({200, fixturePictureDeclaring(30000, 30000), "image/png"});
    const std::string toTheEnd = repeated("touch began 120 500\nadvance 20\ntouch moved 120 300\nadvance 20\n"
                                          "touch moved 120 150\nadvance 200\ntouch ended 120 150",
                                          3);
    const SessionOutput out = player.play("settle\nadvance 500\ntap gameNetworkBtn\nadvance 300\nsettle\n" + toTheEnd +
                                          "settle\nadvance 100\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(out.has("http GET " + iconUrl));
    EXPECT_THAT(out.errors, Contains(HasSubstr("is a picture of 30000 x 30000 pixels, more than 512 x 512")));
    EXPECT_EQ(out.states().at(0)["offerList"][9]["row"], "promotion");
}

} // namespace
} // namespace vorpido::testing
