#include "engine/render/TurnedCopies.hpp"

#include "engine/core/Geometry.hpp"
#include "engine/render/AlphaSampler.hpp"
#include "engine/render/BilinearSampler.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// Sizes are keyed in sixteenths of a pixel.
constexpr double kSizeSteps = 16;

Uint32 premultiplied(Uint32 p) {
    const Uint32 a = p >> 24;
    // Rounded to nearest: red 255 at alpha 128 gives (32640 + 127) / 255 = 128.
    const auto times = [a](Uint32 c) { return (c * a + 127) / 255; };
    return a << 24 | times((p >> 16) & 255) << 16 | times((p >> 8) & 255) << 8 | times(p & 255);
}

// Half the whole pixels of the box a width x height box turned by `degrees` fills.
SDL_Point halfBox(double width, double height, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    return {static_cast<int>(std::ceil((c * width + s * height) / 2)),
            static_cast<int>(std::ceil((s * width + c * height) / 2))};
}

// Builds one copy: every pixel centre of the box sampled back in the part,
// the pixels that show kept as runs.
class CopyMaker {
public:
    // Fills `copy`, whose buffers are reused.
    // Only where `showing` says, when there is one.
    CopyMaker(TurnedCopy& copy, const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
              double degrees, bool flipped, std::optional<Uint32> colour, CopyShowing* showing)
        : sampler_(pixels, part), copy_(copy), showing_(showing) {
        if (colour) alphaSampler_.emplace(pixels, part);
        copy_.runs.clear();
        copy_.colours.clear();
        copy_.coverage.clear();
        const SDL_Point half = halfBox(width, height, degrees);
        copy_.width = 2 * half.x;
        copy_.height = 2 * half.y;
        copy_.colour = colour;
        const Transform toCopy = Transform{1, 0, 0, 1, -width / 2, -height / 2}.then(
            Transform::make(half.x, half.y, degrees, 1, flipped ? -1 : 1));
        toSource_ = toCopy.inverse().then(Transform{part.w / width, 0, 0, part.h / height, -0.5, -0.5});
    }

    void make() {
        const auto fixed = [](double value) {
            return static_cast<int64_t>(std::llround(value * BilinearSampler::kOne));
        };
        const int64_t du = fixed(toSource_.a), dv = fixed(toSource_.b);
        for (int y = 0; y < copy_.height; ++y) {
            const Point start = toSource_.apply({0.5, y + 0.5});
            const int64_t u = fixed(start.x), v = fixed(start.y);
            auto [begin, end] = sampler_.coveredRun(u, v, du, dv, copy_.width);
            if (showing_ && begin < end) {
                const Span shown = showing_->ofRow(y, {begin, end});
                begin = shown.begin;
                end = shown.end;
            }
            if (copy_.colour) keepCoverageRow(y, begin, end, u + begin * du, v + begin * dv, du, dv);
            else keepRow(y, begin, end, u + begin * du, v + begin * dv, du, dv);
        }
    }

private:
    // Samples [begin, end) of row y, keeping the pixels that show as runs.
    void keepRow(int y, int begin, int end, int64_t u, int64_t v, int64_t du, int64_t dv) {
        RunSplitter runs(copy_.runs, y, copy_.colours.size());
        for (int x = begin; x < end; ++x, u += du, v += dv) {
            const Uint32 sample = sampler_.at(u, v);
            if (runs.add(x, sample >> 24)) copy_.colours.push_back(premultiplied(sample));
        }
    }

    // The same for one-colour art: only the alphas are sampled, the row's
    // at once, and those that show are kept as they are.
    void keepCoverageRow(int y, int begin, int end, int64_t u, int64_t v, int64_t du, int64_t dv) {
        alphas_.resize(static_cast<std::size_t>(std::max(end - begin, 0)));
        alphaSampler_->alphas(u, v, du, dv, end - begin, alphas_.data());
        RunSplitter runs(copy_.runs, y, copy_.coverage.size());
        const Uint8* const alphas = alphas_.data();
        const int count = end - begin;
        for (int i = 0; i < count;) {
            // Transparent pixels eight at a time where they can be; a stretch that shows, kept whole.
            if (alphas[i] == 0) {
                runs.add(begin + i++, 0);
                while (i + 8 <= count && isZero8(alphas + i)) i += 8;
                continue;
            }
            const int from = i;
            while (i < count && alphas[i] != 0) runs.add(begin + i, alphas[i]), ++i;
            copy_.coverage.insert(copy_.coverage.end(), alphas + from, alphas + i);
        }
    }

