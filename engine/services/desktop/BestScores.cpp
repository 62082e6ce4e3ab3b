#include "engine/services/desktop/BestScores.hpp"

#include "engine/core/SmallFiles.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>

namespace engine {

BestScores::BestScores(std::filesystem::path file) : file_(std::move(file)) { load(); }

void BestScores::load()
{
    std::ifstream in(file_);
    if (!in)
        return;
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object()) {
        std::cerr << "gamenetwork: " << file_.string() << " is unreadable, starting afresh\n";
        return;
    }
    for (const auto& [category, value] : stored.items())
        if (value.is_number() && std::isfinite(value.get<double>()))
            best_[category] = value.get<double>();
}

void BestScores::save() const
{
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    writeFileAtomically(file_, nlohmann::json(best_).dump());
}

double BestScores::submit(const std::string& category, double value)
{
    if (!std::isfinite(value))
        return best(category).value_or(0);
    const auto found = best_.find(category);
    if (found != best_.end() && found->second >= value)
        return found->second;
    best_[category] = value;
    save();
    return value;
}

std::optional<double> BestScores::best(const std::string& category) const
{
    const auto found = best_.find(category);
    if (found == best_.end())
        return std::nullopt;
    return found->second;
}

} // namespace engine
