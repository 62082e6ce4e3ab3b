#pragma once
// Image textures by resolved file for one SDL_Renderer, and a placeholder for
// files that are missing.
#include "engine/render/Primitives.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct ImageTexture {
    Drawable drawable;
    int factor = 1;       // file pixels per base-file pixel
    bool missing = false; // texture is the placeholder checker
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path resources, int resolution);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never fails: a missing or unreadable file gives the placeholder and is
    // reported on stderr once.
    const ImageTexture& image(const std::string& path);

    // The pictures a frame may draw: those not yet held are decoded side by
    // side, so a frame that shows several new ones waits for the longest
    // rather than for them all in turn. image() then takes them as they are;
    // those the frame does not ask for are let go at the next call, and a
    // path is decoded ahead this way once at most.
    void prefetch(const std::vector<const std::string*>& paths);

    // White textures to fill shapes from: a square and an antialiased disc.
    const Drawable& solid();
    const Drawable& disc();

    std::size_t missingCount() const { return missing_.size(); }

private:
    void reportMissing(const std::string& path);
    void dropPrefetched();
    const Drawable& placeholder();
    // A texture of `surface`; on the software renderer the texture's own
    // pixels are kept for turned and scaled copies.
    Drawable make(SurfacePtr surface, SDL_ScaleMode scaling);
    // A software texture whose pixels are kept for the copies.
    Drawable kept(TexturePixels made);
    // An image file's texture, smoothed.
    Drawable load(const std::string& file);

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    int resolution_;
    bool keepsPixels_;
    std::unordered_map<std::string, ImageTexture> byPath_;
    std::unordered_map<std::string, Drawable> byFile_;
    std::vector<SurfacePtr> pixels_;
    std::unordered_map<std::string, TexturePixels> prefetched_; // by file
    std::unordered_set<std::string> triedAhead_;                // paths
    std::set<std::string> missing_;
    Drawable placeholder_, solid_, disc_;
};

} // namespace engine
