#include "engine/widgets/TableView.hpp"

#include "engine/CaseName.hpp"
#include "engine/TestRuntime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

// The shop's list: 276 x 288 around (160, 260), so its top is at y 116 and
// its bottom at 404, with rows 60 high.
constexpr double kTop = 116, kBottom = 404, kCentreX = 160;

class TableViewTest : public ::testing::Test {
protected:
    TableView& makeTable(int rows, double rowHeight = 60, ScrollFeel feel = {}, Group* parent = nullptr) {
        TableViewOptions options;
        options.width = 276;
        options.height = 288;
        options.feel = feel;
        options.onRowRender = [this](TableRow& row) {
            rendered.push_back(row.index);
            auto fill = display().newRect(row.view, 0, 0, 276, row.height);
            fill->anchorX = fill->anchorY = 0;
        };
        options.onRowTap = [this](TableRow& row) { tapped.push_back(row.index); };
        table = newTableView(display(), test.runtime.scheduler(), parent ? parent : &display().stage(), options);
        table->name = "list";
        table->x = kCentreX;
        table->y = 260;
        addRows(rows, rowHeight);
        return *table;
    }
    void addRows(int count, double height, bool isCategory = false) {
        for (int i = 0; i < count; ++i) {
            TableRowOptions row;
            row.height = height;
            row.isCategory = isCategory;
            table->insertRow(row);
        }
    }
    Display& display() { return test.runtime.display(); }
    bool isShown(int index) {
        const TableRow* row = table->row(index);
        return row->view && row->view->isVisible;
    }
    bool staysStill(double ms) {
        const double before = table->scrollY();
        test.runtime.advance(ms);
        return table->scrollY() == before;
    }
    // Canvas y of a row's top as drawn.
    double drawnTop(int index) { return table->row(index)->view->localToContent({0, 0}).y; }

    testing::TestRuntime test;
    std::shared_ptr<TableView> table;
    std::vector<int> rendered, tapped;
};

// 288 units hold 4.8 rows of 60, so five are rendered and the sixth does not exist on the display
// yet.
TEST_F(TableViewTest, RendersOnlyTheRowsInViewAndNamesThem) {
    makeTable(20);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NE(display().stage().findByName("list.row.5"), nullptr);
    EXPECT_EQ(display().stage().findByName("list.row.6"), nullptr);
    EXPECT_DOUBLE_EQ(drawnTop(2), kTop + 60);
}

TEST_F(TableViewTest, RowsComingIntoViewAreRenderedAfreshAndFarRowsReleased) {
    makeTable(20);
    // Ten rows of 60 lie above this position, so row 11 starts exactly at the top edge and row 15,
    // at 840 to 900, is cut by the bottom edge at 888.
    table->scrollToY(600);
    EXPECT_EQ(table->row(1)->view, nullptr);
    EXPECT_FALSE(isShown(10)) << "just above the view: kept or released, never drawn";
    for (int i = 11; i <= 15; ++i) EXPECT_TRUE(isShown(i)) << i;
    EXPECT_DOUBLE_EQ(drawnTop(11), kTop);

    // Clearing the log first shows that the top rows are rendered again on return, not brought
    // back from old views.
    rendered.clear();
    table->scrollToY(0);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NE(display().stage().findByName("list.row.1"), nullptr);
}

struct ShowingCase {
    const char* what;
    std::function<void(TableView&)> afterShowing; // in the tick the panel is shown
    bool renderedAtOnce;
};

class TableShowingTest : public TableViewTest, public ::testing::WithParamInterface<ShowingCase> {};

// A list in a closed panel renders no row (nobody sees them, and rows measure
// texts), yet the panel's first drawn frame shows them all.
TEST_P(TableShowingTest, RowsOfAHiddenTableAreRenderedOnceItIsShownBeforeItIsDrawn) {
    const ShowingCase& c = GetParam();
    auto panel = display().newGroup(&display().stage());
    auto inner = display().newGroup(panel.get());
    panel->isVisible = false;
    makeTable(20, 60, {}, inner.get());
    test.runtime.advance(100);
    EXPECT_TRUE(rendered.empty());
    EXPECT_EQ(table->row(1)->view, nullptr);

    panel->isVisible = true;
    c.afterShowing(*table);
    EXPECT_EQ(!rendered.empty(), c.renderedAtOnce);
    test.runtime.runFrame(test.runtime.scheduler().nowMs() + Scheduler::kFrameMs);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5})) << "by the frame's listeners, before its draw";
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(isShown(i)) << i;
    EXPECT_DOUBLE_EQ(drawnTop(2), kTop + 60);

    panel->isVisible = false;
    table->scrollToY(60);
    test.runtime.advance(100);
    EXPECT_EQ(rendered.size(), 5u) << "hidden again: row 6 waits";
    EXPECT_DOUBLE_EQ(drawnTop(2), kTop) << "rows already made still follow the scroll";
}

