#include "game/app/models/itemModel.hpp"

#include "game/app/models/dbModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/format.hpp"
#include "game/support/gnHelper.hpp"

#include <cmath>
#include <iostream>

namespace vorpido {
namespace {

// These ids must match the catalogue's. Their order counts too: levelUpItem adds to baseOps for
// kCursorItem and every id above it.
constexpr int kMultiplierItem = 2;
constexpr int kCursorItem = 3;
constexpr int kOfflineItem = 1;

// Leaves level out, so a newly inserted item takes the column's default of 0.
Record catalogueRow(const CatalogueItem& item) {
    return {{"id", item.id},
            {"name", item.name},
            {"basePrice", item.basePrice},
            {"baseEffect", item.baseEffect},
            {"imgPath", item.imgPath},
            {"unit", item.unit},
            {"desc", item.desc}};
}

} // namespace

ItemModel::ItemModel(DbModel& dbModel, ObjectModel& objectModel, StatisticModel& statisticModel,
                     SettingsModel& settingsModel, GnHelper& gnHelper, const Settings& settings,
                     const std::vector<CatalogueItem>& catalogue, std::string highestCpsBoard,
                     std::function<void()> shareOps)
    : catalogue_(catalogue),
      dbModel_(dbModel),
      objectModel_(objectModel),
      statisticModel_(statisticModel),
      settingsModel_(settingsModel),
      gnHelper_(gnHelper),
      settings_(settings),
      highestCpsBoard_(std::move(highestCpsBoard)),
      shareOps_(std::move(shareOps)) {}

void ItemModel::init() {
    seedTable();
    refreshItemEffect();
    dbModel_.whenReached([this] {
        seedTable();
        refreshItemEffect();
        if (showCursors_) showCursors_(getTotalCursor());
    });
}

void ItemModel::seedTable() {
    dbModel_.createTable(saveSchema::table("itemTable"));
    std::vector<Record> rows;
    for (const auto& item : catalogue_) rows.push_back(catalogueRow(item));
    // Ids already stored are rejected, so their levels stay.
    dbModel_.insertRows("itemTable", rows);
    // Names and prices follow the catalogue; an item keeps the effect it came with.
    for (const auto& item : catalogue_) {
        dbModel_.write("UPDATE itemTable SET imgPath = ?1, basePrice = ?2, name = ?3 WHERE id = ?4",
                       {item.imgPath, item.basePrice, item.name, item.id}, DbModel::Rows::MayBeNone);
    }
}

double ItemModel::priceAt(int id, double basePrice, int level) const {
    const auto& design = settings_.levelDesign;
    const double factor = id == kMultiplierItem ? design.powerClickIncrement : design.itemPriceIncrement;
    return std::floor(basePrice * std::pow(factor, level) + 0.5);
}

void ItemModel::computeDisplay(ItemRecord& item) const {
    const std::string effect = format::amountText(item.baseEffect);
    if (item.unit == "addition") {
        item.unitName = settings_.ui.shortOpsText;
        item.effectName = "+" + effect;
    } else if (item.unit == "multiplier") {
        item.unitName = "Tap";
        item.effectName = "x" + effect;
    } else if (item.unit == "percentage") {
        item.unitName = "Value";
        item.effectName = "+" + effect + "%";
    }
    item.price = priceAt(item.id, item.basePrice, item.level.value_or(0));
    item.priceString = format::countText(item.price);
}

ItemRecord ItemModel::recordFrom(const Record& row) const {
    ItemRecord item;
    item.id = static_cast<int>(numberIn(row, "id"));
    item.name = textIn(row, "name");
    item.basePrice = numberIn(row, "basePrice");
    item.baseEffect = numberIn(row, "baseEffect");
    item.imgPath = textIn(row, "imgPath");
    item.unit = textIn(row, "unit");
    item.desc = textIn(row, "desc");
    item.level = static_cast<int>(numberIn(row, "level"));
    computeDisplay(item);
    return item;
}

std::vector<ItemRecord> ItemModel::getAllItems() {
    std::vector<ItemRecord> items;
    for (const auto& row : dbModel_.getList("SELECT * FROM itemTable ORDER BY id")) items.push_back(recordFrom(row));
    return items;
}

std::optional<ItemRecord> ItemModel::getItem(int id) {
    const auto row = dbModel_.getBoundRow("SELECT * FROM itemTable WHERE id = ?1", {id});
    if (!row) return std::nullopt;
    return recordFrom(*row);
}

bool ItemModel::levelUpItem(ItemRecord& item) {
    const double price = item.price;
    if (price > objectModel_.getTotalObjectCount()) return false;
    // The price and the level reach the file together: a kill right after a
    // purchase can neither give the level away nor take the price for nothing.
    const bool bought = objectModel_.spend(
        price, [&] { return dbModel_.write("UPDATE itemTable SET level = level + 1 WHERE id = ?1", {item.id}); });
    if (!bought) return false;
    refreshItemEffect();
    if (item.id == kCursorItem && showCursors_) showCursors_(getTotalCursor());
    if (item.level) {
        item.level = *item.level + 1;
        computeDisplay(item);
    }
    if (item.id >= kCursorItem) statisticModel_.addNumber("baseOps", item.baseEffect);
    gnHelper_.setHighScore(highestCpsBoard_, getOpsEffect() * 10);
    if (settingsModel_.isFacebookLogin()) shareOps_();
    return true;
}

void ItemModel::refreshItemEffect() {
    ops_ = 0;
    multiplier_ = 1;
    for (const auto& row : dbModel_.getList("SELECT unit, baseEffect, level FROM itemTable WHERE level > 0")) {
        const std::string unit = textIn(row, "unit");
        const double level = numberIn(row, "level");
        if (unit == "addition") ops_ += numberIn(row, "baseEffect") * level;
        else if (unit == "multiplier") multiplier_ = std::pow(2.0, level);
    }
}

int ItemModel::levelOf(int id) {
    const auto row = dbModel_.getBoundRow("SELECT level FROM itemTable WHERE id = ?1", {id});
    return row ? static_cast<int>(numberIn(*row, "level")) : 0;
}

int ItemModel::getTotalCursor() { return levelOf(kCursorItem); }

// Gives the plain level, not multiplied by baseEffect; 0 when the item has no row.
int ItemModel::getOfflineEffect() {
    const int level = levelOf(kOfflineItem);
    std::cerr << "offline item " << level << '\n';
    return level;
}

} // namespace vorpido
