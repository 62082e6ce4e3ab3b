// The one depth-limited parse entry: whatever it takes can be copied,
// printed and read back without recursing past the limit.
#include "engine/core/OutsideJson.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parsed = engine::parseOutsideJson(fuzzing::bytesOf(data, size));
    if (!parsed) return 0;
    const nlohmann::json copy = *parsed;
    const auto again = engine::parseOutsideJson(engine::jsonText(copy));
    // What it printed it takes back (texts may gain U+FFFD, never lose a level).
    if (!again) std::abort();
    return 0;
}
