#include "engine/render/CopyPlan.hpp"

#include <algorithm>

namespace engine {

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
        if (!opaque || run.opaqueLength == 0) continue;
        const int from = left + (drawn.halfTurn ? run.length - run.opaqueFrom - run.opaqueLength : run.opaqueFrom);
        cover_.cover(y, {std::max(from, inLimit.begin), std::min(from + run.opaqueLength, inLimit.end)});
    }
    if (!shows) {
        spans_.resize(first);
        return std::nullopt;
    }
    planned_.push_back({drawn, at, limit, look, first});
    return planned_.size() - 1;
}

void CopyPlan::blend(std::size_t planned, SDL_Surface& target) const {
    const Planned& copy = planned_.at(planned);
    blendTurnedCopy(target, copy.limit, copy.at, copy.drawn, copy.look, spans_.data() + copy.firstSpan);
}

} // namespace engine
