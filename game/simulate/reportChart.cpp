#include "game/simulate/reportChart.hpp"

#include "game/simulate/chartPanels.hpp"
#include "game/simulate/reportText.hpp"
#include "game/simulate/stalls.hpp"
#include "game/support/format.hpp"

#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vorpido::simulate {
namespace {

constexpr double kWidth = 1900;
constexpr double kTableRow = 20, kTableColumn = 390;
constexpr std::size_t kTableRows = 18;
constexpr double kMargin = 40;
constexpr double kHeadingPerRun = 44;

// Where everything goes: the heading grows by a pair of lines for each run.
struct Layout {
    double height;
    Box wholeRun, firstHours, purchases, income;
    double legendY, tableLeft, tableTop;
};

Layout layoutFor(std::size_t runs) {
    const double shift = kHeadingPerRun * static_cast<double>(runs - 1);
    auto box = [shift](double left, double top, double right, double bottom) {
        return Box{left, top + shift, right, bottom + shift};
    };
    return {1090 + shift,
            box(150, 230, 1010, 570),
            box(1170, 230, 1860, 570),
            box(150, 650, 1010, 790),
            box(150, 860, 1010, 1000),
            160 + shift,
            1100,
            670 + shift};
}

std::string settingsLine(const EconomyRecord& record, bool comparison) {
    const SimulationOptions& o = record.options;
    const std::string compared = comparison ? record.run.substr(0, record.run.find('=')) : "";
    std::string words;
    auto add = [&](const std::string& option, const std::string& text) {
        if (option == compared) return;
        words += (words.empty() ? "" : ", ") + text;
    };
    char buffer[64];
    add("strategy", strategyName(o.strategy) + " strategy");
    std::snprintf(buffer, sizeof buffer, "%g taps a second", o.tapsPerSecond);
    add("taps-per-second", buffer);
    std::snprintf(buffer, sizeof buffer, "closed %g hours a day", o.awayHours);
    add("away-hours", o.awayHours > 0 ? std::string(buffer) : "never closed");
    words += std::string(", premium objects ") + (o.catchesPremium ? "caught" : "left");
    std::snprintf(buffer, sizeof buffer, "; %g hours", o.hours);
    return words + buffer + (comparison ? "; compared by " + compared : "");
}

std::string endLine(const EconomyRecord& record) {
    if (record.rows.empty()) return "nothing played";
    const TimelineRow& last = record.rows.back();
    return "at the end " + format::amountText(last.total) + " food, " + format::amountText(last.ops) +
           " food per second, " + format::amountText(static_cast<double>(record.purchases.size())) +
           " levels bought, " + format::amountText(static_cast<double>(last.taps)) + " taps" +
           (record.stopped ? " (stopped early)" : "");
}

void drawHeading(Canvas& canvas, const Runs& runs) {
    const bool comparison = runs.size() > 1;
    canvas.colour(kInk);
    canvas.font(24, true);
    canvas.text(kMargin, 44,
                comparison ? "Vorpido economy: " + std::to_string(runs.size()) + " runs compared" : "Vorpido economy");
    canvas.font(14);
    canvas.text(kMargin, 70, settingsLine(runs.front(), comparison));
    double y = 96;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const EconomyRecord& record = runs[run];
        double x = kMargin;
        if (comparison) {
            canvas.colour(totalColour(runs, run));
            canvas.fill({x, y - 10, x + 14, y + 2});
            canvas.colour(kInk);
            canvas.font(14, true);
            canvas.text(x + 20, y, record.run);
            x += 200;
        }
        canvas.font(14);
        canvas.text(x, y, endLine(record));
        canvas.text(x, y + 19, "stalls: " + stallSummary(record, findStalls(record)));
        y += kHeadingPerRun;
    }
}

