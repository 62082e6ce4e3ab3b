#pragma once
// Turned copies planned front to back before a frame is drawn, so that each
// blends only the stretch of each row that the opaque pixels drawn after it
// leave showing. An opaque pixel blended at full alpha is the pixel itself,
// so whatever is left out beneath it could never have shown.
#include "engine/core/Geometry.hpp"
#include "engine/render/CopyBlending.hpp"
#include "engine/render/RowCover.hpp"
#include "engine/render/TurnedCopies.hpp"

#include <SDL.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace engine {

class CopyPlan {
public:
    // The most the copies made for one frame's plan may hold; past it, a
    // copy is made when it is drawn, as without a plan.
    static constexpr std::size_t kFreshBound = std::size_t{4} << 20;

    // Nothing planned on a width x height target.
    void reset(int width, int height);
    // Opaque pixels painted over everything planned after this.
    void cover(const SDL_Rect& painted) { cover_.cover(painted); }
    bool covers(const SDL_Rect& area) const { return cover_.covers(area); }
    Span showing(int y, Span within) const { return cover_.showing(y, within); }

    // Where to make a copy that is not kept, when there is room; hold() it
    // if it is planned.
    TurnedCopy* fresh();
    void hold(const TurnedCopy& made);

    // What the plan leaves showing of a copy about to be made for it, its
    // box centred on `centre` inside `limit` (target pixels) as a turned
    // copy is placed; none when there is no `room` for another copy.
    class Showing final : public CopyShowing {
    public:
        Showing(const CopyPlan& plan, const Point& centre, const SDL_Rect& limit, bool room)
            : plan_(plan), centre_(centre), limit_(limit), room_(room) {}
        bool anyOf(int width, int height, bool halfTurn) override;
        Span ofRow(int y, Span run) override;
        SDL_Rect inLimit(int width, int height, bool halfTurn) override;
        // True when anyOf() found the whole box covered.
        bool isCovered() const { return covered_; }

    private:
        // Where a width x height box's top-left corner lands, as a turned copy is placed.
        SDL_Point cornerOf(int width, int height) const;

        const CopyPlan& plan_;
        Point centre_;
        SDL_Rect limit_;
        bool room_;
        SDL_Point corner_{};
        int width_ = 0, height_ = 0;
        bool halfTurn_ = false, covered_ = false;
    };

    // Plans `drawn` with its top-left corner at `at`, inside `limit` (target
    // pixels), in the look it is blended with; none when no pixel of it shows.
    std::optional<std::size_t> add(const TurnedDraw& drawn, SDL_Point at, const SDL_Rect& limit, const CopyLook& look);
    // Blends what shows of a planned copy that SDL does not copy inside
    // `within` (target pixels); the target must pass canBlendInto and need no lock.
    void blend(std::size_t planned, SDL_Surface& target, const SDL_Rect& within) const;

    // An upright texture SDL copies pixel for pixel: `source` of it to
    // `place` (target pixels), in `look` (`opaque` when all its pixels are).
    // With its `pixels`, the plan blends it itself as SDL would, with
    // blendModulated in a look that modulates, else with copyOpaque when it
    // is opaque or blendUnmodulated: each must match what SDL does there.
    struct Upright {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{}, place{};
        CopyLook look;
        bool opaque = false;
        const SDL_Surface* pixels = nullptr;
    };
    // Plans `copy`, whose rows paint `painted` (of `source`), to draw only
    // what shows inside `limit` (copied by SDL, the rectangle around it);
    // none when nothing does. It covers nothing: SDL's opaque pixels are not
    // ours to know.
    std::optional<std::size_t> addUpright(const Upright& copy, const std::vector<Span>& painted, const SDL_Rect& limit);
    // What SDL is to copy of a planned upright copy; none for one the plan blends.
    std::optional<Upright> upright(std::size_t planned) const;

private:
    struct Planned {
        TurnedDraw drawn; // a turned copy, unless `upright` holds one
        SDL_Point at;
        SDL_Rect limit;
        CopyLook look;
        std::size_t firstSpan; // in spans_, one a run (a row from `limit`'s top, blending an upright copy)
        std::optional<Upright> upright;
    };
    void blendUpright(const Planned& planned, SDL_Surface& target, const SDL_Rect& within) const;

    RowCover cover_;
    std::vector<Planned> planned_;
    std::vector<Span> spans_;
    std::deque<TurnedCopy> fresh_; // [0, held_) are planned; a deque, so that they stay put
    std::size_t held_ = 0, heldBytes_ = 0;
};

} // namespace engine
