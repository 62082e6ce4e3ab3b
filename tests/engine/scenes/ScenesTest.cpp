/*
 * Checks the order in which scenes and overlays are created, shown, hidden and destroyed. Calls
 * such as gotoScene and showOverlay only queue a change; it takes effect when the runtime finishes
 * an event or a frame, or when a test calls betweenEvents. Recording scenes write their events
 * into one shared log, which tests empty with takeLog before the step they care about. Advancing
 * the runtime then moves the slides along, and the events that close a change arrive when its
 * slide ends. Later tests interrupt slides, reuse scenes and destroy a scene while it is shown.
 */
#include "engine/scenes/Scenes.hpp"

#include "engine/TestRuntime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Logs every scene event as "name:event"; a test may hook extra work onto one.
class RecordingScene : public Scene {
public:
    // Keeps a reference to the log, so the log has to outlive the scene.
    RecordingScene(std::string name, Log& log) : Scene(std::move(name)), log_(log) {}
    std::map<std::string, std::function<void()>> hooks;

    void create() override { record("create"); }
    void willEnter() override { record("willEnter"); }
    void didEnter() override { record("didEnter"); }
    void willExit() override { record("willExit"); }
    void didExit() override { record("didExit"); }
    void destroy() override { record("destroy"); }
    void overlayBegan(const std::string& overlay) override { record("overlayBegan:" + overlay); }
    void overlayEnded(const std::string& overlay) override { record("overlayEnded:" + overlay); }

private:
    // Logs before running the hook, so whatever the hook logs comes after the event itself. Hooks
    // are looked up without the scene's name, for example "create", but overlay events include the
    // overlay: "overlayBegan:shop".
    void record(const std::string& event) {
        log_.push_back(name() + ":" + event);
        if (auto hook = hooks.find(event); hook != hooks.end()) hook->second();
    }
    Log& log_;
};

class ScenesTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingScene> scene(const std::string& name) {
        return std::make_shared<RecordingScene>(name, log);
    }
    bool onStage(Scene& s) { return s.view().parent() == &runtime().display().stage(); }
    Runtime& runtime() { return test.runtime; }
    Scenes& scenes() { return test.runtime.scenes(); }
    // Hands over the entries and leaves the log empty, so the next comparison sees only what
    // happened since.
    Log takeLog() { return std::exchange(log, {}); }
    // What the runtime does after every event: changes asked for take effect.
    void betweenEvents() { scenes().applyPending(); }

    testing::TestRuntime test;
    Log log;
    // Declared after the log because each scene binds to it on construction.
    std::shared_ptr<RecordingScene> game = scene("game"), shop = scene("shop");
};

TEST_F(ScenesTest, GotoSceneRunsTheEventsOfBothScenesInOrder) {
    auto first = scene("first");
    auto second = scene("second");
    scenes().gotoScene(first);
    betweenEvents();
    EXPECT_EQ(takeLog(), (Log{"first:create", "first:willEnter", "first:didEnter"}));
    EXPECT_EQ(scenes().current(), first.get());

    scenes().gotoScene(second);
    betweenEvents();
    // The new scene is created and about to enter before the old one is destroyed, and it hears
    // didEnter only after that. With no slide the whole sequence runs in one go.
    EXPECT_EQ(takeLog(), (Log{"first:willExit", "second:create", "second:willEnter", "first:didExit", "first:destroy",
                              "second:didEnter"}));
    EXPECT_EQ(scenes().current(), second.get());
    EXPECT_FALSE(onStage(*first));
    EXPECT_TRUE(onStage(*second));
}

TEST_F(ScenesTest, ASceneShownAgainStartsWithAnEmptyView) {
    auto first = scene("first");
    first->hooks["create"] = [&] { runtime().display().newRect(&first->view(), 0, 0, 10, 10); };
    scenes().gotoScene(first);
    scenes().gotoScene(scene("second"));
    scenes().gotoScene(first);
    // The three queued changes are applied in order here, so first is created twice. Each creation
    // adds a rectangle; had the old view been kept, there would be two children.
    betweenEvents();
    EXPECT_EQ(first->view().numChildren(), 1u);
}

