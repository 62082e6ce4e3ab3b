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
      device(*this),
      i18n(*this),
      audio(*this),
      utility(*this),
      memoryCheck(*this),
      gnHelper(*this),
      outlineText(*this),
      networkImage(*this),
      maskHelper(*this),
      facebookWrapper(runtime),
      dbModel(*this),
      objectModel(*this),
      itemModel(*this),
      settingsModel(*this),
      statisticModel(*this),
      friendModel(*this),
      adModel(*this),
      rating(runtime, keys, settings, device, i18n),
      premiumHelper(*this),
      facebookHelper(*this),
      desktopKeys(*this),
      gameInitHelper(*this),
      more(*this),
      targetBar(*this),
      timerMultiplierBar(*this),
      wave(*this),
      gameView(*this),
      gameController(*this) {}

Game::~Game() = default;

} // namespace vorpido
