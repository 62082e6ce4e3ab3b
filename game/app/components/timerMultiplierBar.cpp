#include "game/app/components/timerMultiplierBar.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/support/Device.hpp"
#include "game/support/format.hpp"

namespace vorpido {
namespace {
constexpr double kCountdownTickMs = 1000;
constexpr double kFeverTickMs = 50;
constexpr double kSaveEveryMs = 5000;
} // namespace

TimerMultiplierBar::TimerMultiplierBar(engine::Runtime& runtime, const Device& device, const Settings& settings,
                                       SettingsModel& settingsModel, std::string variant)
    : runtime_(runtime), device_(device), settings_(settings), settingsModel_(settingsModel),
      variant_(std::move(variant)) {}

void TimerMultiplierBar::init(engine::Group& parent, double x, double y) {
    engine::Display& display = runtime_.display();
    interval = countdownValue = settings_.levelDesign.timerMultiplierInterval;

    bar = std::make_unique<ProgressBar>(
        display, thinBarOptions(parent, display.geometry().visibleWidth() - 40, settings_.feverBarColor, interval));
    bar->setX(x);
    bar->setY(y);

    const double gap = device_.horizontalGap;
    timerText = display.newText(&parent, format::numberText(interval), 10 - gap, y - 2, settings_.ui.primaryFont, 10);
    feverIcon = display.newImageRect(&parent, assetPath::gameImage(variant_, "icon_fever.png"), 20, 16.8);
    feverIcon->x = display.contentWidth() - 10 + gap;
    feverIcon->y = timerText->y;

    saveTimer_ = runtime_.scheduler().every(kSaveEveryMs, [this] { saveCountdown(); });
}

void TimerMultiplierBar::start(double value, std::function<void()> onFull, std::function<void()> onEmpty) {
    countdownValue = value <= 0 ? 1 : value;
    barFullCallback = std::move(onFull);
    barEmptyCallback = std::move(onEmpty);
    startCountdown();
}

void TimerMultiplierBar::startCountdown() { startPhase(false); }

void TimerMultiplierBar::startCountUp() { startPhase(true); }

void TimerMultiplierBar::countdown() {
    countdownValue -= 1;
    if (countdownValue <= 0) switchPhase(countDownTimer, barFullCallback, true);
    showValue();
}

void TimerMultiplierBar::countUp() {
    countdownValue += 1;
    if (countdownValue == interval) switchPhase(countUpTimer, barEmptyCallback, false);
    showValue();
}

void TimerMultiplierBar::startPhase(bool fever) {
    isFever = fever;
    engine::Subscription& timer = fever ? countUpTimer : countDownTimer;
    timer = runtime_.scheduler().every(
        fever ? kFeverTickMs : kCountdownTickMs, [this, fever] { fever ? countUp() : countdown(); },
        static_cast<int>(interval));
}

void TimerMultiplierBar::switchPhase(engine::Subscription& ending, const std::function<void()>& callback,
                                     bool fever) {
    // Held here, not cancelled: the ending timer is the one running this.
    const engine::Subscription finished = std::move(ending);
    if (callback) callback();
    startPhase(fever);
}

void TimerMultiplierBar::showValue() {
    timerText->setText(format::numberText(countdownValue));
    bar->setBarValue(interval - countdownValue);
}

void TimerMultiplierBar::saveCountdown() {
    // A run that ends during the fever starts the next one with a full countdown.
    settingsModel_.setCountdownValue(isFever ? interval : countdownValue);
}

} // namespace vorpido
