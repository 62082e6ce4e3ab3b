#include "game/support/Logger.hpp"

#include "engine/runtime/Runtime.hpp"

#include <ctime>
#include <iostream>
#include <string>

namespace vorpido {
namespace {

// Indexed by the level number, so the order must follow the level constants. The empty entry puts
// DEBUG at index 1.
const char* const kLevelNames[] = {"", "DEBUG", "INFO", "WARN", "ERROR"};

std::string localTimeText(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives 19 characters for a four-digit year, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

std::string_view fileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Alpha 0.5 and 1 take turns on each tap.
void toggleAlpha(engine::DisplayObject& button) { button.alpha = button.alpha <= 0.5 ? 1 : 0.5; }

} // namespace

Logger::Logger(engine::Runtime& runtime) : runtime_(runtime), out_(&std::clog) {}

void Logger::debug(std::string_view message, const char* file, int line) { write(DEBUG, message, file, line); }
void Logger::info(std::string_view message, const char* file, int line) { write(INFO, message, file, line); }
void Logger::warn(std::string_view message, const char* file, int line) { write(WARN, message, file, line); }
void Logger::error(std::string_view message, const char* file, int line) { write(ERROR, message, file, line); }

void Logger::write(int level, std::string_view message, const char* file, int line) {
    if (level < threshold_) return;
    std::string text = localTimeText(runtime_.scheduler().calendarSeconds());
    text.append(" [").append(kLevelNames[level]).append("] ");
    text.append(fileName(file)).append(":").append(std::to_string(line));
    text.append(": ").append(message);
    if (out_) *out_ << text << '\n';
    if (enabled_ && loggerBoard_) loggerBoard_->setText(loggerBoard_->text() + text + "\n");
}

std::shared_ptr<engine::Circle> Logger::newViewerButton(engine::Color fill, double rightEdgeX) {
    auto button = runtime_.display().newCircle(viewerGroup_.get(), 0, 0, 10);
    button->anchorX = 1;
    button->anchorY = 0;
    button->x = rightEdgeX;
    button->y = 5;
    button->fill = fill;
    return button;
}

void Logger::viewer() {
    enabled_ = true;
    if (viewerGroup_) return;
    auto& display = runtime_.display();
    const double width = display.contentWidth();
    viewerGroup_ = display.newGroup(&display.stage());
    viewerGroup_->name = "logger";

    loggerBoard_ = display.newText(viewerGroup_.get(), "", 0, 30, "system", 8);
    loggerBoard_->anchorX = 0;
    loggerBoard_->anchorY = 0;
    loggerBoard_->setBox(width, display.contentHeight() - 20);
    loggerBoard_->isVisible = false;

    toggleVisibleBtn_ = newViewerButton({1, 0, 0, 1}, width - 5);
    toggleVisibleBtn_->alpha = 0.5;
    toggleViewerEnabledBtn_ = newViewerButton({1, 1, 0, 1}, width - 40);
    toggleViewerEnabledBtn_->alpha = 0.5;
    toggleViewerEnabledBtn_->isVisible = false;
    clearLoggerBoardBtn_ = newViewerButton({0, 0, 1, 0.5f}, width - 75);
    clearLoggerBoardBtn_->isVisible = false;

    toggleVisibleBtn_->tapHandler = [this](engine::TapEvent&) {
        toggleAlpha(*toggleVisibleBtn_);
        const bool show = !loggerBoard_->isVisible;
        loggerBoard_->isVisible = show;
        toggleViewerEnabledBtn_->isVisible = show;
        clearLoggerBoardBtn_->isVisible = show;
        return true;
    };
    toggleViewerEnabledBtn_->tapHandler = [this](engine::TapEvent&) {
        enabled_ = !enabled_;
        toggleAlpha(*toggleViewerEnabledBtn_);
        return true;
    };
    clearLoggerBoardBtn_->tapHandler = [this](engine::TapEvent&) {
        loggerBoard_->setText("");
        return true;
    };
    keepOnTop_ = runtime_.scheduler().onFrame([group = viewerGroup_](double) { group->toFront(); });
}

} // namespace vorpido
