#include "engine/animation/Transitions.hpp"

#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Ties an optional target to the field it drives, so that begin() treats all properties in one
// loop. A further property needs a row in the table below as well as a member in TweenParams.
struct Property {
    std::optional<double> TweenParams::*wanted;
    double DisplayObject::*field;
};

constexpr std::array<Property, 6> kProperties{{
    {&TweenParams::x, &DisplayObject::x},
    {&TweenParams::y, &DisplayObject::y},
    {&TweenParams::xScale, &DisplayObject::xScale},
    {&TweenParams::yScale, &DisplayObject::yScale},
    {&TweenParams::alpha, &DisplayObject::alpha},
    {&TweenParams::rotation, &DisplayObject::rotation},
}};

} // namespace

struct Transitions::Tween final : Subscription::Link {
    struct Channel {
        double DisplayObject::*field;
        double from, to;
    };
    // Weak, so a tween does not keep its object alive; update() stops the tween once the object is
    // gone.
    std::weak_ptr<DisplayObject> object;
    TweenParams params;
    double startMs = 0;
    bool begun = false; // start values taken (from() takes them at once)
    bool done = false;  // finished, cancelled or its object gone
    std::vector<Channel> channels;

    // Each given property runs between the object's value and the given one;
    // from() runs backwards and puts the object at the given value at once.
    void begin(DisplayObject& object, bool fromGiven) {
        for (const auto& property : kProperties) {
            const auto& given = params.*property.wanted;
            if (!given) continue;
            double& value = object.*property.field;
            // The current value must be copied into the channel before the next line overwrites
            // it. With alpha 1 and a given 0, from() stores 0 to 1 and sets alpha to 0 at once.
            channels.push_back(fromGiven ? Channel{property.field, *given, value}
                                         : Channel{property.field, value, *given});
            if (fromGiven) value = *given;
        }
        begun = true;
    }

    // Leaves the tween in the list, so it can be called while the list is being walked.
    void stop() {
        done = true;
        params.onComplete = nullptr; // it may hold the object or its owner
    }
    void cancel() override { stop(); }
    bool isActive() const override { return !done; }
};

Transitions::Transitions(Scheduler& scheduler)
    : scheduler_(scheduler), frameListener_(scheduler_.onFrame([this](double nowMs) { update(nowMs); })) {}

Transitions::~Transitions() {
    for (const auto& tween : tweens_) tween->stop(); // handles may outlive us
}

std::shared_ptr<Transitions::Tween> Transitions::start(const DisplayObjectPtr& object, TweenParams params) {
    auto tween = std::make_shared<Tween>();
    tween->object = object;
    // A negative delay counts as none. The delay is read here because the next line moves the
    // params away.
    tween->startMs = scheduler_.nowMs() + std::max(params.delay, 0.0);
    tween->params = std::move(params);
    tweens_.push_back(tween);
    return tween;
}

Subscription Transitions::to(const DisplayObjectPtr& object, TweenParams params) {
    return Subscription(start(object, std::move(params)));
}

Subscription Transitions::from(const DisplayObjectPtr& object, TweenParams params) {
    auto tween = start(object, std::move(params));
    // With a null object nothing begins, and the next update stops the tween because its object
    // cannot be locked.
    if (object) tween->begin(*object, true);
    return Subscription(std::move(tween));
}

void Transitions::cancelAll(const DisplayObject* object) {
    for (const auto& tween : tweens_) {
        // A null argument matches the tweens whose object no longer exists.
        if (tween->object.lock().get() == object) tween->stop();
    }
}

std::size_t Transitions::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

void Transitions::update(double nowMs) {
    // onComplete may start tweens, which wait for the next frame, or cancel
    // some, which only marks them: so the first `running` stay in place.
    const std::size_t running = tweens_.size();
    for (std::size_t i = 0; i < running; ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->done) continue;
        const auto object = tween->object.lock();
        if (!object || object->isRemoved()) {
            tween->stop(); // its object left the screen: end without a word
            continue;
        }
        if (nowMs < tween->startMs) continue;
        if (!tween->begun) tween->begin(*object, false);
        const double duration = tween->params.time;
        const double t = duration > 0 ? (nowMs - tween->startMs) / duration : 1;
        if (t >= 1) {
            for (const auto& channel : tween->channels) (*object).*channel.field = channel.to;
            auto onComplete = std::move(tween->params.onComplete);
            tween->stop();
            if (onComplete) onComplete();
            continue;
        }
        const Easing easing = tween->params.easing ? tween->params.easing : easing::linear;
        const double eased = easing(t);
        for (const auto& channel : tween->channels) {
            (*object).*channel.field = channel.from + (channel.to - channel.from) * eased;
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

} // namespace engine
