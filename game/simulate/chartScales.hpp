#pragma once
// Where times and amounts land on a panel of the report: time linearly or on
// a logarithm, food on a logarithm, counts linearly; each with its ticks.
#include "game/simulate/chartCanvas.hpp"

#include <string>
#include <vector>

namespace vorpido::simulate {

struct Tick {
    double value;
    std::string label; // empty: a grid line without a label
};

class TimeScale {
public:
    static TimeScale linear(const Box& box, double endSeconds);
    // From `firstSeconds` (the left edge, earlier times on it too) to the end.
    static TimeScale logarithmic(const Box& box, double firstSeconds, double endSeconds);

    double x(double seconds) const;
    std::vector<Tick> ticks() const;
    std::string title() const;
    double endSeconds() const { return end_; }
    const Box& box() const { return box_; }

private:
    TimeScale(const Box& box, double first, double end, bool logarithmic);
    Box box_;
    double first_, end_;
    bool logarithmic_;
};

// Food on a logarithm, whole decades from below the least to above the most.
class AmountScale {
public:
    AmountScale(const Box& box, const std::vector<double>& positives);
    double y(double value) const;
    std::vector<Tick> ticks() const;

private:
    Box box_;
    int lowDecade_, highDecade_;
};

// 0 at the bottom to a round number at or above `most` at the top.
class CountScale {
public:
    CountScale(const Box& box, double most);
    double y(double value) const;
    std::vector<Tick> ticks() const;

private:
    Box box_;
    double step_, top_;
};

} // namespace vorpido::simulate
