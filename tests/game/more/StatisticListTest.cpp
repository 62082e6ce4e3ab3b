// The statistics list: its rows, their values at each opening of the panel,
// and refreshes that match values to rows by name.
#include "MoreWorld.hpp"

#include "game/app/components/more/statistic.hpp"

#include "game/config/settings.hpp"
#include "game/support/format.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vorpido::testing {
namespace {

using ::testing::ElementsAre;

const char* const kRowImage = "app/assets/vorp/images/more/bar_row.png";

TEST(StatisticListTest, AFreshRecordShowsTheHeaderNineZerosAndTheEmptyRow) {
    MoreWorld world;
    world.openPanel();
    world.press("more.statistics");
    engine::TableView& list = world.list();
    // One header, nine statistics and one empty row make 11. An ASSERT, because the checks below
    // fetch rows by number.
    ASSERT_EQ(list.rowCount(), 11);

    EXPECT_TRUE(list.row(1)->isCategory);
    const DrawnRow header = world.row(1);
    EXPECT_THAT(header.texts, ElementsAre("Statistic"));
    EXPECT_THAT(header.images, ElementsAre("app/assets/vorp/images/more/bar_title.png"));
    EXPECT_TRUE(header.hasCloseButton);

    // Names and images are taken from the model, so the test pins their order and pairing rather
    // than the wording.
    const std::vector<StatisticEntry> entries = world.game().statisticModel().getAllNumbers();
    ASSERT_EQ(entries.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const StatisticEntry& entry = entries[static_cast<std::size_t>(i)];
        // Table rows count from 1 and the header takes row 1, so entry 0 is on row 2 and entry 8
        // on row 10.
        const DrawnRow drawn = world.row(i + 2);
        // The clock entry is known by its image. Its value is a duration, so its zero is written
        // differently.
        const std::string zero = entry.imgName == "more/clock" ? "0 days 0:0:0" : "0";
        EXPECT_THAT(drawn.texts, ElementsAre(entry.name, zero)) << "row " << i + 2;
        EXPECT_THAT(drawn.images, ElementsAre(kRowImage, "app/assets/vorp/images/" + entry.imgName + ".png"));
        EXPECT_FALSE(list.row(i + 2)->isCategory);
        EXPECT_EQ(list.row(i + 2)->height, 60);
    }

    const DrawnRow last = world.row(11);
    EXPECT_TRUE(last.texts.empty());
    EXPECT_THAT(last.images, ElementsAre(kRowImage));
}

// The value a drawn row shows for the statistic of that name.
std::string shownValue(MoreWorld& world, const std::string& name) {
    // Starts below the header. The size check skips the empty last row, which has no texts, and a
    // missing name gives a readable mismatch.
    for (int index = 2; index <= world.list().rowCount(); ++index) {
        const DrawnRow drawn = world.row(index);
        if (drawn.texts.size() == 2 && drawn.texts[0] == name) return drawn.texts[1];
    }
    return "(no row)";
}

TEST(StatisticListTest, ValuesStayWhileShownAndFollowAtTheNextOpening) {
    MoreWorld world;
    world.openPanel();
    world.press("more.statistics");
    // Bought while the list is on screen, so the model moves on and the rows keep their old
    // values.
    world.started.buy(3, 2);
    world.started.buy(4);
    EXPECT_EQ(shownValue(world, "Base Food/s"), "0") << "no refresh while the panel stays open";

    world.closePanel();
    world.openPanel();
    EXPECT_EQ(shownValue(world, "Base Food/s"), "0.5");
    // The expected text is worked out from the model's current number, floored and formatted, so
    // no amount is fixed here.
    EXPECT_EQ(shownValue(world, "Food Produced"),
              format::getFlatNum(std::floor(world.game().statisticModel().getNumber("objectProd"))));
}

TEST(StatisticListTest, TimePlayedShowsDaysHoursMinutesAndSecondsAtTheNextOpening) {
    MoreWorld world;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown without leading zeros as 1:2:5. The
    // whole jump lies before the suspend.
    world.game().runtime.scheduler().moveCalendar(3600 + 120 + 5);
    world.started.test.dispatch(engine::SystemEventType::ApplicationSuspend);
    world.started.test.dispatch(engine::SystemEventType::ApplicationResume);
    world.openPanel();
    EXPECT_EQ(shownValue(world, "Food Addiction"), "0 days 1:2:5");
}

// The list on its own, fed by a source that reorders and renumbers at will.
TEST(StatisticListTest, ARefreshInAnotherOrderPutsEachValueOnTheRowWithItsName) {
    TestGame test;
    Game& game = test.game();
    game.i18n().setTranslationFile("app/assets/vorp/i18n/translations");
    game.i18n().setLanguage("en");
    std::vector<StatisticEntry> numbers{{"Alpha", "1", "more/arrow"}, {"Beta", "2", "more/clock"}};
    Statistic statistic(
        game.runtime, game.settings().ui, game.device(), game.variant, [&numbers] { return numbers; }, game.i18n(),
        game.outlineText(), game.utility());
    auto parent = game.runtime.display().newGroup(&game.runtime.display().stage());
    statistic.renderList(*parent);

    numbers = {{"Beta", "20", "more/clock"}, {"Alpha", "10", "more/arrow"}};
    statistic.refresh();
    ASSERT_EQ(statistic.shownEntries().size(), 2u);
    EXPECT_EQ(statistic.shownEntries()[0].name, "Alpha");
    EXPECT_EQ(statistic.shownEntries()[0].value, "10");
    EXPECT_EQ(statistic.shownEntries()[1].value, "20");

    auto& list = static_cast<engine::TableView&>(*parent->findByName("statistic"));
    DrawnRow second;
    MoreWorld::collectInto(*list.row(2)->view, second);
    EXPECT_THAT(second.texts, ElementsAre("Alpha", "10")) << "the rows are drawn again";
}

} // namespace
} // namespace vorpido::testing
