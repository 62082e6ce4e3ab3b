#pragma once
// Levelled log lines and an on-screen viewer. The threshold starts at
// RELEASE, so a normal run writes nothing.
#include "engine/core/Subscription.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"

#include <memory>
#include <ostream>
#include <string_view>

namespace engine {
class Runtime;
}

namespace vorpido {

class Logger {
public:
    enum LEVEL { DEBUG = 1, INFO = 2, WARN = 3, ERROR = 4, RELEASE = 5 };

    explicit Logger(engine::Runtime& runtime);

    void setLevel(int level) { threshold_ = level; }
    int level() const { return threshold_; }
    // Where lines go; the console (stderr) unless told otherwise.
    void setOutput(std::ostream* out) { out_ = out; }

    // The defaults name the caller's file and line (std::source_location
    // would too, but clang 14, which builds the fuzz targets, has none).
    void debug(std::string_view message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void info(std::string_view message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void warn(std::string_view message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void error(std::string_view message, const char* file = __builtin_FILE(), int line = __builtin_LINE());

    // Opens the on-screen viewer; it stays for the rest of the run.
    void viewer();
    bool isViewerEnabled() const { return enabled_; }
    engine::Text* loggerBoard() const { return loggerBoard_.get(); }

private:
    void write(int level, std::string_view message, const char* file, int line);
    std::shared_ptr<engine::Circle> newViewerButton(engine::Color fill, double rightEdgeX);

    engine::Runtime& runtime_;
    int threshold_ = RELEASE;
    std::ostream* out_;
    bool enabled_ = false;
    engine::GroupPtr viewerGroup_;
    std::shared_ptr<engine::Text> loggerBoard_;
    std::shared_ptr<engine::Circle> toggleVisibleBtn_, toggleViewerEnabledBtn_, clearLoggerBoardBtn_;
    engine::Subscription keepOnTop_;
};

} // namespace vorpido
