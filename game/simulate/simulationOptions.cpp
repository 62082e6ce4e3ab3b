#include "game/simulate/simulationOptions.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace vorpido::simulate {
namespace {

// Above zero for hours, zero or more for the rest; finite and at most `most`.
double numberOf(const std::string& option, const std::string& text, double most, bool zeroAllowed) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 5x is refused because the end is
    // not reached. It also reads inf and nan, which the isfinite test turns away.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw SimulationOptionError(option + " expects a number, not '" + text + "'");
    // Minus zero compares equal to zero, so it passes where zero is allowed.
    if (value < 0 || (value == 0 && !zeroAllowed))
        throw SimulationOptionError(option + " expects a number " + (zeroAllowed ? "of 0 or more" : "above 0") +
                                    ", not '" + text + "'");
    if (value > most) {
        // Printed with %g to keep whole limits short: kMostHours, 24 * 366, reads 8784.
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", most);
        throw SimulationOptionError(option + " takes at most " + limit + ", not '" + text + "'");
    }
    return value;
}

using Setter = std::function<void(SimulationOptions&, const std::string& option, const std::string& value)>;

const std::map<std::string, Setter, std::less<>>& valueOptions() {
    static const std::map<std::string, Setter, std::less<>> options{
        {kSimulateOption, [](SimulationOptions& o, const std::string& opt,
                             const std::string& v) { o.hours = numberOf(opt, v, kMostHours, false); }},
        {"--strategy",
         [](SimulationOptions& o, const std::string& opt, const std::string& v) {
             const auto strategy = strategyNamed(v);
             if (!strategy) throw SimulationOptionError(opt + " is " + strategyNames() + ", not '" + v + "'");
             o.strategy = *strategy;
         }},
        {"--taps-per-second",
         [](SimulationOptions& o, const std::string& opt, const std::string& v) {
             o.tapsPerSecond = numberOf(opt, v, kMostTapsPerSecond, true);
         }},
        {"--away-hours",
         [](SimulationOptions& o, const std::string& opt, const std::string& v) {
             o.awayHours = numberOf(opt, v, 24, true);
             if (o.awayHours >= 24) throw SimulationOptionError(opt + " must leave some play in a day (less than 24)");
         }},
        {"--stall-growth", [](SimulationOptions& o, const std::string& opt,
                              const std::string& v) { o.stallGrowthPercent = numberOf(opt, v, 1000, false); }},
        {"--report",
         [](SimulationOptions& o, const std::string& opt, const std::string& v) {
             if (v.empty()) throw SimulationOptionError(opt + " needs a directory");
             o.report = v;
         }},
    };
    return options;
}

// What --compare may vary: the bot's play, not where the report goes.
constexpr std::array<std::string_view, 3> kComparable{"strategy", "taps-per-second", "away-hours"};

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        values.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return values;
        start = comma + 1;
    }
}

// "taps-per-second=1,5,20": one run a value, each set as the option alone would.
std::vector<ComparedRun> comparedRuns(const std::string& text, const SimulationOptions& base,
                                      const std::set<std::string>& given) {
    const std::size_t equals = text.find('=');
    const std::string option = text.substr(0, equals);
    if (equals == std::string::npos || std::find(kComparable.begin(), kComparable.end(), option) == kComparable.end())
        throw SimulationOptionError("--compare expects strategy=, taps-per-second= or away-hours= and values, not '" +
                                    text + "'");
    if (given.contains("--" + option))
        throw SimulationOptionError("--" + option + " is set alone and compared at once; give it in --compare only");
    const std::vector<std::string> values = commaSeparated(text.substr(equals + 1));
    if (values.size() < 2 || values.size() > kMostComparedRuns)
        throw SimulationOptionError("--compare takes 2 to " + std::to_string(kMostComparedRuns) + " values, not '" +
                                    text.substr(equals + 1) + "'");
    std::vector<ComparedRun> runs;
    const Setter& set = valueOptions().at("--" + option);
    for (const std::string& value : values) {
        ComparedRun run{option + "=" + value, base};
        set(run.options, "--" + option, value);
        runs.push_back(std::move(run));
    }
    return runs;
}

} // namespace

bool isAsked(const std::vector<std::string>& args) {
    // The equals sign is part of the prefix, so --simulate=8 matches but a longer word such as
    // --simulated does not.
    return std::any_of(args.begin(), args.end(), [](const std::string& word) {
        return word == kSimulateOption || word.rfind(std::string(kSimulateOption) + "=", 0) == 0;
    });
}

SimulationCommandLine parseSimulation(const std::vector<std::string>& args) {
    SimulationCommandLine result;
    std::optional<std::string> comparison;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> value;
        if (const auto equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        if (option == "--help" || option == "-h") {
            result.help = true;
        } else if (option == "--ignore-premium") {
            if (value) throw SimulationOptionError(option + " takes no value");
            result.simulation.catchesPremium = false;
        } else if (const auto setter = valueOptions().find(option);
                   setter != valueOptions().end() || option == "--compare") {
            if (!value) {
                if (i + 1 >= args.size()) throw SimulationOptionError(option + " needs a value");
                value = args[++i];
            }
            if (option == "--compare") comparison = *value;
            else setter->second(result.simulation, option, *value);
            given.insert(option);
        } else {
            result.launchArguments.push_back(args[i]);
        }
    }
    if (comparison) result.compared = comparedRuns(*comparison, result.simulation, given);
    return result;
}

std::string helpText() {
    return "usage: vorpido --simulate HOURS [--strategy NAME] [--taps-per-second N] [--away-hours H]\n"
           "                [--report DIR] [--ignore-premium] [--stall-growth PERCENT] [--compare OPTION=V,V...]\n"
           "                [--data-dir DIR] [--seed N] [--clock S] [--device NAME]\n"
           "\n"
           "Plays HOURS virtual hours headless with a bot, from a fresh save or a copy of --data-dir's\n"
           "(never changed), and writes timeline.csv, purchases.csv, report.png and report.svg to DIR.\n"
           "\n"
           "  --strategy NAME        " +
           strategyNames() +
           " (default greedy)\n"
           "  --taps-per-second N    the bot's tap rate (default 5)\n"
           "  --away-hours H         the game is closed H hours at the end of every day (default 0)\n"
           "  --report DIR           where the report goes (default economy-report)\n"
           "  --ignore-premium       leave the premium objects falling instead of catching them\n"
           "  --stall-growth PERCENT production growing by less than this an hour, to the end, is named\n"
           "                         a stall in the summary (default 2)\n"
           "  --compare OPTION=V,V   play once per value of strategy, taps-per-second or away-hours\n"
           "                         (2 to 4 values) and draw the runs in one chart, e.g.\n"
           "                         --compare taps-per-second=1,5,20\n"
           "  --seed N               random seed (default 1; 0 = from the clock)\n";
}

} // namespace vorpido::simulate
