// The shop's rows: what a row shows, how long texts are fitted, how
// refreshItemRow changes a row, and which touches the overlay keeps.
#include "ShopWorld.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/config/display.hpp"
#include "game/support/I18n.hpp"
#include "game/support/Logger.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace vorpido::testing {
namespace {

// The object that shows `text` in a row: the text itself, or the outlined
// group it is the face of.
const engine::DisplayObject* shownText(const engine::Group& row, const std::string& text) {
    for (const auto& child : row.children()) {
        if (child->kind() == engine::DisplayKind::Text && static_cast<engine::Text&>(*child).text() == text)
            return child.get();
        // An outlined text is a group of copies with the face as the last child, on top of the
        // others. Only the face is compared, but the group is returned, because it is the group
        // that is scaled and placed.
        if (child->kind() == engine::DisplayKind::Group) {
            const auto& copies = static_cast<engine::Group&>(*child).children();
            // The test for emptiness must come first, since back() on an empty list is undefined.
            if (!copies.empty() && copies.back()->kind() == engine::DisplayKind::Text &&
                static_cast<engine::Text&>(*copies.back()).text() == text)
                return child.get();
        }
    }
    // Only direct children and the faces of direct groups are searched; callers must be ready for
    // null.
    return nullptr;
}

engine::Bounds boundsOf(const engine::DisplayObject& text) { return text.boundsThrough(text.localTransform()); }

struct FitCase {
    int itemId;
    std::string text;
    double edgeX;
    bool rightAligned;
    std::optional<bool> shrinks; // unset: whatever keeps the gap
    double room;                 // 0: up to the gap after `label`
    std::string label;           // the label on the text's line, left of it
};

TEST(ShopViewTest, TextsWiderThanTheirRoomAreShrunkInPlaceAndKeepAGapToTheirLabels) {
    ShopWorld shop({}, [](Game& game) {
        auto rows = game.itemModel().catalogue();
        rows.at(2).name = "Extraordinarily Long Feeder";
        rows.at(30).basePrice = 999999999999999;
        rows.at(31).basePrice = 9.99999e47;
        game.itemModel().replaceCatalogue(std::move(rows));
    });
    const double priceRoom = ShopView::kLabelX - ShopView::kLabelGap - 80;
    for (const FitCase& c : {
             FitCase{31, "999,999,999,999,999", 80, false, true, priceRoom, ""},
             FitCase{32, "999.999 quattuordecillion", 80, false, true, priceRoom, ""},
             FitCase{3, "50", 80, false, false, priceRoom, ""},
             FitCase{3, "Extraordinarily Long Feeder", 60, false, true, 115, ""},
             FitCase{4, "Nanny", 60, false, false, 115, ""},
             FitCase{34, "+80,000,000", 253, true, {}, 0, "F/s:"},
             FitCase{1, "+5%", 253, true, false, 0, "Value:"},
             FitCase{3, "+0.1", 253, true, false, 0, "F/s:"},
         }) {
        SCOPED_TRACE(c.text);
        shop.rowCentre(c.itemId); // draws the row
        const engine::Group& row = *shop.list().row(c.itemId)->view;
        const engine::DisplayObject* text = shownText(row, c.text);
        ASSERT_NE(text, nullptr);
        if (c.shrinks) {
            EXPECT_EQ(text->xScale < 1, *c.shrinks);
        }
        EXPECT_EQ(text->xScale, text->yScale);
        EXPECT_GE(text->xScale, 0.6) << "still legible";
        const engine::Bounds bounds = boundsOf(*text);
        EXPECT_NEAR(c.rightAligned ? bounds.xMax : bounds.xMin, c.edgeX, 1e-9);
        if (c.room > 0) {
            EXPECT_LE(bounds.width(), c.room + 1e-9);
            if (c.shrinks == true) {
                EXPECT_NEAR(bounds.width(), c.room, 1e-9);
            }
        }
        if (!c.label.empty()) {
            const engine::DisplayObject* label = shownText(row, c.label);
            ASSERT_NE(label, nullptr);
            EXPECT_GE(bounds.xMin, boundsOf(*label).xMax + ShopView::kLabelGap - 1e-9);
        }
    }
}

TEST(ShopViewTest, RefreshItemRowShowsTheRecordsPriceAndLevelAndKeepsTheRecord) {
    ShopWorld shop;
    engine::TableRow& row = *shop.list().row(3);
    // A copy, so the changes below do not touch the record in the game's item model.
    ItemRecord record = *ShopView::shopRow(row).itemData;
    record.level = 12;
    record.priceString = "1,000,000,000,000";
    shop.view().refreshItemRow(row, record);
    const ShopRow& drawn = ShopView::shopRow(row);
    // Compares addresses: the row refers to the very record it was given and holds no copy.
    EXPECT_EQ(drawn.itemData, &record);
    EXPECT_EQ(drawn.levelValueText->text(), "12");
    EXPECT_EQ(drawn.priceText->text(), "1,000,000,000,000");
    EXPECT_LE(drawn.priceText->contentWidth(), ShopView::kPriceRoom) << "a grown price still fits";
    // Too long for the room at full size, so its width must come out as exactly kPriceRoom.
    record.priceString = "1,000,000,000,000,000,000";
    shop.view().refreshItemRow(row, record);
    EXPECT_NEAR(drawn.priceText->contentWidth(), ShopView::kPriceRoom, 1e-9);
    // The fit has to be worked out from full size each time; with the scale of the long price
    // kept, the 65 would be drawn too small.
    record.priceString = "65";
    shop.view().refreshItemRow(row, record);
    EXPECT_EQ(drawn.priceText->xScale, 1) << "a short price again at full size";
}

TEST(ShopViewTest, ARowScrolledAwayAndBackShowsTheRecordsCurrentValues) {
    ShopWorld shop;
    shop.setTotal(50);
    shop.tapRow(3);
    // Shows the last row, which takes row 3 out of sight. Back at the top, row 3 must show the
    // level and price after the purchase and not those it was first drawn with.
    shop.rowCentre(35);
    shop.list().scrollToY(0);
    const ShopRow& drawn = ShopView::shopRow(*shop.list().row(3));
    EXPECT_EQ(drawn.levelValueText->text(), "1");
    EXPECT_EQ(drawn.priceText->text(), "65");
}

TEST(ShopViewTest, ThePlaceholderRowIsANoticeWithoutIconOrPrice) {
    ShopWorld shop;
    const int last = shop.list().rowCount();
    // 34 items and the placeholder after them.
    ASSERT_EQ(last, 35);
    shop.rowCentre(last);
    engine::TableRow& row = *shop.list().row(last);
    EXPECT_NE(shownText(*row.view, "More Powerups"), nullptr);
    EXPECT_NE(shownText(*row.view, "Coming Soon"), nullptr);
    for (const auto& child : row.view->children()) EXPECT_NE(child->kind(), engine::DisplayKind::Image);
    // The row has no price text at all, so code that refreshes rows has to expect null here.
    EXPECT_EQ(ShopView::shopRow(row).priceText, nullptr);
}

// A tap at an offset from the centre of the list's backing, and whether the game beneath may
// notice it.
struct TouchCase {
    const char* where;
    bool listShown;
    engine::Point offsetFromListCentre;
    bool reachesGame;
};

TEST(ShopViewTest, TheListAndItsFrameKeepTouchesFromTheGameBeneath) {
    for (const char* device : {"iphone5", "ipad"})
        for (const TouchCase& c : {
                 // The cases close in on the border: 182 left of the centre is still kept, while
                 // 190 goes through; 160 below the centre is kept, while 200 goes through.
                 TouchCase{"on a row", true, {0, 0}, false},
                 TouchCase{"on the backing with the list hidden", false, {0, 100}, false},
                 TouchCase{"on the frame above the list", true, {0, -160}, false},
                 TouchCase{"on the frame's left edge", true, {-160, 100}, false},
                 TouchCase{"in the frame's margin beside its corner", true, {-182, 160}, false},
                 TouchCase{"left of the frame", true, {-150 - 40, 0}, true},
                 TouchCase{"below the frame", true, {0, 200}, true},
                 TouchCase{"low on the list", true, {-60, 130}, false},
             }) {
            SCOPED_TRACE(std::string(device) + ": " + c.where);
            ShopWorld shop({.device = device});
            int touches = 0, taps = 0;
            engine::Display& display = shop.runtime().display();
            // Stands in for the game: a rectangle in the scene beneath the overlay, large enough
            // to lie under every tapped point. A count of 0 therefore means that the shop kept the
            // touch and not that the tap missed.
            auto game = display.newRect(&shop.runtime().scenes().current()->view(), display.contentCenterX(),
                                        display.contentCenterY(), 2000, 2000);
            game->touchHandler = [&](engine::TouchEvent&) { return ++touches, true; };
            game->tapHandler = [&](engine::TapEvent&) { return ++taps, true; };
            // With the list hidden, the backing behind it has to stop the touch by itself.
            shop.list().isVisible = c.listShown;
            const engine::Bounds list = shop.view().backing()->contentBounds();
            shop.tap({list.centerX() + c.offsetFromListCentre.x, list.centerY() + c.offsetFromListCentre.y});
            // A tap is sent as Began and Ended, so one that gets through counts as two touches but
            // a single tap.
            EXPECT_EQ(touches, c.reachesGame ? 2 : 0);
            EXPECT_EQ(taps, c.reachesGame ? 1 : 0);
        }
}

TEST(ShopViewTest, TheCloseButtonSlidesTheShopAwayAndKeepsItsTap) {
    ShopWorld shop;
    int beneath = 0;
    engine::Display& display = shop.runtime().display();
    auto game = display.newRect(&shop.runtime().scenes().current()->view(), display.contentCenterX(),
                                display.contentCenterY(), 2000, 2000);
    game->tapHandler = [&](engine::TapEvent&) { return ++beneath, true; };
    // Held here because the scene manager lets go of the overlay as soon as hiding begins, while
    // its view goes on sliding and is still examined below.
    const engine::GroupPtr overlay = shop.shop().viewPtr();
    shop.tap(ShopWorld::centreOf(*shop.view().closeBtn()));
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(shop.runtime().scenes().overlay(), nullptr) << "hiding began";
    // Taken as the slide begins; y grows downwards, so a larger value later means lower on the
    // screen.
    const double shownY = overlay->y;
    shop.advance(100);
    EXPECT_GT(overlay->y, shownY) << "slides down";
    // 100 + 150 ms make the 250 ms after which the slide is over and the view must have left the
    // stage.
    shop.advance(150);
    EXPECT_TRUE(overlay->isRemoved());
}

TEST(ShopViewTest, TheShopsListenerLogsSuspendAndResumeOnlyWhileShownAndConsumesNothing) {
    ShopWorld shop;
    std::ostringstream log;
    shop.game().logger().setOutput(&log);
    // The listener's lines are looked for at debug level, so the logger must let that level
    // through.
    shop.game().logger().setLevel(Logger::DEBUG);
    int later = 0;
    // Added after the shop's listener, so it would miss the events if that one consumed them.
    const auto laterListener =
        shop.runtime().addSystemListener([&](const engine::SystemEvent&) { return ++later, true; });
    shop.test.dispatch(engine::SystemEventType::ApplicationSuspend);
    shop.test.dispatch(engine::SystemEventType::ApplicationResume);
    EXPECT_NE(log.str().find("applicationSuspend"), std::string::npos);
    EXPECT_NE(log.str().find("applicationResume"), std::string::npos);
    EXPECT_EQ(later, 2) << "the listener after the shop's still hears the events";
    shop.close();
    // Emptied so that the lines written while the shop was open cannot be found again.
    log.str("");
    shop.test.dispatch(engine::SystemEventType::ApplicationSuspend);
    EXPECT_EQ(log.str().find("applicationSuspend"), std::string::npos);
}

// A device and, where its own screen size is not wanted, the pixel size to use instead.
struct LayoutCase {
    const char* device;
    int pixelWidth, pixelHeight; // 0 = the profile's own
};

TEST(ShopViewTest, TheShopSitsCentredWithItsBottom70AboveTheVisibleHeightAndBelowTheHeader) {
    for (const LayoutCase& c : {LayoutCase{"iphone5", 0, 0}, LayoutCase{"iphone4", 0, 0}, LayoutCase{"ipad", 0, 0},
                                LayoutCase{"android-short", 0, 0}, LayoutCase{"android-tall", 1080, 2400}}) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.pixelHeight));
        engine::DeviceProfile profile = *engine::findDeviceProfile(c.device);
        if (c.pixelWidth) profile.pixelWidth = c.pixelWidth, profile.pixelHeight = c.pixelHeight;
        const DisplayConfig canvas = displayConfig(profile);
        TestGame test({.device = c.device,
                       .contentWidth = canvas.width,
                       .contentHeight = canvas.height,
                       .adjustDevice = [&](engine::DeviceProfile& adjusted) { adjusted = profile; }});
        Game& game = test.game();
        game.i18n().setTranslationFile(game.variantModules().translationModule);
        game.i18n().setLanguage("en");
        ShopView view(game.viewKit());
        ItemRecord item{3, "Auto Feeder", 50, 0.1, "one_finger.png", "addition", "", 0, 50, "50", "F/s", "+0.1"};
        ItemRecord placeholder;
        placeholder.id = ShopView::kPlaceholderItemId;
        engine::Display& display = game.runtime.display();
        auto group = view.create({item, placeholder}, {});
        display.stage().insert(group);
        const engine::Bounds bounds = group->contentBounds();
        EXPECT_NEAR(bounds.centerX(), display.contentCenterX(), 1e-9);
        EXPECT_NEAR(bounds.yMax, display.geometry().visibleHeight() - 70, 1e-9);
        // Below the game's header band: its total, ops text and target bar stay in view.
        const double headerBottom = 100 - display.geometry().verticalGap();
        EXPECT_GE(bounds.yMin, headerBottom) << "frame and close button";
        EXPECT_GE(view.closeBtn()->contentBounds().yMin, headerBottom);
        EXPECT_GE(group->xScale, 0.75) << "still legible";
        EXPECT_EQ(view.list()->rowCount(), 2);
    }
}

} // namespace
} // namespace vorpido::testing
