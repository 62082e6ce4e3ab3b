#pragma once
// The maker's other games whose installation is rewarded, copied once into
// adTable, each remembering whether the player took it up.
#include "game/app/models/SqliteStatement.hpp"

#include <vector>

namespace vorpido {

class DbModel;

class AdModel {
public:
    explicit AdModel(DbModel& dbModel) : dbModel_(dbModel) {}

    void init();
    // Offers not taken up yet, by ascending id; `installed` reads as a boolean.
    std::vector<Record> getAllNewAds();
    void setAdInstalled(int id);

private:
    void seedTable();

    DbModel& dbModel_;
};

} // namespace vorpido
