#pragma once
// What the player is doing this frame, whatever the device: the joystick axes, keys held, and
// pointer presses for the interface. The platform layer (or an automation script) fills it in.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.hpp"

namespace sky {

struct PointerEvent {
  enum class Type { Down, Move, Up } type;
  int id;   // mouse = -1, fingers 0..n
  Vec2 at;  // logical screen coordinates
};

class Input {
 public:
  // Axis value in -1..1: the joystick (virtual or automation) when it is off centre, else keys.
  float axis(const std::string& name) const;
  void setJoystickAxis(const std::string& name, float value);

  void setKey(const std::string& key, bool down);
  bool keyHeld(const std::string& key) const { return held_.count(key) != 0; }
  bool keyPressedThisFrame(const std::string& key) const { return pressed_.count(key) != 0; }
  bool keyReleasedThisFrame(const std::string& key) const { return released_.count(key) != 0; }

  void pushPointer(PointerEvent e) { pointers_.push_back(e); }
  bool hasPendingPointers() const { return !pointers_.empty(); }
  bool anyKeyEdge() const { return !pressed_.empty() || !released_.empty(); }
  std::vector<PointerEvent> takePointerEvents() { return std::exchange(pointers_, {}); }

  // Called by the engine at the end of each frame: edges last one frame.
  void endFrame();

 private:
  std::map<std::string, float> joystick_;
  std::set<std::string> held_, pressed_, released_;
  std::vector<PointerEvent> pointers_;
};

}  // namespace sky
