#include "engine/script/ScriptParser.hpp"

#include "engine/script/ScriptCommands.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string_view>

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

// The words before any `#`, split at white space.
std::vector<std::string> wordsOf(std::string_view line) {
    line = line.substr(0, line.find('#'));
    constexpr std::string_view kSpace = " \t\v\f\r";
    std::vector<std::string> words;
    for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return words;
}

} // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(formatError(line, message)), line_(line) {}

Script::Script(std::string text, GameCommands gameCommands)
    : text_(std::move(text)), gameCommands_(std::move(gameCommands)) {
    eachStep([](int, const ScriptAction&) { return true; });
}

void Script::eachStep(const std::function<bool(int line, const ScriptAction& action)>& visit) const {
    const std::string_view text = text_;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const auto words = wordsOf(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (words.empty()) continue;
        ScriptAction action;
        try {
            action = bindCommand(words, gameCommands_);
        } catch (const CommandError& error) {
            throw ScriptError(lineNumber, error.what());
        }
        if (!visit(lineNumber, action)) return;
    }
}

Script parseScript(std::istream& in, const GameCommands& gameCommands) {
    std::string text;
    if (!in.rdbuf()) return {};
    int lineNumber = 0;
    std::size_t bytesRead = 0;
    for (std::string line; nextLine(*in.rdbuf(), line, bytesRead, lineNumber + 1);) {
        ++lineNumber;
        text += line;
        text += '\n';
    }
    text.shrink_to_fit(); // held for the whole run
    return Script(std::move(text), gameCommands);
}

Script loadScript(const std::string& file, std::istream& standardInput, const GameCommands& gameCommands) {
    if (file == "-") return parseScript(standardInput, gameCommands);
    expectReadable(file);
    std::ifstream in(file);
    if (!in) throw ScriptError(0, "cannot read " + file);
    return parseScript(in, gameCommands);
}

} // namespace engine
