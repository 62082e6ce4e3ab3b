/*
 * Builds two rating prompts that differ only in the number ending their text keys and state name,
 * then passes requests on to them. init must come first: until it has run, both requests do
 * nothing.
 */
#include "game/app/helpers/rating.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"

namespace vorpido {

Rating::Rating(engine::Runtime& runtime, const Keys& keys, const Settings& settings, const Device& device,
               const I18n& i18n)
    : runtime_(runtime), keys_(keys), settings_(settings), device_(device), i18n_(i18n) {}

Rating::~Rating() = default;

// The prompt's texts and file carry its number: ratetitle1, rate1.dat.
std::unique_ptr<RatingWrapper> Rating::makePrompt(const std::string& number) const {
    const RatingAlert alert{
        i18n_.t("ratetitle" + number),
        i18n_.t("ratecaption" + number),
        {i18n_.t("ratebuttonyes" + number), i18n_.t("ratebuttonlater" + number), i18n_.t("ratebuttonno" + number)}};
    // The system service is dereferenced here, so the runtime must have one before init is called.
    const RatingWrapper::Platform platform{runtime_.alerts(), *runtime_.services().system,
                                           runtime_.directories().documents};
    // Market and app id hang on the same flag and must stay paired.
    const Market market = device_.ios ? Market::Apple : Market::Google;
    const std::string& appID = device_.ios ? keys_.APP.ID.IOS : keys_.APP.ID.ANDROID;
    const int askFrequency = static_cast<int>(settings_.marketing.ratingInterval);
    return std::make_unique<RatingWrapper>(platform, appID, market, askFrequency, alert, "rate" + number);
}

void Rating::init() {
    first_ = makePrompt("1");
    second_ = makePrompt("2");
}

void Rating::askToRate() {
    if (first_) first_->askToRate();
}

void Rating::askToRate2() {
    // The second prompt depends on the first one's canRate, so at most one of the two accepts
    // requests.
    if (first_ && second_ && !first_->canRate()) second_->askToRate();
}

} // namespace vorpido
