#include "game/sim/FightTape.hpp"

#include "game/core/Buy_Ball_Text.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {

const MethodTable& FightTape::methodTable() {
  static const MethodTable table =
      Methods<FightTape>("FightTape").add("Watch_Replay", &FightTape::Watch_Replay).build();
  return table;
}

void FightTape::awake() {
  Engine& e = engine();
  if (replaying) {
    e.random() = tape.random;
    return;
  }
  // Scripts only read the store and the random source while a scene is built, so this is the
  // fight's starting point whatever order the scene's scripts wake in.
  tape = Tape();
  tape.valid = true;
  tape.scene = e.activeSceneName();
  tape.store = e.store().entries();
  tape.choices = sim::saveFightChoices();
  tape.random = e.random();
  tape.time = e.time();
  tape.startFrame = tape.endFrame = e.time().frameCount;
  for (const std::string& k : InputCapture::keyNames())
    if (e.input().keyHeld(k)) tape.heldKeys.push_back(k);
  // The keys' own part of the axes comes back with the keys; the stick's is kept.
  tape.horizontal = joystickPart(e.input(), "Horizontal");
  tape.vertical = joystickPart(e.input(), "Vertical");
  watchRequested = false;
}

void FightTape::feed(const Engine& engine, const std::vector<InputEvent>& events) {
  if (!tape.valid || replaying || engine.activeSceneName() != tape.scene) return;
  const std::uint64_t frame = engine.time().frameCount;
  if (frame <= tape.startFrame) return;
  tape.endFrame = frame;
  if (!events.empty()) {
    auto& at = tape.inputs[frame];
    at.insert(at.end(), events.begin(), events.end());
  }
}

void FightTape::Watch_Replay() {
  if (!tape.valid || replaying) return;
  tape.endFrame = engine().time().frameCount;
  watchRequested = true;
}

FightStatics saveFightStatics() {
  FightStatics s;
  s.choices = sim::saveFightChoices();
  s.playerDamage = PlayerController::current_Dame_Player;
  s.bossDamage = Boss_Controller::boss_Dame;
  s.quests = QuestProgress::instance;
  s.shopBalls = Buy_Ball_Text::total_Ball;
  s.shopPoints = Buy_Ball_Text::total_Point;
  return s;
}

void restoreFightStatics(const FightStatics& s) {
  std::string ignored;
  sim::applyFightChoices(s.choices, ignored);
  PlayerController::current_Dame_Player = s.playerDamage;
  Boss_Controller::boss_Dame = s.bossDamage;
  QuestProgress::instance = s.quests;
  Buy_Ball_Text::total_Ball = s.shopBalls;
  Buy_Ball_Text::total_Point = s.shopPoints;
}

}  // namespace sky
