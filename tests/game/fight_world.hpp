#pragma once
// A headless game with the real fight scenes, on an in-memory store, for the fight tests.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Automation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/First_Log_Game.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/camera/Camera_Controller.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/Scenes.hpp"
#include "support/SceneHarness.hpp"

namespace sky::test {

class FightWorld : public SceneHarness {
 public:
  FightWorld() {
    // A bare scene that only runs the first-launch set-up: a fresh install.
    engine().registerScene("Install",
                           [](Engine& e) { e.create("First_Log_Game").add<First_Log_Game>(); });
    engine().switchSceneNow("Install");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame();
  }

  // Opens a story fight on `level` and runs its first frame (the set-up).
  void story(int level) {
    crossScene(engine()).number_Fly_Or_Nomar_Or_BossTown = 2;
    crossScene(engine()).this_Level = level;
    engine().switchSceneNow("Play");
    frames(1);
  }

  // Opens a challenge fight with a line-up of the challenge bosses `entries`.
  void challenge(int ladderLevel, std::vector<int> entries, int health = 1000, int damage = 30,
                 int balls = 20, int points = 5, int dp = 3) {
    crossScene(engine()).number_Fly_Or_Nomar_Or_BossTown = 1;
    std::vector<std::string> paths;
    for (int k : entries) paths.push_back(challengeBossPath(k));
    Challenger_Boss_Controller::selectChallenge(engine(), ladderLevel, health, damage, balls,
                                                points, dp, std::move(paths));
    engine().switchSceneNow("Play_PvB_Fly");
    frames(1);
  }

  GameController& gc() { return *engine().findWithTag("GameController")->get<GameController>(); }
  PlayerController& player() { return *engine().findWithTag("Player")->get<PlayerController>(); }
  GameObject& camera() { return *engine().findWithTag("MainCamera"); }

  // The result reported, then the 2 s of the result panel.
  void report(bool win) {
    gc().Win_Lose_Game_Panel_Fun(win);
    frames(125);
  }

  bool shown(const std::string& objectName) {
    for (const auto& o : engine().objects())
      if (o->name == objectName && !o->destroyed()) return o->activeInHierarchy();
    return false;
  }
};

}  // namespace sky::test
