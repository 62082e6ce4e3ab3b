#include "game/app/models/objectModel.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/leaderboard.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/support/Device.hpp"
#include "game/support/gnHelper.hpp"

#include <cmath>

namespace vorpido {
namespace {

const ColumnList kColumns = {{"id", "INTEGER PRIMARY KEY"}, {"totalObject", "INTEGER"}};

} // namespace

ObjectModel::ObjectModel(Game& game) : game(game), combo_(game.runtime.scheduler()) {}

void ObjectModel::init() {
    game.dbModel().createTable("objectTable", kColumns);
    // Seeds a new table, and repairs one left without its row by a start
    // that was killed between the two statements.
    game.dbModel().insertRows("objectTable", {{{"id", 1}, {"totalObject", 0}}});
    saveTimer_ = game.runtime.scheduler().every(5000, [this] {
        saveAndRefresh();
        game.gnHelper().setHighScore(
            leaderboard::id(game.keys, game.device().platformName, &Keys::Leaderboard::MOSTCOIN),
            getTotalObjectCount());
    });
    game.dbModel().beforeClose([this] { saveAndRefresh(); });
    refreshObjectCount();
    combo_.reset();
}

void ObjectModel::addObjectCount(double amount, bool showRisingText, bool isTap, bool notCountedInOps) {
    game.statisticModel().addNumber("objectProd", amount);
    game.statisticModel().setObjectCount(getTotalObjectCount());
    unsavedDelta_ += amount;
    if (!notCountedInOps && amount > 0) windowObjects_ += amount;
    if (isTap) combo_.tap();
    if (renderTotalObjectText) renderTotalObjectText(getTotalObjectCount());
    if (showRisingText && renderUprisingText) renderUprisingText(amount, UprisingTextOptions{.isCenter = true});
}

double ObjectModel::getTotalObjectCount() const { return std::floor(storedTotal_ + unsavedDelta_); }

bool ObjectModel::saveObjectCount() {
    return game.dbModel().db.execute("UPDATE objectTable SET totalObject = totalObject + ?1 WHERE id = 1",
                                     {unsavedDelta_}) == 0;
}

void ObjectModel::refreshObjectCount() {
    const auto row = game.dbModel().db.firstRow("SELECT totalObject FROM objectTable WHERE id = 1");
    if (!row || !row->contains("totalObject")) return;
    storedTotal_ = numberIn(*row, "totalObject");
    unsavedDelta_ = 0;
}

void ObjectModel::saveAndRefresh() {
    // A failed save keeps the delta for the next tick; after a good save the
    // file holds stored + delta even if the read back fails.
    if (!saveObjectCount()) return;
    storedTotal_ += unsavedDelta_;
    unsavedDelta_ = 0;
    refreshObjectCount();
}

double ObjectModel::getAndResetOps() {
    game.statisticModel().updateHighestOps(windowObjects_);
    lastOps_ = windowObjects_;
    combo_.closeWindow();
    windowObjects_ = 0;
    return lastOps_;
}

double ObjectModel::getMultiplierPerTap(bool inFever) const {
    const double multiplier = combo_.multiplierPerTap();
    return inFever ? multiplier * game.settings.levelDesign.timerMultiplier : multiplier;
}

double ObjectModel::getPremiumValue() const {
    const auto& design = game.settings.levelDesign;
    const double value = game.itemModel().getOpsEffect() * design.premiumValueMultiplier;
    return value < design.basePremiumValue ? design.basePremiumValue : value;
}

} // namespace vorpido
