#include "game/app/components/timerMultiplierBar.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/settings.hpp"
#include "game/support/Device.hpp"
#include "game/support/format.hpp"

namespace vorpido {
namespace {
constexpr double kCountdownTickMs = 1000;
// With an interval of 60, the countdown takes 60 seconds and the count back up 60 x 50 ms = 3
// seconds.
constexpr double kFeverTickMs = 50;
} // namespace

TimerMultiplierBar::TimerMultiplierBar(engine::Runtime& runtime, const Device& device, const Settings& settings,
                                       SettingsModel& settingsModel, DbModel& dbModel, std::string variant)
    : runtime_(runtime),
      device_(device),
      settings_(settings),
      settingsModel_(settingsModel),
      dbModel_(dbModel),
      variant_(std::move(variant)) {}

void TimerMultiplierBar::init(engine::Group& parent, double x, double y) {
    engine::Display& display = runtime_.display();
    // The interval is also the bar's goal and the number of ticks per phase.
    interval_ = countdownValue_ = settings_.levelDesign.timerMultiplierInterval;

    bar_ = std::make_unique<ProgressBar>(
        display, thinBarOptions(parent, display.geometry().visibleWidth() - 40, settings_.feverBarColor, interval_));
    bar_->setX(x);
    bar_->setY(y);

    const double gap = device_.horizontalGap;
    timerText_ = display.newText(&parent, format::numberText(interval_), 10 - gap, y - 2, settings_.ui.primaryFont, 10);
    feverIcon_ = display.newImageRect(&parent, assetPath::gameImage(variant_, "icon_fever.png"), 20, 16.8);
    feverIcon_->x = display.contentWidth() - 10 + gap;
    feverIcon_->y = timerText_->y;

    saveStep_ = dbModel_.everySave([this] {
        saveCountdown();
        return std::function<void()>{};
    });
}

void TimerMultiplierBar::start(double value, std::function<void()> onFull, std::function<void()> onEmpty) {
    // Starting at 1 makes the first tick land exactly on 0. From 0 it would land on -1, and an
    // interval of 60 would count up only to 59 and never meet the end test. The value must not
    // exceed the interval either, or the ticks run out before zero.
    countdownValue_ = value <= 0 ? 1 : value;
    barFullCallback_ = std::move(onFull);
    barEmptyCallback_ = std::move(onEmpty);
    startCountdown();
}

void TimerMultiplierBar::startCountdown() { startPhase(false); }

void TimerMultiplierBar::startCountUp() { startPhase(true); }

void TimerMultiplierBar::countdown() {
    countdownValue_ -= 1;
    // The value is already 0 when the callback runs, and the count up continues from there.
    if (countdownValue_ <= 0) switchPhase(countDownTimer_, barFullCallback_, true);
    showValue();
}

void TimerMultiplierBar::countUp() {
    countdownValue_ += 1;
    // An exact comparison, which relies on the climb starting at 0 and moving in whole steps to a
    // whole interval.
    if (countdownValue_ == interval_) switchPhase(countUpTimer_, barEmptyCallback_, false);
    showValue();
}

void TimerMultiplierBar::startPhase(bool fever) {
    isFever_ = fever;
    engine::Subscription& timer = fever ? countUpTimer_ : countDownTimer_;
    timer = runtime_.scheduler().every(
        fever ? kFeverTickMs : kCountdownTickMs, [this, fever] { fever ? countUp() : countdown(); },
        static_cast<int>(interval_));
}

void TimerMultiplierBar::switchPhase(engine::Subscription& ending, const std::function<void()>& callback, bool fever) {
    // Held here, not cancelled: the ending timer is the one running this.
    const engine::Subscription finished = std::move(ending);
    // The callback runs before the next phase starts, so isFever() still reports the phase that is
    // ending.
    if (callback) callback();
    startPhase(fever);
}

void TimerMultiplierBar::showValue() {
    if (!runtime_.isDrawn()) return; // only the eye reads the count and the bar
    timerText_->setText(format::numberText(countdownValue_));
    bar_->setBarValue(interval_ - countdownValue_);
}

void TimerMultiplierBar::saveCountdown() {
    // A run that ends during the fever starts the next one with a full countdown.
    settingsModel_.setCountdownValue(isFever_ ? interval_ : countdownValue_);
}

} // namespace vorpido
