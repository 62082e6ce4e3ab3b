// What the event thread spends on one downloaded picture at the largest size
// the game takes (512 x 512, random pixels, so nothing compresses): the header
// check, the readability check and the decode for the texture. Beside it the
// frame's budget at 60 frames a second, 16.7 ms, which one picture must stay
// well under.
#include "engine/display/PictureHeader.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

constexpr int kSide = 512;
const engine::PictureBounds kBounds{kSide, kSide, 5 << 20};

// A picture of random pixels in the temporary folder, as PNG or JPEG.
std::filesystem::path noisePicture(bool png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(7);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int i = 0; i < kSide * kSide; ++i) pixels[i] = random();
    const auto file = std::filesystem::temp_directory_path() / (png ? "bench-noise.png" : "bench-noise.jpg");
    if (png) IMG_SavePNG(surface, file.c_str());
    else IMG_SaveJPG(surface, file.c_str(), 95);
    SDL_FreeSurface(surface);
    return file;
}

void decodeOnce(const std::filesystem::path& file) {
    if (engine::pictureRefusal(file, kBounds)) return;
    for (int pass = 0; pass < 2; ++pass) SDL_FreeSurface(IMG_Load(file.c_str())); // checked, then made a texture
}

void BM_DownloadedPictureAtTheBound(benchmark::State& state) {
    const auto file = noisePicture(state.range(0) == 1);
    for (auto _ : state) decodeOnce(file);
    state.SetLabel(state.range(0) == 1 ? "PNG 512x512, frame budget 16.7 ms" : "JPEG 512x512, frame budget 16.7 ms");
    std::filesystem::remove(file);
}
BENCHMARK(BM_DownloadedPictureAtTheBound)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
