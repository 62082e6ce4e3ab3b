#pragma once
// Every call a fake received, as its trace line ("KIND DETAILS").
#include "engine/services/TraceLines.hpp"

#include <string>
#include <vector>

namespace engine::fake {

struct CallLog {
    std::vector<std::string> calls;
    const std::string& record(const TraceLine& line) { return calls.emplace_back(line.text()); }
};

} // namespace engine::fake
