#include "engine/script/ScriptParser.hpp"

#include "engine/script/ScriptCommands.hpp"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Far beyond any session we write, and small enough that /dev/zero or an
// endless pipe stops the run instead of filling the memory.
constexpr std::size_t kLargestScript = 16 << 20;
constexpr std::size_t kLongestLine = 8192;

// The next line of `in` without its newline; false at the end. Throws when
// the line or the script so far is longer than its bound.
bool nextLine(std::streambuf& in, std::string& text, std::size_t& bytesRead, int lineNumber) {
    text.clear();
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        if (++bytesRead > kLargestScript)
            throw ScriptError(0, "the script is longer than " + std::to_string(kLargestScript >> 20) + " MB");
        if (c == '\n') return true;
        if (text.size() == kLongestLine)
            throw ScriptError(lineNumber, "the line is longer than " + std::to_string(kLongestLine) + " characters");
        text.push_back(static_cast<char>(c));
    }
    return !text.empty();
}

// Only a regular file or a pipe: a directory would be an empty script, and a
// device could be endless.
void expectReadable(const std::string& file) {
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0) throw ScriptError(0, "cannot read " + file);
    if (!S_ISREG(facts.st_mode) && !S_ISFIFO(facts.st_mode))
        throw ScriptError(0, "cannot read " + file + ": it is not a file or a pipe");
}

std::string formatError(int line, const std::string& message) {
    return line > 0 ? "script:" + std::to_string(line) + ": " + message : "script: " + message;
}

std::vector<std::string> wordsOf(const std::string& text) {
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
    std::size_t bytesRead = 0;
    if (!in.rdbuf()) return script;
    for (std::string text; nextLine(*in.rdbuf(), text, bytesRead, lineNumber + 1);) {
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
    expectReadable(file);
    std::ifstream in(file);
    if (!in) throw ScriptError(0, "cannot read " + file);
    return parseScript(in, gameCommands);
}

} // namespace engine
