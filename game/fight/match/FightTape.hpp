#pragma once
// The fight just fought, kept so it can be watched again: what the fight scene started from
// (the store, the game's cross-scene values, the random source and the clock as they stood while
// the scene was built) and every input after it, frame by frame. The script sits on the result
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
#include "game/core/CrossScene.hpp"

namespace sky {

// What one tape holds.
struct FightTapeRecord {
  bool valid = false;
  std::string scene;
  std::vector<StoreEntry> store;
  CrossScene choices;  // a snapshot, restored into the replay's engine before its scene is built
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

  // What one game (one engine) keeps of its tapes.
  struct Deck {
    Tape tape;
    // Set while this engine builds a replay of `tape`: the scene's own tape script then puts
    // the random source back where it stood instead of starting a new tape.
    bool replaying = false;
    // The button was pressed: the program plays the tape once this frame is over.
    bool watchRequested = false;
  };
  static Deck& deck(Engine& engine) { return engine.state<Deck>(); }

  // The inputs that came before `frame` of `engine`; kept when the engine is on the tape's
  // scene.
  static void feed(Engine& engine, const std::vector<InputEvent>& events);

  void awake() override;
  void Watch_Replay();
};

}  // namespace sky
