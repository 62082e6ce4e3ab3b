#include "game/support/ratingWrapper.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"
#include "engine/services/SystemService.hpp"
#include "engine/ui/Alerts.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace vorpido {
namespace {

// A state file is some forty bytes; anything far larger is not one.
constexpr std::size_t kLargestStateFile = 4096;

// Buttons counted from 1: rate, later, never.
constexpr int kRateButton = 1;
constexpr int kNeverButton = 3;

// A count is a whole number of requests; anything else reads as unreadable.
bool isCount(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return number >= 0 && number <= std::numeric_limits<int>::max() && std::floor(number) == number;
}

} // namespace

RatingWrapper::RatingWrapper(Platform platform, std::string appID, Market market, int askFrequency, RatingAlert alert,
                             std::string fileName)
    : platform_(std::move(platform)),
      fileName_(std::move(fileName)),
      appID_(std::move(appID)),
      market_(market),
      askFrequency_(askFrequency > 0 ? askFrequency : kDefaultAskFrequency),
      alert_(std::move(alert)) {
    load();
}

// The alert answers into this prompt, so it goes with it.
RatingWrapper::~RatingWrapper() {
    if (shownAlert_) platform_.alerts.cancel(shownAlert_);
}

void RatingWrapper::askToRate() {
    if (hasRated_ || !canRate_) return;
    ++currentCheckCount_;
    if (currentCheckCount_ >= askFrequency_) {
        showAlert();
        currentCheckCount_ = 0;
    }
    save();
}

void RatingWrapper::showAlert() {
    const std::vector<std::string> buttons(alert_.buttons.begin(), alert_.buttons.end());
    auto answer = [this](const engine::AlertResult& result) {
        shownAlert_ = 0;
        // Later, or the alert dismissed: the count restarted when it showed.
        if (result.cancelled) return;
        if (result.index == kRateButton) rate();
        if (result.index == kNeverButton) neverRate();
    };
    shownAlert_ = platform_.alerts.show(alert_.title, alert_.caption, buttons, std::move(answer));
}

std::string RatingWrapper::storePage() const {
    if (market_ == Market::Apple) return "itms-apps://itunes.apple.com/app/id" + appID_;
    return "https://play.google.com/store/apps/details?id=" + appID_;
}

void RatingWrapper::rate() {
    platform_.system.openURL(storePage());
    hasRated_ = true;
    save();
}

void RatingWrapper::neverRate() {
    canRate_ = false;
    save();
}

std::filesystem::path RatingWrapper::stateFile() const { return platform_.documents / (fileName_ + ".dat"); }

void RatingWrapper::save() const {
    if (keepsOffFile_) return;
    const nlohmann::json state = {
        {"hasRated", hasRated_}, {"canRate", canRate_}, {"currentCheckCount", currentCheckCount_}};
    engine::writeFileAtomically(stateFile(), state.dump());
}

void RatingWrapper::load() {
    const engine::FileRead read = engine::readRegularFile(stateFile(), kLargestStateFile);
    if (read.outcome == engine::FileRead::Outcome::Missing) return;
    const auto parsed =
        read.outcome == engine::FileRead::Outcome::Read ? engine::parseOutsideJson(read.contents) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        keepsOffFile_ = !engine::keepUnreadableAside(stateFile(), read.problem, "rating");
        return;
    }
    const nlohmann::json& state = *parsed;
    if (const auto found = state.find("hasRated"); found != state.end() && found->is_boolean())
        hasRated_ = found->get<bool>();
    if (const auto found = state.find("canRate"); found != state.end() && found->is_boolean())
        canRate_ = found->get<bool>();
    if (const auto found = state.find("currentCheckCount"); found != state.end() && isCount(*found))
        currentCheckCount_ = static_cast<int>(found->get<double>());
}

} // namespace vorpido
