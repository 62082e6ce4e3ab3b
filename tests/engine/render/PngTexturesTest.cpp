#include "../services/ScratchDirectory.hpp"

#include "engine/render/ImageLibrary.hpp"
#include "engine/render/PngTextures.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A software renderer to make textures with.
class SoftwareTextures : public ::testing::Test {
protected:
    SoftwareTextures()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, kTextureFormat)),
          renderer_(SDL_CreateSoftwareRenderer(target_.get())) {}
    ~SoftwareTextures() override { SDL_DestroyRenderer(renderer_); }

    // The texture the SDL_image way, as the cache made it before.
    TexturePixels throughSdlImage(const fs::path& file) {
        const SurfacePtr loaded(IMG_Load(file.c_str()));
        if (!loaded) return {};
        return softwareTextureOf(renderer_, *loaded, SDL_ScaleModeLinear);
    }

    SurfacePtr target_;
    SDL_Renderer* renderer_;
};

struct Texture {
    TexturePixels made;
    ~Texture() {
        if (made.texture) SDL_DestroyTexture(made.texture);
    }
};

SDL_BlendMode blendOf(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(texture, &mode);
    return mode;
}

// The same size, the same pixels row by row, and the same blend mode.
::testing::AssertionResult sameTexture(SDL_Texture* aTexture, const SDL_Surface* a, SDL_Texture* bTexture,
                                       const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h)
        return ::testing::AssertionFailure() << a->w << "x" << a->h << " against " << b->w << "x" << b->h;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, 4 * a->w) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    if (blendOf(aTexture) != blendOf(bTexture)) return ::testing::AssertionFailure() << "the blend modes differ";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameTexture(const TexturePixels& a, const TexturePixels& b) {
    return sameTexture(a.texture, a.pixels.get(), b.texture, b.pixels.get());
}

// Every picture the game ships, and the tests' own.
TEST_F(SoftwareTextures, EveryShippedPictureDecodesToSdlImagesPixels) {
    int compared = 0;
    for (const fs::path& root : {fs::path(VORPIDO_SOURCE_DIR) / "game/app/assets", fs::path(VORPIDO_FIXTURES)})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".png") continue;
            Texture direct{plainPngSoftwareTexture(renderer_, entry.path().string(), SDL_ScaleModeLinear)
                               .value_or(TexturePixels{})};
            ASSERT_TRUE(direct.made.texture) << entry.path() << " is an 8-bit RGB or RGBA PNG";
            Texture before{throughSdlImage(entry.path())};
            ASSERT_TRUE(before.made.texture) << entry.path();
            EXPECT_TRUE(sameTexture(direct.made, before.made)) << entry.path();
            ++compared;
        }
    EXPECT_GT(compared, 300) << "the game's pictures were found";
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files the direct decoder leaves to SDL_image, which then decides as before.
TEST_F(SoftwareTextures, OtherFilesAreLeftToSdlImage) {
    testing::ScratchDirectory folder;
    const fs::path fixture = fs::path(VORPIDO_FIXTURES) / "images/food.png";
    const std::string png = bytesOf(fixture);

    const SurfacePtr rgba(IMG_Load(fixture.c_str()));
    ASSERT_TRUE(rgba);
    const SurfacePtr paletted(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_INDEX8, 0));
    ASSERT_TRUE(paletted);
    ASSERT_EQ(IMG_SavePNG(paletted.get(), (folder / "paletted.png").c_str()), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SaveBMP(rgba.get(), (folder / "picture.bmp").c_str()), 0);
    std::ofstream(folder / "cut.png", std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream(folder / "header-only.png", std::ios::binary) << png.substr(0, 8);
    std::ofstream(folder / "empty.png", std::ios::binary);

    for (const char* name : {"paletted.png", "picture.bmp", "cut.png", "header-only.png", "empty.png", "absent.png"})
        EXPECT_FALSE(plainPngSoftwareTexture(renderer_, (folder / name).string(), SDL_ScaleModeLinear)) << name;
    Texture paletteWay{throughSdlImage(folder / "paletted.png")};
    EXPECT_TRUE(paletteWay.made.texture) << "SDL_image still reads what the direct way leaves";
}

