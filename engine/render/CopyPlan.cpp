#include "engine/render/CopyPlan.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Point CopyPlan::Showing::cornerOf(int width, int height) const {
    return {static_cast<int>(std::lround(centre_.x)) - width / 2,
            static_cast<int>(std::lround(centre_.y)) - height / 2};
}

SDL_Rect CopyPlan::Showing::inLimit(int width, int height, bool halfTurn) {
    const SDL_Point corner = cornerOf(width, height);
    const SDL_Rect box{corner.x, corner.y, width, height};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&box, &limit_, &inside)) return {};
    SDL_Rect part{inside.x - corner.x, inside.y - corner.y, inside.w, inside.h};
    // Half a turn round, the box's last row and column land first.
    if (halfTurn) part = {width - part.x - part.w, height - part.y - part.h, part.w, part.h};
    return part;
}

bool CopyPlan::Showing::anyOf(int width, int height, bool halfTurn) {
    if (!room_) return false;
    corner_ = cornerOf(width, height);
    width_ = width;
    height_ = height;
    halfTurn_ = halfTurn;
    SDL_Rect box{corner_.x, corner_.y, width, height};
    covered_ = !SDL_IntersectRect(&box, &limit_, &box) || plan_.covers(box);
    return !covered_;
}

Span CopyPlan::Showing::ofRow(int y, Span run) {
    // As blendTurnedCopy places the copy's pixels.
    const int row = corner_.y + (halfTurn_ ? height_ - 1 - y : y);
    if (row < limit_.y || row >= limit_.y + limit_.h) return {};
    const int right = corner_.x + width_;
    const Span across =
        halfTurn_ ? Span{right - run.end, right - run.begin} : Span{corner_.x + run.begin, corner_.x + run.end};
    const Span shown =
        plan_.showing(row, {std::max(across.begin, limit_.x), std::min(across.end, limit_.x + limit_.w)});
    if (shown.empty()) return {};
    return halfTurn_ ? Span{right - shown.end, right - shown.begin}
                     : Span{shown.begin - corner_.x, shown.end - corner_.x};
}

void CopyPlan::reset(int width, int height) {
    cover_.reset(width, height);
    planned_.clear();
    spans_.clear();
    held_ = heldBytes_ = 0;
}

TurnedCopy* CopyPlan::fresh() {
    if (heldBytes_ >= kFreshBound) return nullptr;
    if (held_ == fresh_.size()) fresh_.emplace_back();
    return &fresh_[held_];
}

void CopyPlan::hold(const TurnedCopy& made) {
    ++held_;
    heldBytes_ += made.bytes();
}

std::optional<std::size_t> CopyPlan::add(const TurnedDraw& drawn, SDL_Point at, const SDL_Rect& limit,
                                         const CopyLook& look) {
    const TurnedCopy& copy = *drawn.copy;
    const bool opaque = look.mode == SDL_BLENDMODE_BLEND && look.a == 255;
    const int right = limit.x + limit.w, bottom = limit.y + limit.h;
    const std::size_t first = spans_.size();
    bool shows = false;
    for (const TurnedCopy::Run& run : copy.runs) {
        // Placed as blendTurnedCopy places it.
        const int y = at.y + (drawn.halfTurn ? copy.height - 1 - run.y : run.y);
        const int left = at.x + (drawn.halfTurn ? copy.width - run.x - run.length : run.x);
        if (y < limit.y || y >= bottom) {
            spans_.push_back({});
            continue;
        }
        const Span inLimit{std::max(left, limit.x), std::min(left + run.length, right)};
        const Span span = inLimit.empty() ? Span{} : cover_.showing(y, inLimit);
        spans_.push_back(span);
        shows = shows || !span.empty();
        // A run that shows nowhere lies under pixels already covered.
        if (span.empty() || !opaque || run.opaqueLength == 0) continue;
        const int from = left + (drawn.halfTurn ? run.length - run.opaqueFrom - run.opaqueLength : run.opaqueFrom);
        cover_.cover(y, {std::max(from, inLimit.begin), std::min(from + run.opaqueLength, inLimit.end)});
    }
    if (!shows) {
        spans_.resize(first);
        return std::nullopt;
    }
    planned_.push_back({drawn, at, limit, look, first, std::nullopt});
    return planned_.size() - 1;
}

std::optional<std::size_t> CopyPlan::addUpright(const Upright& copy, const std::vector<Span>& painted,
                                                const SDL_Rect& limit) {
    SDL_Rect rows = copy.place;
    if (!SDL_IntersectRect(&rows, &limit, &rows)) return std::nullopt;
    const std::size_t first = spans_.size();
    Span across{copy.place.x + copy.place.w, copy.place.x};
    int top = rows.y + rows.h, bottom = rows.y;
    for (int y = rows.y; y < rows.y + rows.h; ++y) {
        const Span row = painted[y - copy.place.y];
        const Span shown = cover_.showing(
            y, {std::max(copy.place.x + row.begin, rows.x), std::min(copy.place.x + row.end, rows.x + rows.w)});
        if (copy.pixels) spans_.push_back(shown);
        if (shown.empty()) continue;
        across = {std::min(across.begin, shown.begin), std::max(across.end, shown.end)};
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (across.empty()) {
        spans_.resize(first);
        return std::nullopt;
    }
    if (copy.pixels) {
        planned_.push_back({{}, {}, rows, copy.look, first, copy});
        return planned_.size() - 1;
    }
    Upright part = copy;
    part.place = {across.begin, top, across.end - across.begin, bottom - top};
    part.source = {copy.source.x + part.place.x - copy.place.x, copy.source.y + part.place.y - copy.place.y,
                   part.place.w, part.place.h};
    planned_.push_back({{}, {}, limit, copy.look, spans_.size(), part});
    return planned_.size() - 1;
}

std::optional<CopyPlan::Upright> CopyPlan::upright(std::size_t planned) const {
    const std::optional<Upright>& copy = planned_.at(planned).upright;
    return copy && !copy->pixels ? copy : std::nullopt;
}

void CopyPlan::blendUpright(const Planned& planned, SDL_Surface& target, const SDL_Rect& within) const {
    const Upright& copy = *planned.upright;
    const SDL_Surface& pixels = *copy.pixels;
    const bool targetAlpha = target.format->Amask != 0;
    for (int y = within.y; y < within.y + within.h; ++y) {
        const Span row = spans_[planned.firstSpan + (y - planned.limit.y)];
        const Span shown{std::max(row.begin, within.x), std::min(row.end, within.x + within.w)};
        if (shown.empty()) continue;
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) +
                                                           (copy.source.y + y - copy.place.y) * pixels.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        const Uint32* src = from + copy.source.x + shown.begin - copy.place.x;
        const int count = shown.end - shown.begin;
        if (copy.look.modulates()) blendModulated(src, to + shown.begin, count, copy.look, targetAlpha);
        else if (copy.opaque) copyOpaque(src, to + shown.begin, count, targetAlpha);
        else blendUnmodulated(src, to + shown.begin, count);
    }
}

void CopyPlan::blend(std::size_t planned, SDL_Surface& target, const SDL_Rect& within) const {
    const Planned& copy = planned_.at(planned);
    SDL_Rect limit;
    if (!SDL_IntersectRect(&copy.limit, &within, &limit)) return;
    if (copy.upright) {
        blendUpright(copy, target, limit);
        return;
    }
    blendTurnedCopy(target, limit, copy.at, copy.drawn, copy.look, spans_.data() + copy.firstSpan);
}

} // namespace engine
