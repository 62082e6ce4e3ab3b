#include "game/app/Game.hpp"

namespace vorpido {

Game::Game(engine::Runtime& runtime, std::string variant)
    : Game(runtime, findVariant(variant), loadSecrets(userSecretSources())) {}

Game::Game(engine::Runtime& runtime, const Variant& variantModules, const Secrets& secrets)
    : runtime(runtime),
      variant(variantModules.GAME),
      variantModules(variantModules),
      keys(buildKeys(variantModules, secrets)),
      settings(buildSettings(variantModules)),
      logger(*this),
      i18n(*this) {}

Game::~Game() = default;

} // namespace vorpido