    static bool isZero8(const Uint8* bytes) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes, sizeof eight);
        return eight == 0;
    }

    // Splits a row into runs of pixels that show, each with its longest stretch at full alpha.
    class RunSplitter {
    public:
        RunSplitter(std::vector<TurnedCopy::Run>& runs, int y, std::size_t kept) : runs_(runs), y_(y), kept_(kept) {}
        // Whether the pixel at column x, of that alpha, shows and is to be kept next.
        bool add(int x, Uint32 alpha) {
            if (alpha == 0) {
                inRun_ = false;
                return false;
            }
            if (!inRun_) {
                runs_.push_back(
                    {static_cast<std::uint32_t>(kept_), static_cast<std::uint16_t>(y_), static_cast<std::uint16_t>(x)});
                opaqueFrom_ = 0;
            }
            inRun_ = true;
            TurnedCopy::Run& run = runs_.back();
            if (alpha < 255) opaqueFrom_ = run.length + 1;
            else if (run.length + 1 - opaqueFrom_ > run.opaqueLength) {
                run.opaqueFrom = static_cast<std::uint16_t>(opaqueFrom_);
                run.opaqueLength = static_cast<std::uint16_t>(run.length + 1 - opaqueFrom_);
            }
            ++run.length;
            ++kept_;
            return true;
        }

    private:
        std::vector<TurnedCopy::Run>& runs_;
        int y_;
        std::size_t kept_;
        bool inRun_ = false;
        int opaqueFrom_ = 0; // where the stretch at full alpha that ends here began
    };

    BilinearSampler sampler_;
    std::optional<AlphaSampler> alphaSampler_; // for one-colour art
    std::vector<Uint8> alphas_;                // a row's, reused
    Transform toSource_;
    TurnedCopy& copy_;
    CopyShowing* showing_;
};

// Shows the pixels of a part of the box.
class PartShowing final : public CopyShowing {
public:
    explicit PartShowing(const SDL_Rect& part) : part_(part) {}
    bool anyOf(int, int, bool) override { return !SDL_RectEmpty(&part_); }
    Span ofRow(int y, Span run) override {
        if (y < part_.y || y >= part_.y + part_.h) return {};
        return {std::max(run.begin, part_.x), std::min(run.end, part_.x + part_.w)};
    }
    SDL_Rect inLimit(int, int, bool) override { return part_; }

private:
    SDL_Rect part_;
};

// Whether `outer` holds every pixel of `inner`.
bool holdsAll(const SDL_Rect& outer, const SDL_Rect& inner) {
    return SDL_RectEmpty(&inner) || (inner.x >= outer.x && inner.y >= outer.y &&
                                     inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h);
}

} // namespace

double TurnedCopies::stepDegrees(double width, double height) {
    const double corner = std::hypot(width, height) / 2;
    // The turn that moves a corner by one pixel of arc, but at least half a degree. For 60x80 the
    // corner is 50 away, which gives about 1.15 degrees; an empty size gets 0.5 and avoids the
    // division by zero.
    return std::max(0.5, corner > 0 ? 180 / (std::numbers::pi * corner) : 0.5);
}

// Art whose visible pixels are all of one colour; the transparent ones do not count.
std::optional<Uint32> TurnedCopies::oneColourOf(const SDL_Surface& pixels, const SDL_Rect& part) {
    const Source source{&pixels, part.x, part.y, part.w, part.h};
    if (const auto found = oneColour_.find(source); found != oneColour_.end()) return found->second;
    std::optional<Uint32> colour;
    bool several = false;
    for (int y = 0; y < part.h && !several; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + (part.y + y) * pixels.pitch) +
            part.x;
        for (int x = 0; x < part.w && !several; ++x) {
            if ((row[x] >> 24) == 0) continue;
            const Uint32 rgb = row[x] & 0x00ffffffu;
            // Compared before `colour` is overwritten. Art with no visible pixel ends as nullopt,
            // just like art of several colours.
            several = colour && *colour != rgb;
            colour = rgb;
        }
    }
    if (several) colour.reset();
    return oneColour_.emplace(source, colour).first->second;
}

std::size_t TurnedCopy::bytes() const {
    return runs.capacity() * sizeof(Run) + colours.capacity() * sizeof(Uint32) + coverage.capacity();
}

std::size_t TurnedCopies::KeyHash::operator()(const Key& key) const {
    const auto& [source, w, h, turn, flipped, turning] = key;
    const auto& [pixels, x, y, pw, ph] = source;
    std::size_t hash = std::hash<const void*>{}(pixels);
    for (const long value : {long{x}, long{y}, long{pw}, long{ph}, w, h, turn, long{flipped}, long(turning)})
        hash = (hash ^ std::hash<long>{}(value)) * 0x100000001b3ull;
    return hash;
}

