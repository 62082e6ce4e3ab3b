#include "game/simulate/chartScales.hpp"

#include "game/simulate/reportText.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vorpido::simulate {
namespace {

constexpr double kMinute = 60, kHour = 3600;

std::string unitsText(double units) {
    char words[32];
    std::snprintf(words, sizeof words, "%g", units);
    return words;
}

// The linear axis counts minutes for a short run, hours for the rest, at a
// step that gives at most a dozen ticks.
struct TimeUnit {
    double seconds;
    double step;
};

TimeUnit timeUnit(double seconds) {
    const double unit = seconds <= 2 * kHour ? kMinute : kHour;
    for (const double step : {1.0, 2.0, 3.0, 5.0, 6.0, 10.0, 12.0, 15.0, 24.0, 30.0, 48.0, 168.0, 336.0, 720.0})
        if (seconds / unit / step <= 12) return {unit, step};
    return {unit, 1440};
}

} // namespace

TimeScale::TimeScale(const Box& box, double first, double end, bool logarithmic)
    : box_(box), first_(first), end_(std::max(end, first * 10)), logarithmic_(logarithmic) {}

TimeScale TimeScale::linear(const Box& box, double endSeconds) { return {box, 0, std::max(endSeconds, 1.0), false}; }

TimeScale TimeScale::logarithmic(const Box& box, double firstSeconds, double endSeconds) {
    return {box, firstSeconds, endSeconds, true};
}

double TimeScale::x(double seconds) const {
    if (!logarithmic_) return box_.left + box_.width() * seconds / end_;
    const double share = std::log(std::max(seconds, first_) / first_) / std::log(end_ / first_);
    return box_.left + box_.width() * share;
}

std::vector<Tick> TimeScale::ticks() const {
    std::vector<Tick> ticks;
    if (logarithmic_) {
        for (const double at : {1.0, 10.0, kMinute, 10 * kMinute, kHour, 3 * kHour, 12 * kHour, 48 * kHour, 168 * kHour,
                                720 * kHour, 2160 * kHour, 8760 * kHour})
            if (at >= first_ && at <= end_ * 1.0001) ticks.push_back({at, spanText(at)});
        return ticks;
    }
    const TimeUnit unit = timeUnit(end_);
    for (double t = 0; t * unit.seconds <= end_ + 1e-6; t += unit.step)
        ticks.push_back({t * unit.seconds, unitsText(t)});
    return ticks;
}

std::string TimeScale::title() const {
    if (logarithmic_) return "time since the start (logarithmic)";
    return timeUnit(end_).seconds == kMinute ? "minutes since the start" : "hours since the start";
}

AmountScale::AmountScale(const Box& box, const std::vector<double>& positives) : box_(box) {
    double lowest = std::numeric_limits<double>::infinity(), highest = 0;
    for (const double value : positives) {
        if (!(value > 0) || !std::isfinite(value)) continue;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    if (highest <= 0) lowest = highest = 1;
    lowDecade_ = static_cast<int>(std::floor(std::log10(lowest)));
    highDecade_ = std::max(static_cast<int>(std::ceil(std::log10(highest))), lowDecade_ + 1);
}

double AmountScale::y(double value) const {
    const double decades = std::log10(value) - lowDecade_;
    return box_.bottom - box_.height() * decades / (highDecade_ - lowDecade_);
}

// Every decade has its grid line; labels go to every one of a few decades,
// else to every third, on 1, 1,000, 1,000,000 and so on.
std::vector<Tick> AmountScale::ticks() const {
    const int decades = highDecade_ - lowDecade_;
    const int every = decades <= 8 ? 1 : decades <= 24 ? 3 : 6;
    std::vector<Tick> ticks;
    for (int exponent = lowDecade_; exponent <= highDecade_; ++exponent) {
        const bool labelled = ((exponent % every) + every) % every == 0;
        ticks.push_back({std::pow(10.0, exponent), labelled ? decadeText(exponent) : ""});
    }
    return ticks;
}

CountScale::CountScale(const Box& box, double most) : box_(box) {
    step_ = 1;
    for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0}) {
        step_ = step;
        if (std::max(most, 1.0) / step <= 4) break;
    }
    top_ = std::max(step_, std::ceil(std::max(most, 1.0) / step_) * step_);
}

double CountScale::y(double value) const { return box_.bottom - box_.height() * value / top_; }

std::vector<Tick> CountScale::ticks() const {
    std::vector<Tick> ticks;
    for (double v = 0; v <= top_ + 1e-9; v += step_) ticks.push_back({v, format::amountText(v)});
    return ticks;
}

} // namespace vorpido::simulate
