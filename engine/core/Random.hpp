#pragma once
// The shared random generator of a runtime; seeded for repeatable sessions.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t value) { engine_.seed(value); }
    // A whole number drawn uniformly from lo to hi, both included.
    int range(int lo, int hi);
    // A number in [0, 1).
    double uniform();

private:
    std::mt19937_64 engine_;
};

} // namespace engine
