#include "engine/render/FrameDamage.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

namespace {

bool sameTransform(const Transform& a, const Transform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

long long area(const SDL_Rect& rect) { return static_cast<long long>(rect.w) * rect.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

} // namespace

bool DrawnLook::operator==(const DrawnLook& other) const {
    if (object != other.object || isHidden != other.isHidden) return false;
    if (isHidden) return true; // nothing of it shows either way
    return sameClip(clip, other.clip) && sameTransform(toPixels, other.toPixels) && alpha == other.alpha &&
           content == other.content && SDL_RectEquals(&source, &other.source) && width == other.width &&
           height == other.height && strokeWidth == other.strokeWidth && sameColour(colours[0], other.colours[0]) &&
           sameColour(colours[1], other.colours[1]) && blendMode == other.blendMode && drawnAs == other.drawnAs;
}

bool KeptTarget::operator==(const KeptTarget& other) const {
    return surface == other.surface && pixels == other.pixels && width == other.width && height == other.height &&
           pitch == other.pitch && SDL_RectEquals(&viewport, &other.viewport);
}

FrameDamage::Damage FrameDamage::changes(std::vector<DrawnReach> drawn, const std::optional<KeptTarget>& target,
                                         const SDL_Rect& area) {
    Damage damage;
    damage.whole = !(known_ && target && lastTarget_ && *target == *lastTarget_);
    if (!damage.whole) {
        DamageAreas areas(kAreas);
        for (std::size_t i = 0; i < std::max(last_.size(), drawn.size()); ++i) {
            const DrawnReach* before = i < last_.size() ? &last_[i] : nullptr;
            DrawnReach* now = i < drawn.size() ? &drawn[i] : nullptr;
            if (before && now && before->look == now->look) {
                now->wholeOnly = before->wholeOnly; // drawn the same way again
                continue;
            }
            if (before) areas.add(before->pixels);
            if (now) areas.add(now->pixels);
        }
        // Grown until no area cuts through an object that must be drawn whole.
        for (bool grown = true; grown;) {
            grown = false;
            for (const DrawnReach& now : drawn) {
                if (!now.wholeOnly || !areas.touches(now.pixels) || areas.holds(now.pixels)) continue;
                areas.add(now.pixels);
                grown = true;
            }
        }
        for (SDL_Rect rect : areas.rects())
            if (SDL_IntersectRect(&rect, &area, &rect)) damage.areas.push_back(rect);
    }
    last_ = std::move(drawn);
    lastTarget_ = target;
    known_ = target.has_value();
    return damage;
}

void DamageAreas::add(const SDL_Rect& rect) {
    if (SDL_RectEmpty(&rect) || holds(rect)) return;
    rects_.push_back(rect);
    mergeOverlapping();
    while (rects_.size() > limit_) mergeCheapestPair();
}

bool DamageAreas::touches(const SDL_Rect& rect) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &rect); });
}

bool DamageAreas::holds(const SDL_Rect& rect) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& r) {
        return rect.x >= r.x && rect.y >= r.y && rect.x + rect.w <= r.x + r.w && rect.y + rect.h <= r.y + r.h;
    });
}

void DamageAreas::mergeOverlapping() {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
                if (!SDL_HasIntersection(&rects_[i], &rects_[j])) continue;
                rects_[i] = unionOf(rects_[i], rects_[j]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

// The two whose union adds the fewest pixels that neither holds.
void DamageAreas::mergeCheapestPair() {
    std::pair<std::size_t, std::size_t> cheapest{0, 1};
    long long cost = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            const long long added = area(unionOf(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]);
            if (added < cost) {
                cost = added;
                cheapest = {i, j};
            }
        }
    rects_[cheapest.first] = unionOf(rects_[cheapest.first], rects_[cheapest.second]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(cheapest.second));
    mergeOverlapping();
}

} // namespace engine
