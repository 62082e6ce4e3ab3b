#pragma once
// One line per call into a platform service, "KIND DETAILS", printed when the
// session was started with --trace. Never give it a secret.
#include <ostream>
#include <string_view>

namespace engine {

class Trace {
public:
    void setOutput(std::ostream* out) { out_ = out; }
    bool enabled() const { return out_ != nullptr; }
    void line(std::string_view kind, std::string_view details);

private:
    std::ostream* out_ = nullptr;
};

} // namespace engine
