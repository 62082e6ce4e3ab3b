#include "engine/input/TouchDispatcher.hpp"

#include "engine/display/Shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Records what each object receives as "name:phase" and "name:tap".
class TouchDispatcherTest : public ::testing::Test {
protected:
    // The anchor goes to the top left corner so that x, y, w and h are directly the area that can
    // be hit. The consumes flag applies to touches alone, and taps are always consumed. Rects
    // added later lie in front of earlier ones.
    std::shared_ptr<Rect> addRect(Group& parent, const std::string& name, double x, double y, double w, double h,
                                  bool consumes = true) {
        auto rect = std::make_shared<Rect>(w, h);
        rect->anchorX = rect->anchorY = 0;
        rect->x = x;
        rect->y = y;
        rect->name = name;
        rect->touchHandler = [this, name, consumes](TouchEvent& e) {
            log.push_back(name + ":" + phaseName(e.phase));
            return consumes;
        };
        // Tests that want taps to pass through an object set this handler to null afterwards.
        rect->tapHandler = [this, name](TapEvent&) {
            log.push_back(name + ":tap");
            return true;
        };
        parent.insert(rect);
        return rect;
    }
    // A group at x that logs as "panel" and consumes what reaches it.
    std::shared_ptr<Group> addPanel(double x) {
        auto panel = std::make_shared<Group>();
        root.insert(panel);
        panel->x = x;
        // There is no tap handler, so a tap on the panel shows up only as began and ended.
        panel->touchHandler = [this](TouchEvent& e) {
            log.push_back(std::string("panel:") + phaseName(e.phase));
            return true;
        };
        return panel;
    }
    bool touch(TouchPhase phase, double x, double y, int id = 0) {
        // The start position and target are left blank for the dispatcher to fill in. The result
        // tells whether a handler consumed the event.
        return dispatcher.dispatch(root, TouchEvent{phase, x, y, 0, 0, id, nullptr});
    }
    bool tapAt(double x, double y) {
        touch(TouchPhase::Began, x, y);
        // Only the answer to the lift is returned, which covers the ended event and the tap.
        return touch(TouchPhase::Ended, x, y);
    }

