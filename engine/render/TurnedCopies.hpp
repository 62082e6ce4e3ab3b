#pragma once
// Turned copies on the software renderer. SDL rotozooms the whole turned box
// into a fresh surface on every call and blends every pixel of it, the
// transparent corners and gaps included; a copy here holds only the runs of
// pixels that show, premultiplied, for blendTurnedCopy to blend straight into
// the target. Art that repeats its angles (a turning ray) keeps its copies,
// one per angle step; any other turned image is sampled for the frame into
// one reused copy, as memory for every angle of every size would run away.
// Art in one colour keeps only its coverage, a quarter of the memory.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace engine {

struct TurnedCopy {
    // Pixels [first, first + length) of `colours` or `coverage` go to row y, from column x on.
    struct Run {
        int y = 0, x = 0, length = 0;
        std::size_t first = 0;
    };
    int width = 0, height = 0; // the box, the object's centre at its centre
    std::vector<Run> runs;
    std::vector<Uint32> colours;  // premultiplied ARGB when the art has several colours
    std::vector<Uint8> coverage;  // else how much of `colour` each pixel shows
    std::optional<Uint32> colour; // straight RGB of one-colour art
};

class TurnedCopies {
public:
    // Frames a copy survives without being drawn: a ray turning half a degree
    // a frame comes back to the same step of its period a second later.
    static constexpr std::uint64_t keepFrames = 120;

    TurnedCopies() = default;
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // `part` of `pixels` (kTextureFormat) over a width x height pixel box
    // turned by `degrees`, mirrored top to bottom when `flipped`; kept when
    // `keep` (the angle rounded to the step), else valid until the next call.
    // Null when the pixels are not in kTextureFormat.
    const TurnedCopy* turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
                             double degrees, bool flipped, bool keep);
    void endFrame();
    // Drops every copy, for when the surfaces they came from go away.
    void clear();
    std::size_t size() const { return copies_.size(); }

    // The angle step for a box of that size: the corner moves at most a
    // pixel between steps, and steps are no finer than half a degree.
    static double stepDegrees(double width, double height);

private:
    using Source = std::tuple<const SDL_Surface*, int, int, int, int>;
    using Key = std::tuple<Source, long, long, long, bool>;
    struct Entry {
        TurnedCopy copy;
        std::uint64_t lastUsed = 0;
    };
    std::optional<Uint32> oneColourOf(const SDL_Surface& pixels, const SDL_Rect& part);

    std::map<Key, Entry> copies_;
    std::map<Source, std::optional<Uint32>> oneColour_;
    TurnedCopy passing_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
