#include "game/support/NetworkImage.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "tests/game/FixturePicture.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

TEST(NetworkImage, FileNamesAreReducedToSafeCharacters) {
    // Letters, digits, dash, underscore and dot are kept, except that dots at the very start are
    // replaced. In "../../etc/passwd" the first two dots and each slash become underscores, while
    // the later pair of dots stays, harmless without a separator. Replacement goes byte by byte,
    // so the two-byte UTF-8 letter yields two underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"100004.png", "100004.png"},
        {"1405_a-b.png", "1405_a-b.png"},
        {"../../etc/passwd", "___.._etc_passwd"},
        {"/abs/path.png", "_abs_path.png"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a\\b:c?.png", "a_b_c_.png"},
        {"name with space.png", "name_with_space.png"},
        {"f\xC3\xBCr.png", "f__r.png"},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(NetworkImage::safeFileName(name), safe) << name;
}

engine::HttpResponse answer(int status, std::string body = {}) {
    engine::HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// Stands for a request that got no HTTP answer at all, so the status is left unset.
engine::HttpResponse transportFailure() {
    engine::HttpResponse response;
    response.isError = true;
    response.errorMessage = "timed out";
    return response;
}

class NetworkImageTest : public ::testing::Test {
protected:
    testing::TestGame test;
    engine::Display& display = test.runtime().display();
    // The fixture keeps its own pointer, so the group can still be inspected after removeSelf().
    engine::GroupPtr parent = display.newGroup(&display.stage());
    NetworkImage& networkImage = test.game().networkImage();
};

TEST_F(NetworkImageTest, ADownloadedPictureIsPlacedIntoItsParent) {
    test.http->replies.queue(answer(200, testing::fixturePicture()));
    networkImage.newImage(parent, "https://pictures.test/u/100004?size=100", "100004.png", 32, 30, 50, 50);
    test.advance(engine::Scheduler::kFrameMs);
    ASSERT_EQ(test.http->requests.size(), 1u);
    EXPECT_EQ(test.http->requests[0].method, "GET");
    EXPECT_GT(test.http->requests[0].timeoutSeconds, 0);
    ASSERT_EQ(parent->numChildren(), 1u);
    const auto& image = static_cast<const engine::Image&>(*parent->child(0));
    EXPECT_EQ(image.x, 32);
    EXPECT_EQ(image.y, 30);
    EXPECT_EQ(image.width(), 50);
    EXPECT_EQ(image.height(), 50);
    EXPECT_EQ(std::filesystem::path(image.path), test.runtime().directories().caches / "100004.png");
    EXPECT_TRUE(std::filesystem::exists(test.runtime().directories().caches / "100004.png"));
}

TEST_F(NetworkImageTest, NothingIsAskedWithoutNameAddressOrLiveParent) {
    networkImage.newImage(parent, "", "a.png", 0, 0, 10, 10);
    networkImage.newImage(parent, "https://pictures.test/a", "", 0, 0, 10, 10);
    // Null, and below a group already taken off the stage, count alike as having no parent.
    networkImage.newImage(nullptr, "https://pictures.test/a", "a.png", 0, 0, 10, 10);
    parent->removeSelf();
    networkImage.newImage(parent, "https://pictures.test/a", "a.png", 0, 0, 10, 10);
    EXPECT_TRUE(test.http->requests.empty());
}

TEST_F(NetworkImageTest, AParentRemovedBeforeItsPictureIsPlacedReceivesNothing) {
    const engine::GroupPtr waitsForItsFrame = display.newGroup(&display.stage());
    test.http->replies.holdAnswers = true;
    for (const auto& group : {parent, waitsForItsFrame}) {
        test.http->replies.queue(answer(200, testing::fixturePicture()));
        networkImage.newImage(group, "https://pictures.test/a", "a.png", 0, 0, 10, 10);
    }
    parent->removeSelf();
    test.http->replies.deliverPending();
    waitsForItsFrame->removeSelf();
    test.advance(10 * engine::Scheduler::kFrameMs);
    EXPECT_EQ(parent->numChildren(), 0u);
    EXPECT_EQ(waitsForItsFrame->numChildren(), 0u);
}

TEST_F(NetworkImageTest, AFailedDownloadABodyThatIsNoPictureOrAPictureOverTheBoundShowsNothing) {
    const engine::HttpResponse failures[] = {transportFailure(),
                                             answer(404),
                                             answer(200, "<html>not found</html>"),
                                             answer(200, testing::fixturePicture().substr(0, 40)),
                                             answer(200, testing::fixturePictureDeclaring(513, 64)),
                                             answer(200, testing::fixturePictureDeclaring(30000, 30000))};
    for (const auto& failure : failures) {
        test.http->replies.queue(failure);
        networkImage.newImage(parent, "https://pictures.test/a", "a.png", 0, 0, 10, 10);
        test.advance(engine::Scheduler::kFrameMs);
    }
    EXPECT_EQ(parent->numChildren(), 0u);
    EXPECT_FALSE(test.runtime().alerts().isShowing());
}

// Each picture is decoded on the event thread, a few milliseconds apiece:
// twenty friends' pictures answered together would hold one frame for all.
TEST_F(NetworkImageTest, PicturesAnsweredTogetherArePlacedOneAFrame) {
    constexpr std::size_t kPictures = 20;
    test.http->replies.holdAnswers = true;
    for (std::size_t i = 0; i < kPictures; ++i) {
        test.http->replies.queue(answer(200, testing::fixturePicture()));
        networkImage.newImage(parent, "https://pictures.test/" + std::to_string(i), std::to_string(i) + ".png", 0, 0,
                              10, 10);
    }
    test.http->replies.deliverPending();
    EXPECT_EQ(parent->numChildren(), 0u) << "none before a frame";
    // Once a frame, after the pictures of that frame are placed.
    std::size_t placedBefore = 0;
    const engine::Subscription frames = test.runtime().scheduler().onFrame([&](double) {
        EXPECT_LE(parent->numChildren(), placedBefore + 1);
        placedBefore = parent->numChildren();
    });
    test.advance((kPictures + 5) * engine::Scheduler::kFrameMs);
    EXPECT_EQ(parent->numChildren(), kPictures);
}

TEST_F(NetworkImageTest, AHostileNameStaysInsideTheCaches) {
    // The body is no picture, but the file is written all the same, and only its location matters
    // here.
    test.http->replies.queue(answer(200, "x"));
    networkImage.newImage(parent, "https://pictures.test/a", "../../outside.png", 0, 0, 10, 10);
    const auto caches = test.runtime().directories().caches;
    // The unreduced name climbs two levels from the caches, so this is where it would land; the
    // next check covers one level.
    EXPECT_FALSE(std::filesystem::exists(caches.parent_path().parent_path() / "outside.png"));
    EXPECT_FALSE(std::filesystem::exists(caches.parent_path() / "outside.png"));
    EXPECT_TRUE(std::filesystem::exists(caches / "___.._outside.png"));
}

} // namespace
} // namespace vorpido
