// Preloaded into a child program by the start-up benchmarks: on the first
// presented frame, and again on frame VORPIDO_PROBE_FRAMES (or on the first
// frame VORPIDO_PROBE_SECONDS after the first), it tells the benchmark
// through the file descriptor VORPIDO_PROBE_FD when that happened and how
// much memory the process holds, then ends it there. With
// VORPIDO_PROBE_TAPS_PER_SECOND it clicks the window that often, at the
// point VORPIDO_PROBE_TAP_AT ("X,Y", fractions of the window's size), from
// the first frame on. VORPIDO_PROBE_MARKS ("5,10": seconds after the first
// frame) has it tell the first frame past each of them too. The program
// itself is unchanged.
#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace {

using Present = void (*)(SDL_Renderer*);

long kilobytesOf(const char* status, const char* field) {
    const char* line = std::strstr(status, field);
    return line ? std::strtol(line + std::strlen(field), nullptr, 10) : -1;
}

// One line: "FRAME NANOSECONDS RSS_KB HWM_KB WIDTH HEIGHT CPU_NANOSECONDS".
void report(SDL_Renderer* renderer, long frame) {
    const char* fd = std::getenv("VORPIDO_PROBE_FD");
    if (!fd) return;
    timespec now{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    char status[4096] = {};
    if (FILE* file = std::fopen("/proc/self/status", "r")) {
        status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
        std::fclose(file);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    char line[200];
    const auto nanoseconds = [](const timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    const int length =
        std::snprintf(line, sizeof line, "%ld %lld %ld %ld %d %d %lld\n", frame, nanoseconds(now),
                      kilobytesOf(status, "VmRSS:"), kilobytesOf(status, "VmHWM:"), width, height, nanoseconds(cpu));
    if (write(std::atoi(fd), line, static_cast<size_t>(length)) < 0) _exit(3);
}

double secondsOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::atof(value) : 0;
}

double nowSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void pushClick(SDL_Renderer* renderer, Uint8 state) {
    static const auto [fx, fy] = [] {
        double x = 0.5, y = 0.5;
        if (const char* at = std::getenv("VORPIDO_PROBE_TAP_AT")) std::sscanf(at, "%lf,%lf", &x, &y);
        return std::pair{x, y};
    }();
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_Event event{};
    event.type = state == SDL_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = state;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(fx * width);
    event.button.y = static_cast<Sint32>(fy * height);
    SDL_PushEvent(&event);
}

// The clicks due since the first frame, each a press and a release.
void clickAsDue(SDL_Renderer* renderer, double sinceFirst) {
    static const double perSecond = secondsOf("VORPIDO_PROBE_TAPS_PER_SECOND");
    static long clicked = 0;
    if (perSecond <= 0) return;
    for (; clicked < static_cast<long>(sinceFirst * perSecond); ++clicked) {
        pushClick(renderer, SDL_PRESSED);
        pushClick(renderer, SDL_RELEASED);
    }
}

// Whether this frame, `sinceFirst` seconds after the first, is the first past
// the next of VORPIDO_PROBE_MARKS.
bool passesMark(double sinceFirst) {
    static const char* next = std::getenv("VORPIDO_PROBE_MARKS");
    if (!next || !*next || sinceFirst < std::atof(next)) return false;
    next = std::strchr(next, ',');
    if (next) ++next;
    return true;
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const long last = [] {
        const char* frames = std::getenv("VORPIDO_PROBE_FRAMES");
        return frames ? std::atol(frames) : 1L;
    }();
    static const double seconds = secondsOf("VORPIDO_PROBE_SECONDS");
    static long frame = 0;
    static double first = 0;
    real(renderer);
    ++frame;
    if (frame == 1) first = nowSeconds();
    const double sinceFirst = nowSeconds() - first;
    const bool isLast = seconds > 0 ? sinceFirst >= seconds : frame >= last;
    if (frame == 1 || isLast || passesMark(sinceFirst)) report(renderer, frame);
    // Nothing after the last frame is measured.
    if (isLast) _exit(0);
    clickAsDue(renderer, sinceFirst);
}
