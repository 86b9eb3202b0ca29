/*
 * Merges several input sources into single key presses, gives touching fingers small stable
 * numbers, and shapes stick travel. A key goes down with its first holder and up with its last, so
 * letting go of one source does not cut off another.
 */
#include "engine/platform/sdl/InputRouting.hpp"

#include <cmath>

#include "engine/core/Input.hpp"

namespace sky {

void KeySources::press(Input& input, int source, const std::string& key) {
  auto& who = holders_[key];
  const bool first = who.empty();
  who.insert(source);
  if (first) input.setKey(key, true);
}

void KeySources::release(Input& input, int source, const std::string& key) {
  auto it = holders_.find(key);
  // A source that does not hold the key changes nothing, so repeated releases are harmless.
  if (it == holders_.end() || it->second.erase(source) == 0) return;
  if (it->second.empty()) {
    holders_.erase(it);
    input.setKey(key, false);
  }
}

void KeySources::releaseAll(Input& input, int source) {
  // Collected first because release() can erase entries from the map being walked.
  std::vector<std::string> keys;
  for (const auto& [key, who] : holders_)
    if (who.count(source)) keys.push_back(key);
  for (const auto& k : keys) release(input, source, k);
}

bool KeySources::holds(int source, const std::string& key) const {
  auto it = holders_.find(key);
  return it != holders_.end() && it->second.count(source) != 0;
}

int FingerSlots::down(std::int64_t finger) {
  if (auto it = slots_.find(finger); it != slots_.end()) return it->second;
  std::set<int> used;
  for (const auto& [f, s] : slots_) used.insert(s);
  // The lowest free number is reused: with 0 and 1 down, lifting 0 makes the next finger 0 while
  // the other stays 1.
  int slot = 0;
  while (used.count(slot)) ++slot;
  slots_[finger] = slot;
  return slot;
}

int FingerSlots::find(std::int64_t finger) const {
  auto it = slots_.find(finger);
  return it == slots_.end() ? -1 : it->second;
}

int FingerSlots::up(std::int64_t finger) {
  auto it = slots_.find(finger);
  if (it == slots_.end()) return -1;
  const int slot = it->second;
  slots_.erase(it);
  return slot;
}

Vec2 stickWithDeadZone(float x, float y, float deadZone) {
  // Each axis on its own, so a stick pushed hard right with a little sideways wobble moves
  // right only; past the zone the travel is rescaled to start from 0.
  auto axis = [deadZone](float v) {
    v = clampf(v, -1, 1);
    const float a = std::fabs(v);
    if (a <= deadZone || deadZone >= 1) return 0.f;
    // With a zone of 0.2, -0.6 becomes -(0.4 / 0.8) = -0.5, and full travel still reaches 1.
    return std::copysign((a - deadZone) / (1 - deadZone), v);
  };
  return {axis(x), axis(y)};
}

}  // namespace sky