// One row of swatches: lines, a shaded box, a dot.
void drawLegend(Canvas& canvas, const Runs& runs, double y) {
    canvas.font(13);
    double x = kMargin;
    auto entry = [&](const std::string& name, auto swatch) {
        swatch(x);
        canvas.colour(kInk);
        canvas.text(x + 30, y + 5, name);
        x += 30 + canvas.textWidth(name) + 28;
    };
    // In a comparison the colours are the runs': the swatches show only the strokes.
    const bool alone = runs.size() == 1;
    entry("total (food)", [&](double at) {
        canvas.colour(alone ? totalColour(runs, 0) : kInk);
        canvas.line(at, y, at + 22, y, 3);
    });
    entry("production (food per second)", [&](double at) {
        canvas.colour(alone ? productionColour(runs, 0) : kInk);
        canvas.line(at, y, at + 22, y, 2.4, true);
    });
    if (runs.front().options.awayHours > 0 && std::all_of(runs.begin(), runs.end(), [&](const EconomyRecord& r) {
            return r.options.awayHours == runs.front().options.awayHours;
        })) {
        entry("hours away (game closed)", [&](double at) {
            canvas.colour(kAway);
            canvas.fill({at, y - 7, at + 22, y + 7});
            canvas.colour(kFaint);
            canvas.frame({at, y - 7, at + 22, y + 7}, 0.8);
        });
    }
    entry(alone ? "first purchase of an item (its number)" : "first purchase of an item", [&](double at) {
        canvas.colour(alone ? kMark : kInk);
        canvas.dot(at + 11, y, 3.5);
    });
}

// Each source's share of all the run's income, "0" said as "none".
void drawIncomeLegend(Canvas& canvas, const Runs& runs, const Box& panel) {
    canvas.font(13);
    double x = panel.left;
    const double y = panel.bottom + 62;
    if (runs.size() > 1) return;
    const Income& income = runs.front().rows.empty() ? Income{} : runs.front().rows.back().income;
    double all = 0;
    for (const double earned : income) all += earned;
    for (std::size_t s = 0; s < kIncomeSources; ++s) {
        const auto source = static_cast<IncomeSource>(s);
        char share[48];
        if (income[s] <= 0) std::snprintf(share, sizeof share, "none");
        else std::snprintf(share, sizeof share, "%.1f%% in all", 100 * income[s] / all);
        const std::string name = std::string(incomeSourceName(source)) + ": " + share;
        canvas.colour(income[s] > 0 ? incomeColour(source) : kFaint);
        canvas.fill({x, y - 10, x + 14, y + 2});
        canvas.colour(income[s] > 0 ? kInk : kFaint);
        canvas.text(x + 20, y, name);
        x += 20 + canvas.textWidth(name) + 26;
    }
}

void drawTable(Canvas& canvas, const Runs& runs, double tableLeft, double tableTop) {
    const EconomyRecord& first = runs.front();
    canvas.colour(kInk);
    canvas.font(16, true);
    canvas.text(tableLeft, tableTop - 8, "Time to first purchase (h:mm:ss)");
    const double timesFrom = 160, timesWidth = (kTableColumn - 20 - timesFrom) / static_cast<double>(runs.size());
    for (std::size_t i = 0; i < first.items.size(); ++i) {
        const std::size_t column = i / kTableRows;
        const double left = tableLeft + kTableColumn * static_cast<double>(column);
        const double y = tableTop + 16 + kTableRow * static_cast<double>(i % kTableRows);
        if (i % kTableRows == 0 && runs.size() > 1) {
            canvas.font(11, true);
            for (std::size_t run = 0; run < runs.size(); ++run) {
                canvas.colour(totalColour(runs, run));
                const std::string& label = runs[run].run;
                canvas.text(left + timesFrom + timesWidth * (run + 1.0), y - 2, label.substr(label.find('=') + 1), 1);
            }
        }
        const ItemColumn& item = first.items[i];
        const double rowY = y + (runs.size() > 1 ? 16 : 0);
        canvas.font(12);
        const bool bought = std::any_of(runs.begin(), runs.end(),
                                        [&](const EconomyRecord& r) { return r.firstPurchase(item.id).has_value(); });
        canvas.colour(bought ? kInk : kFaint);
        canvas.text(left + 22, rowY, std::to_string(item.id), 1);
        canvas.text(left + 30, rowY, item.name);
        for (std::size_t run = 0; run < runs.size(); ++run) {
            const auto at = runs[run].firstPurchase(item.id);
            canvas.colour(at ? kInk : kFaint);
            const std::string never = runs.size() > 1 ? "never" : "not bought";
            canvas.text(left + timesFrom + timesWidth * (run + 1.0), rowY, at ? clockText(*at) : never, 1);
        }
    }
}