INSTANTIATE_TEST_SUITE_P(Showing, TableShowingTest,
                         ::testing::Values(ShowingCase{"reloaded", [](TableView& t) { t.reloadData(); }, true},
                                           ShowingCase{"scrolled", [](TableView& t) { t.scrollToY(0); }, true},
                                           ShowingCase{"only made visible", [](TableView&) {}, false}),
                         testing::CaseName());

// A drag between two points, with the row numbers it should tap and the scroll position it should
// leave.
struct Gesture {
    const char* what;
    Point from, to;
    std::vector<int> taps;
    double scrollAfter;
};

class TableGestureTest : public TableViewTest, public ::testing::WithParamInterface<Gesture> {};

// Row 2 spans 60 to 120, so a start at 90 is in its middle. Moving 6 units still counts as a tap,
// while 100 units up scrolls by 100. The long drag covers more than the content allows and stops
// at 20 * 60 - 288 = 912. A sideways drag neither scrolls nor taps.
INSTANTIATE_TEST_SUITE_P(
    Fingers, TableGestureTest,
    ::testing::Values(Gesture{"tap", {100, kTop + 90}, {100, kTop + 90}, {2}, 0},
                      Gesture{"jitter", {100, kTop + 90}, {106, kTop + 84}, {2}, 0},
                      Gesture{"drag up", {100, kTop + 250}, {100, kTop + 150}, {}, 100},
                      Gesture{"drag past the end", {100, kBottom - 5}, {100, kTop - 900}, {}, 20 * 60 - 288},
                      Gesture{"drag down at the top", {100, kTop + 30}, {100, kTop + 200}, {}, 0},
                      Gesture{"sideways", {50, kTop + 90}, {150, kTop + 90}, {}, 0},
                      Gesture{"ends outside", {100, kTop + 4}, {100, kTop - 4}, {}, 0},
                      Gesture{"begins outside", {100, kTop - 4}, {100, kTop + 4}, {}, 0}),
    testing::CaseName());

TEST_P(TableGestureTest, OnlyATouchThatDidNotScrollTapsARow) {
    makeTable(20);
    const Gesture& g = GetParam();
    test.drag(g.from, g.to);
    EXPECT_EQ(tapped, g.taps);
    EXPECT_DOUBLE_EQ(table->scrollY(), g.scrollAfter);
}

TEST_F(TableViewTest, ADragThatRestsBeforeLiftingTapsNothing) {
    makeTable(20);
    // The content follows the finger, so it lifts over the row it began on.
    test.touch(TouchPhase::Began, 100, kTop + 90);
    // The finger moves up 80 units in total. It lifts 10 below the top with the content scrolled
    // by 80, which is content position 90, still row 2.
    test.touch(TouchPhase::Moved, 100, kTop + 50);
    test.touch(TouchPhase::Moved, 100, kTop + 10);
    // The rest lets the finger's speed fade, so lifting starts no fling and the position stays at
    // exactly 80.
    test.runtime.advance(500);
    test.touch(TouchPhase::Ended, 100, kTop + 10);
    EXPECT_TRUE(tapped.empty());
    EXPECT_DOUBLE_EQ(table->scrollY(), 80);
}

TEST_F(TableViewTest, TouchesOnTheTableNeverReachWhatIsBeneath) {
    int beneath = 0;
    auto backdrop = display().newRect(&display().stage(), 160, 240, 320, 480);
    // Counts the start of a touch and not its moves or end, so one tap that gets through adds one
    // here and one in the tap handler.
    backdrop->touchHandler = [&](TouchEvent& e) { return beneath += e.phase == TouchPhase::Began, true; };
    backdrop->tapHandler = [&](TapEvent&) { return ++beneath, true; };
    makeTable(3);
    // Three rows are just 180 high in a table of 288, so there is nothing to scroll, yet the drag
    // must still be kept from the backdrop.
    test.drag({100, kTop + 100}, {100, kTop + 20});
    test.tap(100, kBottom - 10); // below the last row, still on the table
    EXPECT_EQ(beneath, 0);
    test.tap(100, kBottom + 10);
    EXPECT_EQ(beneath, 2) << "its touch and its tap";
}

