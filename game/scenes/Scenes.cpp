#include "game/scenes/Scenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/First_Log_Game.hpp"
#include "game/scenes/SceneBuilders.hpp"

namespace sky {

const std::vector<std::string>& gameSceneNames() {
  static const std::vector<std::string> names = {"Menu",          "Level",
                                                 "Play",          "Level_Boss_Challenger",
                                                 "Play_PvB_Fly",  "Z_Menu_Earn_Ball",
                                                 "Z_Play_Planet", "Z_Play_Boss"};
  return names;
}

void registerGameScenes(Engine& engine) {
  for (const auto& name : gameSceneNames()) {
    engine.registerScene(name, [name](Engine& e) {
      // Every scene starts by bringing the store up to date, before anything reads it.
      e.create("First_Log_Game").add<First_Log_Game>();
      if (name == "Menu")
        buildMenuScene(e);
      else if (name == "Level")
        buildLevelScene(e);
      else
        buildPlaceholderScene(e, name);
    });
  }
}

}  // namespace sky
