#include "engine/backend/Recording.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine::recording {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTitle = "session recording";

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text.empty() ? "none" : text;
}

template <typename Number>
Number numberOf(const std::string& key, const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error("its " + key + " line is not a whole number");
    return value;
}

// "# key: value" lines at the top, up to the first command.
std::map<std::string, std::string> headerLines(std::istream& script) {
    std::map<std::string, std::string> lines;
    for (std::string line; std::getline(script, line);) {
        if (line.empty()) continue;
        if (line[0] != '#') break;
        const auto colon = line.find(": ");
        if (colon == std::string::npos || colon < 2) continue;
        lines.emplace(line.substr(2, colon - 2), line.substr(colon + 2));
    }
    return lines;
}

} // namespace

std::optional<std::string> prepareFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot create " + folder.string() + ": " + error.message();
    for (const char* name : {kStartSave, kScript, kEndState}) {
        if (fs::exists(folder / name, error))
            return folder.string() + " already holds a recording; choose another folder";
    }
    return std::nullopt;
}

void writeHeader(std::ostream& script, const std::string& appName, const RecordingHeader& header) {
    script << "# " << appName << ' ' << kTitle << "; replay it with: " << appName << " --replay FOLDER\n"
           << "# version: " << header.version << '\n'
           << "# seed: " << header.seed << '\n'
           << "# clock: " << header.clock << '\n'
           << "# device: " << header.device << '\n'
           << "# ads: " << (header.houseAds ? "on" : "off") << '\n'
           << "# network: " << joined(header.network) << '\n'
           << "# save: " << (header.startsWithSave ? kStartSave : "none") << '\n'
           << std::flush;
}

RecordingHeader readHeader(std::istream& script) {
    const auto lines = headerLines(script);
    const auto value = [&lines](const std::string& key) {
        const auto found = lines.find(key);
        if (found == lines.end()) throw std::runtime_error("it has no " + key + " line");
        return found->second;
    };
    RecordingHeader header;
    header.version = value("version");
    header.seed = numberOf<uint64_t>("seed", value("seed"));
    header.clock = numberOf<int64_t>("clock", value("clock"));
    header.device = value("device");
    const std::string ads = value("ads");
    if (ads != "on" && ads != "off") throw std::runtime_error("its ads line is neither on nor off");
    header.houseAds = ads == "on";
    std::istringstream words(value("network"));
    for (std::string word; words >> word;) {
        if (word != "none") header.network.push_back(word);
    }
    const std::string save = value("save");
    if (save != kStartSave && save != "none") throw std::runtime_error("its save line names neither start.db nor none");
    header.startsWithSave = save == kStartSave;
    return header;
}

std::optional<std::string> faultOfFolder(const fs::path& folder, const RecordingHeader& header) {
    std::error_code error;
    if (header.startsWithSave && !fs::is_regular_file(folder / kStartSave, error))
        return folder.string() + " has no " + kStartSave;
    return std::nullopt;
}

std::string saidLine(const std::ostringstream& said) {
    std::string line = said.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

std::optional<std::string> firstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed,
                                           const std::vector<std::string>& skipped) {
    std::vector<std::string> names;
    for (const auto* side : {&recorded, &replayed}) {
        for (const auto& item : side->items()) names.push_back(item.key());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& name : names) {
        if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) continue;
        if (!recorded.contains(name) || !replayed.contains(name) || recorded[name] != replayed[name]) return name;
    }
    return std::nullopt;
}

} // namespace engine::recording
