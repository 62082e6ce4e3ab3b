#pragma once
// Where a variant's images and sounds live, relative to the resource root.
#include <string>

namespace vorpido::assetPath {

// `file` below the variant's image folder, e.g. "shop/seperator.png".
inline std::string image(const std::string& variant, const std::string& file) {
    return "app/assets/" + variant + "/images/" + file;
}

// A picture of the game screen's own folder.
inline std::string gameImage(const std::string& variant, const std::string& file) {
    return image(variant, "game/" + file);
}

inline std::string sound(const std::string& variant, const std::string& file) {
    return "app/assets/" + variant + "/audios/" + file;
}

} // namespace vorpido::assetPath
