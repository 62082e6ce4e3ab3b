// Preloaded into a child program by the start-up benchmarks: on the first
// presented frame, and again on frame VORPIDO_PROBE_FRAMES, it tells the
// benchmark through the file descriptor VORPIDO_PROBE_FD when that happened
// and how much memory the process holds, then ends it there. The program
// itself is unchanged.
#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using Present = void (*)(SDL_Renderer*);

long kilobytesOf(const char* status, const char* field) {
    const char* line = std::strstr(status, field);
    return line ? std::strtol(line + std::strlen(field), nullptr, 10) : -1;
}

// One line: "FRAME NANOSECONDS RSS_KB HWM_KB WIDTH HEIGHT".
void report(SDL_Renderer* renderer, long frame) {
    const char* fd = std::getenv("VORPIDO_PROBE_FD");
    if (!fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char status[4096] = {};
    if (FILE* file = std::fopen("/proc/self/status", "r")) {
        status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
        std::fclose(file);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%ld %lld %ld %ld %d %d\n", frame,
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                     kilobytesOf(status, "VmRSS:"), kilobytesOf(status, "VmHWM:"), width, height);
    if (write(std::atoi(fd), line, static_cast<size_t>(length)) < 0) _exit(3);
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const long last = [] {
        const char* frames = std::getenv("VORPIDO_PROBE_FRAMES");
        return frames ? std::atol(frames) : 1L;
    }();
    static long frame = 0;
    real(renderer);
    ++frame;
    if (frame == 1 || frame == last) report(renderer, frame);
    // Nothing after the last frame is measured.
    if (frame >= last) _exit(0);
}
