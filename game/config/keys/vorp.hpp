#pragma once
#include "game/config/keys.hpp"

namespace vorpido {

// The service identifiers of Vorpido. Secrets are left empty: they are
// filled from the user's secrets (see buildKeys).
Keys vorpKeys();

} // namespace vorpido
