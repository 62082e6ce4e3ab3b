#include "engine/ui/Alerts.hpp"

#include "engine/CaseName.hpp"
#include "engine/TestRuntime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class AlertsTest : public ::testing::Test {
public:
    AlertsTest() { test.runtime.trace().setOutput(&trace); }

    Alerts& alerts() { return test.runtime.alerts(); }
    Group& systemLayer() { return test.runtime.display().systemLayer(); }
    int show(const std::string& title, const std::vector<std::string>& buttons = {"OK", "Cancel"}) {
        return alerts().show(title, "A message", buttons, [this, title](const AlertResult& r) {
            answers.push_back(title + (r.cancelled ? ":cancelled" : ":" + std::to_string(r.index)));
        });
    }
    DisplayObjectPtr button(int index) { return systemLayer().findByName("alert.button." + std::to_string(index)); }
    void tapButton(int index) {
        const Point centre = test.centreOf(*button(index));
        test.tap(centre.x, centre.y);
    }

    testing::TestRuntime test;
    std::ostringstream trace;
    std::vector<std::string> answers;
};

// The line holds the alert as JSON, so quotes inside the message must arrive escaped.
TEST_F(AlertsTest, ShowingPrintsOneTraceLine) {
    alerts().show("Bravo!", "You got \"100\" food", {"OK!", "Later"});
    EXPECT_EQ(
        trace.str(),
        "alert {\"title\":\"Bravo!\",\"message\":\"You got \\\"100\\\" food\",\"buttons\":[\"OK!\",\"Later\"]}\n");
    EXPECT_TRUE(alerts().isShowing());
    EXPECT_EQ(alerts().frontTitle(), "Bravo!");
}

// One way to answer the three-button "Rate" alert, with the entry the listener should record.
struct Answer {
    const char* what;
    std::function<void(AlertsTest&)> act;
    std::string expected;
};

class AnswerTest : public AlertsTest, public ::testing::WithParamInterface<Answer> {};

INSTANTIATE_TEST_SUITE_P(
    Ways, AnswerTest,
    ::testing::Values(Answer{"press", [](AlertsTest& t) { t.test.runtime.alerts().press(2); }, "Rate:2"},
                      Answer{"dismiss", [](AlertsTest& t) { t.test.runtime.alerts().dismiss(); }, "Rate:cancelled"},
                      Answer{"tap", [](AlertsTest& t) { t.tapButton(1); }, "Rate:1"},
                      Answer{"back key", [](AlertsTest& t) { t.test.runtime.dispatchKey({"back"}); },
                             "Rate:cancelled"}),
    testing::CaseName());

// Whatever the route, the dialog must leave both the alert stack and the display. The extra press
// at the end finds no alert, so the count stays at one.
TEST_P(AnswerTest, AnAnswerReachesTheListenerOnceAndClosesTheDialog) {
    show("Rate", {"Never", "Rate now", "Later"});
    GetParam().act(*this);
    EXPECT_EQ(answers, (std::vector<std::string>{GetParam().expected}));
    EXPECT_FALSE(alerts().isShowing());
    EXPECT_EQ(test.runtime.display().dialogs().numChildren(), 0u);
    alerts().press(1);
    EXPECT_EQ(answers.size(), 1u);
}

