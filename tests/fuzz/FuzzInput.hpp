#pragma once
// The bytes libFuzzer hands a target: the first picks which path of the
// parser is tried, the rest are what comes from outside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

struct FuzzInput {
    unsigned choice = 0;
    std::string text;

    FuzzInput(const uint8_t* data, std::size_t size, unsigned choices) {
        if (size == 0) return;
        choice = data[0] % choices;
        text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
};

inline std::string_view bytesOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzing
