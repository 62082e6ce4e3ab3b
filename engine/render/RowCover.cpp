#include "engine/render/RowCover.hpp"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

using Word = std::uint64_t;
constexpr int kBits = 64;

// The bits of word `w` that lie in [begin, end).
Word inside(int w, Span span) {
    const int low = std::max(span.begin - w * kBits, 0), high = std::min(span.end - w * kBits, kBits);
    const Word fromLow = ~Word{0} << low;
    const Word belowHigh = high == kBits ? ~Word{0} : (Word{1} << high) - 1;
    return fromLow & belowHigh;
}

} // namespace

void RowCover::reset(int width, int height) {
    width_ = width;
    height_ = height;
    words_ = (width + kBits - 1) / kBits;
    bits_.assign(static_cast<std::size_t>(words_) * std::max(height, 0), 0);
    hulls_.assign(static_cast<std::size_t>(std::max(height, 0)), Span{});
}

Span RowCover::showing(int y, Span within) const {
    within = {std::max(within.begin, 0), std::min(within.end, width_)};
    if (y < 0 || y >= height_ || within.empty()) return {};
    const Span hull = hulls_[static_cast<std::size_t>(y)];
    if (hull.empty() || within.end <= hull.begin || hull.end <= within.begin) return within;
    // Past the hull's ends nothing is covered: only inside it are the bits read.
    const Word* bits = row(y);
    const int first = within.begin / kBits, last = (within.end - 1) / kBits;
    int begin = within.begin;
    if (begin >= hull.begin) {
        int w = first;
        Word open = 0;
        for (; w <= last; ++w)
            if ((open = ~bits[w] & inside(w, within)) != 0) break;
        if (w > last) return {};
        begin = w * kBits + std::countr_zero(open);
    }
    if (within.end > hull.end) return {begin, within.end};
    int w = last;
    Word open = 0;
    for (; (open = ~bits[w] & inside(w, within)) == 0; --w) {}
    return {begin, w * kBits + kBits - std::countl_zero(open)};
}

bool RowCover::covers(const SDL_Rect& area) const {
    if (area.w <= 0 || area.h <= 0) return true;
    for (int y = area.y; y < area.y + area.h; ++y)
        if (!showing(y, {area.x, area.x + area.w}).empty()) return false;
    return true;
}

void RowCover::cover(int y, Span span) {
    span = {std::max(span.begin, 0), std::min(span.end, width_)};
    if (y < 0 || y >= height_ || span.empty()) return;
    Word* bits = row(y);
    for (int w = span.begin / kBits; w <= (span.end - 1) / kBits; ++w) bits[w] |= inside(w, span);
    Span& hull = hulls_[static_cast<std::size_t>(y)];
    hull = hull.empty() ? span : Span{std::min(hull.begin, span.begin), std::max(hull.end, span.end)};
}

void RowCover::cover(const SDL_Rect& area) {
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, height_); ++y) cover(y, {area.x, area.x + area.w});
}

} // namespace engine
