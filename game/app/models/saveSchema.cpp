#include "game/app/models/saveSchema.hpp"

#include "engine/core/OutsideJson.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vorpido::saveSchema {
namespace {

// A settings record the game writes is a few hundred bytes.
constexpr std::size_t kLongestRecord = 64 * 1024;

const Column kId{"id", "INTEGER PRIMARY KEY", Kind::Key};

Column number(std::string name, std::string type = "INTEGER") {
    return {std::move(name), std::move(type), Kind::Number};
}
Column text(std::string name, std::string type = "TEXT") { return {std::move(name), std::move(type), Kind::Text}; }

const std::vector<Table> kTables = {
    {"objectTable", {kId, number("totalObject")}, true},
    {"itemTable",
     {kId,
      text("name", "STRING"),
      number("basePrice"),
      number("baseEffect", "REAL"),
      text("imgPath", "STRING"),
      text("unit", "STRING"),
      text("desc", "STRING"),
      {"level", "INTEGER DEFAULT 0", Kind::WholeNumber}},
     true},
    {"settingsTable", {kId, {"settings", "TEXT", Kind::Record}}, true},
    {"statisticTable",
     {kId, number("yourObject"), number("objectProd"), number("baseOps", "REAL"), number("highestOps", "REAL"),
      number("fingerClick"), number("fingerProd"), number("powerObject"), number("objectAddic"), number("powerUp")},
     true},
    {"friendTable",
     {{"id", "TEXT PRIMARY KEY", Kind::TextKey}, number("inviteTime", "INTEGER DEFAULT 0"), text("first_name")},
     false},
    {"adTable",
     {kId,
      text("name"),
      text("url"),
      text("imagePath"),
      {"installed", "INTEGER DEFAULT 0", Kind::WholeNumber},
      number("baseReward"),
      number("multiplier")},
     false},
    // App requests paid for whose delete on the social network is not yet confirmed.
    {"paidRequestTable", {{"id", "TEXT PRIMARY KEY", Kind::TextKey}}, false},
};

bool isWhole(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           value.get<double>() == std::floor(value.get<double>());
}

} // namespace

const std::vector<Table>& tables() { return kTables; }

const Table& table(std::string_view name) {
    const auto found = std::find_if(kTables.begin(), kTables.end(), [&](const Table& t) { return t.name == name; });
    if (found == kTables.end()) throw std::out_of_range("no table " + std::string(name) + " in the save");
    return *found;
}

std::string createStatement(const Table& table) {
    std::string command = "CREATE TABLE IF NOT EXISTS " + table.name + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        command += (i ? ", " : "") + table.columns[i].name + " " + table.columns[i].type;
    return command + ")";
}

Reading read(SqliteConnection& db) {
    Reading reading;
    reading.version =
        static_cast<int>(db.firstRow("PRAGMA user_version").value_or(Record::object()).value("user_version", 0));
    const auto count = [&](std::string_view where) {
        return db.firstRow("SELECT count(*) AS n FROM sqlite_master WHERE " + std::string(where))
            .value_or(Record::object())
            .value("n", 0);
    };
    std::string ours;
    for (const Table& t : kTables) ours += (ours.empty() ? "'" : ", '") + t.name + "'";
    const int gameTables = count("type = 'table' AND name IN (" + ours + ")");
    const int anyTables = count("type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (gameTables == 0) reading.fit = anyTables == 0 ? Fit::Empty : Fit::Foreign;
    else reading.fit = reading.version > kVersion ? Fit::Newer : Fit::Save;
    return reading;
}

std::optional<std::string> valueFault(const Column& column, const nlohmann::json* value) {
    if (!value) {
        if (column.kind == Kind::Key || column.kind == Kind::TextKey) return column.name + " is empty";
        return std::nullopt;
    }
    switch (column.kind) {
    case Kind::Key:
        if (value->is_number_integer()) return std::nullopt;
        return column.name + " is not a whole number";
    case Kind::TextKey:
        if (value->is_string() && !value->get_ref<const std::string&>().empty()) return std::nullopt;
        return column.name + " is not a text";
    case Kind::Number:
        if (value->is_number() && std::isfinite(value->get<double>())) return std::nullopt;
        return column.name + " is not a number";
    case Kind::WholeNumber:
        if (isWhole(*value) && value->get<double>() >= 0) return std::nullopt;
        return column.name + " is not a whole number of zero or more";
    case Kind::Text:
        if (value->is_string() || (value->is_number() && column.type == "STRING")) return std::nullopt;
        return column.name + " is not a text";
    case Kind::Record: {
        if (!value->is_string() || value->get_ref<const std::string&>().size() > kLongestRecord)
            return column.name + " is not a record";
        const auto parsed = engine::parseOutsideJson(value->get_ref<const std::string&>());
        if (parsed && parsed->is_object()) return std::nullopt;
        return column.name + " is not a record";
    }
    }
    return std::nullopt;
}

} // namespace vorpido::saveSchema
