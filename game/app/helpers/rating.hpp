#pragma once
// The game's two rating prompts: the regular one, and a second with texts of
// its own that is asked only once the player turned the first down for good.
#include "game/support/ratingWrapper.hpp"

#include <memory>

namespace engine {
class Runtime;
}

namespace vorpido {

class Device;
class I18n;
struct Keys;
struct Settings;

class Rating {
public:
    Rating(engine::Runtime& runtime, const Keys& keys, const Settings& settings, const Device& device,
           const I18n& i18n);
    ~Rating();
    Rating(const Rating&) = delete;
    Rating& operator=(const Rating&) = delete;

    // Creates both prompts from their state files. The prompts take their
    // texts here, so the translation table must be set first.
    void init();
    void askToRate();
    // Only while the first prompt is declined.
    void askToRate2();

    // Null before init.
    const RatingWrapper* first() const { return first_.get(); }
    const RatingWrapper* second() const { return second_.get(); }

private:
    std::unique_ptr<RatingWrapper> makePrompt(const std::string& number) const;

    engine::Runtime& runtime_;
    const Keys& keys_;
    const Settings& settings_;
    const Device& device_;
    const I18n& i18n_;
    std::unique_ptr<RatingWrapper> first_;
    std::unique_ptr<RatingWrapper> second_;
};

} // namespace vorpido
