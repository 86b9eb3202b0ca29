/*
 * Turns key changes into a held set and press and release sets that endFrame clears; axis prefers
 * a stored joystick value and falls back to held keys.
 */
#include "engine/core/Input.hpp"

#include <cmath>

namespace sky {

float Input::axis(const std::string& name) const {
  auto it = joystick_.find(name);
  // A stick within 0.001 of zero leaves the axis to the keys, where opposite keys cancel to 0.
  if (it != joystick_.end() && std::fabs(it->second) > 0.001f) return clampf(it->second, -1, 1);
  float v = 0;
  if (name == "Horizontal") {
    if (keyHeld("Left") || keyHeld("A")) v -= 1;
    if (keyHeld("Right") || keyHeld("D")) v += 1;
  } else if (name == "Vertical") {
    if (keyHeld("Down") || keyHeld("S")) v -= 1;
    if (keyHeld("Up") || keyHeld("W")) v += 1;
  }
  return v;
}

void Input::setJoystickAxis(const std::string& name, float value) {
  joystick_[name] = clampf(value, -1, 1);
}

void Input::setKey(const std::string& key, bool down) {
  if (down) {
    // insert succeeds just for a key not yet held, so repeated downs add no second press.
    if (held_.insert(key).second) pressed_.insert(key);
  } else if (held_.erase(key)) {
    released_.insert(key);
  }
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
}

}  // namespace sky
