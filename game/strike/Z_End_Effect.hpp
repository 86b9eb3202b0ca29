#pragma once
// A one-shot effect (a burst's flash, a transformation's glow, a reflection): plays its clip,
// fading and swelling as it goes, then parks itself out of view and hides.

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;

class Z_End_Effect : public Script {
  SKY_SCRIPT(Z_End_Effect)

 public:
  Animator* ani = nullptr;
  float growTo = 1.6f;  // the glow's size at the end of the clip, times its start

  void awake() override;
  void update() override;
  void End_Effect();

 private:
  Color colour_;
  Vec2 size_;
};

}  // namespace sky
