#pragma once
// Tweens of x, y, xScale, yScale, alpha and rotation. Normalised time 0..1 is
// mapped through an easing function; driven by the scheduler's frame event.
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
    double time = 500;   // ms
    double delay = 0;    // ms
    Easing easing = easing::linear;
    std::function<void()> onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;
    void cancel();
    bool isActive() const;

private:
    friend class Transitions;
    struct State;
    explicit TweenHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class Transitions {
public:
    explicit Transitions(Scheduler& scheduler);
    ~Transitions();
    // Tween from the current values to the given ones.
    TweenHandle to(const DisplayObjectPtr& object, TweenParams params);
    // Tween from the given values to the current ones.
    TweenHandle from(const DisplayObjectPtr& object, TweenParams params);
    void cancelAll(const DisplayObject* object);
    std::size_t activeCount() const;

private:
    void update(double nowMs);
    Scheduler& scheduler_;
    int frameListener_ = 0;
    std::vector<std::shared_ptr<TweenHandle::State>> tweens_;
};

} // namespace engine
