#pragma once
// Puts an animator's state on screen for the strike's small effects that have no clip art: a
// text that pops up and floats away ("Active"), a claimable step's pulsing highlight
// ("Active" while "Cheap_Active" holds), a reflection that flashes ("Mirror 1".."Mirror 3").
// A beam shows while the animator it watches plays the full-power attack ("Attack_Power").
// Any other state hides the object's picture or text.

#include <utility>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class Text;

class StrikeFlash : public Script {
  SKY_SCRIPT(StrikeFlash)

 public:
  enum class Mode { FloatUp, Pulse, Flash, Beam };
  Mode mode = Mode::FloatUp;
  float rise = 60;            // FloatUp: pixels the text climbs over its clip
  Animator* watch = nullptr;  // Beam: the animator whose state it follows

  void awake() override;
  void update() override;

 private:
  Animator* ani_ = nullptr;
  Color colour_, lookColour_;
  std::vector<std::pair<Text*, Color>> childTexts_;  // faded along with the object
  float y_ = 0;
  Vec2 size_;
};

}  // namespace sky
