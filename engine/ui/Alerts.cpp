/*
 * Keeps the open alerts in a stack and makes sure that closing one removes its view and its entry
 * before its listener hears of it. show builds the view, pushes the entry and writes the trace
 * line. Button taps, press, dismiss and cancel all end in Impl::close, which finds the alert by
 * id; press and dismiss pick the last entry, the others can close one further back.
 */
#include "engine/ui/Alerts.hpp"

#include "engine/core/Trace.hpp"
#include "engine/display/Display.hpp"
#include "engine/ui/AlertLayout.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

struct Alerts::Impl {
    Display& display;
    Trace& trace;
    struct Dialog {
        int id = 0;
        std::string title;
        int buttonCount = 0;
        GroupPtr view;
        std::function<void(const AlertResult&)> listener;
    };
    std::vector<Dialog> stack; // the last one is in front
    int nextId = 1;

    Impl(Display& d, Trace& t) : display(d), trace(t) {}

    // Takes the dialog away before its listener runs, so the listener may show
    // another alert.
    void close(int id, std::optional<AlertResult> result) {
        // An unknown id is ignored, so closing the same alert twice calls its listener once at
        // most.
        const auto found = std::find_if(stack.begin(), stack.end(), [id](const Dialog& d) { return d.id == id; });
        if (found == stack.end()) return;
        // The entry is moved out before the erase because the listener may push to the stack,
        // which would invalidate the iterator. The local copy also holds the view until the
        // listener returns.
        Dialog dialog = std::move(*found);
        stack.erase(found);
        dialog.view->removeSelf();
        if (result && dialog.listener) dialog.listener(*result);
    }
};

Alerts::Alerts(Display& display, Trace& trace) : impl_(std::make_unique<Impl>(display, trace)) {}

Alerts::~Alerts() = default;

int Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                 std::function<void(const AlertResult&)> listener) {
    // Buttons past the third are dropped here, so the view, the button count and the trace line
    // agree.
    const std::vector<std::string> shown(buttons.begin(), buttons.begin() + std::min<std::size_t>(buttons.size(), 3));
    const int id = impl_->nextId++;
    Impl& impl = *impl_;
    // The handler keeps the id and not a stack position, which would shift when an alert further
    // back is closed.
    auto view = buildAlertView(impl.display, {title, message, shown}, [&impl, id](int index) {
        impl.close(id, AlertResult{false, index});
    });
    impl.display.dialogs().insert(view);
    impl.stack.push_back({id, title, static_cast<int>(shown.size()), view, std::move(listener)});

    const nlohmann::ordered_json line = {{"title", title}, {"message", message}, {"buttons", shown}};
    // The replace handler substitutes invalid UTF-8, where the default would throw. Line breaks in
    // the texts are escaped, so the output stays on one line.
    impl.trace.line("alert", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return id;
}

void Alerts::press(int buttonIndex) {
    if (impl_->stack.empty()) return;
    const Impl::Dialog& front = impl_->stack.back();
    // An alert without buttons ignores every index and needs dismiss or cancel.
    if (buttonIndex < 1 || buttonIndex > front.buttonCount) return;
    impl_->close(front.id, AlertResult{false, buttonIndex});
}

void Alerts::dismiss() {
    if (!impl_->stack.empty()) impl_->close(impl_->stack.back().id, AlertResult{true, 0});
}

void Alerts::cancel(int alertId) { impl_->close(alertId, std::nullopt); }

bool Alerts::isShowing() const { return !impl_->stack.empty(); }

std::string Alerts::frontTitle() const { return impl_->stack.empty() ? std::string() : impl_->stack.back().title; }

int Alerts::frontButtonCount() const { return impl_->stack.empty() ? 0 : impl_->stack.back().buttonCount; }

} // namespace engine