SDL_BlendMode blendOf(SDL_Surface& surface) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetSurfaceBlendMode(&surface, &mode);
    return mode;
}

// A window's icon and a mask's white area read a plain PNG without SDL_image,
// any other file through it: what they get is what SDL_image alone gave.
TEST(ReadImageFile, GivesWhatSdlImageReadsWhicheverWayItReads) {
    testing::ScratchDirectory folder;
    const fs::path fixtures = VORPIDO_FIXTURES;
    const SurfacePtr rgba(IMG_Load((fixtures / "images/food.png").c_str()));
    ASSERT_TRUE(rgba);
    const SurfacePtr paletted(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_INDEX8, 0));
    ASSERT_EQ(IMG_SavePNG(paletted.get(), (folder / "paletted.png").c_str()), 0) << SDL_GetError();
    const SurfacePtr rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
    ASSERT_EQ(IMG_SavePNG(rgb.get(), (folder / "rgb.png").c_str()), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SaveBMP(rgba.get(), (folder / "picture.bmp").c_str()), 0);
    std::vector<fs::path> files{folder / "rgb.png", folder / "paletted.png", folder / "picture.bmp",
                                folder / "absent.png"};
    for (const auto& entry : fs::recursive_directory_iterator(fixtures / "images"))
        if (entry.path().extension() == ".png") files.push_back(entry.path());

    for (const fs::path& file : files) {
        const SurfacePtr read = readImageFile(file.string()), before(IMG_Load(file.c_str()));
        ASSERT_EQ(read != nullptr, before != nullptr) << file;
        if (!before) continue;
        EXPECT_EQ(blendOf(*read), blendOf(*before)) << file;
        const SurfacePtr a = toTextureFormat(*read), b = toTextureFormat(*before);
        ASSERT_EQ(a->w, b->w) << file;
        ASSERT_EQ(a->h, b->h) << file;
        for (int y = 0; y < a->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                                  static_cast<const Uint8*>(b->pixels) + y * b->pitch, 4 * a->w),
                      0)
                << file << " row " << y;
    }
}

// Pictures decoded ahead, side by side, are the ones a cache decodes when
// asked; one not asked for by the next call is decoded again when asked.
TEST_F(SoftwareTextures, PicturesDecodedAheadAreThoseDecodedWhenAsked) {
    const fs::path resources = VORPIDO_FIXTURES;
    const std::vector<std::string> asked{"images/food.png", "images/tile.png", "images/sheet.png", "images/gone.png",
                                         "images/mask.png"};
    const std::string notAskedYet = "images/white.png";
    TextureCache ahead(renderer_, resources, 2), asWanted(renderer_, resources, 2);
    std::vector<const std::string*> frame;
    for (const std::string& path : asked) frame.push_back(&path);
    frame.push_back(&notAskedYet);
    frame.push_back(&asked.front()); // twice in a frame, decoded once

    ::testing::internal::CaptureStderr();
    ahead.prefetch(frame);
    for (const std::string& path : asked) {
        const ImageTexture &early = ahead.image(path), &late = asWanted.image(path);
        EXPECT_EQ(early.missing, late.missing) << path;
        EXPECT_EQ(early.factor, late.factor) << path;
        EXPECT_EQ(early.drawable.opaque, late.drawable.opaque) << path;
        if (early.missing) continue;
        EXPECT_TRUE(
            sameTexture(early.drawable.texture, early.drawable.pixels, late.drawable.texture, late.drawable.pixels))
            << path;
    }
    ahead.prefetch(frame); // lets the unasked one go
    const ImageTexture &early = ahead.image(notAskedYet), &late = asWanted.image(notAskedYet);
    EXPECT_TRUE(
        sameTexture(early.drawable.texture, early.drawable.pixels, late.drawable.texture, late.drawable.pixels));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "missing image: images/gone.png\nmissing image: images/gone.png\n")
        << "each cache tells of the missing file once";
}

} // namespace
} // namespace engine