TEST_F(ScenesTest, SlidingGotoKeepsThePreviousSceneUntilTheSlideEnds) {
    auto first = scene("first");
    auto second = scene("second");
    scenes().gotoScene(first);
    scenes().gotoScene(second, {SceneEffect::SlideLeft, 300});
    betweenEvents();
    const double width = runtime().display().geometry().visibleWidth();
    // At the start of the slide the new scene stands one full width to the right, just out of
    // sight.
    EXPECT_DOUBLE_EQ(second->view().x, width);
    takeLog();

    runtime().advance(150);
    EXPECT_GT(second->view().x, 0);
    EXPECT_LT(first->view().x, 0);
    EXPECT_TRUE(onStage(*first));
    EXPECT_TRUE(log.empty());

    // 150 + 170 = 320 ms passes the 300 ms slide. Only now does the old scene leave the stage and
    // the new one hear didEnter.
    runtime().advance(170);
    EXPECT_DOUBLE_EQ(second->view().x, 0);
    EXPECT_EQ(takeLog(), (Log{"first:didExit", "first:destroy", "second:didEnter"}));
    EXPECT_FALSE(onStage(*first));
}

TEST_F(ScenesTest, OverlaySlidesInFromTheBottomAndOutDownwards) {
    scenes().gotoScene(game);
    betweenEvents();
    // Added after the game's view, so it lies above it. It shows that an overlay is put directly
    // over the scene and not on top of the whole stage.
    auto topmost = runtime().display().newRect(&runtime().display().stage(), 0, 0, 5, 5);
    takeLog();

    scenes().showOverlay(shop, {SceneEffect::FromBottom, 200});
    betweenEvents();
    // The scene beneath is told at the start of the slide, while the overlay's own didEnter waits
    // for the end.
    EXPECT_EQ(takeLog(), (Log{"shop:create", "shop:willEnter", "game:overlayBegan:shop"}));
    EXPECT_EQ(scenes().overlay(), shop.get());
    EXPECT_EQ(scenes().overlayName(), "shop");
    Group& stage = runtime().display().stage();
    EXPECT_EQ(stage.indexOf(&shop->view()), stage.indexOf(&game->view()) + 1) << "right above the scene";
    EXPECT_EQ(stage.indexOf(topmost.get()), stage.indexOf(&shop->view()) + 1);
    const double height = runtime().display().geometry().visibleHeight();
    EXPECT_DOUBLE_EQ(shop->view().y, height);

    runtime().advance(100);
    EXPECT_GT(shop->view().y, 0);
    EXPECT_LT(shop->view().y, height);
    EXPECT_TRUE(log.empty());
    runtime().advance(120);
    EXPECT_DOUBLE_EQ(shop->view().y, 0);
    EXPECT_EQ(takeLog(), (Log{"shop:didEnter"}));

    scenes().hideOverlay({SceneEffect::SlideDown, 200});
    betweenEvents();
    // The manager forgets the overlay at once, although its view stays on stage until the slide
    // down is over.
    EXPECT_EQ(scenes().overlay(), nullptr) << "reported gone as soon as hiding begins";
    EXPECT_EQ(scenes().overlayName(), "");
    EXPECT_EQ(takeLog(), (Log{"shop:willExit"}));
    runtime().advance(100);
    EXPECT_GT(shop->view().y, 0);
    EXPECT_TRUE(onStage(*shop));
    EXPECT_TRUE(log.empty());
    runtime().advance(120);
    // The scene beneath hears that the overlay ended only after the overlay has been destroyed.
    EXPECT_EQ(takeLog(), (Log{"shop:didExit", "shop:destroy", "game:overlayEnded:shop"}));
    EXPECT_FALSE(onStage(*shop));
}

