#pragma once
// Turned copies on the software renderer. SDL rotozooms the whole turned box
// into a fresh surface on every call and blends every pixel of it, the
// transparent corners and gaps included; a copy here holds only the runs of
// pixels that show, premultiplied, for blendTurnedCopy to blend straight into
// the target. Art in one colour keeps only its coverage, a quarter of the memory.
//
// Art that repeats its angles (a turning ray) keeps one copy per angle step
// of its period. A falling piece turns every frame: it is drawn from copies
// per size bucket (5 % apart) and angle step (2 degrees), kept within a
// fixed memory bound, and the copy of half a turn round serves for the angle
// half a turn on, read backwards. Such copies all come back within a few
// frames, so past the bound dropping the oldest to make room would only drop
// the next one needed: a full cache keeps what it holds, only copies unused
// for a while make room, and a copy there is no room for is sampled for the
// frame into one reused copy, as an image drawn still at an angle is.
#include "engine/render/RowCover.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

struct TurnedCopy {
    // Pixels [first, first + length) of `colours` or `coverage` go to row y,
    // from column x on. Of them, [opaqueFrom, opaqueFrom + opaqueLength) is
    // the longest stretch at full alpha, which hides whatever lies under it.
    // A copy has thousands of runs: 16 bits hold any box a copy is made for.
    struct Run {
        std::uint32_t first = 0;
        std::uint16_t y = 0, x = 0, length = 0;
        std::uint16_t opaqueFrom = 0, opaqueLength = 0;
    };
    static constexpr int kLargestSide = 65535;
    int width = 0, height = 0; // the box, the object's centre at its centre
    std::vector<Run> runs;
    std::vector<Uint32> colours;  // premultiplied ARGB when the art has several colours
    std::vector<Uint8> coverage;  // else how much of `colour` each pixel shows
    std::optional<Uint32> colour; // straight RGB of one-colour art

    std::size_t bytes() const;
};

// What of a copy about to be made shows, so that one not kept is sampled
// only there.
class CopyShowing {
public:
    // False when no pixel of a copy's box, width x height, shows, drawn half
    // a turn round when `halfTurn`.
    virtual bool anyOf(int width, int height, bool halfTurn) = 0;
    // The least span of that box's row y within `run` (its columns) that
    // holds every pixel that shows.
    virtual Span ofRow(int y, Span run) = 0;
    // The part of a width x height box (its own pixels) that lands where
    // anything may be drawn at all: unlike what shows, it stays from frame
    // to frame while the object stays put, so a kept copy need hold no more.
    virtual SDL_Rect inLimit(int width, int height, bool halfTurn) = 0;

protected:
    ~CopyShowing() = default;
};

// How an object turns from frame to frame.
enum class Turning {
    Still,     // drawn at the same angle as before: sampled at its exact size and angle
    Spinning,  // turns every frame, as a falling piece does
    Repeating, // comes back to the same angles (its art repeats as it turns)
};

// A copy to blend, and whether it is drawn half a turn round (last row at
// the top, each row read backwards).
struct TurnedDraw {
    const TurnedCopy* copy = nullptr;
    bool halfTurn = false;
};

class TurnedCopies {
public:
    // Frames a copy of spinning art, or the copies of repeating art at one
    // size, survive without being drawn. Repeating art keeps every step of
    // its period while it is drawn: a frame the window drops skips a step,
    // which would otherwise have to be sampled again when it next comes round.
    static constexpr std::uint64_t keepFrames = 120;
    static constexpr std::size_t kMemoryBound = std::size_t{16} << 20;

