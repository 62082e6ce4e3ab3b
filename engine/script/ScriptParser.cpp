/*
 * Reads a script line by line, splits each into words and has bindCommand make the step. A
 * CommandError becomes a ScriptError carrying the line number, so one bad line means no Script is
 * returned and nothing runs.
 */
#include "engine/script/ScriptParser.hpp"

#include "engine/script/ScriptCommands.hpp"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string formatError(int line, const std::string& message) {
    return line > 0 ? "script:" + std::to_string(line) + ": " + message : "script: " + message;
}

std::vector<std::string> wordsOf(const std::string& text) {
    // Without a '#', find gives npos and substr keeps the whole line. The cut needs no space
    // before it: "a#b" yields "a".
    std::istringstream in(text.substr(0, text.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

} // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(formatError(line, message)), line_(line) {}

Script parseScript(std::istream& in, const GameCommands& gameCommands) {
    Script script;
    int lineNumber = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank and comment lines count too, so reported numbers match the file.
        ++lineNumber;
        const auto words = wordsOf(text);
        if (words.empty()) continue;
        try {
            script.steps.push_back({lineNumber, bindCommand(words, gameCommands)});
        } catch (const CommandError& error) {
            throw ScriptError(lineNumber, error.what());
        }
    }
    return script;
}

Script loadScript(const std::string& file, std::istream& standardInput, const GameCommands& gameCommands) {
    if (file == "-") return parseScript(standardInput, gameCommands);
    std::ifstream in(file);
    if (!in) throw ScriptError(0, "cannot read " + file);
    return parseScript(in, gameCommands);
}

} // namespace engine
