#pragma once
// The desktop keys as the player reads them: in --help and on the F1 panel.
#include "engine/runtime/Runtime.hpp"

#include <string>
#include <vector>

namespace vorpido::keyGuide {

struct Line {
    std::string keys;
    std::string action;
};

const std::vector<Line>& lines();

// The keys and the files the game keeps, for --help.
std::string helpText(const engine::Directories& places);

} // namespace vorpido::keyGuide
