#pragma once
// The player's lifetime statistics: one row held in memory, fed on every tap
// and tick, written every 5 seconds and when a stretch of use ends.
#include "engine/core/Scheduler.hpp"
#include "engine/core/Subscription.hpp"
#include "game/app/models/SqliteStatement.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vorpido {

struct Ui;

class DbModel;
class GnHelper;
class I18n;

struct StatisticEntry {
    std::string name;    // translated
    std::string value;   // formatted for display
    std::string imgName; // icon below the variant's images, without ".png"
};

class StatisticModel {
public:
    // totalBoard: the leaderboard the objects produced go to (empty for none).
    StatisticModel(DbModel& dbModel, GnHelper& gnHelper, const I18n& i18n, engine::Scheduler& scheduler, const Ui& ui,
                   std::string totalBoard);
    StatisticModel(const StatisticModel&) = delete;
    StatisticModel& operator=(const StatisticModel&) = delete;

    void init();

    // Memory only; a key that is not a statistic is ignored.
    void addNumber(const std::string& key, double value);
    double getNumber(const std::string& key) const;
    void setObjectCount(double count);
    void updateHighestOps(double ops);
    void setUsageStart();
    // Adds the stretch of use to the time played and saves at once.
    void setUsageEnd();
    std::vector<StatisticEntry> getAllNumbers() const;

    void save();

private:
    struct Display {
        std::string column;
        std::string name;
        std::string imgName;
    };
    std::string displayValue(const std::string& column, double value) const;
    Record load() const;
    void reachSavedRecord();

    DbModel& dbModel_;
    GnHelper& gnHelper_;
    const I18n& i18n_;
    engine::Scheduler& scheduler_;
    const Ui& ui_;
    const std::string totalBoard_;
    Record record_ = Record::object();
    Record loaded_ = Record::object(); // the row as last read from the file
    std::vector<Display> display_;
    int64_t usageStartTime_ = 0;
    engine::Subscription saveStep_;
};

} // namespace vorpido
