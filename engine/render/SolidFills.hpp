#pragma once
// Rectangles of one colour on the software renderer. SDL blends a tinted
// white copy pixel by pixel with a division per channel, about 4 ns a pixel
// whatever the blend mode; with one colour every channel of the result
// depends on that channel of the target alone, so SDL blends the 256 values
// of a channel once, into a table, and the rectangle is filled from it: the
// same pixels at a fraction of the cost. Where every channel's table is a
// sum with a scaled copy of the target's value, c + v * k / 255 (as a blend
// or an additive mode at partial alpha is), the rectangle is filled with that
// sum instead, four pixels at a time.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace engine {

class SolidFills {
public:
    static constexpr std::uint64_t keepFrames = 60;

    SolidFills() = default;
    ~SolidFills();
    SolidFills(const SolidFills&) = delete;
    SolidFills& operator=(const SolidFills&) = delete;

    // True when fill() can draw into `target` in `mode`.
    static bool canFill(const SDL_Surface& target, SDL_BlendMode mode);
    // Blends `rect` (target pixels, within the target) of `target` as SDL
    // would with a white copy of colour and alpha modulation `look` in `mode`.
    // False when SDL could not be asked how; nothing is drawn then.
    bool fill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color look, SDL_BlendMode mode);
    void endFrame();

private:
    // What each channel value of the target becomes, by channel (blue, green, red, alpha).
    using Table = std::array<std::array<Uint8, 256>, 4>;
    using Key = std::tuple<Uint32, Uint8, Uint8, Uint8, Uint8, int>;
    // The table as a sum, by channel: c + v * k / 255, at most 255.
    struct Sum {
        std::array<Uint16, 4> c{}, k{};
    };
    struct Entry {
        Table table;
        std::optional<Sum> sum;
        std::uint64_t lastUsed = 0;
    };
    static std::optional<Sum> sumOf(const Table& table);
    static void fillFromTable(SDL_Surface& target, const SDL_Rect& rect, const Table& table);
    static void fillWithSum(SDL_Surface& target, const SDL_Rect& rect, const Sum& sum);
    const Entry* entryFor(Uint32 format, SDL_Color look, SDL_BlendMode mode);
    bool calibrate(Uint32 format, SDL_Color look, SDL_BlendMode mode, Table& table);
    void releaseCalibration();

    std::map<Key, Entry> tables_;
    // A row of the 256 values in the target's format, and SDL drawing into it.
    Uint32 calibrationFormat_ = 0;
    SDL_Surface* row_ = nullptr;
    SDL_Renderer* rowRenderer_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::uint64_t frame_ = 0;
};

} // namespace engine
