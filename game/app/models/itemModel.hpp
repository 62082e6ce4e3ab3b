#pragma once
// The power-up items and the levels the player owns. The compiled-in
// catalogue is copied into itemTable on every start without touching levels;
// the two effects the game loop reads every second are kept cached.
#include "game/app/data/vorp/item.hpp"
#include "game/app/models/SqliteStatement.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorpido {

class DbModel;
class GnHelper;
class ObjectModel;
class SettingsModel;
class StatisticModel;
struct Settings;

struct ItemRecord {
    int id = 0;
    std::string name;
    double basePrice = 0;
    double baseEffect = 0;
    std::string imgPath;
    std::string unit;
    std::string desc;
    std::optional<int> level; // absent in a free level's record
    // Computed for the record's level.
    double price = 0;
    std::string priceString;
    std::string unitName;
    std::string effectName;
};

class ItemModel {
public:
    // `shareOps` tells the social network of a new production per second
    // while the player is logged in; the social helper is built later.
    ItemModel(DbModel& dbModel, ObjectModel& objectModel, StatisticModel& statisticModel, SettingsModel& settingsModel,
              GnHelper& gnHelper, const Settings& settings, const std::vector<CatalogueItem>& catalogue,
              std::string highestCpsBoard, std::function<void()> shareOps);

    void init();

    std::vector<ItemRecord> getAllItems();
    std::optional<ItemRecord> getItem(int id);
    // Buys one level at item.price; false, and nothing changed, when the
    // total is too small or the purchase could not be saved. A record with a level is brought up to the new one.
    bool levelUpItem(ItemRecord& item);
    void refreshItemEffect();
    double getOpsEffect() const { return ops_; }
    double getMultiplierEffect() const { return multiplier_; }
    int getTotalCursor();
    int getOfflineEffect();

    // Price of the next level at `level`, halves rounded up.
    double priceAt(int id, double basePrice, int level) const;

    // The rows init copies into the table: the variant's, unless replaced before init.
    const std::vector<CatalogueItem>& catalogue() const { return catalogue_; }
    void replaceCatalogue(std::vector<CatalogueItem> rows) { catalogue_ = std::move(rows); }
    // Handed in by the game scene: shows that many cursors.
    void setCursorDisplay(std::function<void(int count)> show) { showCursors_ = std::move(show); }

private:
    void seedTable();
    ItemRecord recordFrom(const Record& row) const;
    void computeDisplay(ItemRecord& item) const;
    int levelOf(int id);

    std::vector<CatalogueItem> catalogue_;
    std::function<void(int count)> showCursors_;
    DbModel& dbModel_;
    ObjectModel& objectModel_;
    StatisticModel& statisticModel_;
    SettingsModel& settingsModel_;
    GnHelper& gnHelper_;
    const Settings& settings_;
    const std::string highestCpsBoard_;
    const std::function<void()> shareOps_;
    double ops_ = 0;
    double multiplier_ = 1;
};

} // namespace vorpido
