#include "game/strike/Z_End_Effect.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

const MethodTable& Z_End_Effect::methodTable() {
  static const MethodTable table =
      Methods<Z_End_Effect>("Z_End_Effect").add("End_Effect", &Z_End_Effect::End_Effect).build();
  return table;
}

void Z_End_Effect::awake() {
  if (!ani) ani = gameObject().get<Animator>();
  if (auto* look = gameObject().get<Look>()) {
    colour_ = look->primary;
    size_ = look->size;
  }
}

void Z_End_Effect::update() {
  auto* look = gameObject().get<Look>();
  if (!look || !ani) return;
  // Any state but Effect_Play counts as the clip's end, with alpha 0. At t = 0.5 the alpha is 75%
  // of its start and, with growTo 1.6, the size is 1.3 times.
  const float t = ani->stateName() == "Effect_Play" ? ani->normalizedTime() : 1;
  look->primary = colour_.withAlpha(colour_.a * (1 - t * t));
  const float k = 1 + (growTo - 1) * t;
  look->size = {size_.x * k, size_.y * k};
}

void Z_End_Effect::End_Effect() {
  if (ani) ani->setTrigger("Effect_Idle");
  gameObject().setPosition(fight::kParking);
  gameObject().setActive(false);
}

}  // namespace sky
