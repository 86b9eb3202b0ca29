/*
 * Fades and moves a screen effect in step with an animator's state and normalized time. awake
 * records the original colours, position and size, and update derives each frame's values from
 * those records, so the changes do not add up. The mode picks the curve, and Beam follows the
 * watched animator instead of the object's own.
 */
#include "game/strike/StrikeFlash.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

namespace {
// The reflection's colour by the trigger that started it: a failed strike's red, a burst's white
// and full force's gold.
Color mirrorColour(const std::string& state) {
  if (state == "Mirror 1") return {1, 0.3f, 0.25f, 0.8f};
  if (state == "Mirror 3") return {1, 0.85f, 0.3f, 1};
  // Also the colour for "Active", not just the remaining Mirror states.
  return {0.9f, 0.95f, 1, 0.9f};
}
}  // namespace

const MethodTable& StrikeFlash::methodTable() {
  static const MethodTable table = Methods<StrikeFlash>("StrikeFlash").build();
  return table;
}

void StrikeFlash::awake() {
  ani_ = gameObject().get<Animator>();
  if (auto* t = gameObject().get<Text>()) colour_ = t->color;
  if (auto* i = gameObject().get<Image>()) colour_ = i->color;
  if (auto* r = gameObject().get<UiRect>()) y_ = r->rect.y;
  if (auto* l = gameObject().get<Look>()) {
    size_ = l->size;
    lookColour_ = l->primary;
  }
  // Only the texts of direct children present at awake fade along.
  for (GameObject* c : gameObject().children())
    if (auto* t = c->get<Text>()) childTexts_.emplace_back(t, t->color);
}

void StrikeFlash::update() {
  Animator* source = mode == Mode::Beam ? watch : ani_;
  if (!source) return;
  const std::string& state = source->stateName();
  const bool on = state == "Active" || state.rfind("Mirror", 0) == 0;
  const float t = source->normalizedTime();
  float alpha = 0;
  switch (mode) {
    case Mode::FloatUp:
      // Stays at full strength until t is about 0.29, then fades to nothing at 1.
      alpha = on ? clampf(1.4f - 1.4f * t, 0, 1) : 0;
      if (auto* r = gameObject().get<UiRect>()) r->rect.y = y_ - (on ? rise * t : 0);
      break;
    case Mode::Pulse:
      // Swings between 0.1 and 1 about once a second, on unscaled time so that slowed game time
      // does not slow it.
      alpha =
          on ? 0.55f + 0.45f * std::sin(static_cast<float>(engine().time().unscaledTime) * 6) : 0;
      break;
    case Mode::Flash:
      alpha = on ? 1 - t : 0;
      break;
    case Mode::Beam: {
      // Charged over the first tenth of the clip, held, then cut as the finishing blow lands.
      constexpr float kFrom = 0.1f, kTo = 0.8f;
      const bool firing = state == "Attack_Power" && t >= kFrom && t <= kTo;
      // Half a sine wave: zero at 0.1, full at 0.45 and zero again at 0.8. The beam's thickness
      // follows it below, from 0.6 of its size to all of it.
      alpha = firing ? std::sin(kPi * (t - kFrom) / (kTo - kFrom)) : 0;
      break;
    }
  }
  if (auto* txt = gameObject().get<Text>()) txt->color = colour_.withAlpha(colour_.a * alpha);
  for (auto& [t, c] : childTexts_) t->color = c.withAlpha(c.a * alpha);
  if (auto* img = gameObject().get<Image>()) img->color = colour_.withAlpha(colour_.a * alpha);
  if (auto* look = gameObject().get<Look>()) {
    if (mode == Mode::Beam) {
      look->primary = lookColour_.withAlpha(lookColour_.a * alpha);
      look->size = {size_.x, size_.y * (0.6f + 0.4f * alpha)};
    } else {
      // Here the state sets the colour and the recorded one is unused; the width grows to one and
      // a half times by t = 1.
      look->primary = mirrorColour(state).withAlpha(mirrorColour(state).a * alpha);
      const float k = 1 + 0.5f * t;
      look->size = {size_.x * k, size_.y};
    }
  }
}

}  // namespace sky
