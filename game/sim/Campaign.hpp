#pragma once
// The campaign: a bot plays the story ladder from a fresh store the way a patient player would,
// and spends what it earns after every fight by one simple policy, so the report shows where a
// typical player gets stuck (the walls) and how balls and EXP grow along the ladder.
//
// The policy, after every fight, the way a sensible player shops:
//   1. Balls buy the next form whenever they reach its price (forms multiply damage, and the
//      bot presses the lit transform button), as many in a row as they pay for.
//   2. Points buy the value tracks at the shop's price (5 points for +5 levels) in the turn
//      damage, health, damage, health, energy, again and again, while 5 points are left.
//   3. For a bot that casts skills (castsSkills), the balls the next form does not need (all
//      of them once every form is bought) buy the cheapest next skill step while one is
//      affordable. Nothing is exchanged and the combo is left alone.
// The fights: always the frontier level ("LEVELS"); after a loss the level below it once (it
// pays EXP and balls again), then the frontier again. The purchases are written through the
// store the way the shop writes them.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"

namespace sky::sim {

// The price of the next step of skill `skill` (1..3) from `level`, by the shop's own tracks;
// 0 when there is none (the end of the track, or a level the track does not have).
int skillPrice(int skill, int level);

// Spends the store's balls and points for `fighter` by the policy above; returns how many
// purchases it made.
int spendByPolicy(KeyValueStore& store, int fighter, BotStyle style = BotStyle::Newcomer);

// The price of fighter `fighter`'s next form from stored form level `level`; 0 when there is
// none to buy (the top of its ladder, or a form that only fusion gives).
int nextFormPrice(int fighter, int level);

struct CampaignSetup {
  int fighter = 1;
  BotStyle style = BotStyle::Newcomer;
  std::uint64_t seed = 1;
  int lastLevel = 200;
  int maxFights = 3000;
  int stuckAfter = 25;  // losses in a row at one level before the campaign gives up there
  int wallTries = 3;    // a level that took this many tries is a wall
  int maxSeconds = 600;
  SceneRegistrar registerScenes;  // required: passed to every fight
};

struct CampaignLevel {
  int level = 0;
  int tries = 0;       // fights at this level until it was won (or the campaign stopped)
  int undecided = 0;   // of those, cut at the time limit (neither won nor lost)
  double seconds = 0;  // game time of every fight from the last clear to this one
  int fights = 0;      // every fight from the last clear to this one, the replays too
  bool cleared = false;
  double winSeconds = 0;      // the length of the winning fight
  int balls = 0, points = 0;  // in hand once cleared (after spending)
  int ballsEarned = 0;        // all balls earned since the start
  int fighterLevel = 0, exp = 0;
  int health = 0, damage = 0, mana = 0;  // stored levels once cleared
  int skills[3] = {0, 0, 0};
  int form = 0;  // the stored form level once cleared
};

struct CampaignReport {
  std::vector<CampaignLevel> levels;
  std::vector<int> walls;  // levels that took wallTries or more
  int fights = 0;
  int undecided = 0;   // fights cut at the time limit, in all
  double seconds = 0;  // game time of every fight, in all
  int formsBought = 0, skillsBought = 0;
  bool finished = false;  // the whole ladder was cleared
  int stoppedAt = 0;      // the level it gave up at, 0 if none
  std::vector<StoreEntry> finalStore;
};

// `progress` hears after every fight: fights so far and the frontier level.
CampaignReport runCampaign(const CampaignSetup& setup,
                           const std::function<void(int fights, int frontier)>& progress = {});

}  // namespace sky::sim
