#pragma once
// The image service on plain SDL surfaces: files are read, measured and let
// go, with no renderer involved. Answers are kept by path.
#include "engine/display/ImageService.hpp"

#include <filesystem>
#include <set>
#include <unordered_map>

namespace engine {

class SurfaceImages : public ImageService {
public:
    // `resources` is the root image paths are relative to.
    explicit SurfaceImages(std::filesystem::path resources);
    std::optional<Bounds> maskWhiteArea(const std::string& path) override;
    bool canRead(const std::string& path) override;

private:
    std::filesystem::path resources_;
    std::unordered_map<std::string, std::optional<Bounds>> whiteAreas_;
};

} // namespace engine
