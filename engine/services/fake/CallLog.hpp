#pragma once
// Every call a fake received, as its trace line ("KIND DETAILS").
#include "engine/services/TraceLines.hpp"

#include <string>
#include <vector>

namespace engine::fake {

struct CallLog {
    std::vector<std::string> calls;
    // Where set, each call is added here too, so several fakes (and whatever
    // else a test writes there) share one list in the order things happened.
    std::vector<std::string>* timeline = nullptr;

    const std::string& record(const TraceLine& line) {
        if (timeline) timeline->push_back(line.text());
        return calls.emplace_back(line.text());
    }
};

} // namespace engine::fake