// One wheel unit moves the content 40, and negative values scroll down: -2 gives 80, then 1 goes
// back to 40. Large turns stop at 312 and at 0, and the wheel never counts as a tap.
TEST_F(TableViewTest, TheWheelScrollsWithinTheContent) {
    makeTable(10); // 600 of content in 288: at most 312
    EXPECT_TRUE(test.runtime.dispatchWheel({kCentreX, 200}, -2));
    EXPECT_DOUBLE_EQ(table->scrollY(), 80);
    test.runtime.dispatchWheel({kCentreX, 200}, 1);
    EXPECT_DOUBLE_EQ(table->scrollY(), 40);
    test.runtime.dispatchWheel({kCentreX, 200}, -100);
    EXPECT_DOUBLE_EQ(table->scrollY(), 312);
    test.runtime.dispatchWheel({kCentreX, 200}, 100);
    EXPECT_DOUBLE_EQ(table->scrollY(), 0);
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TableViewTest, EachListScrollsWithItsOwnFeel) {
    ScrollFeel feel;
    feel.wheelStep = 100;
    feel.dragThreshold = 40;
    makeTable(10, 60, feel);
    test.runtime.dispatchWheel({kCentreX, 200}, -1);
    EXPECT_DOUBLE_EQ(table->scrollY(), 100);
    test.drag({100, kTop + 130}, {100, kTop + 100}); // 30 units within row 4: still a tap for this list
    EXPECT_DOUBLE_EQ(table->scrollY(), 100);
    EXPECT_EQ(tapped, (std::vector<int>{4}));
}

TEST_F(TableViewTest, RowsAreCutAtTheTablesEdges) {
    makeTable(20);
    // Row 5 spans 240..300 of the 288 visible units: its last 12 units hang
    // below the table and must not be hit there.
    auto inRow = [&](Point p) {
        for (const auto& hit : hitTest(display().stage(), p))
            if (hit.get() == table->row(5)->view) return true;
        return false;
    };
    EXPECT_TRUE(inRow({100, kBottom - 6}));
    // This point is 294 below the table's top, within row 5's span but past the visible 288.
    EXPECT_FALSE(inRow({100, kBottom + 6}));
    // The cut comes from a mask on the group that holds the rows, as tall as the table itself.
    ASSERT_TRUE(table->row(5)->view->parent()->mask);
    EXPECT_EQ(table->row(5)->view->parent()->mask->whiteArea->height(), 288);
}

TEST_F(TableViewTest, CategoryRowsStayPinnedUntilTheNextCategoryPushesThemOut) {
    makeTable(0);
    // Category A (40), five rows, category B (40) at 340, ten rows.
    for (int section = 0; section < 2; ++section) {
        addRows(1, 40, true);
        addRows(section ? 10 : 5, 60);
    }
    // Category A is row 1 and its five rows are 2 to 6, so B is row 7.
    const int categoryB = 7;

    // Unpinned, A would be 100 above the top edge. It is held at the edge instead.
    table->scrollToY(100);
    EXPECT_TRUE(isShown(1));
    EXPECT_DOUBLE_EQ(drawnTop(1), kTop);
    // The last child is drawn last, so the pinned header covers the rows that pass beneath it.
    EXPECT_EQ(table->row(1)->view->parent()->children().back().get(), table->row(1)->view) << "over the rows";

    table->scrollToY(320); // B arrives 20 below the top and pushes A halfway out
    EXPECT_DOUBLE_EQ(drawnTop(categoryB), kTop + 20);
    // B's top is at 340 - 320 = 20. A is 40 high and must end where B begins, so it starts at -20.
    EXPECT_DOUBLE_EQ(drawnTop(1), kTop - 20);

    // B has now gone 60 past the top edge and takes over the pinned place, leaving no room for A.
    table->scrollToY(400);
    EXPECT_DOUBLE_EQ(drawnTop(categoryB), kTop);
    EXPECT_FALSE(isShown(1));

    // The header covers 0 to 40, so a tap at 30 lands on it. The content there is at 430, inside
    // row 8, which spans 380 to 440 and must not get the tap.
    test.tap(100, kTop + 30); // on the pinned header, over row 8 scrolled beneath it
    EXPECT_EQ(tapped, (std::vector<int>{categoryB}));
}

// Three moves a frame apart, 30 units each, then the finger lifts.
void flick(testing::TestRuntime& test) {
    test.touch(TouchPhase::Began, 100, 300);
    for (double y : {280.0, 250.0, 220.0}) {
        // Time has to pass between the moves, because the speed of the fling comes from distance
        // over time.
        test.runtime.advance(16);
        test.touch(TouchPhase::Moved, 100, y);
    }
    test.touch(TouchPhase::Ended, 100, 220);
}

