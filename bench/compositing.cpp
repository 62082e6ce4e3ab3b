// The compositing the game screen does most, three ways on the same 519 x 922
// window-format target: SDL's software blits, our own paths (the filling
// table, the turned copies' runs) and pixman, the compositing library under
// Cairo. The band is the header's 519 x 160 translucent strip, the pieces are
// kept turned copies of the falling piece at the size it has in that window,
// the ray is one kept copy of the light ray, blended additively at 30 %, and
// the making of one such copy.
// Per pixel figures print at the end, each beside the others of its work.
#include "bench/ReportedRuns.hpp"
#include "engine/render/CopyBlending.hpp"
#include "engine/render/SolidFills.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TurnedCopies.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 519, kHeight = 922;
const SDL_Rect kBand{0, 0, kWidth, 160};
constexpr double kPieceSize = 81; // a 50-unit piece at 1.62 pixels a unit
constexpr double kRaySize = 693;
const std::string kArt = VORPIDO_SOURCE_DIR "/game/app/assets/vorp/images/game/";

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                                     static_cast<uint32_t*>(surface->pixels), surface->pitch);
    Target() { SDL_FillRect(surface, nullptr, 0x336699u); }
    ~Target() {
        pixman_image_unref(image);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

SurfacePtr art(const std::string& file) {
    SurfacePtr loaded(IMG_Load((kArt + file).c_str()));
    return loaded ? toTextureFormat(*loaded) : nullptr;
}

// A kept copy laid out whole, for pixman: premultiplied ARGB, or coverage.
struct DenseCopy {
    std::vector<uint32_t> colours;
    std::vector<uint8_t> coverage;
    pixman_image_t* image = nullptr;
    int width = 0, height = 0;

    explicit DenseCopy(const TurnedCopy& copy) : width(copy.width), height(copy.height) {
        const bool oneColour = copy.colour.has_value();
        if (oneColour) coverage.assign(static_cast<std::size_t>(width * height), 0);
        else colours.assign(static_cast<std::size_t>(width * height), 0);
        for (const auto& run : copy.runs)
            for (int i = 0; i < run.length; ++i) {
                const std::size_t at = static_cast<std::size_t>(run.y * width + run.x + i);
                if (oneColour) coverage[at] = copy.coverage[run.first + i];
                else colours[at] = copy.colours[run.first + i];
            }
        // a8 rows are padded to four bytes.
        if (oneColour) {
            const int stride = (width + 3) / 4 * 4;
            std::vector<uint8_t> padded(static_cast<std::size_t>(stride * height), 0);
            for (int y = 0; y < height; ++y)
                std::copy_n(&coverage[static_cast<std::size_t>(y * width)], width,
                            &padded[static_cast<std::size_t>(y * stride)]);
            coverage = std::move(padded);
            image = pixman_image_create_bits(PIXMAN_a8, width, height, reinterpret_cast<uint32_t*>(coverage.data()),
                                             stride);
        } else {
            image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, colours.data(), width * 4);
        }
    }
    ~DenseCopy() { pixman_image_unref(image); }
    DenseCopy(const DenseCopy&) = delete;
    DenseCopy& operator=(const DenseCopy&) = delete;
};

void bandSdl(benchmark::State& state, SDL_BlendMode mode) {
    Target target;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.surface);
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, kBand.w, kBand.h, 32, kTextureFormat));
    SDL_FillRect(white.get(), nullptr, 0xffffffffu);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white.get());
    SDL_SetTextureColorMod(texture, 102, 102, 102);
    SDL_SetTextureAlphaMod(texture, 128);
    SDL_SetTextureBlendMode(texture, mode);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, texture, nullptr, &kBand);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    state.SetItemsProcessed(state.iterations() * kBand.w * kBand.h);
}

void bandTable(benchmark::State& state, SDL_BlendMode mode) {
    Target target;
    SolidFills fills;
    for (auto _ : state) fills.fill(*target.surface, kBand, {102, 102, 102, 128}, mode);
    state.SetItemsProcessed(state.iterations() * kBand.w * kBand.h);
}

void bandPixman(benchmark::State& state, pixman_op_t op) {
    Target target;
    const pixman_color_t colour{0x3333, 0x3333, 0x3333, 0x8080}; // premultiplied
    const pixman_rectangle16_t rect{0, 0, static_cast<uint16_t>(kBand.w), static_cast<uint16_t>(kBand.h)};
    for (auto _ : state) pixman_image_fill_rectangles(op, target.image, &colour, 1, &rect);
    state.SetItemsProcessed(state.iterations() * kBand.w * kBand.h);
}

// Kept copies of the falling piece at every angle step, drawn at random places.
struct Pieces {
    SurfacePtr pixels = art("object_fall@2.png");
    TurnedCopies copies{std::size_t{64} << 20};
    std::vector<TurnedDraw> drawn;
    std::vector<std::unique_ptr<DenseCopy>> dense;
    std::vector<SDL_Point> places;
    long pixelsDrawn = 0;

