#include "game/app/components/wave.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/config/settings.hpp"

#include <cmath>
#include <string>

namespace vorpido {
namespace {
constexpr double kTileWidth = 500, kTileHeight = 250;
constexpr double kScrollPerFrame = 0.5;
constexpr double kWrapMargin = 20;
// Each value needs a picture file named after it, such as x20.png.
constexpr int kMultiplierValues[] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
} // namespace

Wave::Wave(engine::Runtime& runtime, const ObjectModel& objectModel, const LevelDesign& design, std::string variant)
    : runtime_(runtime), objectModel_(objectModel), design_(design), variant_(std::move(variant)) {}

void Wave::init(engine::Group& parent) {
    engine::Display& display = runtime_.display();
    const double centreY = display.contentHeight() - 50;
    waveGroup_ = display.newGroup(&parent);
    auto tile = [&](const char* file, double x, bool visible) {
        auto image =
            display.newImageRect(waveGroup_.get(), assetPath::gameImage(variant_, file), kTileWidth, kTileHeight);
        // Anchored at the left edge, so tiles at 0 and 500 meet without a gap.
        image->anchorX = 0;
        image->x = x;
        image->y = centreY;
        image->isVisible = visible;
        return image;
    };
    waveImg1_ = tile("wave_normal.png", 0, true);
    waveImg2_ = tile("wave_normal.png", kTileWidth, true);
    waveFeverImg1_ = tile("wave_fever.png", 0, false);
    waveFeverImg2_ = tile("wave_fever.png", kTileWidth, false);

    multiplierTextGroup_ = display.newGroup(&parent);
    oriY_ = multiplierTextGroup_->y = 0;
    for (int value : kMultiplierValues) {
        auto image =
            display.newImageRect(multiplierTextGroup_.get(),
                                 assetPath::gameImage(variant_, "x" + std::to_string(value) + ".png"), 174.75, 72.5);
        image->x = display.contentCenterX();
        image->y = display.contentHeight() - 150;
        // Hidden until the first timer tick picks one, a second after init.
        image->isVisible = false;
        multiplierImages_[value] = image;
    }

    frameListener_ = runtime_.scheduler().onFrame([this](double) { scroll(); });
    multiplierTimer_ = runtime_.scheduler().every(1000, [this] { showMultiplier(); });
}

// Negative y is up: level 3 takes the wave to -45 and the picture to -30. outBack overshoots a
// little before settling.
void Wave::moveTo(double level) {
    engine::Transitions& transitions = runtime_.transitions();
    engine::TweenParams wave;
    wave.y = -level * 15;
    wave.time = 1000;
    wave.easing = engine::easing::outBack;
    trans_ = transitions.to(waveGroup_, wave);
    // The copy keeps the time and easing, so both groups move in step.
    engine::TweenParams text = wave;
    text.y = oriY_ - level * 10;
    textTrans_ = transitions.to(multiplierTextGroup_, text);
}

void Wave::setFever(bool on) {
    waveFeverImg1_->isVisible = waveFeverImg2_->isVisible = on;
    waveImg1_->isVisible = waveImg2_->isVisible = !on;
    isFeverStarted_ = on;
}

void Wave::scroll() {
    if (!waveImg1_ || waveImg1_->isRemoved()) {
        stopScrolling();
        return;
    }
    for (auto* tile : {waveImg1_.get(), waveImg2_.get()}) {
        // A tile wraps on reaching -520.5 and goes to 479.5. The other tile is then at -20.5 once
        // both have moved, so its right edge is also at 479.5. Changing the step or the margin in
        // one place only would open a gap.
        tile->x -= kScrollPerFrame;
        // Just behind the other tile, so the two form an endless strip.
        if (tile->x < -kTileWidth - kWrapMargin) tile->x = kTileWidth - kScrollPerFrame - kWrapMargin;
    }
    // The hidden pair is kept in the same place, so a switch of pictures does not make the wave
    // jump.
    waveFeverImg1_->x = waveImg1_->x;
    waveFeverImg2_->x = waveImg2_->x;
}

void Wave::showMultiplier() {
    const double combo = objectModel_.getMultiplierPerTap(false);
    // lastCombo_ starts at 1, so a combo of 1 at the first tick causes no movement.
    if (combo != lastCombo_) moveTo(combo);
    lastCombo_ = combo;
    // The fever factor affects the picture but not the height. A combo of 5 with a factor of 10
    // shows x50; a combo of 3 with a factor of 5 gives 15, which has no picture, so none is shown.
    const double shown = isFeverStarted_ ? combo * design_.timerMultiplier : combo;
    for (auto& [value, image] : multiplierImages_) image->isVisible = false;
    multiplier_ = static_cast<int>(std::lround(shown));
    auto picture = multiplierImages_.find(multiplier_);
    if (picture != multiplierImages_.end()) picture->second->isVisible = true;
}

void Wave::stopScrolling() { frameListener_.cancel(); }

} // namespace vorpido