TEST_F(ScenesTest, AChangeAskedForInsideASceneHandlerWaitsForTheHandlerToReturn) {
    scenes().gotoScene(game);
    betweenEvents();
    // The overlay closes itself as soon as it has arrived.
    shop->hooks["didEnter"] = [&] {
        // Asked for from inside an event of the manager itself. Were it applied on the spot,
        // shop:willExit would be logged before "didEnter returns".
        scenes().hideOverlay({SceneEffect::None, 0});
        log.push_back("shop:didEnter returns");
    };
    scenes().showOverlay(shop);
    betweenEvents();
    takeLog();

    // Long enough for the default slide, so the arrival and the queued hide both happen within
    // this one call.
    runtime().advance(250);
    EXPECT_EQ(takeLog(), (Log{"shop:didEnter", "shop:didEnter returns", "shop:willExit", "shop:didExit", "shop:destroy",
                              "game:overlayEnded:shop"}));
    EXPECT_EQ(scenes().overlay(), nullptr);
}

TEST_F(ScenesTest, AQueuedGotoFromCreateRunsAfterTheFirstSceneHasEntered) {
    auto splash = scene("splash");
    auto menu = scene("menu");
    splash->hooks["create"] = [&] {
        scenes().gotoScene(menu);
        EXPECT_EQ(scenes().current(), splash.get()) << "not switched inside the handler";
    };
    scenes().gotoScene(splash);
    betweenEvents();
    // The splash finishes entering before it starts to leave, so its events stay paired even
    // though it asked to be replaced during create.
    EXPECT_EQ(takeLog(), (Log{"splash:create", "splash:willEnter", "splash:didEnter", "splash:willExit", "menu:create",
                              "menu:willEnter", "splash:didExit", "splash:destroy", "menu:didEnter"}));
    EXPECT_EQ(scenes().current(), menu.get());
}

TEST_F(ScenesTest, ASceneLeftFromItsOwnButtonOutlivesTheButtonsHandler) {
    auto menu = scene("menu");
    // A plain pointer, because a shared one held by the scene's own hook would keep the scene
    // alive for good.
    RecordingScene* menuScene = menu.get();
    menu->hooks["create"] = [&, menuScene] {
        auto play = runtime().display().newRect(&menuScene->view(), 160, 240, 100, 40);
        play->tapHandler = [&, menuScene](TapEvent&) {
            scenes().gotoScene(game);
            // Reads the scene after asking to leave it. This holds only because the change waits
            // for the handler, since the manager's reference is the last one.
            log.push_back("tap handled in " + menuScene->name());
            return true;
        };
    };
    scenes().gotoScene(menu);
    betweenEvents();
    menu.reset(); // the scene manager holds the only reference now
    takeLog();

    test.tap(160, 240);
    EXPECT_EQ(log.front(), "tap handled in menu") << "the handler ends before the menu goes";
    EXPECT_EQ(scenes().current(), game.get());
}

TEST_F(ScenesTest, HidingDuringTheSlideInSendsTheOverlayBackFromWhereItIs) {
    scenes().gotoScene(game);
    scenes().showOverlay(shop);
    // No betweenEvents is needed: the queued scene and overlay are put in place while the runtime
    // advances, and the slide in then starts.
    runtime().advance(100);
    const double halfway = shop->view().y;
    takeLog();

    scenes().hideOverlay();
    runtime().advance(20);
    // y grows downwards, so a larger value means the overlay turned back from where it was instead
    // of jumping to its resting place first.
    EXPECT_GT(shop->view().y, halfway) << "moving down again";
    runtime().advance(200);
    // There is no shop:didEnter, since an entrance that is cut short never completes.
    EXPECT_EQ(takeLog(), (Log{"shop:willExit", "shop:didExit", "shop:destroy", "game:overlayEnded:shop"}));
}

