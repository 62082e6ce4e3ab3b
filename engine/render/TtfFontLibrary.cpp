#include "engine/render/MappedFile.hpp"
#include "engine/render/MeasureMemo.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextLayout.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

namespace engine {

namespace {

constexpr const char* systemFontFamily = "DejaVu Sans";
constexpr const char* systemBoldFontFamily = "DejaVu Sans:bold";
constexpr const char* preferredDefault = "Comic Neue:bold";
constexpr const char* debianDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Measuring at four times the size keeps measurements independent of the screen.
constexpr double measureOversampling = 4;
constexpr std::size_t rememberedMeasurements = 256;

// A font can list several family names, so all of them are compared, ignoring case.
bool hasFamily(FcPattern* pattern, const FcChar8* family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, family) == 0) return true;
    return false;
}

// The configuration read on a thread of its own while a window opens, for
// the first library that needs one.
struct ConfigurationAhead {
    std::mutex mutex;
    std::future<FcConfig*> reading;
    ~ConfigurationAhead() {
        if (!reading.valid()) return;
        if (FcConfig* unused = reading.get()) FcConfigDestroy(unused);
    }
};

ConfigurationAhead& configurationAhead() {
    static ConfigurationAhead ahead;
    return ahead;
}

std::optional<FcConfig*> takeConfigurationReadAhead() {
    ConfigurationAhead& ahead = configurationAhead();
    const std::lock_guard lock(ahead.mutex);
    if (!ahead.reading.valid()) return std::nullopt;
    return ahead.reading.get();
}

} // namespace

struct TtfFontLibrary::Impl {
    // Both are started by the first text that needs a face: reading the font
    // configuration is most of what a start spends on fonts.
    std::optional<FcConfig*> config;
    std::optional<bool> ttfReady;
    std::map<std::string, std::string> fileByName;
    // Each font file mapped once: its faces at every size read it from memory.
    std::map<std::string, MappedFile> mappedFiles;
    // By file, pixel size and outline: a face keeps its outline, because
    // changing it drops the face's glyph cache.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> opened;
    std::optional<std::string> defaultFile;
    MeasureMemo measured{rememberedMeasurements};

    ~Impl() {
        for (auto& [key, font] : opened)
            if (font) TTF_CloseFont(font);
        if (ttfReady.value_or(false)) TTF_Quit();
        if (config.value_or(nullptr)) FcConfigDestroy(*config);
    }

    FcConfig* fontConfig() {
        if (!config) config = takeConfigurationReadAhead();
        if (!config) config = FcInitLoadConfigAndFonts();
        return *config;
    }

    // The file of the installed font whose family is the requested one.
    std::optional<std::string> installedFile(const std::string& name) {
        if (name.empty() || !fontConfig()) return std::nullopt;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (!pattern) return std::nullopt;
        std::optional<std::string> file;
        FcChar8* requested = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &requested) == FcResultMatch) {
            FcConfigSubstitute(*config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            if (FcPattern* match = FcFontMatch(*config, pattern, &result)) {
                FcChar8* path = nullptr;
                if (hasFamily(match, requested) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                    file = reinterpret_cast<const char*>(path);
                FcPatternDestroy(match);
            }
        }
        FcPatternDestroy(pattern);
        return file;
    }

    const std::string& fallbackFile() {
        // Looked up once. The fixed path is used without a check that it exists; if it does not,
        // opening the face fails.
        if (!defaultFile) defaultFile = installedFile(preferredDefault).value_or(debianDefaultFile);
        return *defaultFile;
    }

    const std::string& fileFor(const std::string& font) {
        if (auto found = fileByName.find(font); found != fileByName.end()) return found->second;
        const std::string family = font == "system"        ? systemFontFamily
                                   : font == "system-bold" ? systemBoldFontFamily
                                                           : font;
        auto file = installedFile(family);
        // The fallback is stored under the requested name too, so fontconfig is asked once per
        // name.
        return fileByName.emplace(font, file ? *file : fallbackFile()).first->second;
    }

    TTF_Font* openFace(const std::string& file, int pixelSize) {
        // Mapped on the first request for the file; later sizes and outlines find the same
        // mapping.
        const MappedFile& mapped = mappedFiles.try_emplace(file, file).first->second;
        // SDL takes the length as an int, so a larger file is refused rather than cut short.
        if (!mapped.data() || mapped.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
        SDL_RWops* bytes = SDL_RWFromConstMem(mapped.data(), static_cast<int>(mapped.size()));
        // The 1 makes SDL_ttf close `bytes` itself, on failure too. The bytes are not copied, so
        // the mapping has to outlive the face.
        return bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    }

    TTF_Font* open(const std::string& font, int pixelSize, int outlinePixels = 0) {
        if (!ttfReady) ttfReady = TTF_Init() == 0;
        if (!*ttfReady) return nullptr;
        const std::tuple key{fileFor(font), std::max(pixelSize, 1), std::max(outlinePixels, 0)};
        auto [slot, fresh] = opened.try_emplace(key, nullptr);
        if (fresh) {
            const auto& [file, size, outline] = key;
            slot->second = openFace(file, size);
            if (!slot->second && file != fallbackFile()) slot->second = openFace(fallbackFile(), size);
            if (slot->second && outline > 0) TTF_SetFontOutline(slot->second, outline);
        }
        return slot->second;
    }
};

void TtfFontLibrary::readConfigurationAhead() {
    ConfigurationAhead& ahead = configurationAhead();
    const std::lock_guard lock(ahead.mutex);
    if (ahead.reading.valid()) return;
    try {
        ahead.reading = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text reads it, as it would anyway.
    }
}

TtfFontLibrary::TtfFontLibrary() : impl_(std::make_unique<Impl>()) {}

TtfFontLibrary::~TtfFontLibrary() = default;

TextSize TtfFontLibrary::measure(const std::string& font, double size, const std::string& text, double boxWidth) {
    const int boxPixels = boxWidth > 0 ? static_cast<int>(std::lround(boxWidth * measureOversampling)) : 0;
    // The key holds the enlarged size, so size 12 is measured with the 48 pixel face.
    MeasureKey key{font, static_cast<int>(std::lround(size * measureOversampling)), boxPixels, text};
    std::optional<MeasuredLines> lines = impl_->measured.find(key);
    if (!lines) {
        TTF_Font* ttf = impl_->open(font, key.pixelSize);
        // Without a face the height is 0, and nothing is remembered.
        if (!ttf) return {boxWidth > 0 ? boxWidth : 0, 0};
        const TextLines layout = layoutText(ttf, text, boxPixels);
        lines = MeasuredLines{layout.width, layout.height()};
        impl_->measured.remember(key, *lines);
    }
    // A box width is handed back as given, not as the widest line. Without one, 202 by 76 measured
    // pixels become 50.5 by 19.
    return {boxWidth > 0 ? boxWidth : lines->width / measureOversampling, lines->height / measureOversampling};
}

TTF_Font* TtfFontLibrary::face(const std::string& font, int pixelSize, int outlinePixels) {
    return impl_->open(font, pixelSize, outlinePixels);
}

} // namespace engine
