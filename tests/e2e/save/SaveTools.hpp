#pragma once
// Running the built game's save options and reading a save back, for the
// end-to-end tests of saving, importing and exporting.
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/SaveFixtures.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorpido::testing {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

inline ToolRun runTool(const std::filesystem::path& dataDir, const std::string& option,
                       const std::filesystem::path& file, const std::filesystem::path& scratch) {
    const std::filesystem::path errFile = scratch / "tool-err.txt";
    const std::string command = std::string(VORPIDO_BINARY) + " --data-dir '" + dataDir.string() + "' " + option +
                                " '" + file.string() + "' 2>'" + errFile.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// What a save holds, row by row, as text.
inline std::string contentOf(const std::filesystem::path& save) {
    RawDatabase db(save);
    return db.text("SELECT totalObject FROM objectTable") + "|" +
           db.text("SELECT group_concat(id || ':' || level) FROM (SELECT id, level FROM itemTable ORDER BY id)") + "|" +
           db.text("SELECT json_array(yourObject, objectProd, baseOps, highestOps, fingerClick, fingerProd, "
                   "powerObject, objectAddic, powerUp) FROM statisticTable") +
           "|" + db.text("SELECT settings FROM settingsTable") + "|" +
           db.text("SELECT group_concat(id || ':' || inviteTime || ':' || first_name) FROM friendTable") + "|" +
           db.text("SELECT group_concat(id || ':' || installed) FROM adTable");
}

} // namespace vorpido::testing