TEST_F(ScenesTest, ANewOverlayOrSceneTakesTheShownOverlayDown) {
    scenes().gotoScene(game);
    scenes().showOverlay(shop, {SceneEffect::None, 0});
    betweenEvents();
    auto more = scene("more");
    takeLog();

    scenes().showOverlay(more, {SceneEffect::None, 0});
    betweenEvents();
    // The old overlay goes through its whole exit before the new one is created, so the scene
    // beneath hears "ended" and "began" in pairs.
    EXPECT_EQ(takeLog(), (Log{"shop:willExit", "shop:didExit", "shop:destroy", "game:overlayEnded:shop", "more:create",
                              "more:willEnter", "game:overlayBegan:more", "more:didEnter"}));
    scenes().gotoScene(scene("other"));
    betweenEvents();
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_FALSE(onStage(*more));
    EXPECT_FALSE(onStage(*game));
}

// A player who closes the shop and taps its button again before the slide has
// ended: the first overlay's exit ends before the next one begins, so the
// scene beneath never hears "ended" while an overlay is up.
TEST_F(ScenesTest, AnOverlayShownWhileAnotherSlidesOutEndsTheOtherFirst) {
    scenes().gotoScene(game);
    scenes().showOverlay(shop, {SceneEffect::None, 0});
    scenes().hideOverlay({SceneEffect::SlideDown, 200});
    // 50 of the 200 ms have passed, so the shop is still sliding out when the next overlay is
    // asked for.
    runtime().advance(50);
    auto again = scene("again");
    takeLog();

    scenes().showOverlay(again, {SceneEffect::FromBottom, 200});
    betweenEvents();
    // The shop's exit is finished at once instead of running out its remaining 150 ms. Its
    // willExit came earlier and went with takeLog.
    EXPECT_EQ(takeLog(), (Log{"shop:didExit", "shop:destroy", "game:overlayEnded:shop", "again:create",
                              "again:willEnter", "game:overlayBegan:again"}));
    EXPECT_FALSE(onStage(*shop));
    runtime().advance(300);
    EXPECT_EQ(takeLog(), (Log{"again:didEnter"}));
    EXPECT_EQ(scenes().overlay(), again.get());
}

TEST_F(ScenesTest, ASceneShownAgainBeforeItsExitEndedKeepsItsNewView) {
    scenes().gotoScene(game);
    scenes().showOverlay(shop, {SceneEffect::None, 0});
    scenes().hideOverlay({SceneEffect::SlideDown, 200});
    runtime().advance(50);
    scenes().showOverlay(shop, {SceneEffect::None, 0});
    // Runs past the time at which the first exit would have ended. A late end of that exit must
    // not remove the view the shop is now shown with.
    runtime().advance(300);
    EXPECT_TRUE(onStage(*shop));
    // One view for the game and one for the shop; a leftover from the interrupted exit would make
    // three.
    EXPECT_EQ(runtime().display().stage().numChildren(), 2u) << "the old view went";

    auto other = scene("other");
    scenes().gotoScene(other, {SceneEffect::SlideLeft, 300});
    runtime().advance(100);
    // Returns to the game after 100 of the 300 ms, while its earlier view is still sliding out.
    scenes().gotoScene(game);
    runtime().advance(400);
    EXPECT_EQ(scenes().current(), game.get());
    EXPECT_TRUE(onStage(*game));
    // Only the game's new view is left: the other scene, the game's old view and the shop are all
    // gone.
    EXPECT_EQ(runtime().display().stage().numChildren(), 1u);
}

