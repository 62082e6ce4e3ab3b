#include "game/app/models/statisticModel.hpp"

#include "game/app/models/dbModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "game/support/format.hpp"
#include "game/support/gnHelper.hpp"

#include <algorithm>
#include <cmath>

namespace vorpido {
namespace {

const saveSchema::Table& statisticTable() { return saveSchema::table("statisticTable"); }

Record seedRow() {
    Record row = Record::object();
    for (const auto& column : statisticTable().columns) row[column.name] = 0;
    row["id"] = 1;
    return row;
}

std::string plain(double value) { return format::numberText(value); }

} // namespace

StatisticModel::StatisticModel(DbModel& dbModel, GnHelper& gnHelper, const I18n& i18n, engine::Scheduler& scheduler,
                               const Ui& ui, std::string totalBoard)
    : dbModel_(dbModel),
      gnHelper_(gnHelper),
      i18n_(i18n),
      scheduler_(scheduler),
      ui_(ui),
      totalBoard_(std::move(totalBoard)) {}

Record StatisticModel::load() const {
    dbModel_.createTable(statisticTable());
    // Seeds a new table, and repairs one whose row is missing.
    dbModel_.insertRows("statisticTable", {seedRow()});
    Record record = seedRow();
    if (const auto row = dbModel_.getRow("SELECT * FROM statisticTable WHERE id = 1")) {
        for (const auto& [column, value] : row->items()) record[column] = numberIn(*row, column);
    }
    return record;
}

void StatisticModel::reachSavedRecord() {
    // The counts gathered meanwhile go on top of the stored ones.
    const Record stored = load();
    for (const auto& [column, type, kind] : statisticTable().columns) {
        const double now = getNumber(column), before = numberIn(loaded_, column), saved = numberIn(stored, column);
        if (column == "highestOps") record_[column] = std::max(now, saved);
        else if (column != "id" && column != "yourObject") record_[column] = saved + now - before;
    }
    loaded_ = stored;
    save();
}

void StatisticModel::init() {
    // Both start equal, so the gain since loading is 0 until something is counted.
    record_ = loaded_ = load();

    display_ = {
        {"yourObject", i18n_.t("yourobject", ui_.pluralObjectName), "more/object_small"},
        {"objectProd", i18n_.t("objectproduced", ui_.pluralObjectName), "more/object_small"},
        {"baseOps", i18n_.t("baseops", ui_.opsText), "more/object_small"},
        {"highestOps", i18n_.t("highestops", ui_.opsText), "more/object_small"},
        {"fingerClick", i18n_.t("fingerclick"), "more/cursor"},
        {"fingerProd", i18n_.t("fingerproduction"), "more/object_small"},
        {"powerObject", i18n_.t("powerobject", ui_.pluralObjectName), "game/premium_small"},
        {"objectAddic", i18n_.t("objectaddiction", ui_.pluralObjectName), "more/clock"},
        {"powerUp", i18n_.t("yourpowerup"), "more/arrow"},
    };

    // The row is written first; the score report is handed back as a closure, which reads
    // objectProd when it is run.
    saveStep_ = dbModel_.everySave([this] {
        save();
        return [this] { gnHelper_.setHighScore(totalBoard_, getNumber("objectProd")); };
    });
    dbModel_.whenLeaving([this] { save(); });
    dbModel_.whenReached([this] { reachSavedRecord(); });
    setUsageStart();
}

void StatisticModel::addNumber(const std::string& key, double value) {
    if (key == "id") return;
    // Every tap adds to three counts: one look each.
    const auto found = record_.find(key);
    if (found != record_.end()) *found = found->get<double>() + value;
}

double StatisticModel::getNumber(const std::string& key) const { return record_.value(key, 0.0); }

void StatisticModel::setObjectCount(double count) { record_["yourObject"] = count; }

void StatisticModel::updateHighestOps(double ops) {
    if (getNumber("highestOps") < ops) record_["highestOps"] = ops;
}

void StatisticModel::setUsageStart() { usageStartTime_ = scheduler_.calendarSeconds(); }

// Needs its own setUsageStart() before it, since the start time is not moved here. A start at 1000
// and an end at 1090 add 90 seconds.
void StatisticModel::setUsageEnd() {
    addNumber("objectAddic", static_cast<double>(scheduler_.calendarSeconds() - usageStartTime_));
    save();
}

void StatisticModel::save() { dbModel_.write(DbModel::getUpdateRowCmd("statisticTable", record_, "id = 1")); }

std::string StatisticModel::displayValue(const std::string& column, double value) const {
    if (column == "objectProd") return format::countText(std::floor(value));
    if (column == "objectAddic") {
        const auto time = format::formatTimeFromSec(value);
        return plain(time.day) + " days " + plain(time.hour) + ":" + plain(time.min) + ":" + plain(time.sec);
    }
    return format::amountText(value);
}

std::vector<StatisticEntry> StatisticModel::getAllNumbers() const {
    std::vector<StatisticEntry> entries;
    for (const auto& shown : display_) {
        entries.push_back({shown.name, displayValue(shown.column, getNumber(shown.column)), shown.imgName});
    }
    return entries;
}

} // namespace vorpido
