/*
 * Redraws one terminal line in place as virtual time advances. update is throttled and marks the
 * line open; finish, also called by the destructor, ends an open line with a newline.
 */
#include "game/simulate/progressLine.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace vorpido::simulate {
namespace {

constexpr int kWidth = 30;
// Redrawing more often than this only costs time.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

std::string wallText(double seconds) {
    char text[32];
    if (seconds < 60) std::snprintf(text, sizeof text, "%.1f s", seconds);
    else std::snprintf(text, sizeof text, "%d min %02d s", int(seconds) / 60, int(seconds) % 60);
    return text;
}

} // namespace

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

ProgressLine::ProgressLine(double totalSeconds, std::ostream& out, bool shown)
    : totalSeconds_(totalSeconds), out_(out), shown_(shown) {}

ProgressLine::~ProgressLine() { finish(); }

void ProgressLine::update(double virtualSeconds) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first draw is never held back, since no line is open yet.
    if (open_ && now - lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    // Clamped so that neither part of the bar gets a negative length.
    const double done = std::clamp(virtualSeconds / totalSeconds_, 0.0, 1.0);
    const double wall = std::chrono::duration<double>(now - start_).count();
    const int filled = static_cast<int>(std::lround(done * kWidth));
    char line[160];
    // The carriage return goes back to the line's start, and the trailing spaces cover the tail of
    // a slightly longer text before. With a quarter done in 10 s, 10 * 0.75 / 0.25 gives 30 s to
    // go.
    std::snprintf(line, sizeof line, "\r[%s%s] %.1f of %g h played in %s, about %s to go  ",
                  std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(), virtualSeconds / 3600,
                  totalSeconds_ / 3600, wallText(wall).c_str(),
                  done > 0 ? wallText(wall * (1 - done) / done).c_str() : "?");
    out_ << line << std::flush;
    open_ = true;
}

void ProgressLine::finish() {
    if (!open_) return;
    out_ << '\n' << std::flush;
    open_ = false;
}

} // namespace vorpido::simulate
