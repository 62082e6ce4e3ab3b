#include "game/simulate/chartPanels.hpp"

#include "game/simulate/reportText.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vorpido::simulate {
namespace {

constexpr double kHour = 3600;
constexpr int kLanes = 6;
constexpr double kLaneHeight = 14;

constexpr std::array<Colour, 4> kRunColours{
    {{0.12, 0.40, 0.75}, {0.85, 0.35, 0.10}, {0.15, 0.58, 0.30}, {0.55, 0.25, 0.70}}};
constexpr Colour kTotal{0.12, 0.40, 0.75}, kProduction{0.90, 0.45, 0.10};

bool alone(const Runs& runs) { return runs.size() == 1; }

// Per stretch of the run: the levels bought and the food earned by source.
struct Period {
    int purchases = 0;
    Income income{};
};

std::vector<Period> periodsOf(const EconomyRecord& record, double endSeconds) {
    const double length = stretchSeconds(endSeconds);
    std::vector<Period> stretches(static_cast<std::size_t>(std::ceil(endSeconds / length)) + 1);
    auto at = [&](double seconds) {
        return std::min(stretches.size() - 1, static_cast<std::size_t>(std::max(seconds, 0.0) / length));
    };
    for (const Purchase& purchase : record.purchases) ++stretches[at(purchase.seconds)].purchases;
    // What came in between two rows is counted where the later one is.
    for (std::size_t i = 1; i < record.rows.size(); ++i) {
        Period& stretch = stretches[at(record.rows[i].seconds - 1e-6)];
        for (std::size_t s = 0; s < kIncomeSources; ++s)
            stretch.income[s] += record.rows[i].income[s] - record.rows[i - 1].income[s];
    }
    return stretches;
}

std::string perStretchText(double endSeconds) {
    const double hours = stretchSeconds(endSeconds) / kHour;
    return hours == 1 ? "an hour" : "per " + spanText(hours * kHour);
}

// The samples of the first minutes, then the rows a minute.
std::vector<Sample> growthOf(const EconomyRecord& record) {
    std::vector<Sample> points = record.firstMinutes;
    const double sampledTo = points.empty() ? -1 : points.back().seconds;
    for (const TimelineRow& row : record.rows)
        if (row.seconds > sampledTo) points.push_back({row.seconds, row.total, row.ops});
    return points;
}

// Where the drawn total line is at `seconds`: between the points around it,
// in the axis's logarithm; nothing before the total is above zero.
std::optional<double> totalLineY(const std::vector<Sample>& points, const AmountScale& amounts, double seconds) {
    const auto after = std::lower_bound(points.begin(), points.end(), seconds,
                                        [](const Sample& p, double s) { return p.seconds < s; });
    if (after == points.end()) return std::nullopt;
    if (after == points.begin() || after->seconds == seconds)
        return after->total > 0 ? std::optional(amounts.y(after->total)) : std::nullopt;
    const auto before = after - 1;
    if (before->total <= 0 || after->total <= 0) return std::nullopt;
    const double share = (seconds - before->seconds) / (after->seconds - before->seconds);
    return amounts.y(before->total) + share * (amounts.y(after->total) - amounts.y(before->total));
}

template <typename Value>
std::vector<Points> positiveRuns(const std::vector<Sample>& points, const TimeScale& time, const AmountScale& amounts,
                                 Value value) {
    std::vector<Points> lines(1);
    for (const Sample& point : points) {
        const double v = value(point);
        if (v > 0) lines.back().emplace_back(time.x(point.seconds), amounts.y(v));
        else if (!lines.back().empty()) lines.emplace_back();
    }
    return lines;
}

// The horizontal grid of a vertical scale (amounts or counts), labelled at the left.
template <class Scale>
void drawValueGrid(Canvas& canvas, const Box& box, const Scale& scale) {
    canvas.font(12);
    for (const Tick& tick : scale.ticks()) {
        const double y = scale.y(tick.value);
        canvas.colour(kGrid);
        canvas.line(box.left, y, box.right, y, 1);
        if (tick.label.empty()) continue;
        canvas.colour(kInk);
        canvas.text(box.left - 8, y + 4, tick.label, 1);
    }
}

void note(Canvas& canvas, const Box& box, int line, const std::string& words) {
    canvas.font(12);
    canvas.colour(kInk);
    canvas.text(box.left + 10, box.bottom - 10 - 17 * line, words);
}

std::string runName(const Runs& runs, std::size_t run) { return alone(runs) ? "" : " of " + runs[run].run; }

} // namespace

