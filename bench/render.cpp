// Falling-food load: moving and drawing many images through the Renderer into
// an offscreen software target, beside plain SDL_RenderCopyEx calls with the
// same texture on the same renderer.
#include "bench/ReportedRuns.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceImages.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const std::filesystem::path resources = VORPIDO_SOURCE_DIR "/tests/fixtures";
constexpr const char* foodImage = "images/food.png";
constexpr double foodSize = 32;

const engine::DisplayGeometry phone{320, 480, 640, 960};

// One offscreen target with a display full of falling food.
struct FoodScene {
    // Members are built in the order declared, and later ones use earlier ones: the display takes
    // the fonts and images, the SDL renderer the surface, and the Renderer all but the display and
    // images. Keep that order.
    engine::TtfFontLibrary fonts;
    engine::SurfaceImages images{resources};
    engine::Display display{phone, fonts, images};
    // The format of a desktop window's surface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, phone.pixelWidth, phone.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Renderer> renderer =
        std::make_unique<engine::Renderer>(sdl, phone, resources, fonts, surface);
    std::vector<std::shared_ptr<engine::Image>> foods;

    explicit FoodScene(int count) {
        // The fixed seed gives scenes of the same count the same layout, so the drawing benchmarks
        // work on equal pictures.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(0, phone.contentWidth), down(0, phone.contentHeight);
        for (int i = 0; i < count; ++i) {
            auto food = display.newImageRect(&display.stage(), foodImage, foodSize, foodSize);
            food->x = across(random);
            food->y = down(random);
            food->rotation = i;
            foods.push_back(std::move(food));
        }
    }

    ~FoodScene() {
        // The Renderer holds drawing state on `sdl`, so it goes first; left to its own destructor
        // it would outlive the SDL renderer destroyed below. The surface goes last because `sdl`
        // draws into it.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    void fall() {
        for (auto& food : foods) {
            food->y += 2;
            food->rotation += 1;
            // Subtracting the height keeps the overshoot: with a height of 480, food at 479 moves
            // to 481 and re-enters at 1.
            if (food->y > phone.contentHeight) food->y -= phone.contentHeight;
        }
    }
};

void updateFalling(benchmark::State& state) {
    FoodScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.fall();
        // Makes the compiler treat the new positions as read, so the moves are not optimised away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void renderDisplayList(benchmark::State& state) {
    FoodScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.renderer->draw(scene.display);
        // SDL may queue draw calls; flushing inside the loop keeps their rasterising within the
        // measured time.
        SDL_RenderFlush(scene.sdl);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void plainRenderCopyEx(benchmark::State& state) {
    FoodScene scene(static_cast<int>(state.range(0)));
    SDL_Texture* texture = IMG_LoadTexture(scene.sdl, (resources / foodImage).string().c_str());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear); // as the Renderer loads images
    const double scale = phone.scale();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(scene.sdl, 0, 0, 0, 255);
        SDL_RenderClear(scene.sdl);
        for (const auto& food : scene.foods) {
            // SDL wants the top left corner in pixels, while x and y are taken as the centre. At a
            // scale of 2, food at x 100 starts at (100 - 16) * 2 = 168 and is 64 wide.
            const SDL_FRect target{static_cast<float>((food->x - foodSize / 2) * scale),
                                   static_cast<float>((food->y - foodSize / 2) * scale),
                                   static_cast<float>(foodSize * scale), static_cast<float>(foodSize * scale)};
            SDL_RenderCopyExF(scene.sdl, texture, nullptr, &target, food->rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(scene.sdl);
    }
    // The texture belongs to `scene.sdl`, so it is released before the scene's destructor runs.
    SDL_DestroyTexture(texture);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(updateFalling)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(renderDisplayList)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
// The sizes must match those of renderDisplayList, since the reporter pairs the two by size.
BENCHMARK(plainRenderCopyEx)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Prints each figure as a ratio to the plain SDL baseline of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            // "renderDisplayList/1000" is stored under "renderDisplayList", then "1000". A later
            // run of the same name replaces the earlier time.
            times_[name.substr(0, slash)][name.substr(slash + 1)] = bench::secondsOf(run);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // If the command line filtered the baseline out, this lookup yields an empty map and no
        // ratio is printed. Otherwise 6 ms against a baseline of 4 ms prints 1.5, and a figure
        // below 1 means the Renderer was faster.
        for (const auto& [size, baseline] : times_["plainRenderCopyEx"])
            if (auto found = times_["renderDisplayList"].find(size); found != times_["renderDisplayList"].end())
                std::printf("renderDisplayList/%s: %.4g x plainRenderCopyEx\n", size.c_str(), found->second / baseline);
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench::runReportedTo(reporter, argc, argv);
}
