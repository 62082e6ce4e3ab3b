#include "game/simulate/reportTables.hpp"

#include "game/support/format.hpp"

#include <string>

namespace vorpido::simulate {
namespace {

// A field in quotes when it holds a comma, a quote or a line break, quotes doubled.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the text becomes two, so a"b is written as "a""b".
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool compared(const std::vector<EconomyRecord>& runs) {
    return runs.size() > 1 || (!runs.empty() && !runs[0].run.empty());
}

// The run's name and a comma before the rest of the row, in a comparison only.
std::string runField(bool comparison, const EconomyRecord& record) {
    return comparison ? csvField(record.run) + "," : std::string();
}

} // namespace

void writeTimeline(const std::vector<EconomyRecord>& runs, std::ostream& out) {
    if (runs.empty()) return;
    const bool comparison = compared(runs);
    out << (comparison ? "run," : "") << "time_s,total,production_per_s,taps";
    for (std::size_t source = 0; source < kIncomeSources; ++source)
        out << ",from_" << incomeSourceName(static_cast<IncomeSource>(source));
    for (const ItemColumn& item : runs.front().items) out << ',' << csvField(item.name);
    out << '\n';
    for (const EconomyRecord& record : runs) {
        for (const TimelineRow& row : record.rows) {
            out << runField(comparison, record) << format::numberText(row.seconds) << ','
                << format::numberText(row.total) << ',' << format::numberText(row.ops) << ',' << row.taps;
            for (const double earned : row.income) out << ',' << format::numberText(earned);
            for (const int level : row.levels) out << ',' << level;
            out << '\n';
        }
    }
}

void writePurchases(const std::vector<EconomyRecord>& runs, std::ostream& out) {
    if (runs.empty()) return;
    const bool comparison = compared(runs);
    out << (comparison ? "run," : "") << "time_s,item,level,price\n";
    for (const EconomyRecord& record : runs) {
        for (const Purchase& purchase : record.purchases)
            out << runField(comparison, record) << format::numberText(purchase.seconds) << ','
                << csvField(purchase.name) << ',' << purchase.level << ',' << format::numberText(purchase.price)
                << '\n';
    }
}

} // namespace vorpido::simulate