// With two buttons the valid numbers are 1 and 2, so 3 and 0 fall just outside on either side. The
// alert has to stay open for a proper answer.
TEST_F(AlertsTest, APressOnAButtonThatDoesNotExistChangesNothing) {
    show("Two", {"OK", "Cancel"});
    alerts().press(3);
    alerts().press(0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(alerts().isShowing());
}

// The newest alert is in front and takes the press. The one behind becomes the front again
// afterwards, and an empty title means that none is left.
TEST_F(AlertsTest, StackedAlertsAnswerFrontFirst) {
    show("First", {"OK"});
    show("Second", {"Yes", "No"});
    EXPECT_EQ(alerts().frontTitle(), "Second");
    alerts().press(2);
    EXPECT_EQ(alerts().frontTitle(), "First");
    alerts().dismiss();
    EXPECT_EQ(answers, (std::vector<std::string>{"Second:2", "First:cancelled"}));
    EXPECT_EQ(alerts().frontTitle(), "");
}

TEST_F(AlertsTest, TheFrontDialogCoversTheOnesBehind) {
    show("First", {"OK"});
    // Measured before the second alert appears, because its buttons carry the same names and the
    // lookup could then find those.
    const Point firstButton = test.centreOf(*button(1));
    show("Second", {"A much longer label than fits", "Another long one here"});
    test.tap(firstButton.x, firstButton.y - 200); // well away from the front dialog's panel
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(alerts().frontTitle(), "Second");
}

// The backdrop fills the 320 x 480 canvas and accepts whatever reaches it, so a count of zero
// shows that the alert took both taps, on and off its panel.
TEST_F(AlertsTest, TheGameBeneathGetsNoTouchesWhileAnAlertShows) {
    int touches = 0, taps = 0;
    auto backdrop = test.runtime.display().newRect(&test.runtime.display().stage(), 160, 240, 320, 480);
    backdrop->touchHandler = [&](TouchEvent&) { return ++touches, true; };
    backdrop->tapHandler = [&](TapEvent&) { return ++taps, true; };
    show("Modal", {"OK"});
    test.tap(10, 10);
    test.tap(160, 240);
    EXPECT_EQ(touches + taps, 0);

    tapButton(1);
    test.tap(10, 10);
    // Exactly one tap arrives: the tap that closed the alert did not fall through, and the next
    // one did.
    EXPECT_EQ(taps, 1);
}

// The listener runs while the first alert is being answered. The new alert must survive the
// closing of the old one and be in front with its own buttons.
TEST_F(AlertsTest, AListenerMayShowTheNextAlert) {
    alerts().show("One", "", {"Next"}, [this](const AlertResult&) { show("Two", {"OK"}); });
    tapButton(1);
    EXPECT_EQ(alerts().frontTitle(), "Two");
    EXPECT_NE(button(1), nullptr);
}

// Cancelling by id works on an alert that is not in front and calls no listener, which sets it
// apart from dismiss().
TEST_F(AlertsTest, CancelClosesWithoutAnAnswer) {
    const int first = show("First", {"OK"});
    show("Second", {"OK"});
    alerts().cancel(first);
    EXPECT_EQ(alerts().frontTitle(), "Second");
    alerts().press(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Second:1"}));
}

// The fourth label is cut before tracing as well as before drawing, so the trace agrees with what
// is on screen.
TEST_F(AlertsTest, ShowsAtMostThreeButtons) {
    show("Many", {"1", "2", "3", "4"});
    EXPECT_NE(trace.str().find("\"buttons\":[\"1\",\"2\",\"3\"]}"), std::string::npos) << trace.str();
    EXPECT_EQ(button(4), nullptr);
}

struct Row {
    const char* what;
    std::vector<std::string> buttons;
    // With a single button there is no neighbour to compare with, so this value has no effect on
    // that row.
    bool sideBySide;
};

class ButtonRowTest : public AlertsTest, public ::testing::WithParamInterface<Row> {};

INSTANTIATE_TEST_SUITE_P(Labels, ButtonRowTest,
                         ::testing::Values(Row{"two short", {"OK", "Cancel"}, true},
                                           Row{"three short", {"Yes", "No", "Later"}, true},
                                           Row{"long", {"Rate it now", "Remind me later"}, false},
                                           Row{"one long", {"A label too long to sit beside the others"}, true}),
                         testing::CaseName());

TEST_P(ButtonRowTest, ButtonsSitSideBySideWhenTheirLabelsFitAndStackOtherwise) {
    const auto& labels = GetParam().buttons;
    alerts().show("Title", "A message long enough to be wrapped over several lines of the dialog", labels);
    // The canvas is 320 x 480, and the gaps are the screen area beyond it on either side, so a
    // button may reach into them but not off the screen.
    const Bounds visible{
        -test.runtime.display().geometry().horizontalGap(), -test.runtime.display().geometry().verticalGap(),
        320 + test.runtime.display().geometry().horizontalGap(), 480 + test.runtime.display().geometry().verticalGap()};
    std::optional<Bounds> previous;
    for (std::size_t i = 1; i <= labels.size(); ++i) {
        const Bounds b = button(static_cast<int>(i))->contentBounds();
        EXPECT_TRUE(visible.contains({b.xMin, b.yMin}) && visible.contains({b.xMax, b.yMax})) << i;
        if (previous) {
            // Side by side means the same top and a left edge further right. Stacked means a
            // different top and a left edge that is no further right than the one before.
            EXPECT_EQ(b.yMin == previous->yMin, GetParam().sideBySide) << i;
            EXPECT_EQ(b.xMin > previous->xMin, GetParam().sideBySide) << i;
        }
        previous = b;
    }
}

} // namespace
} // namespace engine