    explicit TurnedCopies(std::size_t memoryBound = kMemoryBound) : memoryBound_(memoryBound) {}
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // `part` of `pixels` (kTextureFormat) over a width x height pixel box
    // turned by `degrees`, mirrored top to bottom when `flipped`; valid until
    // the next call. The copy is null when the pixels are not in kTextureFormat
    // or its box is larger than TurnedCopy::kLargestSide.
    TurnedDraw turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height, double degrees,
                      bool flipped, Turning turning);
    // The same, a copy that is not kept made into `fresh` (valid while it
    // is), and only as far as `showing` says; null when none of it shows.
    TurnedDraw turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height, double degrees,
                      bool flipped, Turning turning, TurnedCopy& fresh, CopyShowing& showing);
    // Whether turned() would draw a kept copy, leaving the pixels unread,
    // given the same `showing` (none for the turned() without one).
    bool holds(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height, double degrees,
               bool flipped, Turning turning, CopyShowing* showing) const;
    void endFrame();
    // Drops every copy, for when the surfaces they came from go away.
    void clear();
    std::size_t size() const { return copies_.size(); }
    // What the copies of spinning art hold, which stays within the bound.
    std::size_t boundedBytes() const { return boundedBytes_; }

    // The angle step for a box of that size: the corner moves at most a
    // pixel between steps, and steps are no finer than half a degree.
    static double stepDegrees(double width, double height);

private:
    using Source = std::tuple<const SDL_Surface*, int, int, int, int>;
    // The source, the size and the angle in steps of their own, and the flip.
    using Key = std::tuple<Source, long, long, long, bool, Turning>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Repeating art at one size: the source, the size and the flip of a key.
    using Art = std::tuple<Source, long, long, bool>;
    static Art artOf(const Key& key);
    using Recency = std::list<Key>; // the most recently drawn first
    struct Entry {
        TurnedCopy copy;
        std::uint64_t lastUsed = 0;
        Recency::iterator place;
        SDL_Rect holds{}; // the part of its box the copy was sampled in
    };
    // What a copy is sampled at: the size and angle its key stands for.
    struct Sampled {
        Key key;
        double width, height, degrees;
        bool halfTurn = false;
    };
    Recency& recencyOf(Turning turning) { return turning == Turning::Spinning ? spinning_ : repeating_; }
    static Sampled sampledAt(const Source& source, double width, double height, double degrees, bool flipped,
                             Turning turning);
    std::optional<Uint32> oneColourOf(const SDL_Surface& pixels, const SDL_Rect& part);
    // turned(), where a null `showing` shows all.
    TurnedDraw copyFor(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height, double degrees,
                       bool flipped, Turning turning, TurnedCopy& fresh, CopyShowing* showing);
    // The kept copy for `at`; null when none.
    Entry* find(const Sampled& at);
    void markDrawn(Entry& entry, const Key& key);
    // Whether a copy of spinning art, sampled whole into a box width x
    // height, would surely find room within the bound.
    bool hasRoomFor(int width, int height) const;
    // The box a copy sampled at `at` takes.
    static SDL_Point boxOf(const Sampled& at);
    // The part of that box a kept copy must hold to be drawn with `showing`.
    static SDL_Rect neededOf(const Sampled& at, CopyShowing* showing);
    // Keeps the copy just made in `made`, sampled in `holds` of its box,
    // under `key` (in place of one kept there), leaving `made` empty; null
    // when it is spinning art and there is no room left within the bound.
    const Entry* keep(const Key& key, TurnedCopy& made, const SDL_Rect& holds);
    bool isStale(std::uint64_t lastUsed) const { return frame_ - lastUsed > keepFrames; }
    bool isStale(const Entry& entry) const { return isStale(entry.lastUsed); }
    void drop(const Key& key);
    // Drops the copies of repeating art no longer drawn.
    void dropStaleArt();

    std::size_t memoryBound_;
    std::size_t boundedBytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> copies_;
    Recency spinning_;
    Recency repeating_; // in the order made: repeating art's copies go with their art
    std::map<Art, std::uint64_t> artLastDrawn_;
    std::map<Source, std::optional<Uint32>> oneColour_;
    TurnedCopy passing_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