TEST_F(ScenesTest, TheSceneBeneathAnOverlayStillGetsTapsOutsideTheOverlaysObjects) {
    int gameTaps = 0, shopTaps = 0;
    game->hooks["create"] = [&] {
        auto backdrop = runtime().display().newRect(&game->view(), 160, 240, 320, 480);
        // The comma counts the tap and then returns true, which consumes it.
        backdrop->tapHandler = [&](TapEvent&) { return ++gameTaps, true; };
    };
    shop->hooks["create"] = [&] {
        auto panel = runtime().display().newRect(&shop->view(), 160, 260, 100, 100);
        panel->tapHandler = [&](TapEvent&) { return ++shopTaps, true; };
    };
    scenes().gotoScene(game);
    scenes().showOverlay(shop);
    runtime().advance(250);

    // The panel covers 110..210 by 210..310 and the backdrop the whole 320 by 480, so this point
    // lies in both, while 20, 20 lies in the backdrop alone.
    test.tap(160, 260);
    EXPECT_EQ(shopTaps, 1);
    EXPECT_EQ(gameTaps, 0) << "the overlay's object consumed the tap";
    test.tap(20, 20);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(ScenesTest, AChangeAskedForOutsideAnyEventWaitsForTheNextOne) {
    scenes().gotoScene(game);
    EXPECT_EQ(scenes().current(), nullptr);
    EXPECT_TRUE(log.empty());
    // No listener takes this key. Any event will do, because pending changes are applied once it
    // has been dispatched.
    runtime().dispatchKey({"m"});
    EXPECT_EQ(scenes().current(), game.get());
    EXPECT_EQ(takeLog(), (Log{"game:create", "game:willEnter", "game:didEnter"}));
}

TEST_F(ScenesTest, AnOverlayClosedFromItsOwnButtonStaysWholeUntilTheTapReturns) {
    scenes().gotoScene(game);
    shop->hooks["create"] = [&] {
        auto close = runtime().display().newRect(&shop->view(), 160, 240, 100, 40);
        close->tapHandler = [&](TapEvent&) {
            scenes().hideOverlay({SceneEffect::None, 0});
            // Records whether the view is still in place after the hide was asked for, while the
            // tap is still being handled.
            log.push_back(onStage(*shop) ? "tap returns on stage" : "tap returns off stage");
            return true;
        };
    };
    scenes().showOverlay(shop, {SceneEffect::None, 0});
    betweenEvents();
    takeLog();

    test.tap(160, 240);
    EXPECT_EQ(takeLog(),
              (Log{"tap returns on stage", "shop:willExit", "shop:didExit", "shop:destroy", "game:overlayEnded:shop"}));
    EXPECT_FALSE(onStage(*shop));
}

// The owner of a scene shown by reference may destroy it at any moment, for
// instance a game torn down with its shop open or sliding away.
TEST_F(ScenesTest, ASceneShownByReferenceLeavesQuietlyWithEverythingAboveItWhenDestroyed) {
    auto owned = std::make_unique<RecordingScene>("owned", log);
    scenes().gotoScene(game);
    betweenEvents();
    scenes().gotoScene(*owned, {SceneEffect::SlideLeft, 300});
    runtime().advance(100);     // the game still sliding out
    // Only queued at this point. Destroying the owned scene has to drop this request as well as
    // the running slide.
    scenes().showOverlay(shop); // and an overlay asked for
    takeLog();

    owned.reset();
    EXPECT_EQ(scenes().current(), nullptr);
    EXPECT_EQ(scenes().overlay(), nullptr);
    // The game's view goes too, although the game was merely sliding out beneath the destroyed
    // scene.
    EXPECT_EQ(runtime().display().stage().numChildren(), 0u);
    runtime().advance(1000);
    // A full second brings no event: the game's exit stays unreported and the queued shop is never
    // created. log.front() is evaluated only on failure, when the log has an entry to read.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(runtime().transitions().activeCount(), 0u);

    scenes().gotoScene(game);
    betweenEvents();
    EXPECT_EQ(scenes().current(), game.get()) << "the manager carries on";
}

TEST(ScenesLifetime, ASceneShownByReferenceMayOutliveItsRuntime) {
    Log log;
    // Declared outside the block so that the runtime is destroyed first. The scene's own
    // destructor then runs with no manager left to report to.
    RecordingScene scene("kept", log);
    {
        testing::TestRuntime test;
        test.runtime.scenes().gotoScene(scene);
        test.runtime.scenes().applyPending();
        EXPECT_EQ(test.runtime.scenes().current(), &scene);
    }
    // The runtime's end sends no exit events, so the log stops at didEnter.
    EXPECT_EQ(log, (Log{"kept:create", "kept:willEnter", "kept:didEnter"}));
}

} // namespace
} // namespace engine
