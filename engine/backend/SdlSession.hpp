#pragma once
// SDL's video and event subsystems for the length of a run. Audio is opened
// by the audio service itself, so a machine without sound still plays.
#include <string>

namespace engine {

class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

private:
    bool open_ = false;
    std::string error_;
};

} // namespace engine
