#pragma once
// The fight's pool of hit effects, shared by both fighters: two combo flashes, a punch, a sword
// slash and three hit sparks that take turns. Each slot is a hidden scene object that shows
// itself, plays its clip and hides again (EffectSlot.hpp).

#include <array>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"
#include "game/fight/effects/DamagePopups.hpp"
#include "game/fight/effects/EffectSlot.hpp"

namespace sky {

class Animator;
class Look;

class Effect_Controller : public Script {
  SKY_SCRIPT(Effect_Controller)

 public:
  static constexpr int kSlots = 7;
  // Slots: 0 and 1 combo flashes, 2 punch, 3 sword slash, 4, 5 and 6 hit sparks.
  // Wired by the scene: the slots are objects of their own, so held weakly.
  std::array<WeakRef<GameObject>, kSlots> effect_Object{};
  std::array<WeakRef<Animator>, kSlots> effect_Ani{};
  // The numbers, "BLOCK" pop-ups and hit counter that go with the sparks.
  WeakRef<DamagePopups> popups;
  int score_Ani = 0;
  int score_Animation_Attack = 0;

  void inspect(nlohmann::json& fields) const override;

  // A hit spark: number 1 normal, 2 heavy, 3 guarded. `rotation` is in degrees (z used).
  void Add_Spect_Attack_Effect(Vec3 position, int number, Vec3 rotation);

  // ==== special combo ====
  // A combo flash; slots 0 and 1 take turns.
  void Add_Effect_Combo(Vec3 position);
  // A punch into the ground at `x`, ahead of a fighter whose x scale is `scaleX`.
  void Add_Punch_Effect(float x, float scaleX);
  void Add_Poldar_Sword_Effect(Vec3 position);
  // ==== end of special combo ====
};

}  // namespace sky