double endSeconds(const Runs& runs) {
    double end = 0;
    for (const EconomyRecord& record : runs) end = std::max(end, record.options.hours * 3600);
    return std::max(end, 1.0);
}

// Where the logarithmic time axis starts: at a second when something was
// first bought in the first ten, else at ten seconds.
double firstSeconds(const Runs& runs) {
    for (const EconomyRecord& record : runs)
        for (const Purchase& purchase : record.purchases)
            if (purchase.seconds < 10) return 1;
    return 10;
}

void drawReport(cairo_t* cr, const Runs& runs) {
    const Layout layout = layoutFor(runs.size());
    Canvas canvas(cr);
    canvas.colour({1, 1, 1});
    canvas.fill({0, 0, kWidth, layout.height});
    drawHeading(canvas, runs);
    drawLegend(canvas, runs, layout.legendY);

    const double end = endSeconds(runs);
    const TimeScale whole = TimeScale::linear(layout.wholeRun, end);
    const TimeScale early = TimeScale::logarithmic(layout.firstHours, firstSeconds(runs), end);
    for (const TimeScale* time : {&whole, &early}) {
        const AmountScale amounts = growthScale(time->box(), runs);
        drawAwayBands(canvas, *time, runs);
        drawTimeAxis(canvas, *time);
        drawGrowth(canvas, *time, amounts, runs);
        if (time == &early) drawFirstPurchases(canvas, *time, amounts, runs);
    }
    canvas.colour(kInk);
    canvas.font(13);
    canvas.upwardText(layout.wholeRun.left - 132, layout.wholeRun.middleY(), "food, and food per second (logarithmic)");

    const TimeScale purchases = TimeScale::linear(layout.purchases, end);
    const TimeScale income = TimeScale::linear(layout.income, end);
    for (const TimeScale* time : {&purchases, &income}) {
        drawAwayBands(canvas, *time, runs);
        drawTimeAxis(canvas, *time);
    }
    drawPurchasesPerStretch(canvas, purchases, runs);
    drawIncomeShares(canvas, income, runs);
    drawIncomeLegend(canvas, runs, layout.income);
    drawTable(canvas, runs, layout.tableLeft, layout.tableTop);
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
bool drawOn(cairo_surface_t* surface, const Runs& runs, std::string& problem) {
    const Context cr(cairo_create(surface));
    drawReport(cr.get(), runs);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_status(cr.get()) ? cairo_status(cr.get()) : cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) problem = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

} // namespace

// Cairo and fontconfig keep the faces and the configuration they looked up
// for the process's life; the report is drawn once, so they go with it.
struct FontCacheRelease {
    ~FontCacheRelease() {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

bool writeChart(const std::vector<EconomyRecord>& runs, const std::filesystem::path& png,
                const std::filesystem::path& svg, std::string& problem) {
    if (runs.empty()) return true;
    const FontCacheRelease release;
    {
        const Surface surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth), int(layoutFor(runs.size()).height)));
        if (!drawOn(surface.get(), runs, problem)) return false;
        const cairo_status_t written = cairo_surface_write_to_png(surface.get(), png.c_str());
        if (written != CAIRO_STATUS_SUCCESS) {
            problem = png.string() + ": " + cairo_status_to_string(written);
            return false;
        }
    }
    const Surface surface(cairo_svg_surface_create(svg.c_str(), kWidth, layoutFor(runs.size()).height));
    if (!drawOn(surface.get(), runs, problem)) {
        problem = svg.string() + ": " + problem;
        return false;
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        problem = svg.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    return true;
}

} // namespace vorpido::simulate
