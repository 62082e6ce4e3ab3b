#pragma once
// The shop's list: one row per item with icon, name, level, effect and
// price, inside a frame with a close button. Holds no game state; the
// controller sets the items and the purchase handler before building it.
#include "engine/display/Display.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "engine/widgets/TableView.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/views/viewKit.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorpido {

// What a drawn row keeps: its record, and the texts a purchase changes.
// The placeholder row has only the record.
struct ShopRow {
    ItemRecord* itemData = nullptr;
    std::shared_ptr<engine::Text> priceText;
    std::shared_ptr<engine::Text> levelValueText;
    double levelRoom = 0; // what the level text may span, right of its label
};

class ShopView {
public:
    // The catalogue entry that closes the list; shown as a notice, never sold.
    static constexpr int kPlaceholderItemId = 1000;
    // Labels start at kLabelX; a value never comes nearer a label than kLabelGap.
    static constexpr double kLabelX = 178, kValueRightX = 253, kLabelGap = 6;
    static constexpr double kPriceX = 80, kPriceRoom = kLabelX - kLabelGap - kPriceX, kNameRoom = 115;

    explicit ShopView(ViewKit kit);
    ShopView(const ShopView&) = delete;
    ShopView& operator=(const ShopView&) = delete;

    using RowTap = std::function<void(engine::TableRow& row, ItemRecord& item)>;

    // Builds the overlay's group: row n shows itemList[n - 1]; a row tap
    // hands the row and its record to itemOnTap.
    engine::GroupPtr create(std::vector<ItemRecord> itemList, RowTap itemOnTap);
    // Shows the record's price and level in the row and makes it the row's record.
    void refreshItemRow(engine::TableRow& row, ItemRecord& item);
    static ShopRow& shopRow(engine::TableRow& row);

    const std::shared_ptr<engine::ImageButton>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<engine::TableView>& list() const { return list_; }
    // The list's area, which swallows touches.
    const std::shared_ptr<engine::Rect>& backing() const { return backing_; }

private:
    // Where a text goes: the edge anchorX (0 left, 1 right) at (x, y); with
    // room > 0 it is first scaled down to fit that width.
    struct Placement {
        double x = 0, y = 0, anchorX = 0, room = 0;
    };

    std::string imagePath(const std::string& file) const;
    void renderRow(engine::TableRow& row);
    void renderPlaceholder(engine::Group& view);
    void renderItem(engine::Group& view, ShopRow& shopRow);
    void newEmbossedText(engine::Group& view, const std::string& text, double x, double y, double anchorX);
    engine::GroupPtr newOutlined(engine::Group& view, const std::string& text, engine::Color inner, double size,
                                 const Placement& at);
    // A yellow label at kLabelX on line y; returns the room its value has up to kValueRightX.
    double newLabel(engine::Group& view, const std::string& text, double y);
    void showRecord(ShopRow& drawn, ItemRecord& item);
    std::shared_ptr<engine::Text> newGrayText(engine::Group& view, const std::string& text, double x, double y,
                                              double anchorX);

    ViewKit kit_;
    std::vector<ItemRecord> itemList_;
    RowTap itemOnTap_;
    std::shared_ptr<engine::ImageButton> closeBtn_;
    std::shared_ptr<engine::TableView> list_;
    std::shared_ptr<engine::Rect> backing_;
};

} // namespace vorpido
