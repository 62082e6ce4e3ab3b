#include "engine/render/SolidFills.hpp"

#include "engine/render/DropUnused.hpp"
#include "engine/render/SurfaceTexture.hpp"

namespace engine {

namespace {

constexpr int kShifts[4] = {0, 8, 16, 24}; // blue, green, red, alpha

Uint32& pixelAt(SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch)[x];
}

} // namespace

SolidFills::~SolidFills() { releaseCalibration(); }

void SolidFills::releaseCalibration() {
    if (white_) SDL_DestroyTexture(white_);
    if (rowRenderer_) SDL_DestroyRenderer(rowRenderer_);
    if (row_) SDL_FreeSurface(row_);
    white_ = nullptr;
    rowRenderer_ = nullptr;
    row_ = nullptr;
    calibrationFormat_ = 0;
}

bool SolidFills::canFill(const SDL_Surface& target, SDL_BlendMode mode) {
    const bool perChannel = mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD ||
                            mode == SDL_BLENDMODE_MOD || mode == SDL_BLENDMODE_MUL;
    return perChannel && target.format->BytesPerPixel == 4 && target.format->Rmask == 0x00ff0000u &&
           target.format->Gmask == 0x0000ff00u && target.format->Bmask == 0x000000ffu;
}

bool SolidFills::calibrate(Uint32 format, SDL_Color look, SDL_BlendMode mode, Table& table) {
    if (calibrationFormat_ != format) {
        releaseCalibration();
        row_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, format);
        rowRenderer_ = row_ ? SDL_CreateSoftwareRenderer(row_) : nullptr;
        SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, kTextureFormat));
        if (white) SDL_FillRect(white.get(), nullptr, 0xffffffffu);
        white_ = rowRenderer_ && white ? SDL_CreateTextureFromSurface(rowRenderer_, white.get()) : nullptr;
        if (!white_) {
            releaseCalibration();
            return false;
        }
        calibrationFormat_ = format;
    }
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<Uint32>(value);
        pixelAt(*row_, value, 0) = v << 24 | v << 16 | v << 8 | v;
    }
    SDL_SetTextureColorMod(white_, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(white_, look.a);
    SDL_SetTextureBlendMode(white_, mode);
    if (SDL_RenderCopy(rowRenderer_, white_, nullptr, nullptr) != 0) return false;
    SDL_RenderFlush(rowRenderer_);
    for (int value = 0; value < 256; ++value)
        for (int channel = 0; channel < 4; ++channel)
            table[channel][value] = static_cast<Uint8>(pixelAt(*row_, value, 0) >> kShifts[channel]);
    return true;
}

const SolidFills::Table* SolidFills::tableFor(Uint32 format, SDL_Color look, SDL_BlendMode mode) {
    const Key key{format, look.r, look.g, look.b, look.a, static_cast<int>(mode)};
    auto found = tables_.find(key);
    if (found == tables_.end()) {
        Entry entry;
        if (!calibrate(format, look, mode, entry.table)) return nullptr;
        found = tables_.emplace(key, entry).first;
    }
    found->second.lastUsed = frame_;
    return &found->second.table;
}

bool SolidFills::fill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color look, SDL_BlendMode mode) {
    const Table* table = tableFor(target.format->format, look, mode);
    if (!table) return false;
    const auto& [blue, green, red, alpha] = *table;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* row = &pixelAt(target, 0, y);
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const Uint32 p = row[x];
            row[x] = Uint32(alpha[p >> 24]) << 24 | Uint32(red[(p >> 16) & 255]) << 16 |
                     Uint32(green[(p >> 8) & 255]) << 8 | blue[p & 255];
        }
    }
    return true;
}

void SolidFills::endFrame() {
    ++frame_;
    dropUnused(tables_, frame_, keepFrames, [](Entry&) {});
}

} // namespace engine
