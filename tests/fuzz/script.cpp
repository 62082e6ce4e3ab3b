// The script parser, with the game's own commands, as --script reads a file.
#include "engine/script/ScriptParser.hpp"
#include "game/app/helpers/sessionCommands.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <sstream>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Parsing binds the commands; none runs, so no game is needed.
    static const engine::GameCommands commands =
        vorpido::sessionCommands::of([]() -> vorpido::Game& { throw std::logic_error("no game while parsing"); });
    std::istringstream in{std::string(fuzzing::bytesOf(data, size))};
    try {
        engine::parseScript(in, commands);
    } catch (const engine::ScriptError&) {}
    return 0;
}