Colour totalColour(const Runs& runs, std::size_t run) {
    return alone(runs) ? kTotal : kRunColours[run % kRunColours.size()];
}

Colour productionColour(const Runs& runs, std::size_t run) {
    return alone(runs) ? kProduction : kRunColours[run % kRunColours.size()];
}

Colour incomeColour(IncomeSource source) {
    constexpr std::array<Colour, kIncomeSources> colours{
        {{0.12, 0.40, 0.75}, {0.90, 0.45, 0.10}, {0.45, 0.45, 0.78}, {0.85, 0.68, 0.10}, {0.20, 0.62, 0.52}}};
    return colours[static_cast<std::size_t>(source)];
}

double stretchSeconds(double endSeconds) {
    for (const double hours : {1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 168.0})
        if (endSeconds / (hours * kHour) <= 96) return hours * kHour;
    return 336 * kHour;
}

void drawTimeAxis(Canvas& canvas, const TimeScale& time) {
    const Box& box = time.box();
    canvas.font(12);
    for (const Tick& tick : time.ticks()) {
        const double x = time.x(tick.value);
        canvas.colour(kGrid);
        canvas.line(x, box.top, x, box.bottom, 1);
        canvas.colour(kInk);
        canvas.line(x, box.bottom, x, box.bottom + 5, 1);
        canvas.text(x, box.bottom + 19, tick.label, 0.5);
    }
    canvas.font(13);
    canvas.text(box.middleX(), box.bottom + 38, time.title(), 0.5);
}

void drawAwayBands(Canvas& canvas, const TimeScale& time, const Runs& runs) {
    const double awayHours = runs.front().options.awayHours;
    const bool alike =
        std::all_of(runs.begin(), runs.end(), [&](const EconomyRecord& r) { return r.options.awayHours == awayHours; });
    if (!alike || awayHours <= 0) return;
    const double away = awayHours * kHour, end = time.endSeconds();
    const Box& box = time.box();
    canvas.colour(kAway);
    for (double dayEnd = 24 * kHour; dayEnd - away < end; dayEnd += 24 * kHour)
        canvas.fill({time.x(dayEnd - away), box.top, time.x(std::min(dayEnd, end)), box.bottom});
}

AmountScale growthScale(const Box& box, const Runs& runs) {
    std::vector<double> values;
    for (const EconomyRecord& record : runs)
        for (const TimelineRow& row : record.rows) {
            values.push_back(row.total);
            values.push_back(row.ops);
        }
    return AmountScale(box, values);
}

void drawGrowth(Canvas& canvas, const TimeScale& time, const AmountScale& amounts, const Runs& runs) {
    const Box& box = time.box();
    drawValueGrid(canvas, box, amounts);
    int notes = 0;
    canvas.clip(box);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<Sample> points = growthOf(runs[run]);
        const auto production = positiveRuns(points, time, amounts, [](const Sample& p) { return p.ops; });
        const auto total = positiveRuns(points, time, amounts, [](const Sample& p) { return p.total; });
        canvas.colour(productionColour(runs, run));
        for (const Points& line : production) canvas.polyline(line, 2, true);
        canvas.colour(totalColour(runs, run));
        for (const Points& line : total) canvas.polyline(line, 2.2);
        // A logarithmic axis has no place for 0: say so rather than draw nothing.
        if (production.front().empty() && production.size() == 1)
            note(canvas, box, notes++, "production" + runName(runs, run) + " is 0 throughout, so it has no line");
        if (total.front().empty() && total.size() == 1)
            note(canvas, box, notes++, "the total" + runName(runs, run) + " is 0 throughout, so it has no line");
    }
    canvas.unclip();
    canvas.colour(kInk);
    canvas.frame(box, 1.2);
}

