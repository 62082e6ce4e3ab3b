/*
 * Turns an EconomyRecord into CSV text on a stream the caller supplies: a header line first, then
 * the rows in the record's own order. Item names pass through csvField so that a comma in one
 * cannot shift the columns. Neither writer looks at the stream's state, which is left to the
 * caller.
 */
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

} // namespace

void writeTimeline(const EconomyRecord& record, std::ostream& out) {
    out << "time_s,total,production_per_s,taps";
    for (const ItemColumn& item : record.items) out << ',' << csvField(item.name);
    out << '\n';
    for (const TimelineRow& row : record.rows) {
        out << format::numberText(row.seconds) << ',' << format::numberText(row.total) << ','
            << format::numberText(row.ops) << ',' << row.taps;
        // Levels are matched to the header's item columns by position alone, so a row must hold
        // them in the order of record.items.
        for (const int level : row.levels) out << ',' << level;
        out << '\n';
    }
}

void writePurchases(const EconomyRecord& record, std::ostream& out) {
    out << "time_s,item,level,price\n";
    for (const Purchase& purchase : record.purchases)
        out << format::numberText(purchase.seconds) << ',' << csvField(purchase.name) << ',' << purchase.level << ','
            << format::numberText(purchase.price) << '\n';
}

} // namespace vorpido::simulate
