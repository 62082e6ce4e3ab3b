#pragma once
// A runtime whose directories lie in a scratch directory and whose trace is
// kept in a string.
#include "engine/display/FixedWidthFonts.hpp"
#include "engine/runtime/Runtime.hpp"

#include "ScratchDirectory.hpp"

#include <sstream>

namespace engine::testing {

class TracedRuntime {
public:
    TracedRuntime() : runtime(config(scratch), fonts) { runtime.trace().setOutput(&traced); }

    // Trace lines printed since the last call.
    std::vector<std::string> takeTrace() {
        std::vector<std::string> lines;
        std::istringstream in(traced.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        traced.str({});
        return lines;
    }

    ScratchDirectory scratch;
    std::ostringstream traced;
    FixedWidthFonts fonts;
    Runtime runtime;

private:
    static RuntimeConfig config(const ScratchDirectory& scratch) {
        RuntimeConfig c;
        c.directories = {scratch / "resources", scratch / "documents", scratch / "caches", scratch / "tmp"};
        return c;
    }
};

} // namespace engine::testing
