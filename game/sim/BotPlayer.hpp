#pragma once
// A computer hand on the controls: it plays a fight only through what a person has (the
// joystick's two axes and the action keys, fed to the engine's input as the keyboard or a pad
// would) and decides only from what the screen shows (FightView). Its own random source, seeded
// per bot, picks its reaction times, so the same seed plays the same fight again, and it never
// draws from the game's random source.
//
// Styles:
//   "newcomer"  walks up to the boss and keeps pressing attack, a little slow to react
//   "skilled"   also casts the skills when they are ready, guards the boss's blows, dashes in,
//               charges when low on energy, transforms and fires the special combo when ready
//   "idle"      touches nothing

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/sim/FightView.hpp"

namespace sky {

class Engine;

namespace sim {

enum class BotStyle { Newcomer, Skilled, Idle };

std::optional<BotStyle> botStyleByName(std::string_view name);
std::string_view botStyleName(BotStyle style);
// Whether a bot of `style` casts the skills (only the skilled one does); a policy buys skills
// only for a bot that uses them.
constexpr bool castsSkills(BotStyle style) {
  return style == BotStyle::Skilled;
}

class BotPlayer {
 public:
  BotPlayer(BotStyle style, std::uint64_t seed);

  // Looks at the screen and moves the controls for the next frame; call once before each frame.
  void act(Engine& engine);
  // What it saw last.
  const FightSight& sight() const { return sight_; }
  BotStyle style() const { return style_; }

 private:
  void tap(Engine& engine, const char* key);
  void hold(Engine& engine, const char* key, bool down);
  void decide(Engine& engine);
  void stick(Engine& engine, float h, float v);

  BotStyle style_;
  Random random_;
  FightView view_;
  FightSight sight_;
  int wait_ = 0;                 // frames until the next decision
  std::vector<const char*> up_;  // keys tapped last frame, let go now
  bool guarding_ = false, charging_ = false;
  int holdFrames_ = 0;   // how long the current guard or charge still lasts
  float h_ = 0, v_ = 0;  // the stick as it stands
};

}  // namespace sim
}  // namespace sky