TurnedCopies::Sampled TurnedCopies::sampledAt(const Source& source, double width, double height, double degrees,
                                              bool flipped, Turning turning) {
    switch (turning) {
    case Turning::Still: break; // exactly as asked: the same object drawn again is drawn alike
    case Turning::Spinning: {
        // Sizes 5 % apart and angles 2 degrees apart, below what the eye
        // tells on a piece that turns and falls; half a turn on is the same
        // copy read backwards.
        constexpr double sizeRatio = 1.05, step = 2;
        constexpr long halfTurnSteps = 90, turnSteps = 2 * halfTurnSteps;
        const auto bucket = [&](double size) {
            return std::lround(std::log(std::max(size, 1.0)) / std::log(sizeRatio));
        };
        const long w = bucket(width), h = bucket(height);
        long turn = std::lround(degrees / step) % turnSteps;
        if (turn < 0) turn += turnSteps;
        const bool halfTurn = turn >= halfTurnSteps;
        if (halfTurn) turn -= halfTurnSteps;
        return {{source, w, h, turn, flipped, turning},
                std::pow(sizeRatio, static_cast<double>(w)),
                std::pow(sizeRatio, static_cast<double>(h)),
                static_cast<double>(turn) * step,
                halfTurn};
    }
    case Turning::Repeating: {
        const long w = std::lround(width * kSizeSteps), h = std::lround(height * kSizeSteps);
        const double step = stepDegrees(width, height);
        const long turn = std::lround(degrees / step);
        return {{source, w, h, turn, flipped, turning},
                static_cast<double>(w) / kSizeSteps,
                static_cast<double>(h) / kSizeSteps,
                static_cast<double>(turn) * step};
    }
    }
    return {{source, 0, 0, 0, flipped, turning}, width, height, degrees};
}

TurnedDraw TurnedCopies::turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
                                double degrees, bool flipped, Turning turning) {
    return copyFor(pixels, part, width, height, degrees, flipped, turning, passing_, nullptr);
}

TurnedDraw TurnedCopies::turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
                                double degrees, bool flipped, Turning turning, TurnedCopy& fresh,
                                CopyShowing& showing) {
    return copyFor(pixels, part, width, height, degrees, flipped, turning, fresh, &showing);
}

TurnedDraw TurnedCopies::copyFor(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
                                 double degrees, bool flipped, Turning turning, TurnedCopy& fresh,
                                 CopyShowing* showing) {
    if (pixels.format->format != kTextureFormat) return {};
    const Sampled at = sampledAt({&pixels, part.x, part.y, part.w, part.h}, width, height, degrees, flipped, turning);
    const SDL_Point box = boxOf(at);
    if (box.x > TurnedCopy::kLargestSide || box.y > TurnedCopy::kLargestSide) return {};
    const SDL_Rect wholeBox{0, 0, box.x, box.y};
    const SDL_Rect needed = neededOf(at, showing);
    Entry* entry = find(at);
    if (entry && holdsAll(entry->holds, needed)) {
        markDrawn(*entry, at.key);
        return {&entry->copy, at.halfTurn};
    }
    if (showing && !showing->anyOf(box.x, box.y, at.halfTurn)) return {};
    // A copy that will not be kept need only be sampled where it shows. One
    // drawn already in this frame may yet be blended: it is not replaced.
    const bool mayKeep =
        (!entry || entry->lastUsed != frame_) &&
        (turning == Turning::Repeating || (turning == Turning::Spinning && (!showing || hasRoomFor(box.x, box.y))));
    // A pixel more each side, as the centre of a still object may round
    // either way from frame to frame; with what a copy it replaces held, so
    // that art which moves soon holds its whole box rather than being
    // sampled again every frame.
    SDL_Rect holds = wholeBox;
    std::optional<PartShowing> inPart;
    if (!holdsAll(needed, wholeBox)) {
        SDL_Rect grown{needed.x - 1, needed.y - 1, needed.w + 2, needed.h + 2};
        if (entry) SDL_UnionRect(&grown, &entry->holds, &grown);
        SDL_IntersectRect(&grown, &wholeBox, &holds);
        inPart.emplace(holds);
    }
    CopyMaker(fresh, pixels, part, at.width, at.height, at.degrees, flipped, oneColourOf(pixels, part),
              mayKeep ? (inPart ? &*inPart : nullptr) : showing)
        .make();
    const Entry* kept = mayKeep ? keep(at.key, fresh, holds) : nullptr;
    return {kept ? &kept->copy : &fresh, at.halfTurn};
}

