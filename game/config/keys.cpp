/*
 * Creates the variant's keys first, then writes the loaded secrets into them.
 */
#include "game/config/keys.hpp"

#include "game/config/Variant.hpp"
#include "game/config/secrets.hpp"

namespace vorpido {

Keys buildKeys(const Variant& variant, const Secrets& secrets) {
    Keys keys = variant.keys();
    fillSecrets(keys, secrets);
    return keys;
}

} // namespace vorpido
