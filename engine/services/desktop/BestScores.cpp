#include "engine/services/desktop/BestScores.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>

namespace engine {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;

} // namespace

BestScores::BestScores(std::filesystem::path file) : file_(std::move(file)) { load(); }

BestScores::~BestScores() { flush(); }

void BestScores::flush() {
    if (!unwritten_) return;
    unwritten_ = false;
    save();
}

void BestScores::load() {
    const FileRead read = readRegularFile(file_, kLargestFile);
    if (read.outcome == FileRead::Outcome::Missing) return;
    const auto stored = read.outcome == FileRead::Outcome::Read ? parseOutsideJson(read.contents) : std::nullopt;
    if (stored && stored->is_object()) {
        for (const auto& [category, value] : stored->items())
            if (value.is_number() && std::isfinite(value.get<double>())) best_[category] = value.get<double>();
        return;
    }
    keepsOffFile_ = !keepUnreadableAside(file_, read.problem, "gamenetwork");
}

void BestScores::save() const {
    if (keepsOffFile_) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (!writeFileAtomically(file_, jsonText(best_)))
        std::cerr << "gamenetwork: cannot write " << file_.string() << ": " << std::strerror(errno) << '\n';
}

double BestScores::submit(const std::string& category, double value) {
    // NaN must be stopped here: the >= below is false for it, so it would replace a real best.
    if (!std::isfinite(value)) return best(category).value_or(0);
    const auto found = best_.find(category);
    // A tie changes nothing: with 100 stored, 90 and 100 both return 100 and cause no write.
    if (found != best_.end() && found->second >= value) return found->second;
    best_[category] = value;
    unwritten_ = true;
    return value;
}

std::optional<double> BestScores::best(const std::string& category) const {
    const auto found = best_.find(category);
    if (found == best_.end()) return std::nullopt;
    return found->second;
}

} // namespace engine
