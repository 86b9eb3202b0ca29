#include "game/art/GameArt.hpp"

#include <mutex>

#include "game/art/FighterFigure.hpp"
#include "game/art/FighterPoses.hpp"
#include "game/art/LevelArt.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

void registerGameArt() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerSpriteIcons();
    registerSpriteBackdrops();
    registerFighterPoses();
    registerFighterFigure();
    registerLevelArt();
  });
}

}  // namespace sky