bool TurnedCopies::holds(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height, double degrees,
                         bool flipped, Turning turning, CopyShowing* showing) const {
    if (turning == Turning::Still) return false;
    const Sampled at = sampledAt({&pixels, part.x, part.y, part.w, part.h}, width, height, degrees, flipped, turning);
    const auto found = copies_.find(at.key);
    return found != copies_.end() && holdsAll(found->second.holds, neededOf(at, showing));
}

SDL_Rect TurnedCopies::neededOf(const Sampled& at, CopyShowing* showing) {
    const SDL_Point box = boxOf(at);
    // Repeating art stays put, so its kept copies need hold only what lands
    // where anything is drawn (the ray's box is wider than a phone's screen).
    if (std::get<Turning>(at.key) == Turning::Repeating && showing) return showing->inLimit(box.x, box.y, at.halfTurn);
    return {0, 0, box.x, box.y};
}

bool TurnedCopies::hasRoomFor(int width, int height) const {
    // At most a colour for every pixel of the box, and a run's share.
    const std::size_t most = static_cast<std::size_t>(width) * height * sizeof(Uint32) +
                             static_cast<std::size_t>(height) * sizeof(TurnedCopy::Run);
    return boundedBytes_ + most <= memoryBound_ || (!spinning_.empty() && isStale(copies_.at(spinning_.back())));
}

TurnedCopies::Entry* TurnedCopies::find(const Sampled& at) {
    if (std::get<Turning>(at.key) == Turning::Still) return nullptr;
    const auto found = copies_.find(at.key);
    return found == copies_.end() ? nullptr : &found->second;
}

void TurnedCopies::markDrawn(Entry& entry, const Key& key) {
    entry.lastUsed = frame_;
    if (std::get<Turning>(key) == Turning::Repeating) artLastDrawn_[artOf(key)] = frame_;
    else spinning_.splice(spinning_.begin(), spinning_, entry.place);
}

SDL_Point TurnedCopies::boxOf(const Sampled& at) {
    const SDL_Point half = halfBox(at.width, at.height, at.degrees);
    return {2 * half.x, 2 * half.y};
}

const TurnedCopies::Entry* TurnedCopies::keep(const Key& key, TurnedCopy& made, const SDL_Rect& holds) {
    if (copies_.contains(key)) drop(key);
    const bool bounded = std::get<Turning>(key) == Turning::Spinning;
    if (bounded) {
        const std::size_t needed =
            made.runs.size() * sizeof(TurnedCopy::Run) + made.colours.size() * sizeof(Uint32) + made.coverage.size();
        while (boundedBytes_ + needed > memoryBound_) {
            if (spinning_.empty() || !isStale(copies_.at(spinning_.back()))) return nullptr;
            drop(spinning_.back());
        }
    }
    Recency& recency = recencyOf(std::get<Turning>(key));
    recency.push_front(key);
    if (!bounded) artLastDrawn_[artOf(key)] = frame_;
    Entry& entry = copies_[key];
    entry = Entry{std::move(made), frame_, recency.begin(), holds};
    made = TurnedCopy{};
    // Kept for many frames, a copy gives back what its buffers grew by.
    TurnedCopy& copy = entry.copy;
    copy.runs.shrink_to_fit();
    copy.colours.shrink_to_fit();
    copy.coverage.shrink_to_fit();
    if (bounded) boundedBytes_ += copy.bytes();
    return &entry;
}

void TurnedCopies::drop(const Key& key) {
    const auto found = copies_.find(key);
    const Turning turning = std::get<Turning>(key);
    if (turning == Turning::Spinning) boundedBytes_ -= found->second.copy.bytes();
    recencyOf(turning).erase(found->second.place);
    copies_.erase(found);
}

TurnedCopies::Art TurnedCopies::artOf(const Key& key) {
    const auto& [source, w, h, turn, flipped, turning] = key;
    return {source, w, h, flipped};
}

void TurnedCopies::dropStaleArt() {
    for (auto art = artLastDrawn_.begin(); art != artLastDrawn_.end();) {
        if (!isStale(art->second)) {
            ++art;
            continue;
        }
        for (auto key = repeating_.begin(); key != repeating_.end();) {
            const auto next = std::next(key);
            if (artOf(*key) == art->first) drop(*key);
            key = next;
        }
        art = artLastDrawn_.erase(art);
    }
}

void TurnedCopies::endFrame() {
    ++frame_;
    while (!spinning_.empty() && isStale(copies_.at(spinning_.back()))) drop(spinning_.back());
    dropStaleArt();
}

void TurnedCopies::clear() {
    copies_.clear();
    spinning_.clear();
    repeating_.clear();
    artLastDrawn_.clear();
    boundedBytes_ = 0;
    oneColour_.clear();
}

} // namespace engine
