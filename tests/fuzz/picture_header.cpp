// The picture header check that runs before any decoder sees a download.
#include "engine/display/PictureHeader.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto found = engine::pictureHeaderSize(fuzzing::bytesOf(data, size));
    if (found && (found->width <= 0 || found->height <= 0)) std::abort();
    return 0;
}
