#pragma once
// Where the game screen's images live: the variant's game image folder.
#include <string>

namespace vorpido::gameImage {

inline std::string path(const std::string& variant, const std::string& file) {
    return "app/assets/" + variant + "/images/game/" + file;
}

} // namespace vorpido::gameImage
