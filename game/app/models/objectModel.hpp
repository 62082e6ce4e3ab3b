#pragma once
// The only keeper of the object total: a stored value plus the unsaved delta,
// written to objectTable every 5 seconds so that a tap never touches the
// database. Also measures one-second windows and runs the combo rule.
#include "engine/core/Subscription.hpp"
#include "game/app/models/ComboRule.hpp"
#include "game/app/models/UprisingTextOptions.hpp"

#include <functional>
#include <string>
#include <utility>

namespace vorpido {

class DbModel;
class GnHelper;
class StatisticModel;
struct LevelDesign;

class ObjectModel {
public:
    // `opsEffect` reads the items' production per second, which the premium
    // value grows with; the item catalogue is built after the ledger.
    ObjectModel(DbModel& dbModel, engine::Scheduler& scheduler, StatisticModel& statisticModel, GnHelper& gnHelper,
                const LevelDesign& design, std::string mostCoinBoard, std::function<double()> opsEffect);
    ObjectModel(const ObjectModel&) = delete;
    ObjectModel& operator=(const ObjectModel&) = delete;

    void init();

    void addObjectCount(double amount, bool showRisingText = false, bool isTap = false, bool notCountedInOps = false);
    double getTotalObjectCount() const;
    // Adds the delta to the stored column, the database doing the addition;
    // false when the statement failed.
    bool saveObjectCount();
    void refreshObjectCount();
    // Adds `amount` as addObjectCount does and runs `alongside` (more writes)
    // in one transaction with the unsaved delta, so the file never holds one
    // without the other; false, and nothing changed, when it could not be saved.
    bool addObjectCountTogether(double amount, const std::function<bool()>& alongside, bool showRisingText = false);
    // Takes `price` off the total together with `alongside`, as above.
    bool spend(double price, const std::function<bool()>& alongside) {
        return addObjectCountTogether(-price, alongside);
    }
    double getAndResetOps();
    double getMultiplierPerTap(bool inFever) const;
    double getPremiumValue() const;

    int multiplierPerTap() const { return combo_.multiplierPerTap(); }
    int upgradeCounter() const { return combo_.upgradeCounter(); }
    double lastOps() const { return lastOps_; }

    // How the game scene shows the total and the rising texts; handed in when it wires its view.
    struct Display {
        std::function<void(double total)> totalChanged;
        std::function<void(double amount, const UprisingTextOptions& options)> risingText;
    };
    void setDisplay(Display display) { display_ = std::move(display); }

private:
    void showTotal() const;

    void saveAndRefresh();
    // After the total's delta has reached the file.
    void keepSaved();
    void ensureTable();
    bool addToSavedTotal(double amount);
    void reachSavedTotal();

    DbModel& dbModel_;
    StatisticModel& statisticModel_;
    GnHelper& gnHelper_;
    const LevelDesign& design_;
    const std::string mostCoinBoard_;
    const std::function<double()> opsEffect_;
    ComboRule combo_;
    double storedTotal_ = 0;
    double unsavedDelta_ = 0;
    double windowObjects_ = 0;
    double lastOps_ = 0;
    Display display_;
    engine::Subscription saveStep_;
};

} // namespace vorpido
