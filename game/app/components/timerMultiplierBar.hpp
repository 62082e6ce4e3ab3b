#pragma once
// The fever bar: counts down to the fever, drains while it lasts, and keeps
// its countdown in the settings record across runs.
#include "engine/core/Subscription.hpp"
#include "game/app/components/progressBar.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct Settings;

class Device;
class DbModel;
class SettingsModel;

class TimerMultiplierBar {
public:
    TimerMultiplierBar(engine::Runtime& runtime, const Device& device, const Settings& settings,
                       SettingsModel& settingsModel, DbModel& dbModel, std::string variant);
    TimerMultiplierBar(const TimerMultiplierBar&) = delete;
    TimerMultiplierBar& operator=(const TimerMultiplierBar&) = delete;

    void init(engine::Group& parent, double x, double y);
    // Counts down from value (at least 1); onFull starts the fever, onEmpty ends it.
    void start(double value, std::function<void()> onFull, std::function<void()> onEmpty);
    void startCountdown();
    void countdown();
    void startCountUp();
    void countUp();

    // Seconds to the fever; during it, the count-up position.
    double countdownValue() const { return countdownValue_; }
    bool isFever() const { return isFever_; }
    // Null before init.
    const ProgressBar* bar() const { return bar_.get(); }
    const engine::Text* timerText() const { return timerText_.get(); }
    const engine::Image* feverIcon() const { return feverIcon_.get(); }

private:
    void startPhase(bool fever);
    void switchPhase(engine::Subscription& ending, const std::function<void()>& callback, bool fever);
    void showValue();
    void saveCountdown();

    engine::Runtime& runtime_;
    const Device& device_;
    const Settings& settings_;
    SettingsModel& settingsModel_;
    DbModel& dbModel_;
    const std::string variant_;
    double interval_ = 0;
    double countdownValue_ = 0;
    bool isFever_ = false;
    std::unique_ptr<ProgressBar> bar_;
    std::shared_ptr<engine::Text> timerText_;
    std::shared_ptr<engine::Image> feverIcon_;
    std::function<void()> barFullCallback_, barEmptyCallback_;
    engine::Subscription countDownTimer_, countUpTimer_;
    engine::Subscription saveStep_;
};

} // namespace vorpido
