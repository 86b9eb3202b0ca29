#pragma once
// A computer hand for a strike run (planets or a boss target): it watches the power meter swing
// and presses the strike button as soon as the meter shows at least its threshold, the way a
// player with good timing does. It touches nothing but the button.

#include "engine/core/Engine.hpp"

namespace sky::sim {

class StrikeBot {
 public:
  explicit StrikeBot(float threshold = 90) : threshold_(threshold) {}

  // Looks at the meter and presses if it is time; call once before each frame. Returns
  // whether it pressed.
  bool act(Engine& engine);
  // The run's final result screen is up (or there is no striker at all).
  bool over(const Engine& engine) const;
  int presses() const { return presses_; }

 private:
  float threshold_;
  int presses_ = 0;
};

}  // namespace sky::sim
