#pragma once
// Which pixels of a target, row by row, opaque pixels drawn later already
// paint over: one bit a pixel.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Pixels [begin, end) of a row.
struct Span {
    int begin = 0, end = 0;
    bool empty() const { return begin >= end; }
};

class RowCover {
public:
    // A width x height target with nothing covered.
    void reset(int width, int height);
    // The least span of row y within `within` that holds every pixel not covered; empty when none is left.
    Span showing(int y, Span within) const;
    // True when every pixel of `area` is covered; pixels off the target count
    // as covered, as nothing is drawn there.
    bool covers(const SDL_Rect& area) const;
    void cover(int y, Span span);
    void cover(const SDL_Rect& area);

private:
    using Word = std::uint64_t;
    const Word* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * words_; }
    Word* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * words_; }

    int width_ = 0, height_ = 0, words_ = 0;
    std::vector<Word> bits_;
    // Of each row, the least span holding every covered pixel: most rows of
    // a frame have nothing covered, or nothing where a run is asked about.
    std::vector<Span> hulls_;
};

} // namespace engine
