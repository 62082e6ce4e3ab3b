#include "engine/services/desktop/DesktopSystem.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace engine {
namespace {

// Launches nothing: remembers what it was asked to open.
class RecordingOpener : public UrlOpener {
public:
    RecordingOpener(std::vector<std::string>& opened, std::set<std::string> handled, bool launches)
        : opened_(opened), handled_(std::move(handled)), launches_(launches) {}
    bool handlesScheme(const std::string& scheme) override { return handled_.count(scheme) > 0; }
    bool open(const std::string& url) override
    {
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
    DesktopSystem systemWith(std::set<std::string> handled = {"market"}, bool launches = true)
    {
        return DesktopSystem(std::make_unique<RecordingOpener>(opened, std::move(handled), launches), trace);
    }

    std::vector<std::string> opened;
    std::ostringstream traced;
    Trace trace;
};

TEST_F(DesktopSystemTest, OpensWebAddressesAndInstalledAppLinksOnly)
{
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases{
        {"https://example.test/page?x=1", true},
        {"http://example.test", true},
        {"HTTPS://example.test", true},
        {"market://details?id=com.example.game", true},
        {"twitter://post?message=hi", false},        // known scheme, no app installed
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
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
}

TEST_F(DesktopSystemTest, ReportsFalseAndTracesFailedWhenTheLauncherFails)
{
    auto system = systemWith({}, false);
    EXPECT_FALSE(system.openURL("https://example.test"));
    EXPECT_FALSE(system.openURL("file:///x"));
    EXPECT_EQ(traced.str(), "url https://example.test failed\nurl file:///x failed\n");
}

TEST_F(DesktopSystemTest, KeepsNotificationsUntilCancelledAndTracesThem)
{
    auto system = systemWith();
    const int first = system.scheduleNotification({39600, "Your food is waiting", R"({"msg":"Alarm"})", 1});
    const int second = system.scheduleNotification({60, "Again", "{}", 0});
    EXPECT_NE(first, second);
    EXPECT_EQ(system.notifications().at(first).alert, "Your food is waiting");
    system.cancelAllNotifications();
    EXPECT_TRUE(system.notifications().empty());
    system.setBadgeNumber(system.badgeNumber() + 1);
    EXPECT_EQ(system.badgeNumber(), 1);
    EXPECT_EQ(traced.str(),
              "notify schedule 39600 Your food is waiting\nnotify schedule 60 Again\nnotify cancelAll\nbadge 1\n");
}

TEST(UrlScheme, IsTheLowerCasedPartBeforeTheColon)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"HTTPS://x", "https"}, {"itms-apps://x", "itms-apps"}, {"a+b.c-d:x", "a+b.c-d"},
        {"no scheme", ""}, {":x", ""}, {"1http://x", ""}, {"ht tp://x", ""},
    };
    for (const auto& [url, scheme] : cases)
        EXPECT_EQ(DesktopSystem::schemeOf(url), scheme) << url;
}

TEST(OfflineUrlOpener, HandlesWebLinksOnlyAndLaunchesNothing)
{
    auto opener = makeOfflineUrlOpener();
    EXPECT_TRUE(opener->handlesScheme("https"));
    EXPECT_FALSE(opener->handlesScheme("market"));
    EXPECT_TRUE(opener->open("https://example.test"));
}

} // namespace
} // namespace engine
