#pragma once
// A one-line progress bar on standard error while a simulation runs: virtual
// time done, wall time and an estimate of what is left. Silent when standard
// error is not a terminal.
#include <chrono>
#include <ostream>

namespace vorpido::simulate {

class ProgressLine {
public:
    // `shown` false keeps it silent.
    ProgressLine(double totalSeconds, std::ostream& out, bool shown);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(double virtualSeconds);
    // Ends the line.
    void finish();

private:
    double totalSeconds_;
    std::ostream& out_;
    bool shown_;
    bool open_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// Whether standard error is a terminal.
bool standardErrorIsTerminal();

} // namespace vorpido::simulate
