#pragma once
// Small helpers: a light list shuffle and a listener that swallows touches.
#include "engine/display/DisplayObject.hpp"

#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace vorpido {

class Utility {
public:
    explicit Utility(engine::Random& random);

    // A copy with 10 swaps between positions drawn uniformly (a position may
    // meet itself); the input stays as it is.
    template <class T>
    std::vector<T> shuffleTable(const std::vector<T>& list) {
        std::vector<T> copy = list;
        if (copy.empty()) return copy;
        for (int swap = 0; swap < 10; ++swap) {
            const std::size_t a = drawPosition(copy.size()), b = drawPosition(copy.size());
            std::swap(copy[a], copy[b]);
        }
        return copy;
    }

    // Taps and touches on `object` stop there and reach nothing beneath.
    void registerDummyListener(engine::DisplayObject& object);

private:
    std::size_t drawPosition(std::size_t size);
    engine::Random& random_;
};

} // namespace vorpido
