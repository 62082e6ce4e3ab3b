#include "engine/services/desktop/SoundConverter.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
    return text;
}

} // namespace

bool SoundConverter::fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
}

bool SoundConverter::tooLong() {
    return fail("more than the " + megabytes(maxBytes_) + " a sound may take once decoded");
}

bool SoundConverter::begin(SDL_AudioFormat format, int channels, int rate) {
    if (!convertRun()) return false;
    SDL_AudioCVT conversion{};
    if (channels < 1 || channels > 255 ||
        SDL_BuildAudioCVT(&conversion, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          static_cast<Uint8>(target_.channels), target_.rate) < 0)
        return fail("cannot convert its format: " + std::string(channels < 1 ? "no channels" : SDL_GetError()));
    conversion_ = conversion;
    frameBytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return frameBytes_ > 0 || fail("no samples in its format");
}

bool SoundConverter::add(const void* data, std::size_t size) {
    if (!conversion_) return fail("audio before its format");
    const std::size_t kept = converted_.size() * sizeof(std::int16_t) + run_.size();
    if (size > maxBytes_ - std::min(kept, maxBytes_)) return tooLong();
    const auto* bytes = static_cast<const Uint8*>(data);
    run_.insert(run_.end(), bytes, bytes + size);
    return true;
}

bool SoundConverter::convertRun() {
    if (!conversion_) return true;
    SDL_AudioCVT& conversion = *conversion_;
    run_.resize(run_.size() - run_.size() % frameBytes_);
    if (run_.empty()) return true;
    const std::size_t had = converted_.size() * sizeof(std::int16_t);
    if (had + static_cast<std::size_t>(static_cast<double>(run_.size()) * conversion.len_ratio) > maxBytes_ ||
        run_.size() > static_cast<std::size_t>(INT32_MAX / std::max(conversion.len_mult, 1)))
        return tooLong();
    std::vector<Uint8> work;
    if (conversion.needed) {
        // SDL converts in place, in a buffer len_mult times the run: a few
        // times what it keeps, for a moment.
        const std::size_t workBytes = run_.size() * static_cast<std::size_t>(conversion.len_mult);
        work.resize(workBytes);
        std::copy(run_.begin(), run_.end(), work.begin());
        conversion.buf = work.data();
        conversion.len = static_cast<int>(run_.size());
        if (SDL_ConvertAudio(&conversion) != 0) return fail(SDL_GetError());
        work.resize(static_cast<std::size_t>(conversion.len_cvt));
    } else {
        work.swap(run_);
    }
    run_.clear();
    if (had + work.size() > maxBytes_) return tooLong();
    const std::size_t samples = converted_.size();
    converted_.resize(samples + work.size() / sizeof(std::int16_t));
    if (converted_.size() > samples)
        std::memcpy(converted_.data() + samples, work.data(), (converted_.size() - samples) * sizeof(std::int16_t));
    return true;
}

std::optional<std::vector<std::int16_t>> SoundConverter::finish() {
    if (problem_.empty() && convertRun() && converted_.empty()) fail("no audio in it");
    if (!problem_.empty()) return std::nullopt;
    converted_.shrink_to_fit();
    return std::move(converted_);
}

} // namespace engine
