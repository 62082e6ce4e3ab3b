#include "game/app/components/timerMultiplierBar.hpp"

#include "game/app/Game.hpp"
#include "game/support/format.hpp"

namespace vorpido {
namespace {
constexpr double kCountdownTickMs = 1000;
constexpr double kFeverTickMs = 50;
constexpr double kSaveEveryMs = 5000;
} // namespace

TimerMultiplierBar::TimerMultiplierBar(Game& game) : game_(game) {}

TimerMultiplierBar::~TimerMultiplierBar() {
    countDownTimer.cancel();
    countUpTimer.cancel();
    saveTimer_.cancel();
}

void TimerMultiplierBar::init(engine::Group& parent, double x, double y) {
    engine::Display& display = game_.runtime.display();
    interval = countdownValue = game_.settings.levelDesign.timerMultiplierInterval;

    ProgressBarOptions options;
    options.group = &parent;
    options.width = display.geometry().visibleWidth() - 40;
    options.height = 5;
    options.bgColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    options.fillColor = game_.settings.feverBarColor;
    options.disableBarText = true;
    options.goal = interval;
    bar = std::make_unique<ProgressBar>(display, options);
    bar->setX(x);
    bar->setY(y);

    const double gap = game_.device.horizontalGap;
    timerText = display.newText(&parent, format::numberText(interval), 10 - gap, y - 2,
                                game_.settings.ui.primaryFont, 10);
    feverIcon = display.newImageRect(&parent, "app/assets/" + game_.variant + "/images/game/icon_fever.png", 20, 16.8);
    feverIcon->x = display.contentWidth() - 10 + gap;
    feverIcon->y = timerText->y;

    saveTimer_ = game_.runtime.scheduler().every(kSaveEveryMs, [this] { saveCountdown(); });
}

void TimerMultiplierBar::start(double value, std::function<void()> onFull, std::function<void()> onEmpty) {
    countdownValue = value <= 0 ? 1 : value;
    barFullCallback = std::move(onFull);
    barEmptyCallback = std::move(onEmpty);
    startCountdown();
}

void TimerMultiplierBar::startCountdown() {
    isFever = false;
    countDownTimer.cancel();
    countDownTimer = game_.runtime.scheduler().every(kCountdownTickMs, [this] { countdown(); },
                                                     static_cast<int>(interval));
}

void TimerMultiplierBar::countdown() {
    countdownValue -= 1;
    if (countdownValue <= 0) {
        engine::TimerHandle finished = countDownTimer;
        if (barFullCallback) barFullCallback();
        startCountUp();
        finished.cancel();
    }
    showValue();
}

void TimerMultiplierBar::startCountUp() {
    isFever = true;
    countUpTimer.cancel();
    countUpTimer = game_.runtime.scheduler().every(kFeverTickMs, [this] { countUp(); },
                                                   static_cast<int>(interval));
}

void TimerMultiplierBar::countUp() {
    countdownValue += 1;
    if (countdownValue == interval) {
        engine::TimerHandle finished = countUpTimer;
        if (barEmptyCallback) barEmptyCallback();
        startCountdown();
        finished.cancel();
    }
    showValue();
}

void TimerMultiplierBar::showValue() {
    timerText->setText(format::numberText(countdownValue));
    bar->setBarValue(interval - countdownValue);
}

void TimerMultiplierBar::saveCountdown() {
    // A run that ends during the fever starts the next one with a full countdown.
    game_.settingsModel.setCountdownValue(isFever ? interval : countdownValue);
}

} // namespace vorpido