    explicit Pieces(int count) {
        const SDL_Rect part{0, 0, pixels->w, pixels->h};
        for (int step = 0; step < 90; ++step) {
            drawn.push_back(copies.turned(*pixels, part, kPieceSize, kPieceSize, 2.0 * step, false, Turning::Spinning));
            dense.push_back(std::make_unique<DenseCopy>(*drawn.back().copy));
        }
        std::mt19937 random(5);
        for (int i = 0; i < count; ++i) {
            places.push_back(
                {static_cast<int>(random() % (kWidth - 100)), static_cast<int>(random() % (kHeight - 100))});
            pixelsDrawn += static_cast<long>(drawn[static_cast<std::size_t>(i) % drawn.size()].copy->colours.size());
        }
    }
};

void piecesOurs(benchmark::State& state) {
    Target target;
    Pieces pieces(static_cast<int>(state.range(0)));
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state)
        for (std::size_t i = 0; i < pieces.places.size(); ++i)
            blendTurnedCopy(*target.surface, whole, pieces.places[i], pieces.drawn[i % pieces.drawn.size()], {});
    state.SetItemsProcessed(state.iterations() * pieces.pixelsDrawn);
}

void piecesPixman(benchmark::State& state) {
    Target target;
    Pieces pieces(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (std::size_t i = 0; i < pieces.places.size(); ++i) {
            const DenseCopy& copy = *pieces.dense[i % pieces.dense.size()];
            pixman_image_composite32(PIXMAN_OP_OVER, copy.image, nullptr, target.image, 0, 0, 0, 0, pieces.places[i].x,
                                     pieces.places[i].y, copy.width, copy.height);
        }
    state.SetItemsProcessed(state.iterations() * pieces.pixelsDrawn);
}

struct Ray {
    SurfacePtr pixels = art("light@2.png");
    TurnedCopies copies;
    TurnedDraw drawn;
    std::unique_ptr<DenseCopy> dense;
    Ray() {
        drawn = copies.turned(*pixels, {0, 0, pixels->w, pixels->h}, kRaySize, kRaySize, 10, false, Turning::Repeating);
        dense = std::make_unique<DenseCopy>(*drawn.copy);
    }
    SDL_Point at() const { return {kWidth / 2 - drawn.copy->width / 2, kHeight / 2 - drawn.copy->height / 2}; }
};

void rayOurs(benchmark::State& state) {
    Target target;
    Ray ray;
    CopyLook look;
    look.a = 77;
    look.mode = SDL_BLENDMODE_ADD;
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) blendTurnedCopy(*target.surface, whole, ray.at(), ray.drawn, look);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ray.drawn.copy->coverage.size()));
}

void rayPixman(benchmark::State& state) {
    Target target;
    Ray ray;
    const uint16_t level = 0xffff * 77 / 255;
    const pixman_color_t colour{level, level, level, level};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    const SDL_Point at = ray.at();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_ADD, solid, ray.dense->image, target.image, 0, 0, 0, 0, at.x, at.y,
                                 ray.dense->width, ray.dense->height);
    pixman_image_unref(solid);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ray.drawn.copy->coverage.size()));
}

// Making one copy of the ray at an angle not made before, as each frame of
// its first turn does.
void rayCopyMade(benchmark::State& state) {
    const SurfacePtr pixels = art("light@2.png");
    TurnedCopies copies;
    double degrees = 0;
    long made = 0;
    for (auto _ : state) {
        degrees += 0.37;
        const TurnedDraw drawn =
            copies.turned(*pixels, {0, 0, pixels->w, pixels->h}, kRaySize, kRaySize, degrees, false, Turning::Still);
        benchmark::DoNotOptimize(drawn.copy);
        made += static_cast<long>(drawn.copy->coverage.size());
    }
    state.SetItemsProcessed(made);
}

BENCHMARK_CAPTURE(bandSdl, multiply, SDL_BLENDMODE_MUL);
BENCHMARK_CAPTURE(bandTable, multiply, SDL_BLENDMODE_MUL);
BENCHMARK_CAPTURE(bandPixman, multiply, PIXMAN_OP_MULTIPLY);
BENCHMARK_CAPTURE(bandSdl, blend, SDL_BLENDMODE_BLEND);
BENCHMARK_CAPTURE(bandTable, blend, SDL_BLENDMODE_BLEND);
BENCHMARK_CAPTURE(bandPixman, over, PIXMAN_OP_OVER);
BENCHMARK(piecesOurs)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(piecesPixman)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(rayOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(rayPixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(rayCopyMade)->Unit(benchmark::kMillisecond);

// Prints each work's nanoseconds a pixel, the three ways side by side.
class PixelReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (const auto items = run.counters.find("items_per_second");
                items != run.counters.end() && items->second > 0)
                lines_.push_back(run.benchmark_name() + ": " + std::to_string(1e9 / items->second) + " ns a pixel");
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& line : lines_) std::printf("%s\n", line.c_str());
    }

private:
    std::vector<std::string> lines_;
};

} // namespace

int main(int argc, char** argv) {
    PixelReporter reporter;
    return bench::runReportedTo(reporter, argc, argv);
}
