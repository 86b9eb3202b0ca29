#pragma once
// The device-independent half of input handling (no SDL here, so it is testable on its own):
// several devices can hold the same key, fingers get small stable numbers, and the pad's
// stick gets a dead zone.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/math/Vec.hpp"

namespace sky {

class Input;

// A key stays down while any device holds it: letting go of the pad's d-pad left must not
// release the keyboard's left arrow, and a pad pulled out must let go of everything it held.
class KeySources {
 public:
  void press(Input& input, int source, const std::string& key);
  void release(Input& input, int source, const std::string& key);
  void releaseAll(Input& input, int source);
  bool holds(int source, const std::string& key) const;

 private:
  std::map<std::string, std::set<int>> holders_;
};

// Finger ids from the system are large and arbitrary; the game sees 0, 1, 2... reused once a
// finger lifts.
class FingerSlots {
 public:
  int down(std::int64_t finger);        // a new slot (or the finger's slot if it is already down)
  int find(std::int64_t finger) const;  // -1 if the finger is not down
  int up(std::int64_t finger);          // frees and returns the slot, -1 if unknown
  void clear() { slots_.clear(); }

 private:
  std::map<std::int64_t, int> slots_;
};

// A stick position (each axis -1..1) with a dead zone on each axis; outside it the travel is
// rescaled so the response starts at 0 instead of jumping.
Vec2 stickWithDeadZone(float x, float y, float deadZone);

}  // namespace sky
