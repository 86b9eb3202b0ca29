#pragma once
// What the game carries from one scene to the next while it runs: the choices the menus make
// for the fight or strike run about to be built (the arena, the story level, the chosen
// challenge, the strike challenge), the damage the fighters were built with, and the exchange
// panel's balances. The running engine holds one of each (Engine::state), so the values are
// shared by every scene of one game and by nothing else: two games in one process, or a replay
// beside the game that recorded it, each have their own.
//
// The values keep the names the game always gave them. A snapshot is a copy of them all;
// restoring it puts every one back, as a replay does before it builds its fight.

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace sky {

class AdsManager;
class QuestProgress;

// The challenge fight the boss-challenge screen chose; the fight reads it once when it is set
// up.
struct FightOrder {
  int health_Boss_Chanllenger_Static = 0;  // health argument of every boss
  int dame_Boss_Chanllenger_Static = 0;    // damage argument of every boss
  int level_Boss_Chanllenger_Static = 0;   // ladder level
  int ball_Reward_Value_Static = 0;
  int point_Reward_Value_Static = 0;
  int skill_Reward_Value_Static = 0;          // DP
  int number_Boss_Spawn_Static = 0;           // line-up size, 1..4
  std::vector<std::string> name_Boss_Static;  // boss paths, in fighting order

  bool operator==(const FightOrder&) const = default;
};

struct CrossScene {
  // --- chosen by the menus, read when a fight or a strike run is built
  // Arena mode: 2 = story ground arena, 1 = challenge fly arena, 0 until a menu chooses one.
  int number_Fly_Or_Nomar_Or_BossTown = 0;
  int this_Level = 0;  // the story level last chosen (the win screen's "next" moves it on)
  FightOrder challenge;
  int level_Planet_And_Boss = 0;  // the strike challenge, 1..5 planets, 6..10 boss targets
  // The fighter page the shop opens at when the menu comes up (the loss screen's "TO THE
  // SHOP"); 0: the menu opens as it always does. The shop clears it once it has opened.
  int shop_Page_To_Open = 0;

  // --- written by the fighters as they are built, read by the other side's hits
  int current_Dame_Player = 0;
  int boss_Dame = 0;

  // --- the exchange panel's balances while its scene is open
  int total_Ball = 0;
  int total_Point = 0;

  // Back to nothing chosen (a new game run).
  void clear() { *this = CrossScene{}; }
  CrossScene snapshot() const { return *this; }
  void restore(const CrossScene& saved) { *this = saved; }

  bool operator==(const CrossScene&) const = default;
};

inline CrossScene& crossScene(Engine& engine) {
  return engine.state<CrossScene>();
}

// The scripts a game has one of, found from every scene: the quest counter created last and
// the first advert facade. They are this engine's objects, so they are no part of a snapshot;
// each clears its own entry when it goes.
struct GameScripts {
  QuestProgress* questProgress = nullptr;
  AdsManager* adsManager = nullptr;
};

inline GameScripts& gameScripts(Engine& engine) {
  return engine.state<GameScripts>();
}

}  // namespace sky
