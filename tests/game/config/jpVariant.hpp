#pragma once
// A second, small variant that only the tests build: a key module, a
// settings hook and a table of its own, nothing else.
#include "game/config/Variant.hpp"

namespace vorpido::testing {

const Variant& jpVariant();

} // namespace vorpido::testing
