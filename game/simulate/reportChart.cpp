/*
 * Draws a simulation record as a chart page and writes it twice, as PNG and as SVG. writeChart
 * makes a Cairo surface for each, and drawOn runs the same drawReport on both and collects any
 * error at the end. Axes is built once per drawing from the whole record and maps seconds and food
 * to page positions for the layers. The drawing helpers share the context's current colour and
 * font, so a caller sets these before it draws or measures text.
 */
#include "game/simulate/reportChart.hpp"

#include "game/support/format.hpp"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

namespace vorpido::simulate {
namespace {

constexpr double kWidth = 1600, kHeight = 960;
constexpr double kPlotLeft = 110, kPlotRight = 1070, kPlotTop = 225, kPlotBottom = 850;
// Labels in the lanes have their baselines from 134 to 214, between the legend and the plot's top
// at 225.
constexpr double kLaneTop = 118, kLaneHeight = 16;
constexpr int kLanes = 6;
constexpr double kTableLeft = 1150, kTableTop = 110, kTableRow = 21.5;
constexpr const char* kFont = "DejaVu Sans";

struct Colour {
    double r, g, b;
};
constexpr Colour kInk{0.15, 0.15, 0.18}, kFaint{0.55, 0.55, 0.6}, kGrid{0.88, 0.88, 0.9}, kAway{0.94, 0.94, 0.97};
constexpr Colour kTotal{0.12, 0.40, 0.75}, kProduction{0.90, 0.45, 0.10}, kMark{0.70, 0.12, 0.20};

void use(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// `align` 0 puts x at the left of the text, 0.5 at its middle, 1 at its right.
void text(cairo_t* cr, double x, double y, const std::string& words, double align = 0) {
    // y is the baseline. Text 40 wide, aligned 1 at x 100, starts at 60.
    cairo_move_to(cr, x - textWidth(cr, words) * align, y);
    cairo_show_text(cr, words.c_str());
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Where time and food land on the plot.
class Axes {
public:
    // The floor of one second keeps x from dividing by zero. Both series share the value axis, so
    // both set its range; values of zero or less are left out, having no logarithm.
    explicit Axes(const EconomyRecord& record) : endSeconds_(std::max(record.options.hours * 3600, 1.0)) {
        double lowest = std::numeric_limits<double>::infinity(), highest = 0;
        for (const TimelineRow& row : record.rows) {
            for (const double value : {row.total, row.ops}) {
                if (value <= 0) continue;
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        // With nothing above zero the axis runs from 1 to 10.
        if (highest <= 0) lowest = highest = 1;
        // Whole decades around the data: 3 to 45000 gives decades 0 to 5. A single value of 100
        // would give 2 to 2, so the top is raised to 3 and y never divides by zero.
        lowDecade_ = static_cast<int>(std::floor(std::log10(lowest)));
        highDecade_ = std::max(static_cast<int>(std::ceil(std::log10(highest))), lowDecade_ + 1);
    }
    double x(double seconds) const { return kPlotLeft + (kPlotRight - kPlotLeft) * seconds / endSeconds_; }
    double y(double value) const {
        // Needs a value above zero. On decades 0 to 5, 100 lies two fifths up: 850 - 625 * 2 / 5 =
        // 600.
        const double decades = std::log10(value) - lowDecade_;
        return kPlotBottom - (kPlotBottom - kPlotTop) * decades / (highDecade_ - lowDecade_);
    }
    int lowDecade() const { return lowDecade_; }
    int highDecade() const { return highDecade_; }
    double endSeconds() const { return endSeconds_; }

private:
    double endSeconds_;
    int lowDecade_, highDecade_;
};

// The time axis counts minutes for a short run, hours for the rest.
struct TimeUnit {
    double seconds;
    const char* label;
    double step; // in units, for at most a dozen ticks
};

TimeUnit timeUnit(double seconds) {
    const bool minutes = seconds <= 2 * 3600;
    const TimeUnit unit{minutes ? 60.0 : 3600.0,
                        minutes ? "time since the start (minutes)" : "time since the start (hours)", 1};
    const double span = seconds / unit.seconds;
    // The first step that cuts the span into at most 12 parts: 48 hours take 5, as 48 / 3 is 16
    // and 48 / 5 is 9.6.
    for (const double step : {1.0, 2.0, 3.0, 5.0, 6.0, 10.0, 12.0, 15.0, 24.0, 30.0, 48.0, 168.0, 336.0, 720.0})
        if (span / step <= 12) return {unit.seconds, unit.label, step};
    return {unit.seconds, unit.label, 1440};
}

std::string unitsText(double units) {
    char words[32];
    std::snprintf(words, sizeof words, "%g", units);
    return words;
}

void drawAwayBands(cairo_t* cr, const EconomyRecord& record, const Axes& axes) {
    const double away = record.options.awayHours * 3600;
    if (away <= 0) return;
    use(cr, kAway);
    // The closed hours end each day of 24: with 8 away they are 16 to 24, then 40 to 48. A run
    // that ends at hour 20 gets a band from 16 to 20.
    for (double dayEnd = 24 * 3600; dayEnd - away < axes.endSeconds(); dayEnd += 24 * 3600) {
        const double from = axes.x(dayEnd - away), to = axes.x(std::min(dayEnd, axes.endSeconds()));
        cairo_rectangle(cr, from, kPlotTop, to - from, kPlotBottom - kPlotTop);
        cairo_fill(cr);
    }
}

void drawAxes(cairo_t* cr, const Axes& axes) {
    font(cr, 13);
    const int decades = axes.highDecade() - axes.lowDecade();
    // Beyond 12 decades only some grid lines get a label, so that the labels keep apart; with 20
    // decades it is every second one.
    const int labelEvery = decades <= 12 ? 1 : decades <= 24 ? 2 : 3;
    for (int exponent = axes.lowDecade(); exponent <= axes.highDecade(); ++exponent) {
        const double y = axes.y(std::pow(10.0, exponent));
        use(cr, kGrid);
        line(cr, kPlotLeft, y, kPlotRight, y, 1);
        if ((exponent - axes.lowDecade()) % labelEvery != 0) continue;
        use(cr, kInk);
        text(cr, kPlotLeft - 10, y + 4.5, decadeText(exponent), 1);
    }
    const TimeUnit unit = timeUnit(axes.endSeconds());
    // The small allowance keeps the last tick if rounding puts the end a hair below it.
    for (double t = 0; t * unit.seconds <= axes.endSeconds() + 1e-6; t += unit.step) {
        const double x = axes.x(t * unit.seconds);
        use(cr, kGrid);
        line(cr, x, kPlotTop, x, kPlotBottom, 1);
        use(cr, kInk);
        line(cr, x, kPlotBottom, x, kPlotBottom + 6, 1);
        text(cr, x, kPlotBottom + 22, unitsText(t), 0.5);
    }
    use(cr, kInk);
    cairo_rectangle(cr, kPlotLeft, kPlotTop, kPlotRight - kPlotLeft, kPlotBottom - kPlotTop);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    font(cr, 14);
    text(cr, (kPlotLeft + kPlotRight) / 2, kPlotBottom + 48, unit.label, 0.5);
    // Moving the origin to the label's place first makes the text turn about its own middle, to
    // read upwards. Save and restore keep the turn from everything drawn later.
    cairo_save(cr);
    cairo_translate(cr, kPlotLeft - 72, (kPlotTop + kPlotBottom) / 2);
    cairo_rotate(cr, -M_PI / 2);
    text(cr, 0, 0, "food, and food per second (logarithmic)", 0.5);
    cairo_restore(cr);
}

template <typename Value>
void drawSeries(cairo_t* cr, const EconomyRecord& record, const Axes& axes, Colour colour, Value value) {
    use(cr, colour);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bool drawing = false;
    for (const TimelineRow& row : record.rows) {
        const double v = value(row);
        // A value of zero or less has no place on the axis and breaks the line; the next positive
        // row starts a new piece.
        if (v <= 0) {
            drawing = false;
            continue;
        }
        if (drawing) cairo_line_to(cr, axes.x(row.seconds), axes.y(v));
        else cairo_move_to(cr, axes.x(row.seconds), axes.y(v));
        drawing = true;
    }
    cairo_stroke(cr);
}

// Where the drawn total line is at `seconds`: between the rows around it, in
// the axis's logarithm; nothing before the total is above zero.
std::optional<double> totalLineY(const EconomyRecord& record, const Axes& axes, double seconds) {
    // The binary search needs the rows in time order.
    const auto after = std::lower_bound(record.rows.begin(), record.rows.end(), seconds,
                                        [](const TimelineRow& r, double s) { return r.seconds < s; });
    if (after == record.rows.end()) return std::nullopt;
    if (after == record.rows.begin() || after->seconds == seconds)
        return after->total > 0 ? std::optional(axes.y(after->total)) : std::nullopt;
    const auto before = after - 1;
    if (before->total <= 0 || after->total <= 0) return std::nullopt;
    // Mixes heights, not totals, because the drawn segment is straight on the logarithmic axis.
    // Between rows at 60 and 120 s, a purchase at 90 s gets share 0.5, the segment's middle.
    const double share = (seconds - before->seconds) / (after->seconds - before->seconds);
    return axes.y(before->total) + share * (axes.y(after->total) - axes.y(before->total));
}

// A dot on the total line at each first purchase, its item's number in the
// first lane above the plot with room for it, and a faint line between them.
void drawFirstPurchases(cairo_t* cr, const EconomyRecord& record, const Axes& axes) {
    font(cr, 11, true);
    // The right edge of the last label in each lane. -1 marks an empty lane, as no label on the
    // plot starts that far left.
    std::array<double, kLanes> laneEnd;
    laneEnd.fill(-1);
    for (const Purchase& purchase : record.purchases) {
        if (purchase.level != 1) continue;
        const std::string label = std::to_string(purchase.id);
        const double width = textWidth(cr, label) + 6;
        const double x = axes.x(purchase.seconds);
        int lane = 0;
        // Takes the first lane whose last label ends left of this one, or else the lane that ends
        // furthest left. With labels 20 wide, one at x 200 ends at 210, so one at 205, starting at
        // 195, goes to the next lane.
        for (int i = 0; i < kLanes; ++i) {
            if (laneEnd[i] < x - width / 2) {
                lane = i;
                break;
            }
            if (laneEnd[i] < laneEnd[lane]) lane = i;
        }
        // With no lane free the label moves right until it clears its neighbour: a lane ending at
        // 210 puts a label 20 wide at 220, and the upper line slants back to x.
        const double labelX = std::max(x, laneEnd[lane] + width / 2);
        laneEnd[lane] = labelX + width / 2;
        const double labelY = kLaneTop + kLaneHeight * (lane + 1);
        // Without a total line at that time the dot sits on the plot's bottom edge.
        const double dotY = totalLineY(record, axes, purchase.seconds).value_or(kPlotBottom);
        cairo_set_source_rgba(cr, kMark.r, kMark.g, kMark.b, 0.35);
        line(cr, labelX, labelY + 3, x, kPlotTop, 0.8);
        line(cr, x, kPlotTop, x, dotY, 0.6);
        use(cr, kMark);
        // The stroke in line() cleared the path, so the circle starts without a line joined to it.
        cairo_arc(cr, x, dotY, 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
        text(cr, labelX, labelY, label, 0.5);
    }
}

void drawHeading(cairo_t* cr, const EconomyRecord& record) {
    const SimulationOptions& o = record.options;
    use(cr, kInk);
    font(cr, 24, true);
    text(cr, kPlotLeft - 70, 44, "Vorpido economy");
    font(cr, 14);
    char line1[256];
    char closed[48] = "never closed";
    if (o.awayHours > 0) std::snprintf(closed, sizeof closed, "closed %g hours a day", o.awayHours);
    std::snprintf(line1, sizeof line1, "%s strategy, %g taps a second, %s, premium objects %s; %g hours",
                  strategyName(o.strategy).c_str(), o.tapsPerSecond, closed, o.catchesPremium ? "caught" : "left",
                  o.hours);
    text(cr, kPlotLeft - 70, 68, line1 + std::string(record.stopped ? " (stopped early)" : ""));
    // Without rows there are no final figures, and the legend is left out as well.
    if (record.rows.empty()) return;
    const TimelineRow& last = record.rows.back();
    text(cr, kPlotLeft - 70, 90,
         "at the end: " + format::countText(last.total) + " food, " +
             format::formatPrice(format::numberText(last.ops)) + " food per second, " +
             std::to_string(record.purchases.size()) + " levels bought, " + std::to_string(last.taps) + " taps");
    font(cr, 13);
    double x = kPlotLeft - 40;
    for (const auto& [name, colour] :
         {std::pair{"total (food)", kTotal}, std::pair{"production (food per second)", kProduction}}) {
        use(cr, colour);
        line(cr, x, 111, x + 22, 111, 3);
        use(cr, kInk);
        text(cr, x + 28, 116, name);
        x += 28 + textWidth(cr, name) + 30;
    }
}

void drawTable(cairo_t* cr, const EconomyRecord& record) {
    use(cr, kInk);
    font(cr, 16, true);
    text(cr, kTableLeft, kTableTop - 8, "Time to first purchase");
    font(cr, 12, true);
    double y = kTableTop + 16;
    text(cr, kTableLeft + 22, y, "#", 1);
    text(cr, kTableLeft + 32, y, "item");
    text(cr, kTableLeft + 420, y, "h:mm:ss", 1);
    use(cr, kFaint);
    line(cr, kTableLeft, y + 6, kTableLeft + 420, y + 6, 0.8);
    font(cr, 12);
    for (const ItemColumn& item : record.items) {
        y += kTableRow;
        const auto first = record.firstPurchase(item.id);
        use(cr, first ? kInk : kFaint);
        text(cr, kTableLeft + 22, y, std::to_string(item.id), 1);
        text(cr, kTableLeft + 32, y, item.name);
        text(cr, kTableLeft + 420, y, first ? clockText(*first) : "not bought", 1);
    }
}

void drawReport(cairo_t* cr, const EconomyRecord& record) {
    // Later layers cover earlier ones: the bands lie under the grid, the total line over
    // production, and the dots over both.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const Axes axes(record);
    drawAwayBands(cr, record, axes);
    drawAxes(cr, axes);
    drawSeries(cr, record, axes, kProduction, [](const TimelineRow& row) { return row.ops; });
    drawSeries(cr, record, axes, kTotal, [](const TimelineRow& row) { return row.total; });
    drawFirstPurchases(cr, record, axes);
    drawHeading(cr, record);
    drawTable(cr, record);
}

struct SurfaceCloser {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

// Draws on `surface`; false with the reason when Cairo failed.
bool drawOn(cairo_surface_t* surface, const EconomyRecord& record, std::string& problem) {
    const Context cr(cairo_create(surface));
    drawReport(cr.get(), record);
    cairo_surface_flush(surface);
    // A Cairo error sticks to its context or surface and turns later calls into no-ops, so one
    // check at the end covers the whole drawing. The context's error is reported before the
    // surface's.
    const cairo_status_t status = cairo_status(cr.get()) ? cairo_status(cr.get()) : cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) problem = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string clockText(double seconds) {
    // Negative times count as 0, and hours run past 24: 3725.4 gives 1:02:05 and 100000 gives
    // 27:46:40.
    const long whole = std::lround(std::max(seconds, 0.0));
    char words[32];
    std::snprintf(words, sizeof words, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return words;
}

std::string decadeText(int exponent) {
    // -3 gives two zeros after the point and then the 1: 0.001.
    if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + "1";
    static constexpr const char* kSuffixes[] = {"", "k", "M", "B", "T"};
    // Must come before the lookup, since the suffixes end at exponent 14, 100T.
    if (exponent >= 15) return "1e" + std::to_string(exponent);
    // 7 has remainder 1 and quotient 2, so 10 and M: 10M.
    return std::string(exponent % 3 == 0 ? "1" : exponent % 3 == 1 ? "10" : "100") + kSuffixes[exponent / 3];
}

bool writeChart(const EconomyRecord& record, const std::filesystem::path& png, const std::filesystem::path& svg,
                std::string& problem) {
    {
        // The inner block frees the PNG's pixels before the SVG is begun.
        const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth), int(kHeight)));
        if (!drawOn(surface.get(), record, problem)) return false;
        const cairo_status_t written = cairo_surface_write_to_png(surface.get(), png.c_str());
        if (written != CAIRO_STATUS_SUCCESS) {
            problem = png.string() + ": " + cairo_status_to_string(written);
            return false;
        }
    }
    const Surface surface(cairo_svg_surface_create(svg.c_str(), kWidth, kHeight));
    if (!drawOn(surface.get(), record, problem)) {
        problem = svg.string() + ": " + problem;
        return false;
    }
    // The SVG is completed only on finish, so a failed write may show up only in the status read
    // after it. The PNG is already written by then and stays.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        problem = svg.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    return true;
}

} // namespace vorpido::simulate
