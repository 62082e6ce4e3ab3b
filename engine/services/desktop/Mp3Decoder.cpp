#include "engine/services/desktop/Mp3Decoder.hpp"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

namespace {

struct MemoryReader {
    std::string_view bytes;
    std::size_t at = 0;
};

mpg123_ssize_t readMemory(void* handle, void* into, std::size_t size) {
    auto& reader = *static_cast<MemoryReader*>(handle);
    const std::string_view read = reader.bytes.substr(reader.at, size);
    std::copy(read.begin(), read.end(), static_cast<char*>(into));
    reader.at += read.size();
    return static_cast<mpg123_ssize_t>(read.size());
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(handle);
    const off_t size = static_cast<off_t>(reader.bytes.size());
    const off_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(reader.at) : size;
    if ((whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) || offset < -from || offset > size - from)
        return -1;
    reader.at = static_cast<std::size_t>(from + offset);
    return from + offset;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Only 16-bit samples, at whatever rate and channels the file has: the
// converter makes them the device's.
Handle openDecoder(MemoryReader& reader, std::string& problem) {
    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle) {
        problem = mpg123_plain_strerror(error);
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &reader) != MPG123_OK) {
        problem = mpg123_strerror(handle.get());
        return nullptr;
    }
    return handle;
}

} // namespace

bool decodeMp3(std::string_view bytes, SoundConverter& into) {
    MemoryReader reader{bytes};
    std::string problem;
    const Handle handle = openDecoder(reader, problem);
    bool decodedAny = false;
    for (int status = handle ? MPG123_OK : MPG123_ERR; status == MPG123_OK || status == MPG123_NEW_FORMAT;) {
        unsigned char samples[16384];
        std::size_t decoded = 0;
        status = mpg123_read(handle.get(), samples, sizeof samples, &decoded);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle.get(), &rate, &channels, &encoding);
            if (!into.begin(AUDIO_S16SYS, channels, static_cast<int>(rate))) return false;
        }
        if (decoded > 0 && !into.add(samples, decoded)) return false;
        decodedAny = decodedAny || decoded > 0;
        const bool ended = status == MPG123_DONE || status == MPG123_NEED_MORE;
        if (!ended && status != MPG123_OK && status != MPG123_NEW_FORMAT && !decodedAny)
            problem = mpg123_strerror(handle.get());
    }
    if (!decodedAny) return into.fail("no MP3 audio in it" + (problem.empty() ? "" : " (" + problem + ")"));
    return true;
}

} // namespace engine
