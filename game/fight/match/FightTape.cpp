#include "game/fight/match/FightTape.hpp"

namespace sky {

const MethodTable& FightTape::methodTable() {
  static const MethodTable table =
      Methods<FightTape>("FightTape").add("Watch_Replay", &FightTape::Watch_Replay).build();
  return table;
}

void FightTape::awake() {
  Engine& e = engine();
  Deck& d = deck(e);
  Tape& tape = d.tape;
  if (d.replaying) {
    e.random() = tape.random;
    return;
  }
  // Scripts only read the store and the random source while a scene is built, so this is the
  // fight's starting point whatever order the scene's scripts wake in.
  tape = Tape();
  tape.valid = true;
  tape.scene = e.activeSceneName();
  tape.store = e.store().entries();
  tape.choices = crossScene(e).snapshot();
  tape.random = e.random();
  tape.time = e.time();
  tape.startFrame = tape.endFrame = e.time().frameCount;
  for (const std::string& k : InputCapture::keyNames())
    if (e.input().keyHeld(k)) tape.heldKeys.push_back(k);
  // The keys' own part of the axes comes back with the keys; the stick's is kept.
  tape.horizontal = joystickPart(e.input(), "Horizontal");
  tape.vertical = joystickPart(e.input(), "Vertical");
  d.watchRequested = false;
}

void FightTape::feed(Engine& engine, const std::vector<InputEvent>& events) {
  Deck& d = deck(engine);
  Tape& tape = d.tape;
  if (!tape.valid || d.replaying || engine.activeSceneName() != tape.scene) return;
  const std::uint64_t frame = engine.time().frameCount;
  if (frame <= tape.startFrame) return;
  tape.endFrame = frame;
  if (!events.empty()) {
    auto& at = tape.inputs[frame];
    at.insert(at.end(), events.begin(), events.end());
  }
}

void FightTape::Watch_Replay() {
  Deck& d = deck(engine());
  if (!d.tape.valid || d.replaying) return;
  d.tape.endFrame = engine().time().frameCount;
  d.watchRequested = true;
}

}  // namespace sky
