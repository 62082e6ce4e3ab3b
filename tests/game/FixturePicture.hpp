#pragma once
// The bytes of a small real PNG, for answers that must be a picture.
#include <fstream>
#include <iterator>
#include <string>

namespace vorpido::testing {

inline std::string fixturePicture() {
    std::ifstream file(VORPIDO_FIXTURES "/images/food.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace vorpido::testing
