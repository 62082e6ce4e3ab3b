#include "engine/render/SolidFills.hpp"

#include "engine/render/DropUnused.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kShifts[4] = {0, 8, 16, 24}; // blue, green, red, alpha

Uint32& pixelAt(SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch)[x];
}

// x / 255 for x up to 255 * 255, in shifts and sums.
template <typename T>
T byteDivided(T x) {
    return (x + 1 + (x >> 8)) >> 8;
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

std::optional<SolidFills::Sum> SolidFills::sumOf(const Table& table) {
    Sum sum;
    for (int channel = 0; channel < 4; ++channel) {
        const auto& values = table[channel];
        const int c = values[0], k = values[255] - values[0];
        if (k < 0) return std::nullopt;
        for (int v = 0; v < 256; ++v)
            if (values[v] != std::min(255, c + byteDivided(v * k))) return std::nullopt;
        sum.c[channel] = static_cast<Uint16>(c);
        sum.k[channel] = static_cast<Uint16>(k);
    }
    return sum;
}

const SolidFills::Entry* SolidFills::entryFor(Uint32 format, SDL_Color look, SDL_BlendMode mode) {
    const Key key{format, look.r, look.g, look.b, look.a, static_cast<int>(mode)};
    auto found = tables_.find(key);
    if (found == tables_.end()) {
        Entry entry;
        if (!calibrate(format, look, mode, entry.table)) return nullptr;
        entry.sum = sumOf(entry.table);
        found = tables_.emplace(key, entry).first;
    }
    found->second.lastUsed = frame_;
    return &found->second;
}

void SolidFills::fillFromTable(SDL_Surface& target, const SDL_Rect& rect, const Table& table) {
    const auto& [blue, green, red, alpha] = table;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* row = &pixelAt(target, 0, y);
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const Uint32 p = row[x];
            row[x] = Uint32(alpha[p >> 24]) << 24 | Uint32(red[(p >> 16) & 255]) << 16 |
                     Uint32(green[(p >> 8) & 255]) << 8 | blue[p & 255];
        }
    }
}

void SolidFills::fillWithSum(SDL_Surface& target, const SDL_Rect& rect, const Sum& sum) {
    // Four pixels to sixteen 16-bit lanes (two SSE2 or NEON registers), two
    // or one at a row's end.
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const auto& [c, k] = sum;
    const Lanes add{c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
    const Lanes times{k[0], k[1], k[2], k[3], k[0], k[1], k[2], k[3], k[0], k[1], k[2], k[3], k[0], k[1], k[2], k[3]};
    const auto mix = [&](Uint32* pixels, int count) {
        Bytes bytes{};
        std::memcpy(&bytes, pixels, count * sizeof(Uint32));
        const Lanes product = __builtin_convertvector(bytes, Lanes) * times;
        const Lanes mixed = add + ((product + 1 + (product >> 8)) >> 8); // byteDivided, lane by lane
        bytes = __builtin_convertvector(mixed | -(mixed >> 8), Bytes);   // past 255 is 255
        std::memcpy(pixels, &bytes, count * sizeof(Uint32));
    };
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* row = &pixelAt(target, 0, y);
        const int end = rect.x + rect.w;
        int x = rect.x;
        for (; x + 4 <= end; x += 4) mix(row + x, 4);
        if (x < end) mix(row + x, end - x);
    }
}

bool SolidFills::fill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color look, SDL_BlendMode mode) {
    const Entry* entry = entryFor(target.format->format, look, mode);
    if (!entry) return false;
    if (entry->sum) fillWithSum(target, rect, *entry->sum);
    else fillFromTable(target, rect, entry->table);
    return true;
}

void SolidFills::endFrame() {
    ++frame_;
    dropUnused(tables_, frame_, keepFrames, [](Entry&) {});
}

} // namespace engine
