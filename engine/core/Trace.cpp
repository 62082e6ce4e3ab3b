/*
 * Writes one flushed line per call, and nothing while no output is set.
 */
#include "engine/core/Trace.hpp"

namespace engine {

void Trace::line(std::string_view kind, std::string_view details) {
    if (!out_) return;
    *out_ << kind;
    if (!details.empty()) *out_ << ' ' << details;
    *out_ << '\n' << std::flush;
}

} // namespace engine
