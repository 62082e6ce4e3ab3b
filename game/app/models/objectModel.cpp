#include "game/app/models/objectModel.hpp"

#include "game/app/models/dbModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/gnHelper.hpp"

#include <cmath>
#include <iostream>

namespace vorpido {
namespace {} // namespace

ObjectModel::ObjectModel(DbModel& dbModel, engine::Scheduler& scheduler, StatisticModel& statisticModel,
                         GnHelper& gnHelper, const LevelDesign& design, std::string mostCoinBoard,
                         std::function<double()> opsEffect)
    : dbModel_(dbModel),
      statisticModel_(statisticModel),
      gnHelper_(gnHelper),
      design_(design),
      mostCoinBoard_(std::move(mostCoinBoard)),
      opsEffect_(std::move(opsEffect)),
      combo_(scheduler) {}

void ObjectModel::ensureTable() {
    dbModel_.createTable(saveSchema::table("objectTable"));
    // Seeds a new table, and repairs one left without its row by a start
    // that was killed between the two statements.
    dbModel_.insertRows("objectTable", {{{"id", 1}, {"totalObject", 0}}});
}

void ObjectModel::init() {
    ensureTable();
    saveStep_ = dbModel_.everySave([this] {
        const bool written = saveObjectCount();
        return [this, written] {
            if (written) keepSaved();
            gnHelper_.setHighScore(mostCoinBoard_, getTotalObjectCount());
        };
    });
    dbModel_.whenLeaving([this] { saveAndRefresh(); });
    dbModel_.whenReached([this] { reachSavedTotal(); });
    refreshObjectCount();
    combo_.reset();
}

void ObjectModel::reachSavedTotal() {
    // What was gathered while the file was out of reach is the unsaved delta;
    // the next save adds it to the total the file holds.
    ensureTable();
    const double gathered = unsavedDelta_;
    refreshObjectCount();
    unsavedDelta_ = gathered;
    showTotal();
}

void ObjectModel::addObjectCount(double amount, bool showRisingText, bool isTap, bool notCountedInOps) {
    if (!std::isfinite(amount)) return; // would make the total NaN for good
    statisticModel_.addNumber("objectProd", amount);
    statisticModel_.setObjectCount(getTotalObjectCount());
    unsavedDelta_ += amount;
    if (!notCountedInOps && amount > 0) windowObjects_ += amount;
    if (isTap) combo_.tap();
    showTotal();
    if (showRisingText && display_.risingText) display_.risingText(amount, UprisingTextOptions{.isCenter = true});
}

void ObjectModel::showTotal() const {
    if (display_.totalChanged) display_.totalChanged(getTotalObjectCount());
}

double ObjectModel::getTotalObjectCount() const { return std::floor(storedTotal_ + unsavedDelta_); }

bool ObjectModel::saveObjectCount() { return addToSavedTotal(unsavedDelta_); }

bool ObjectModel::addToSavedTotal(double amount) {
    return dbModel_.write("UPDATE objectTable SET totalObject = totalObject + ?1 WHERE id = 1", {amount});
}

void ObjectModel::refreshObjectCount() {
    const auto row = dbModel_.getRow("SELECT totalObject FROM objectTable WHERE id = 1");
    if (!row) return;
    const auto stored = row->find("totalObject");
    if (stored == row->end() || !stored->is_number() || !std::isfinite(stored->get<double>())) {
        // Empty, a text or not finite: it reads as 0, and the file gets that
        // 0 back, or every later save would add to nothing.
        std::cerr << "objectTable: the saved total " << (stored == row->end() ? "was empty" : "was not a number")
                  << "; counting from 0\n";
        dbModel_.write("UPDATE objectTable SET totalObject = 0 WHERE id = 1");
    }
    storedTotal_ = numberIn(*row, "totalObject");
    unsavedDelta_ = 0;
}

bool ObjectModel::addObjectCountTogether(double amount, const std::function<bool()>& alongside, bool showRisingText) {
    const bool saved = dbModel_.writeTogether([&] { return addToSavedTotal(unsavedDelta_ + amount) && alongside(); });
    if (!saved) return false;
    addObjectCount(amount, showRisingText);
    storedTotal_ += unsavedDelta_;
    unsavedDelta_ = 0;
    return true;
}

void ObjectModel::saveAndRefresh() {
    // A failed save keeps the delta for the next tick; after a good save the
    // file holds stored + delta even if the read back fails.
    if (saveObjectCount()) keepSaved();
}

void ObjectModel::keepSaved() {
    storedTotal_ += unsavedDelta_;
    unsavedDelta_ = 0;
    refreshObjectCount();
}

double ObjectModel::getAndResetOps() {
    statisticModel_.updateHighestOps(windowObjects_);
    lastOps_ = windowObjects_;
    combo_.closeWindow();
    windowObjects_ = 0;
    return lastOps_;
}

double ObjectModel::getMultiplierPerTap(bool inFever) const {
    const double multiplier = combo_.multiplierPerTap();
    return inFever ? multiplier * design_.timerMultiplier : multiplier;
}

double ObjectModel::getPremiumValue() const {
    const auto& design = design_;
    const double value = opsEffect_() * design.premiumValueMultiplier;
    return value < design.basePremiumValue ? design.basePremiumValue : value;
}

} // namespace vorpido
