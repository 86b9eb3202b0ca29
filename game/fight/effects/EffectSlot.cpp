/*
 * Grows and fades one pooled glow: show() restarts the clock and stores the base colour and size,
 * update() derives each frame's look from them, and End_Effect(), bound by name, switches the
 * object off.
 */
#include "game/fight/effects/EffectSlot.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"

namespace sky {

const MethodTable& EffectSlot::methodTable() {
  static const MethodTable table =
      Methods<EffectSlot>("EffectSlot").add("End_Effect", &EffectSlot::End_Effect).build();
  return table;
}

void EffectSlot::show(Color colour, float size) {
  age_ = 0;
  colour_ = colour;
  size_ = size;
  if (auto* look = gameObject().get<Look>()) {
    look->primary = colour;
    look->size = {size * 0.5f, size * 0.5f};
  }
}

void EffectSlot::update() {
  age_ += engine().time().deltaTime;
  const float t = std::min(1.f, age_ / life);
  if (auto* look = gameObject().get<Look>()) {
    // Runs from 0.5 to 1.2 times size_: a size of 2 starts at 1 and ends at 2.4.
    look->size = Vec2{1, 1} * (size_ * (0.5f + 0.7f * t));
    look->primary = colour_.withAlpha(colour_.a * (1 - t));
  }
}

void EffectSlot::End_Effect() {
  gameObject().setActive(false);
}

}  // namespace sky
