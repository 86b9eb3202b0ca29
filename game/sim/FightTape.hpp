#pragma once
// The fight just fought, kept so it can be watched again: what the fight scene started from
// (the store, the class-wide choices, the random source and the clock as they stood while the
// scene was built) and every input after it, frame by frame. The script sits on the result
// screens' "watch replay" button: built with the scene, it starts a new tape; pressed, it asks
// the program to play the tape back (the program owns the window, so it runs the replay).
//
// The program feeds the inputs (feed) because it alone sees them before a frame takes them:
// presses on the screen are used up at the start of the frame.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Recording.hpp"
#include "engine/core/Script.hpp"
#include "game/sim/FightProbe.hpp"

namespace sky {

class QuestProgress;

// What one tape holds.
struct FightTapeRecord {
  bool valid = false;
  std::string scene;
  std::vector<StoreEntry> store;
  sim::Choices choices;
  Random random{1};
  Time time;
  std::uint64_t startFrame = 0;  // the frame the scene was built in
  std::uint64_t endFrame = 0;    // the last frame on the tape
  std::vector<std::string> heldKeys;
  float horizontal = 0, vertical = 0;
  std::map<std::uint64_t, std::vector<InputEvent>> inputs;  // by the frame they come before
};
class FightTape : public Script {
  SKY_SCRIPT(FightTape)

 public:
  using Tape = FightTapeRecord;

  static inline Tape tape;
  // Set while a replay of the tape is being built: the scene's own tape script then puts the
  // random source back where it stood instead of starting a new tape.
  static inline bool replaying = false;
  // The button was pressed: the program plays the tape once this frame is over.
  static inline bool watchRequested = false;

  // The inputs that came before `frame` of `engine`; kept when the engine is on the tape's
  // scene.
  static void feed(const Engine& engine, const std::vector<InputEvent>& events);

  void awake() override;
  void Watch_Replay();
};

// The game's class-wide values a replayed fight writes over; saved before a replay is watched
// and put back after it.
struct FightStatics {
  sim::Choices choices;
  int playerDamage = 0, bossDamage = 0;
  QuestProgress* quests = nullptr;
  int shopBalls = 0, shopPoints = 0;
};
FightStatics saveFightStatics();
void restoreFightStatics(const FightStatics& saved);

}  // namespace sky