// Alone, each number goes in the first lane above the panel with room for it.
void drawFirstPurchases(Canvas& canvas, const TimeScale& time, const AmountScale& amounts, const Runs& runs) {
    const Box& box = time.box();
    canvas.font(11, true);
    std::array<double, kLanes> laneEnd;
    laneEnd.fill(-1);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<Sample> points = growthOf(runs[run]);
        for (const Purchase& purchase : runs[run].purchases) {
            if (purchase.level != 1) continue;
            const double x = time.x(purchase.seconds);
            const double dotY = totalLineY(points, amounts, purchase.seconds).value_or(box.bottom);
            if (!alone(runs)) {
                canvas.colour(totalColour(runs, run));
                canvas.dot(x, dotY, 3);
                continue;
            }
            const std::string label = std::to_string(purchase.id);
            const double width = canvas.textWidth(label) + 6;
            int lane = 0;
            for (int i = 0; i < kLanes; ++i) {
                if (laneEnd[i] < x - width / 2) {
                    lane = i;
                    break;
                }
                if (laneEnd[i] < laneEnd[lane]) lane = i;
            }
            const double labelX = std::max(x, laneEnd[lane] + width / 2);
            laneEnd[lane] = labelX + width / 2;
            const double labelY = box.top - 8 - kLaneHeight * (kLanes - 1 - lane);
            canvas.colour(kMark.faded(0.35));
            canvas.line(labelX, labelY + 3, x, box.top, 0.8);
            canvas.line(x, box.top, x, dotY, 0.6);
            canvas.colour(kMark);
            canvas.dot(x, dotY, 3.2);
            canvas.text(labelX, labelY, label, 0.5);
        }
    }
}

void drawPurchasesPerStretch(Canvas& canvas, const TimeScale& time, const Runs& runs) {
    const Box& box = time.box();
    const double length = stretchSeconds(time.endSeconds());
    std::vector<std::vector<Period>> stretches;
    int most = 0;
    for (const EconomyRecord& record : runs) {
        stretches.push_back(periodsOf(record, time.endSeconds()));
        for (const Period& s : stretches.back()) most = std::max(most, s.purchases);
    }
    const CountScale counts(box, most);
    drawValueGrid(canvas, box, counts);
    canvas.clip(box);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        canvas.colour(totalColour(runs, run));
        Points steps;
        for (std::size_t i = 0; i < stretches[run].size(); ++i) {
            const double from = time.x(static_cast<double>(i) * length), to = time.x((i + 1.0) * length);
            const double y = counts.y(stretches[run][i].purchases);
            if (alone(runs)) canvas.fill({from + 1, y, to - 1, box.bottom});
            else steps.insert(steps.end(), {{from, y}, {to, y}});
        }
        canvas.polyline(steps, 1.8);
    }
    canvas.unclip();
    if (most == 0) note(canvas, box, 0, "no level bought in this run");
    canvas.colour(kInk);
    canvas.frame(box, 1.2);
    canvas.font(13, true);
    canvas.text(box.left, box.top - 8, "levels bought " + perStretchText(time.endSeconds()));
}

void drawIncomeShares(Canvas& canvas, const TimeScale& time, const Runs& runs) {
    const Box& box = time.box();
    const double length = stretchSeconds(time.endSeconds());
    const CountScale percent(box, 100);
    drawValueGrid(canvas, box, percent);
    canvas.clip(box);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<Period> stretches = periodsOf(runs[run], time.endSeconds());
        Points tapShare;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            const Income& income = stretches[i].income;
            double all = 0;
            for (const double earned : income) all += earned;
            if (all <= 0) continue; // nothing came in: nothing to share
            const double from = time.x(static_cast<double>(i) * length), to = time.x((i + 1.0) * length);
            if (!alone(runs)) {
                const double y = percent.y(100 * income[0] / all);
                tapShare.insert(tapShare.end(), {{from, y}, {to, y}});
                continue;
            }
            double below = 0;
            for (std::size_t s = 0; s < kIncomeSources; ++s) {
                const double share = 100 * income[s] / all;
                canvas.colour(incomeColour(static_cast<IncomeSource>(s)));
                canvas.fill({from, percent.y(below + share), to, percent.y(below)});
                below += share;
            }
        }
        canvas.colour(totalColour(runs, run));
        canvas.polyline(tapShare, 1.8);
    }
    canvas.unclip();
    canvas.colour(kInk);
    canvas.frame(box, 1.2);
    canvas.font(13, true);
    canvas.text(box.left, box.top - 8,
                std::string(alone(runs) ? "income by source" : "share of income from taps") + ", % of each " +
                    (length == kHour ? std::string("hour") : spanText(length)));
}

} // namespace vorpido::simulate
