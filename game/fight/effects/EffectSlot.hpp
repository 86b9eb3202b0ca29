#pragma once
// One slot of the fight's effect pool (Effect_Controller): a hidden scene object that shows
// itself for a hit spark, a combo flash, a punch or a slash.

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

// One effect slot: grows and fades while its clip plays; the clip's last event hides it.
class EffectSlot : public Script {
  SKY_SCRIPT(EffectSlot)

 public:
  float life = 0.25f;  // seconds the glow takes to fade
  void show(Color colour, float size);
  void update() override;
  void End_Effect();

 private:
  float age_ = 0;
  float size_ = 1;
  Color colour_{1, 1, 1, 1};
};

}  // namespace sky