    Group root;
    TouchDispatcher dispatcher;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct Stroke {
    const char* what;
    Point began, moved, ended;
    Log expected;
};

class StrokeTest : public TouchDispatcherTest, public ::testing::WithParamInterface<Stroke> {};

TEST_P(StrokeTest, TapNeedsTheFingerOnTheObjectAtBothEnds) {
    const auto& c = GetParam();
    // The button does not consume touches, so it never holds the finger and every event is tested
    // against its area afresh.
    auto button = addRect(root, "button", 0, 0, 100, 100, false);
    touch(TouchPhase::Began, c.began.x, c.began.y);
    touch(TouchPhase::Moved, c.moved.x, c.moved.y);
    touch(TouchPhase::Ended, c.ended.x, c.ended.y);
    EXPECT_EQ(log, c.expected);
}

// The button spans 0..100, so x 150 is off it. A stroke that begins outside gets no tap even if it
// ends inside, while one that strays and returns misses the move but still taps.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(
        Stroke{"stays", {50, 50}, {60, 60}, {70, 70}, {"button:began", "button:moved", "button:ended", "button:tap"}},
        Stroke{"comesOnto", {150, 50}, {50, 50}, {50, 50}, {"button:moved", "button:ended"}},
        Stroke{"leaves", {50, 50}, {150, 50}, {150, 50}, {"button:began"}},
        Stroke{"leavesAndReturns", {50, 50}, {150, 50}, {50, 50}, {"button:began", "button:ended", "button:tap"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TouchDispatcherTest, ConsumerKeepsTheTouchWhereverTheFingerGoes) {
    addRect(root, "back", 0, 0, 300, 300);
    addRect(root, "front", 0, 0, 100, 100);
    touch(TouchPhase::Began, 50, 50);
    touch(TouchPhase::Moved, 250, 250);
    EXPECT_TRUE(touch(TouchPhase::Ended, 250, 250));
    // By consuming the start, the front rect keeps the finger even at (250, 250), where only the
    // back one lies. It gets no tap because the finger was lifted off it.
    EXPECT_EQ(log, (Log{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TouchDispatcherTest, ConsumedTouchAndTapStopAtTheConsumer) {
    addRect(root, "back", 0, 0, 300, 300);
    addRect(root, "middle", 0, 0, 200, 200);
    auto front = addRect(root, "front", 0, 0, 100, 100, false);
    front->tapHandler = nullptr;
    EXPECT_TRUE(tapAt(50, 50));
    // The front rect lets the start through and the middle one consumes it. From then on the
    // middle one alone hears of the touch, so the front gets no ended event and the back gets
    // nothing.
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "middle:ended", "middle:tap"}));
}

TEST_F(TouchDispatcherTest, NothingConsumedFallsThroughToTheStageBeneath) {
    addRect(root, "front", 0, 0, 100, 100, false)->tapHandler = nullptr;
    EXPECT_FALSE(tapAt(50, 50));
    EXPECT_FALSE(tapAt(500, 500));
    // With no consumer to hold the finger, the ended event is delivered by position again. The
    // second tap hits nothing and adds nothing.
    EXPECT_EQ(log, (Log{"front:began", "front:ended"}));
}

TEST_F(TouchDispatcherTest, HiddenTransparentAndRemovedObjectsAreNeverHit) {
    auto hidden = addRect(root, "hidden", 0, 0, 100, 100);
    hidden->isVisible = false;
    auto group = std::make_shared<Group>();
    root.insert(group);
    addRect(*group, "inHiddenGroup", 0, 0, 100, 100);
    // The rect inside keeps its own visible flag, so this checks that visibility is inherited from
    // the group.
    group->isVisible = false;
    addRect(root, "clear", 0, 0, 100, 100)->alpha = 0;
    addRect(root, "removed", 0, 0, 100, 100)->removeSelf();
    tapAt(50, 50);
    EXPECT_TRUE(log.empty());

    auto hitTestable = addRect(root, "clearButHitTestable", 0, 0, 100, 100);
    hitTestable->alpha = 0;
    // Overrides the rule that an alpha of zero cannot be hit; the rect is still not drawn into the
    // log by any other object here.
    hitTestable->isHitTestable = true;
    tapAt(50, 50);
    EXPECT_EQ(log, (Log{"clearButHitTestable:began", "clearButHitTestable:ended", "clearButHitTestable:tap"}));
}

// Far from the finger an object is passed over without its transform: one
// turned, scaled or anchored off its centre is still hit to its very corner.
TEST_F(TouchDispatcherTest, TurnedScaledAndOffCentreObjectsAreHitToTheirFarthestCorner) {
    struct Case {
        const char* what;
        double anchorX, anchorY, rotation, xScale, yScale;
    };
    const Case cases[] = {
        {"plain", 0.5, 0.5, 0, 1, 1},        {"anchoredAtACorner", 0, 0, 0, 1, 1},
        {"anchoredOutside", 2, -1, 0, 1, 1}, {"turned", 0.5, 0.5, 37, 1, 1},
        {"scaled", 0.2, 0.9, 120, 3, -0.5},  {"turnedAboutACorner", 1, 1, 200, 1.5, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Group stage;
        auto group = std::make_shared<Group>();
        group->x = 30;
        group->rotation = 10;
        stage.insert(group);
        for (auto& [shape, w, h] :
             {std::tuple<std::shared_ptr<DisplayObject>, double, double>{std::make_shared<Rect>(40, 10), 40, 10},
              {std::make_shared<Circle>(12), 24, 24}}) {
            shape->anchorX = c.anchorX;
            shape->anchorY = c.anchorY;
            shape->rotation = c.rotation;
            shape->xScale = c.xScale;
            shape->yScale = c.yScale;
            shape->x = 100;
            shape->y = 80;
            int hits = 0;
            shape->touchHandler = [&hits](TouchEvent&) { return ++hits > 0; };
            group->insert(shape);
            // A rectangle's farthest corner; the circle's edge along its diagonal.
            const double inset = shape->kind() == DisplayKind::Circle ? (w / 2) * (1 - 1 / std::sqrt(2.0)) : 0;
            const Point corner = shape->localToContent({w - inset - 0.01, h - inset - 0.01});
            const Point beyond = shape->localToContent({w - inset + 0.5, h - inset + 0.5});
            dispatcher.dispatch(stage, TouchEvent{TouchPhase::Began, corner.x, corner.y, 0, 0, 1, nullptr});
            dispatcher.dispatch(stage, TouchEvent{TouchPhase::Ended, corner.x, corner.y, 0, 0, 1, nullptr});
            EXPECT_EQ(hits, 2) << (shape->kind() == DisplayKind::Circle ? "circle" : "rectangle");
            dispatcher.dispatch(stage, TouchEvent{TouchPhase::Began, beyond.x, beyond.y, 0, 0, 2, nullptr});
            EXPECT_EQ(hits, 2) << "hit beyond its edge";
            shape->removeSelf();
        }
    }
}

TEST_F(TouchDispatcherTest, ObjectHiddenOrRemovedDuringTheTouchGetsNoMore) {
    auto back = addRect(root, "back", 0, 0, 100, 100);
    auto front = addRect(root, "front", 0, 0, 100, 100, false);
    front->touchHandler = [&](TouchEvent& e) {
        log.push_back(std::string("front:") + phaseName(e.phase));
        // The back rect was under the finger when the event began its way down, so being removed
        // must be noticed when its turn comes, not just when the hits are collected.
        back->removeSelf(); // beneath us, before it is reached
        return false;
    };
    tapAt(50, 50);
    EXPECT_EQ(log, (Log{"front:began", "front:ended", "front:tap"}));

    log.clear();
    auto focused = addRect(root, "focused", 0, 0, 100, 100);
    touch(TouchPhase::Began, 50, 50);
    focused->isVisible = false;
    touch(TouchPhase::Moved, 50, 50);
    touch(TouchPhase::Ended, 50, 50);
    // The hidden rect had taken the finger. It gets no more events, not even a cancel, and the
    // touch does not pass to the front rect beneath it either.
    EXPECT_EQ(log, (Log{"focused:began"}));
}

TEST_F(TouchDispatcherTest, GroupsReceiveWhatTheirChildrenLetThrough) {
    auto panel = addPanel(100);
    auto row = addRect(*panel, "row", 0, 0, 50, 50, false);
    row->tapHandler = nullptr;
    touch(TouchPhase::Began, 120, 20);
    touch(TouchPhase::Ended, 300, 20);
    // The panel has no area of its own and is hit only where a child is. The row covers canvas x
    // 100..150, so x 20 touches neither.
    touch(TouchPhase::Began, 20, 20); // beside the row: not on the group
    EXPECT_EQ(log, (Log{"row:began", "panel:began", "panel:ended"}));
}

// Dispatch leaves out objects that handle nothing once they cannot matter,
// but such an object still makes its listening group hit, however deep it lies.
TEST_F(TouchDispatcherTest, GroupsAreHitThroughChildrenThatHandleNothing) {
    auto panel = addPanel(100);
    auto inner = std::make_shared<Group>();
    panel->insert(inner);
    auto backdrop = std::make_shared<Rect>(50, 50);
    backdrop->anchorX = backdrop->anchorY = 0;
    inner->insert(backdrop);
    auto button = addRect(*panel, "button", 60, 0, 40, 40, false);
    button->tapHandler = nullptr;
    // Lies exactly over the button but has no handlers, so it must not block it.
    auto cover = std::make_shared<Rect>(40, 40);
    cover->anchorX = cover->anchorY = 0;
    cover->x = 60;
    panel->insert(cover);
    tapAt(120, 20); // on the backdrop alone
    tapAt(170, 20); // on the button, under the cover
    // The second tap reaches the button first, which lets it through. The panel consumes it and
    // holds the finger, so the button gets no ended event.
    EXPECT_EQ(log, (Log{"panel:began", "panel:ended", "button:began", "panel:began", "panel:ended"}));
}

// What is not touchable is passed over, listeners inside it too, and the
// touch goes to what lies beneath; a full hit test still reports it.
TEST_F(TouchDispatcherTest, UntouchableObjectsLetTouchesThroughToWhatLiesBeneath) {
    addRect(root, "back", 0, 0, 100, 100);
    auto show = std::make_shared<Group>();
    root.insert(show);
    auto inShow = addRect(*show, "inShow", 0, 0, 100, 100);
    auto front = addRect(root, "front", 0, 0, 50, 50);
    show->isTouchable = false;
    front->isTouchable = false;
    tapAt(20, 20);
    EXPECT_EQ(log, (Log{"back:began", "back:ended", "back:tap"}));
    const auto all = hitTest(root, {20, 20});
    EXPECT_EQ(all.size(), 4u) << "front, inShow, its group and back";
    log.clear();
    show->isTouchable = true;
    tapAt(20, 20);
    EXPECT_EQ(log, (Log{"inShow:began", "inShow:ended", "inShow:tap"}));
}

TEST_F(TouchDispatcherTest, MaskedGroupClipsHitsOnItsChildren) {
    auto clip = std::make_shared<Group>();
    root.insert(clip);
    clip->mask = Mask{"clip.png", 50, 50, 1, 1, Bounds{-50, -50, 50, 50}};
    addRect(*clip, "content", 0, 0, 100, 300);
    // On the content, which is 300 high, but below the mask's white area that ends at y 100, so
    // nothing is logged.
    tapAt(50, 150);
    tapAt(50, 50);
    EXPECT_EQ(log, (Log{"content:began", "content:ended", "content:tap"}));
}

TEST_F(TouchDispatcherTest, FingersAreTrackedSeparately) {
    addRect(root, "left", 0, 0, 100, 100);
    addRect(root, "right", 200, 0, 100, 100);
    touch(TouchPhase::Began, 50, 50, 1);
    touch(TouchPhase::Began, 250, 50, 2);
    // Each finger is lifted over the other's rect, yet its ended event goes to the rect that took
    // it. Neither gets a tap, as neither finger ended where it began.
    touch(TouchPhase::Ended, 250, 50, 1);
    touch(TouchPhase::Ended, 50, 50, 2);
    EXPECT_EQ(log, (Log{"left:began", "right:began", "left:ended", "right:ended"}));
}

TEST_F(TouchDispatcherTest, ResetCancelsFocusAndStopsTheRestOfTheTouch) {
    auto button = addRect(root, "button", 0, 0, 100, 100);
    touch(TouchPhase::Began, 50, 50);
    dispatcher.reset();
    // The finger is still over the button, but a touch cut short by a reset stays dead until a new
    // one begins.
    EXPECT_FALSE(touch(TouchPhase::Ended, 50, 50));
    EXPECT_EQ(log, (Log{"button:began", "button:cancelled"}));
}

TEST_F(TouchDispatcherTest, EventCarriesItsStartAndTarget) {
    auto button = addRect(root, "button", 0, 0, 100, 100);
    std::vector<TouchEvent> seen;
    button->touchHandler = [&](TouchEvent& e) {
        // Stored as a copy, so the values can be compared after the dispatch is over.
        seen.push_back(e);
        return true;
    };
    touch(TouchPhase::Began, 10, 20);
    touch(TouchPhase::Moved, 400, 30);
    ASSERT_EQ(seen.size(), 2u);
    // The start stays at (10, 20) while x follows the finger to 400, off the button, which still
    // receives the move because it consumed the start.
    EXPECT_EQ(seen[1].xStart, 10);
    EXPECT_EQ(seen[1].yStart, 20);
    EXPECT_EQ(seen[1].x, 400);
    EXPECT_EQ(seen[1].target, button.get());
}

} // namespace
} // namespace engine
