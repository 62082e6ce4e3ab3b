// Friend records and offer records: replace-on-save, bound names, invitation
// times, the offer table and its installed flags.
#include "ModelWorld.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vorpido::testing {
namespace {

// All models are started for each test on a world of its own, so friendTable exists and begins
// empty.
class FriendModelTest : public ::testing::Test {
protected:
    void SetUp() override { world.startModels(); }
    FriendModel& friends() { return world.game().friendModel(); }
    ModelWorld world;
};

TEST_F(FriendModelTest, AnEmptyListLeavesTheTableAsItWas) {
    friends().saveAllFriends({{{"id", "1"}, {"first_name", "Ann"}}});
    friends().saveAllFriends({});
    EXPECT_EQ(friends().getAllFriends().size(), 1u);
    // Another program's write would wait for a transaction left open.
    EXPECT_NO_THROW(RawDatabase(world.databaseFile()).run("INSERT INTO friendTable (id) VALUES ('x')"));
}

TEST_F(FriendModelTest, TheLaterOfTwoEntriesWinsAndStartsUninvited) {
    friends().saveAllFriends(
        {{{"id", "10"}, {"first_name", "Bo"}, {"devices", "x"}}, {{"id", "10"}, {"first_name", "Bob"}}});
    const auto all = friends().getAllFriends();
    ASSERT_EQ(all.size(), 1u);
    // The later entry replaces the earlier one with the same id, and the "devices" field, which
    // has no column, is not stored. Comparing the whole record would reveal either one.
    EXPECT_EQ(all[0], (Record{{"id", "10"}, {"first_name", "Bob"}, {"inviteTime", 0}}));
}

// The values cover quotes, SQL, a path, embedded zero bytes, broken UTF-8 and a name of 1,048,576
// characters. The lengths 6 and 10 are given because a string built from the literal alone would
// end at the zero byte.
TEST_F(FriendModelTest, HostileIdsAndNamesAreStoredAndReadBackByteForByte) {
    const std::pair<std::string, std::string> friendsGiven[] = {
        {"1", "O'Neil"},
        {"2", "\"Jo\""},
        {"3", "x'); DROP TABLE friendTable; --"},
        {"../../etc/passwd", "Path"},
        {std::string("4\0tail", 6), std::string("nul\0inside", 10)},
        {"5", "\xff\xfe\xc3("},
        {"6", std::string(1 << 20, 'n')},
    };
    std::vector<Record> list;
    for (const auto& [id, name] : friendsGiven) list.push_back({{"id", id}, {"first_name", name}});
    friends().saveAllFriends(list);
    std::map<std::string, std::string> stored;
    for (const auto& row : friends().getAllFriends()) stored[row["id"]] = row["first_name"];
    // Equal sizes show that no entry was lost and that no two ids fell together.
    ASSERT_EQ(stored.size(), std::size(friendsGiven));
    for (const auto& [id, name] : friendsGiven) EXPECT_EQ(stored[id], name) << id.substr(0, 20);
    friends().setInviteTime(std::string("4\0tail", 6));
    // The id has to be matched at its full length, zero byte included: cut down to "4" it would
    // match no row, and the count would be 0.
    EXPECT_EQ(RawDatabase(world.databaseFile()).text("SELECT COUNT(*) FROM friendTable WHERE inviteTime > 0"), "1");
}

TEST_F(FriendModelTest, FriendsWithoutATextIdAreSkippedAndOddNamesStoredEmpty) {
    // The first three entries are left out, having no id, a number as id and an empty id. The last
    // two have valid ids, so they are kept, with an empty text in place of an unusable or absent
    // name.
    friends().saveAllFriends({{{"first_name", "No id"}},
                              {{"id", 42}, {"first_name", "Number id"}},
                              {{"id", ""}, {"first_name", "Empty id"}},
                              {{"id", "7"}, {"first_name", {{"nested", true}}}},
                              {{"id", "8"}}});
    EXPECT_EQ(friends().getAllFriends(), (std::vector<Record>{{{"id", "7"}, {"first_name", ""}, {"inviteTime", 0}},
                                                              {{"id", "8"}, {"first_name", ""}, {"inviteTime", 0}}}));
}

TEST_F(FriendModelTest, TenThousandFriendsAreSavedInOneGo) {
    std::vector<Record> list;
    list.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        list.push_back({{"id", std::to_string(i)}, {"first_name", "F" + std::to_string(i)}});
    friends().saveAllFriends(list);
    EXPECT_EQ(friends().getAllFriends().size(), 10000u);
}

TEST_F(FriendModelTest, InvitationTimesAndSavingAgain) {
    friends().saveAllFriends({{{"id", "7"}, {"first_name", "Cy"}}});
    world.game().runtime.scheduler().moveCalendar(50);
    friends().setInviteTime("7");
    // An unknown id must pass without an error and without touching the row of friend 7.
    friends().setInviteTime("no such friend");
    EXPECT_EQ(friends().getAllFriends()[0]["inviteTime"], world.game().runtime.scheduler().calendarSeconds());
    friends().saveAllFriends({{{"id", "7"}, {"first_name", "Cy"}}});
    // Saving a friend again replaces the whole row, so the invitation time falls back to 0.
    EXPECT_EQ(friends().getAllFriends()[0]["inviteTime"], 0);
}

// Collects the ids of the offers still open and checks on the way that each one reads as not
// installed. EXPECT is used because ASSERT cannot stand in a function that returns a value.
std::vector<int> newOfferIds(ModelWorld& world) {
    std::vector<int> ids;
    for (const auto& offer : world.game().adModel().getAllNewAds()) {
        EXPECT_EQ(offer["installed"], false);
        ids.push_back(offer["id"]);
    }
    return ids;
}

TEST(AdModel, FirstStartStoresFourNewOffers) {
    ModelWorld world;
    world.startModels();
    const auto offers = world.game().adModel().getAllNewAds();
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(newOfferIds(world), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(offers[0]["baseReward"], 4000);
    EXPECT_EQ(offers[0]["multiplier"], 3800);
    EXPECT_EQ(offers[3]["baseReward"], 2000);
    EXPECT_EQ(offers[3]["multiplier"], 1800);
    // Finding the prefix at position 0 means that the address starts with it.
    for (const auto& offer : offers) EXPECT_EQ(offer["url"].get<std::string>().rfind("https://", 0), 0u);
}

TEST(AdModel, InstalledOffersStayTakenAndIconsFollowTheTable) {
    ModelWorld first;
    first.startModels();
    first.game().adModel().setAdInstalled(2);
    // The table holds offers 1 to 4, so marking 99 must change nothing and raise no error.
    first.game().adModel().setAdInstalled(99);
    // A stale icon path is written into every row, so that the second start has something to
    // correct.
    RawDatabase(first.databaseFile()).run("UPDATE adTable SET imagePath = 'old.png'");
    first.quit();

    ModelWorld second(first.test.dataDir());
    second.startModels();
    EXPECT_EQ(newOfferIds(second), (std::vector<int>{1, 3, 4}));
    RawDatabase raw(second.databaseFile());
    // The start puts the icon paths back, yet the next check needs offer 2 to stay installed, so a
    // refresh that replaced whole rows would fail.
    EXPECT_EQ(raw.text("SELECT COUNT(*) FROM adTable WHERE imagePath = 'old.png'"), "0");
    EXPECT_EQ(raw.text("SELECT installed FROM adTable WHERE id = 2"), "1");

    // Once the remaining three are taken as well, the list of new offers must be empty.
    for (int id : {1, 3, 4}) second.game().adModel().setAdInstalled(id);
    EXPECT_TRUE(second.game().adModel().getAllNewAds().empty());
}

} // namespace
} // namespace vorpido::testing
