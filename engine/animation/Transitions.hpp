#pragma once
// Tweens of x, y, xScale, yScale, alpha and rotation. Normalised time 0..1 is
// mapped through an easing function; driven by the scheduler's frame event.
#include "engine/core/Subscription.hpp"
#include "engine/display/DisplayObject.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Scheduler;

using Easing = double (*)(double t);

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inSine(double t);
double outSine(double t);
double inOutSine(double t);
double inExpo(double t);
double outExpo(double t);
double inBack(double t);
double outBack(double t);
double inOutBack(double t);
double outElastic(double t);
double outBounce(double t);
} // namespace easing

struct TweenParams {
    std::optional<double> x, y, xScale, yScale, alpha, rotation;
    double time = 500; // ms
    double delay = 0;  // ms
    Easing easing = easing::linear;
    std::function<void()> onComplete;
};

class Transitions {
public:
    explicit Transitions(Scheduler& scheduler);
    ~Transitions();
    // Tween from the current values to the given ones. The tween runs while
    // its handle lives and its object is on screen.
    Subscription to(const DisplayObjectPtr& object, TweenParams params);
    // Tween from the given values to the current ones.
    Subscription from(const DisplayObjectPtr& object, TweenParams params);
    void cancelAll(const DisplayObject* object);
    std::size_t activeCount() const;

private:
    struct Tween;
    std::shared_ptr<Tween> start(const DisplayObjectPtr& object, TweenParams params);
    void update(double nowMs);
    Scheduler& scheduler_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    Subscription frameListener_;
};

} // namespace engine
