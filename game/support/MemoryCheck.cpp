/*
 * Samples the C heap once a second and hands two formatted texts to the callback, or writes them
 * to std::clog when there is none. The callback lives in the timer's closure, so it serves every
 * later tick.
 */
#include "game/support/MemoryCheck.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"

#include <cstdio>
#include <iostream>
#include <malloc.h>

namespace vorpido {
namespace {

std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

MemoryReport currentReport() {
    // `uordblks` counts the bytes in blocks that malloc has handed out, so 1536 bytes read as
    // "MEMORY: 1.500 KB".
    const double heapKilobytes = static_cast<double>(mallinfo2().uordblks) / 1024.0;
    // Textures live in the renderer, which reports no figure to the game.
    const double textureMegabytes = 0;
    return {printed("MEMORY: %.3f KB", heapKilobytes), printed("TEXTURE: %f", textureMegabytes)};
}

} // namespace

MemoryCheck::MemoryCheck(Game& game) : game_(game) {}

void MemoryCheck::start(std::function<void(const MemoryReport&)> callback) {
    timer_ = game_.runtime.scheduler().every(1000, [callback = std::move(callback)] {
        const MemoryReport report = currentReport();
        if (callback) callback(report);
        else std::clog << report.memoryMessage << '\n' << report.textureMessage << '\n';
    });
}

} // namespace vorpido
