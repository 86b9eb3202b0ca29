/*
 * Plays hit effects from a fixed set of reused slots. A call picks a slot, switches its object on,
 * places it, fires an animator trigger and restarts the slot's glow through EffectSlot::show.
 * Flashes and sparks each advance their own counter, so that hits in quick succession land on
 * different objects; the punch and the slash have one slot each and restart it.
 */
#include "game/fight/effects/Effect_Controller.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"

namespace sky {

namespace {
constexpr int kFirstSpark = 4;
constexpr int kSparkSlots = 3;

struct SparkLook {
  const char* trigger;
  Color colour;
  float size;
};
// By spark number 1..3: a normal hit is white-gold, a heavy one orange and large, a guarded one
// a cool blue.
constexpr SparkLook kSparks[] = {
    {"Nomar_At", Color{1, 0.95f, 0.7f, 1}, 1.1f},
    {"Spec_At", Color{1, 0.55f, 0.15f, 1}, 1.8f},
    {"Defe_At", Color{0.45f, 0.8f, 1, 1}, 1.3f},
};
}  // namespace

const MethodTable& Effect_Controller::methodTable() {
  static const MethodTable table = Methods<Effect_Controller>("Effect_Controller").build();
  return table;
}

// Sparks go round slots 4, 5 and 6, so a fourth spark takes over the first one's slot even if that
// one is still showing. The turn advances before the slot is checked, so an empty slot loses one
// spark but does not stall the rotation.
void Effect_Controller::Add_Spect_Attack_Effect(Vec3 position, int number, Vec3 rotation) {
  const int slot = kFirstSpark + score_Animation_Attack;
  score_Animation_Attack = (score_Animation_Attack + 1) % kSparkSlots;
  GameObject* o = effect_Object[static_cast<std::size_t>(slot)].get();
  if (!o) return;
  o->setActive(true);
  o->setPosition(position);
  o->transform.localEulerZ = rotation.z;
  // number - 1 indexes kSparks below, so only 1 to 3 may pass.
  if (number < 1 || number > 3) return;
  const SparkLook& s = kSparks[number - 1];
  if (Animator* a = effect_Ani[static_cast<std::size_t>(slot)].get()) a->setTrigger(s.trigger);
  if (auto* slotScript = o->get<EffectSlot>()) slotScript->show(s.colour, s.size);
}

// ==== special combo: flashes, the ground punch and the sword slash ====
namespace {
constexpr float kPunchGroundY = -4.25f;  // ground level, where the punch's shock wave spreads
constexpr float kPunchAhead = 0.7f;

void showSlot(GameObject* o, Animator* a, Vec3 at, const char* trigger, Color colour, float size) {
  if (!o) return;
  o->setActive(true);
  o->setPosition(at);
  o->transform.localEulerZ = 0;
  if (a) a->setTrigger(trigger);
  if (auto* slot = o->get<EffectSlot>()) slot->show(colour, size);
}
}  // namespace

void Effect_Controller::Add_Effect_Combo(Vec3 position) {
  const auto i = static_cast<std::size_t>(score_Ani);
  score_Ani = score_Ani == 0 ? 1 : 0;
  showSlot(effect_Object[i].get(), effect_Ani[i].get(), position, "Hit_Combo",
           Color{1, 0.85f, 0.4f, 1}, 2.6f);
}

void Effect_Controller::Add_Punch_Effect(float x, float scaleX) {
  // Ahead is -x at a positive scale: from x = 2, a scaleX of 1 puts the punch at 1.3 and a scaleX
  // of -1 at 2.7.
  const float at = scaleX > 0 ? x - kPunchAhead : x + kPunchAhead;
  showSlot(effect_Object[2].get(), effect_Ani[2].get(), {at, kPunchGroundY, 0}, "Punch_Active",
           Color{1, 0.6f, 0.25f, 1}, 3.2f);
}

void Effect_Controller::Add_Poldar_Sword_Effect(Vec3 position) {
  showSlot(effect_Object[3].get(), effect_Ani[3].get(), position, "Poldar_Sword_Active",
           Color{0.7f, 0.95f, 1, 1}, 3.0f);
}
// ==== end of special combo ====

void Effect_Controller::inspect(nlohmann::json& f) const {
  f["score_Ani"] = score_Ani;
  f["score_Animation_Attack"] = score_Animation_Attack;
}

}  // namespace sky
