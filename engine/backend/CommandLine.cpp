#include "engine/backend/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

// from_chars skips no spaces and stops at the first character that does not fit, so the end check
// is what refuses "12x". A number too large for the type sets the error. "-1" is accepted for the
// signed clock but not for the unsigned seed.
template <typename Number>
Number numberValue(const std::string& option, const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw CommandLineError(option + " expects a whole number, not '" + text + "'");
    return value;
}

// Walks the words, splitting "--opt=VALUE" and handing out values on demand.
class Words {
public:
    // Keeps a reference, so the vector must outlive this object.
    explicit Words(const std::vector<std::string>& args) : args_(args) {}

    bool next() {
        if (index_ >= args_.size()) return false;
        const std::string& word = args_[index_++];
        const auto equals = word.find('=');
        // Splits at the first '=', so "--data-dir=a=b" gives the value "a=b". Words that do not
        // begin with "--" stay whole.
        if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
            option_ = word.substr(0, equals);
            inlineValue_ = word.substr(equals + 1);
        } else {
            option_ = word;
            // Clears what the previous word may have left, so that its value cannot pass to this
            // option.
            inlineValue_.reset();
        }
        return true;
    }
    const std::string& option() const { return option_; }
    std::string value() {
        // An inline value is handed out once; a further call would take the next word.
        if (inlineValue_) return *std::exchange(inlineValue_, std::nullopt);
        if (index_ >= args_.size()) throw CommandLineError(option_ + " needs a value");
        // The next word is taken as it is, even when it starts with a dash, which is how "--script
        // -" works.
        return args_[index_++];
    }
    // Turns "--trace=1" into an error, so the value is not silently dropped.
    void expectNoValue() const {
        if (inlineValue_) throw CommandLineError(option_ + " takes no value");
    }

private:
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    std::string option_;
    std::optional<std::string> inlineValue_;
};

std::string toolLines(const std::vector<GameTool>& tools) {
    std::string lines;
    for (const GameTool& tool : tools) {
        const std::string left = "  " + tool.option + " " + tool.argument;
        constexpr std::size_t kHelpColumn = 19;
        // Pads to column 19, where the help of the built-in options starts as well. "
        // --export-save FILE" is already 20 long, so it gets two spaces.
        lines += left + std::string(left.size() < kHelpColumn ? kHelpColumn - left.size() : 2, ' ') + tool.help + "\n";
    }
    return lines;
}

std::filesystem::path folderValue(const std::string& option, const std::string& value) {
    if (value.empty()) throw CommandLineError(option + " needs a folder");
    return value;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<GameTool>& tools) {
    CommandLine result;
    LaunchOptions& options = result.options;
    bool hasScript = false;
    Words words(args);
    while (words.next()) {
        const std::string& option = words.option();
        if (option == "--help" || option == "-h") {
            words.expectNoValue();
            result.help = true;
        } else if (option == "--version") {
            words.expectNoValue();
            result.version = true;
        } else if (option == "--headless") {
            words.expectNoValue();
            options.headless = true;
        } else if (option == "--trace") {
            words.expectNoValue();
            options.trace = true;
        } else if (option == "--no-ads") {
            words.expectNoValue();
            options.houseAds = false;
        } else if (option == "--script") {
            options.script = words.value();
            hasScript = true;
            if (options.script.empty()) throw CommandLineError("--script needs a file name or -");
        } else if (option == "--record") {
            options.record = folderValue(option, words.value());
        } else if (option == "--replay") {
            options.replay = folderValue(option, words.value());
        } else if (option == "--device") {
            options.device = words.value();
            if (options.device.empty()) throw CommandLineError("--device needs a profile name");
        } else if (option == "--data-dir") {
            const std::string dir = words.value();
            if (dir.empty()) throw CommandLineError("--data-dir needs a directory");
            options.dataDir = dir;
        } else if (option == "--seed") {
            options.seed = numberValue<uint64_t>(option, words.value());
        } else if (option == "--clock") {
            options.clock = numberValue<int64_t>(option, words.value());
        } else if (std::any_of(tools.begin(), tools.end(), [&](const GameTool& t) { return t.option == option; })) {
            if (result.tool) throw CommandLineError(option + " cannot go with " + result.tool->first);
            const std::string value = words.value();
            if (value.empty()) throw CommandLineError(option + " needs a value");
            result.tool = {option, value};
        } else {
            throw CommandLineError("unknown option '" + option + "'");
        }
    }
    if (result.help || result.version) return result;
    if (options.record && options.headless) throw CommandLineError("--record is for a window session");
    if (options.replay) {
        // The recording says how its session was launched.
        if (options.headless || options.record || !options.device.empty() || options.seed != 0 || options.clock ||
            !options.houseAds)
            throw CommandLineError("--replay takes its device, seed, clock and ads from the recording");
        if (result.tool) throw CommandLineError(result.tool->first + " runs no session");
        return result;
    }
    if (result.tool && (options.headless || hasScript)) throw CommandLineError(result.tool->first + " runs no session");
    if (hasScript && !options.headless) throw CommandLineError("--script needs --headless");
    if (options.headless && !hasScript)
        throw CommandLineError("--headless needs --script FILE (or - for standard input)");
    return result;
}

std::string usageText(const std::string& program, const std::vector<GameTool>& tools) {
    std::string profiles;
    for (const DeviceProfile& profile : deviceProfiles()) {
        profiles += "  " + profile.name + std::string(std::max<std::size_t>(1, 15 - profile.name.size()), ' ') +
                    profile.model + ", " + profile.platformName + ", " + std::to_string(profile.pixelWidth) + "x" +
                    std::to_string(profile.pixelHeight) + (&profile == &defaultDeviceProfile() ? " (default)" : "") +
                    "\n";
    }
    return "usage: " + program +
           " [options]\n"
           "       " +
           program +
           " --headless --script FILE|- [options]\n"
           "\n"
           "  --device NAME    device profile to emulate\n"
           "  --data-dir DIR   keep documents in DIR, caches in DIR/cache, temporary files in DIR/tmp\n"
           "  --seed N         random seed (0 = from the clock)\n"
           "  --clock S        calendar clock at launch, seconds since the epoch\n"
           "  --trace          print every call into a platform service on standard output\n"
           "  --no-ads         show no house ads: every ad network answers that it has no ad\n"
           "  --headless       no window: the virtual clock, driven by --script\n"
           "  --script FILE    the scripted session to play (- reads standard input)\n"
           "  --record DIR     record this window session into DIR, to be played again with --replay\n"
           "  --replay DIR     play a recorded session again, headless, and compare how it ends\n"
           "  --help           this text\n"
           "  --version        the version\n" +
           toolLines(tools) +
           "\n"
           "Device profiles:\n" +
           profiles;
}

} // namespace engine
