#pragma once
// Native alerts, drawn by the platform layer as a modal dialog over the game
// (title, message, up to three buttons), the same in the window and in
// screenshots. Each shown alert prints the trace line `alert {json}`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display;
class Trace;

struct AlertResult {
    bool cancelled = false; // dismissed without a button
    int index = 0;          // button pressed, counted from 1
};

class Alerts {
public:
    Alerts(Display& display, Trace& trace);
    ~Alerts();
    int show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
             std::function<void(const AlertResult&)> listener = {});
    void press(int buttonIndex); // the frontmost alert
    void dismiss();              // the frontmost alert, as cancelled
    void cancel(int alertId);    // closes without calling the listener
    bool isShowing() const;
    std::string frontTitle() const; // empty when none
    int frontButtonCount() const;   // 0 when none

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
