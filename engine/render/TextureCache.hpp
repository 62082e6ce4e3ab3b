#pragma once
// Image textures by resolved file for one SDL_Renderer, and a placeholder for
// files that are missing.
#include "engine/render/Primitives.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <cstdint>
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

// A large picture drawn from kept scaled or turned copies alone for a while lets
// its own pixels go and keeps its file's bytes, to be decoded again the
// moment anything reads them: the same pixels, in the same texture look.
class TextureCache : public PixelHolder {
public:
    // A picture this large (its pixels' bytes) may let its pixels go.
    static constexpr std::size_t letGoBytes = 1 << 20;
    // After this many frames drawn from kept copies alone.
    static constexpr std::uint64_t letGoFrames = 60;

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
    // The bytes of decoded pictures' pixels held now.
    std::size_t pictureBytes() const;

    void drawnFromCopy(const Drawable& drawable) override;
    bool willRead(const Drawable& drawable) override;
    void endFrame() override;

private:
    struct Picture {
        Drawable drawable;
        // What drawable.pixels shows. It outlives the pixels and is freed with
        // the cache, so what is kept under its address never meets another picture.
        SDL_Surface* view = nullptr;
        std::vector<unsigned char> file; // the file's bytes, for a picture that may let its pixels go
        bool letGo = false;              // drawable.texture is then one pixel holding its look alone
        std::uint64_t lastRead = 0, lastFromCopy = 0;
        std::uint64_t copiesRun = 0; // frames in a row drawn from kept copies alone
    };
    Picture* pictureOf(const Drawable& drawable);
    void letGo(Picture& picture);
    bool decodeAgain(Picture& picture);
    // The picture's texture is `texture` from now on, in each of its entries.
    void replaceTexture(Picture& picture, SDL_Texture* texture);
    // Destroyed once a whole frame has passed without it: the last frame's
    // looks may name it, and a new texture could take its address.
    void retire(SDL_Texture* texture);

    void reportMissing(const std::string& path);
    void dropPrefetched();
    const Drawable& placeholder();
    // A texture of `surface`; on the software renderer the texture's own
    // pixels are kept for turned and scaled copies.
    Drawable make(SurfacePtr surface, SDL_ScaleMode scaling);
    // A software texture whose pixels are kept for the copies.
    Drawable kept(TexturePixels made);
    // An image file's texture, smoothed.
    Picture load(const std::string& file);

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    int resolution_;
    bool keepsPixels_;
    std::unordered_map<std::string, ImageTexture> byPath_;
    std::unordered_map<std::string, Picture> byFile_;
    std::unordered_map<const SDL_Surface*, Picture*> byPixels_; // pictures that may let their pixels go
    std::vector<SurfacePtr> pixels_;
    std::vector<std::pair<SDL_Texture*, std::uint64_t>> retired_; // and the frame each went in
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, TexturePixels> prefetched_; // by file
    std::unordered_set<std::string> triedAhead_;                // paths
    std::set<std::string> missing_;
    Drawable placeholder_, solid_, disc_;
};

} // namespace engine
