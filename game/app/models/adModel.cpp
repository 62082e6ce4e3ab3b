#include "game/app/models/adModel.hpp"

#include "game/app/data/ad.hpp"
#include "game/app/models/dbModel.hpp"

namespace vorpido {

void AdModel::init() {
    seedTable();
    dbModel_.whenReached([this] { seedTable(); });
}

void AdModel::seedTable() {
    std::vector<Record> seedRows;
    for (const auto& offer : data::ad()) {
        seedRows.push_back({{"name", offer.name},
                            {"url", offer.url},
                            {"baseReward", offer.baseReward},
                            {"imagePath", offer.imagePath},
                            {"multiplier", offer.multiplier}});
    }
    dbModel_.createTable(saveSchema::table("adTable"), seedRows);
    // Stored offers always carry the current icon names.
    for (const auto& offer : data::ad()) {
        dbModel_.write("UPDATE adTable SET imagePath = ?1 WHERE url = ?2", {offer.imagePath, offer.url},
                       DbModel::Rows::MayBeNone);
    }
}

std::vector<Record> AdModel::getAllNewAds() {
    return dbModel_.getList("SELECT * FROM adTable WHERE installed = 0 ORDER BY id", {"installed"});
}

void AdModel::setAdInstalled(int id) {
    dbModel_.write("UPDATE adTable SET installed = 1 WHERE id = ?1", {id}, DbModel::Rows::MayBeNone);
}

} // namespace vorpido
