/*
 * Drives DesktopSystem through links, badges and scheduled notifications without starting a
 * browser or waiting in real time. The fixture lends each system the same opener log, trace,
 * scheduler and notifications file, so building another system over that file plays the part of a
 * later run. Time moves only when a test moves the scheduler, and opened links and shown messages
 * are read back from the fixture's lists.
 */
#include "engine/services/desktop/DesktopSystem.hpp"

#include "ScratchDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

// Launches nothing: remembers what it was asked to open.
class RecordingOpener : public UrlOpener {
public:
    // The opener is handed over to the system, so it writes into a list owned by the fixture,
    // where the test can still read it. That list must outlive the opener.
    RecordingOpener(std::vector<std::string>& opened, std::set<std::string> handled, bool launches)
        : opened_(opened), handled_(std::move(handled)), launches_(launches) {}
    bool handlesScheme(const std::string& scheme) override { return handled_.count(scheme) > 0; }
    bool open(const std::string& url) override {
        // Recorded before the result is given, so an attempt that fails is in the list as well.
        opened_.push_back(url);
        return launches_;
    }

private:
    std::vector<std::string>& opened_;
    std::set<std::string> handled_;
    bool launches_;
};

class DesktopSystemTest : public ::testing::Test {
protected:
    DesktopSystemTest() { trace.setOutput(&traced); }
    DesktopSystem systemWith(std::set<std::string> handled = {"market"}, bool launches = true) {
        return DesktopSystem(std::make_unique<RecordingOpener>(opened, std::move(handled), launches), trace, scheduler,
                             notificationsFile(), [this](const std::string& message) {
                                 // The callback holds the fixture's address, so a system made here
                                 // must not outlive the test that made it.
                                 shown.push_back(message);
                                 return true;
                             });
    }
    std::filesystem::path notificationsFile() const { return scratch / "notifications.json"; }
    std::string traceSinceLastLook() {
        std::string lines = traced.str();
        // Emptying the stream makes the next look return just the lines written after this one.
        traced.str({});
        return lines;
    }

