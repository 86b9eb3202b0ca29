/*
 * Turns trigger contacts into blows on the boss. The other shape's tag is looked up as a hit kind,
 * the hit flash is set off, and the kind goes on to Boss_Controller. End_Effect and End_Shield
 * send the flash back to idle.
 */
#include "game/fight/boss/Boss_Collider_Check.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/GameSounds.hpp"
#include "game/fight/boss/Boss_Controller.hpp"

namespace sky {

namespace {
// The fighter's attack shapes and the kind of blow each one deals.
constexpr std::array<std::pair<std::string_view, int>, 6> kBlowKinds = {{
    {"Player_Attack_Combo", 0},
    {"Player_Attack", 3},
    {"Player_Attack_4", 4},
    {"Player_Skill_1", 5},
    {"Player_Skill_2", 6},
    {"Player_Skill_3", 7},
}};
}  // namespace

const MethodTable& Boss_Collider_Check::methodTable() {
  static const MethodTable table = Methods<Boss_Collider_Check>("Boss_Collider_Check")
                                       .add("End_Effect", &Boss_Collider_Check::End_Effect)
                                       .add("End_Shield", &Boss_Collider_Check::End_Shield)
                                       .build();
  return table;
}

// Tags must match whole, so "Player_Attack_4" gives 4 and not the 3 of "Player_Attack". The result
// is optional because 0 is a real kind and could not stand for no match.
std::optional<int> Boss_Collider_Check::kindOfTag(const std::string& tag) {
  for (const auto& [name, kind] : kBlowKinds)
    if (name == tag) return kind;
  return std::nullopt;
}

void Boss_Collider_Check::awake() {
  effect_Ani = gameObject().get<Animator>();
}

void Boss_Collider_Check::start() {
  if (auto* audio = gameObject().get<AudioSource>()) audio->setVolume(storedVolume(engine()));
}

// The flash is triggered before the boss hears of the blow, so it does not depend on how the boss
// takes it.
void Boss_Collider_Check::onTriggerEnter(const Contact& contact) {
  const auto kind = kindOfTag(contact.otherTag);
  if (!kind) return;
  if (effect_Ani) effect_Ani->setTrigger("Hit_Nomar_Dame");
  if (boss_Control) boss_Control->Add_Dame_Player_Hit_Boss(*kind);
}

void Boss_Collider_Check::End_Effect() {
  if (effect_Ani) effect_Ani->setTrigger("Hit_Idle");
}

void Boss_Collider_Check::End_Shield() {
  if (effect_Ani) effect_Ani->setTrigger("Hit_Idle");
}

}  // namespace sky
