#include "engine/script/SessionRecorder.hpp"

#include <array>
#include <charconv>

namespace engine {

std::string exactNumber(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? std::string(text.data(), end) : "0";
}

void SessionRecorder::line(const std::string& text) { out_ << text << '\n' << std::flush; }

void SessionRecorder::comment(const std::string& text) { line("# " + text); }

void SessionRecorder::writePending() {
    if (heldBegan_) {
        line("touch began " + exactNumber(heldBegan_->x) + ' ' + exactNumber(heldBegan_->y));
        heldBegan_.reset();
    }
    if (pendingMs_ > 0) line("advance " + exactNumber(pendingMs_));
    pendingMs_ = 0;
}

void SessionRecorder::touch(const TouchEvent& event) {
    const Point at{event.x, event.y};
    const bool sameInstant = pendingMs_ == 0;
    if (event.phase == TouchPhase::Ended && heldBegan_ && sameInstant && heldBegan_->x == at.x &&
        heldBegan_->y == at.y) {
        heldBegan_.reset();
        line("tap " + exactNumber(at.x) + ' ' + exactNumber(at.y));
        return;
    }
    writePending();
    if (event.phase == TouchPhase::Began) {
        heldBegan_ = at;
        return;
    }
    line(std::string("touch ") + phaseName(event.phase) + ' ' + exactNumber(at.x) + ' ' + exactNumber(at.y));
}

void SessionRecorder::key(const KeyEvent& event) {
    // A script word holds no blank and no comment sign; such keys (shift,
    // control) are ones the game never listens to.
    if (event.keyName.empty() || event.keyName.find_first_of(" \t#") != std::string::npos) return;
    writePending();
    line("key " + event.keyName + (event.repeat ? " repeat" : event.down ? " down" : " up"));
}

void SessionRecorder::wheel(Point at, double notches) {
    writePending();
    line("wheel " + exactNumber(at.x) + ' ' + exactNumber(at.y) + ' ' + exactNumber(notches));
}

void SessionRecorder::system(SystemEventType type) {
    writePending();
    switch (type) {
    case SystemEventType::ApplicationSuspend: line("suspend"); break;
    case SystemEventType::ApplicationResume: line("resume"); break;
    case SystemEventType::ApplicationExit: line("exit"); break;
    case SystemEventType::ApplicationStart: break; // every session starts by itself
    }
}

void SessionRecorder::away(int64_t seconds) {
    writePending();
    line("away " + std::to_string(seconds));
}

void SessionRecorder::finish() { writePending(); }

} // namespace engine