TEST_F(TableViewTest, AFlingCarriesOnAfterTheFingerLiftsAndSettles) {
    makeTable(20);
    flick(test);
    const double released = table->scrollY();
    // The finger went from 300 to 220, so the content has moved exactly 80 when it lifts. Whatever
    // is added later comes from the fling.
    EXPECT_DOUBLE_EQ(released, 80);
    test.runtime.advance(200);
    EXPECT_GT(table->scrollY(), released);
    test.runtime.advance(5000);
    EXPECT_TRUE(staysStill(1000)) << "settled";
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TableViewTest, ATouchDuringAFlingStopsItAndTapsNothing) {
    makeTable(20);
    flick(test);
    test.runtime.advance(50);
    // Fifty milliseconds after the lift the list is still moving, so this touch is taken as a stop
    // and not as a choice of the row under it.
    test.tap(100, 300);
    EXPECT_TRUE(staysStill(500));
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TableViewTest, DeletingAllRowsReleasesThemAndStartsAtTheTop) {
    makeTable(20);
    table->scrollToY(300);
    table->deleteAllRows();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_DOUBLE_EQ(table->scrollY(), 0);
    // Row 6 was at the top edge at scroll 300, so its view existed before the deletion and must be
    // gone now.
    EXPECT_EQ(display().stage().findByName("list.row.6"), nullptr);
    addRows(1, 60);
    // A row added to the emptied table is rendered at once, with numbering starting again at 1.
    EXPECT_NE(display().stage().findByName("list.row.1"), nullptr);
}

TEST_F(TableViewTest, ADeletedRowLetsTheRowsBelowMoveUpUnderTheirNewNumbers) {
    makeTable(6);
    // The params travel with the row, so they show that old row 4 is the one now found as number
    // 3.
    table->row(4)->params = std::string("fourth");
    table->deleteRow(2);
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(std::any_cast<std::string>(table->row(3)->params), "fourth");
    EXPECT_EQ(table->row(3)->index, 3);
    EXPECT_DOUBLE_EQ(drawnTop(3), kTop + 120);
    // Old row 6 began at 300, below the visible 288. After the deletion it begins at 240, so it
    // has to be rendered without any scrolling.
    EXPECT_NE(display().stage().findByName("list.row.5"), nullptr) << "row 6 moved into view as row 5";
    EXPECT_EQ(display().stage().findByName("list.row.6"), nullptr);

    // 150 below the top is inside the new row 3, at 120 to 180, so the tap must report the new
    // number.
    test.tap(kCentreX, kTop + 150);
    EXPECT_EQ(tapped, (std::vector<int>{3}));
    table->deleteRow(0);
    table->deleteRow(6);
    EXPECT_EQ(table->rowCount(), 5) << "numbers outside the list delete nothing";
}

// Eight rows give 480 - 288 = 192 as the furthest scroll, and seven give 420 - 288 = 132. Without
// the correction an empty strip of 60 would show at the bottom.
TEST_F(TableViewTest, DeletingRowsAtTheEndPullsTheScrollBackIntoTheContent) {
    makeTable(8);
    table->scrollToY(192); // the last row at the bottom edge
    table->deleteRow(8);
    EXPECT_DOUBLE_EQ(table->scrollY(), 132);
    EXPECT_TRUE(isShown(7));
}

TEST_F(TableViewTest, AFingerOnARowThatMovesUpTapsNothing) {
    makeTable(6);
    test.touch(TouchPhase::Began, kCentreX, kTop + 90);
    // The finger rests on row 2 while row 1 goes away. Row 2 slides up from under it and another
    // row takes its place, so lifting must not tap either of them.
    table->deleteRow(1);
    test.touch(TouchPhase::Ended, kCentreX, kTop + 90);
    EXPECT_TRUE(tapped.empty());
}

// A list that closes itself from a row tap while its screen holds it no
// longer: the tap handler still finishes with its captures and its row.
TEST_F(TableViewTest, ARowTapMayRemoveTheTableItsParentAloneHolds) {
    std::string closedBy;
    TableView* list = nullptr;
    TableViewOptions options;
    options.width = 276;
    options.height = 288;
    // The note lives inside the handler itself and is read after removeSelf(), as is the row. The
    // table must therefore keep the handler and the row alive until the call returns.
    options.onRowTap = [&closedBy, &list, note = std::string("closed by row ")](TableRow& row) {
        list->removeSelf();
        closedBy = note + std::to_string(row.index);
    };
    // Keeps a raw pointer and lets the returned shared pointer go, so the stage is the sole owner
    // and removal drops the last lasting reference.
    list = newTableView(display(), test.runtime.scheduler(), &display().stage(), options).get();
    list->x = kCentreX;
    list->y = 260;
    list->insertRow({});

    test.tap(kCentreX, kTop + 20);
    EXPECT_EQ(closedBy, "closed by row 1");
    EXPECT_EQ(display().stage().numChildren(), 0u);
}

} // namespace
} // namespace engine
