#include "game/app/models/statisticModel.hpp"

#include "game/app/Game.hpp"
#include "game/app/models/leaderboard.hpp"
#include "game/support/format.hpp"

#include <cmath>

namespace vorpido {
namespace {

const ColumnList kColumns = {
    {"id", "INTEGER PRIMARY KEY"}, {"yourObject", "INTEGER"},  {"objectProd", "INTEGER"},
    {"baseOps", "REAL"},           {"highestOps", "REAL"},     {"fingerClick", "INTEGER"},
    {"fingerProd", "INTEGER"},     {"powerObject", "INTEGER"}, {"objectAddic", "INTEGER"},
    {"powerUp", "INTEGER"},
};

Record seedRow() {
    Record row = Record::object();
    for (const auto& [column, type] : kColumns) row[column] = 0;
    row["id"] = 1;
    return row;
}

std::string plain(double value) { return format::numberText(value); }

} // namespace

void StatisticModel::init() {
    game.dbModel.createTable("statisticTable", kColumns);
    // Seeds a new table, and repairs one whose row is missing.
    game.dbModel.insertRows("statisticTable", {seedRow()});
    record_ = seedRow();
    if (const auto row = game.dbModel.getRow("SELECT * FROM statisticTable WHERE id = 1")) {
        for (const auto& [column, value] : row->items()) {
            if (value.is_number()) record_[column] = value;
        }
    }

    const auto& ui = game.settings.ui;
    const auto& i18n = game.i18n;
    display_ = {
        {"yourObject", i18n.t("yourobject", ui.pluralObjectName), "more/object_small"},
        {"objectProd", i18n.t("objectproduced", ui.pluralObjectName), "more/object_small"},
        {"baseOps", i18n.t("baseops", ui.opsText), "more/object_small"},
        {"highestOps", i18n.t("highestops", ui.opsText), "more/object_small"},
        {"fingerClick", i18n.t("fingerclick"), "more/cursor"},
        {"fingerProd", i18n.t("fingerproduction"), "more/object_small"},
        {"powerObject", i18n.t("powerobject", ui.pluralObjectName), "game/premium_small"},
        {"objectAddic", i18n.t("objectaddiction", ui.pluralObjectName), "more/clock"},
        {"powerUp", i18n.t("yourpowerup"), "more/arrow"},
    };

    saveTimer_ = game.runtime.scheduler().every(5000, [this] {
        save();
        game.gnHelper.setHighScore(leaderboard::id(game, &Keys::Leaderboard::TOTALCOIN), getNumber("objectProd"));
    });
    game.dbModel.beforeClose([this] { save(); });
    setUsageStart();
}

void StatisticModel::addNumber(const std::string& key, double value) {
    if (key == "id" || !record_.contains(key)) return;
    record_[key] = record_[key].get<double>() + value;
}

double StatisticModel::getNumber(const std::string& key) const { return record_.value(key, 0.0); }

void StatisticModel::setObjectCount(double count) { record_["yourObject"] = count; }

void StatisticModel::updateHighestOps(double ops) {
    if (getNumber("highestOps") < ops) record_["highestOps"] = ops;
}

void StatisticModel::setUsageStart() { usageStartTime_ = game.runtime.scheduler().calendarSeconds(); }

void StatisticModel::setUsageEnd() {
    addNumber("objectAddic", static_cast<double>(game.runtime.scheduler().calendarSeconds() - usageStartTime_));
    save();
}

void StatisticModel::save() {
    game.dbModel.db.execute(DbModel::getUpdateRowCmd("statisticTable", record_, "id = 1"));
}

std::string StatisticModel::displayValue(const std::string& column, double value) const {
    if (column == "objectProd") return format::getFlatNum(std::floor(value));
    if (column == "objectAddic") {
        const auto time = format::formatTimeFromSec(value);
        return plain(time.day) + " days " + plain(time.hour) + ":" + plain(time.min) + ":" + plain(time.sec);
    }
    return format::formatPrice(value);
}

std::vector<StatisticEntry> StatisticModel::getAllNumbers() const {
    std::vector<StatisticEntry> entries;
    for (const auto& shown : display_) {
        entries.push_back({shown.name, displayValue(shown.column, getNumber(shown.column)), shown.imgName});
    }
    return entries;
}

} // namespace vorpido
