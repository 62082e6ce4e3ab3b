#include "game/app/models/paidRequestModel.hpp"

#include "game/app/models/dbModel.hpp"
#include "game/app/models/rowValue.hpp"
#include "game/app/models/saveSchema.hpp"

#include <nlohmann/json.hpp>

namespace vorpido {
namespace {

// The identifiers as one bound JSON array, which json_each reads back row by
// row: any number of them in one statement, none spliced into the SQL.
std::string idList(const std::vector<std::string>& ids) {
    return nlohmann::json(ids).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void PaidRequestModel::init() {
    createTable();
    dbModel_.whenReached([this] { createTable(); });
}

void PaidRequestModel::createTable() { dbModel_.createTable(saveSchema::table("paidRequestTable")); }

std::unordered_set<std::string> PaidRequestModel::getPaidIds() {
    std::unordered_set<std::string> ids;
    for (const auto& row : dbModel_.getList("SELECT id FROM paidRequestTable")) ids.insert(textIn(row, "id"));
    return ids;
}

bool PaidRequestModel::addPaidIds(const std::vector<std::string>& ids) {
    return dbModel_.write("INSERT OR IGNORE INTO paidRequestTable (id) SELECT value FROM json_each(?1)", {idList(ids)});
}

void PaidRequestModel::forgetIds(const std::vector<std::string>& ids) {
    // Ids a repeated delete confirms again may be gone already.
    dbModel_.write("DELETE FROM paidRequestTable WHERE id IN (SELECT value FROM json_each(?1))", {idList(ids)},
                   DbModel::Rows::MayBeNone);
}

} // namespace vorpido