    std::vector<std::string> opened;
    std::vector<std::string> shown;
    std::ostringstream traced;
    Trace trace;
    // A fixed calendar start in seconds makes due times exact: a delay of 39600 falls due at
    // 1,700,039,600.
    Scheduler scheduler{1'700'000'000};
    testing::ScratchDirectory scratch;
};

TEST_F(DesktopSystemTest, OpensWebAddressesAndInstalledAppLinksOnly) {
    struct Case {
        std::string url;
        bool opens;
    };
    // Web links open although the fixture lists only market as handled; other schemes need an
    // installed app. A web address also needs both slashes, and a line break anywhere refuses it.
    const std::vector<Case> cases{
        {"https://example.test/page?x=1", true},
        {"http://example.test", true},
        {"HTTPS://example.test", true},
        {"market://details?id=com.example.game", true},
        {"twitter://post?message=hi", false}, // known scheme, no app installed
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ssh://example.test", false},
        {"-h", false},
        {"--help https://example.test", false},
        {"http:/example.test", false},
        {"https://example.test/\nsecond line", false},
        {"", false},
    };
    auto system = systemWith();
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(system.openURL(c.url), c.opens) << c.url;
        // The list shows that a refused address never reached the opener, and that an accepted one
        // reached it unchanged, capitals included.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
}

TEST_F(DesktopSystemTest, ReportsFalseAndTracesFailedWhenTheLauncherFails) {
    // With no app schemes handled, https still gets as far as the launcher, whose false becomes
    // the result. The file address is refused for its scheme, yet leaves the same kind of failed
    // line.
    auto system = systemWith({}, false);
    EXPECT_FALSE(system.openURL("https://example.test"));
    EXPECT_FALSE(system.openURL("file:///x"));
    EXPECT_EQ(traced.str(), "url https://example.test failed\nurl file:///x failed\n");
}

TEST_F(DesktopSystemTest, KeepsNotificationsInAFileUntilCancelledAndTracesThem) {
    {
        auto system = systemWith();
        const int first = system.scheduleNotification({39600, "Your food is waiting", R"({"msg":"Alarm"})", 1});
        const int second = system.scheduleNotification({60, "Again", "{}", 0});
        EXPECT_NE(first, second);
        system.setBadgeNumber(system.badgeNumber() + 1);
        EXPECT_EQ(system.badgeNumber(), 1);
    }
    EXPECT_EQ(traceSinceLastLook(), "notify schedule 39600 Your food is waiting\nnotify schedule 60 Again\nbadge 1\n");

    // The first system is gone by now, so what this one knows about earlier notifications comes
    // from the file.
    auto next = systemWith();
    ASSERT_EQ(next.notifications().size(), 2u) << "a later run still has them";
    EXPECT_EQ(next.notifications()[0].alert, "Your food is waiting");
    // The delay was turned into a calendar time when it was scheduled, so a later run does not
    // start counting again.
    EXPECT_EQ(next.notifications()[0].fireAt, 1'700'000'000 + 39600);
    EXPECT_EQ(next.notifications()[0].customData, R"({"msg":"Alarm"})");
    EXPECT_GT(next.scheduleNotification({5, "Third", "{}", 0}), 2) << "ids go on from the stored ones";
    next.cancelAllNotifications();
    EXPECT_TRUE(next.notifications().empty());
    EXPECT_TRUE(systemWith().notifications().empty()) << "cancelling empties the file too";
    // Saving must leave no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(scratch / "notifications.json.tmp"));
}

TEST_F(DesktopSystemTest, ANotificationThatFallsDueIsShownOnceWithItsBadge) {
    auto system = systemWith();
    system.scheduleNotification({3, "Come back", "{}", 4});
    system.scheduleNotification({3600, "Later", "{}", 0});
    traceSinceLastLook();
    // The scheduler advances in milliseconds: after this step 2 of the 3 seconds have passed, and
    // the next step reaches 4, past the due time.
    scheduler.advance(2000);
    EXPECT_TRUE(shown.empty());
    scheduler.advance(2000);
    EXPECT_EQ(shown, std::vector<std::string>{"Come back"});
    EXPECT_EQ(system.badgeNumber(), 4);
    EXPECT_EQ(traceSinceLastLook(), "notify show Come back\nbadge 4\n");
    scheduler.advance(5000);
    EXPECT_EQ(shown.size(), 1u);
    // Nine seconds have passed in all, so the notification due after 3600 seconds is the one still
    // stored.
    ASSERT_EQ(systemWith().notifications().size(), 1u) << "the shown one left the file";
}

TEST_F(DesktopSystemTest, OnesMissedWhileTheGameWasClosedAndBadFilesAreDropped) {
    // The temporary system is destroyed at the end of this statement, so no running system can
    // show the notification when the calendar moves past its due time.
    systemWith().scheduleNotification({10, "Missed", "{}", 0});
    scheduler.moveCalendar(60);
    EXPECT_TRUE(systemWith().notifications().empty());

    // The contents are broken in three ways: no JSON at all, an object in place of the list, and a
    // list whose entries have the wrong types. Each must load as no notifications, and the next
    // schedule must replace it with a readable file.
    for (const char* content : {"not json", R"({"id":1})", R"([{"id":"x","fireAt":1}, 7])"}) {
        // The unnamed stream closes at the end of the statement, which puts the content on disk
        // before the system reads it.
        std::ofstream(notificationsFile()) << content;
        auto system = systemWith();
        EXPECT_TRUE(system.notifications().empty()) << content;
        system.scheduleNotification({10, "Fresh", "{}", 0});
        EXPECT_EQ(systemWith().notifications().size(), 1u) << content;
    }
}

TEST(UrlScheme, IsTheLowerCasedPartBeforeTheColon) {
    // A scheme starts with a letter and may go on with letters, digits, plus, dot and minus. So
    // a+b.c-d is accepted whole, while 1http fails on its first character and ht tp on the space.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"HTTPS://x", "https"},
        {"itms-apps://x", "itms-apps"},
        {"a+b.c-d:x", "a+b.c-d"},
        {"no scheme", ""},
        {":x", ""},
        {"1http://x", ""},
        {"ht tp://x", ""},
    };
    for (const auto& [url, scheme] : cases) EXPECT_EQ(DesktopSystem::schemeOf(url), scheme) << url;
}

TEST(OfflineUrlOpener, HandlesWebLinksOnlyAndLaunchesNothing) {
    auto opener = makeOfflineUrlOpener();
    EXPECT_TRUE(opener->handlesScheme("https"));
    EXPECT_FALSE(opener->handlesScheme("market"));
    // Success is reported although nothing starts, so callers carry on as they would after a
    // working launch.
    EXPECT_TRUE(opener->open("https://example.test"));
}

} // namespace
} // namespace engine
