#pragma once
// One `vorpido --simulate` run of the built game and the report it wrote,
// read back as tables.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorpido::testing {

// Runs in `home`, which is also its configuration and data home, so the
// user's own settings and save never reach it.
inline SessionOutput runVorpido(const std::string& arguments, const std::filesystem::path& home) {
    const auto errors = home / "errors.txt";
    return runShellCommand("cd '" + home.string() + "' && env XDG_CONFIG_HOME='" + (home / "config").string() +
                               "' XDG_DATA_HOME='" + (home / "share").string() + "' " + std::string(VORPIDO_BINARY) +
                               " " + arguments + " 2>" + errors.string(),
                           errors);
}

// A CSV file of plain fields (the item names of this variant need no quotes).
struct Csv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    static Csv read(const std::filesystem::path& file) {
        Csv csv;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream words(line);
            for (std::string field; std::getline(words, field, ',');) fields.push_back(field);
            if (csv.header.empty()) csv.header = fields;
            else csv.rows.push_back(fields);
        }
        return csv;
    }
    std::size_t column(const std::string& name) const {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    }
    double number(std::size_t row, const std::string& name) const { return std::stod(rows[row][column(name)]); }
};

} // namespace vorpido::testing
