#include "game/fight/player/Player_Collider_Controller.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
// The boss's attack shapes by tag, tested in this order: hit kind and multiple of boss_Dame.
struct BossBlow {
  const char* tag;
  int kind;
  int times;
};
constexpr BossBlow kBossBlows[] = {
    {"Boss_Nomar_Attack", 2, 1}, {"Boss_Attack_4", 3, 1}, {"Boss_Skill_1", 4, 4},
    {"Boss_Skill_2", 5, 1},      {"Boss_Skill_3", 6, 6},
};
}  // namespace

const MethodTable& Player_Collider_Controller::methodTable() {
  static const MethodTable table =
      Methods<Player_Collider_Controller>("Player_Collider_Controller")
          .add("Add_Hit_Flash", &Player_Collider_Controller::Add_Hit_Flash)
          .add("Add_Sound_Hurt", &Player_Collider_Controller::Add_Sound_Hurt)
          .build();
  return table;
}

void Player_Collider_Controller::awake() {
  effect_Ani = gameObject().get<Animator>();
}

void Player_Collider_Controller::start() {
  if (audi) audi->setVolume(storedVolume(engine()));
}

void Player_Collider_Controller::onTriggerEnter(const Contact& c) {
  for (const BossBlow& b : kBossBlows) {
    if (c.otherTag != b.tag) continue;
    if (effect_Ani) effect_Ani->setTrigger("Player_Hit_Active");
    if (player_Control)
      player_Control->Add_Dame_Player_Hit_Dame(b.kind, b.times * crossScene(engine()).boss_Dame);
  }
}

// The whole figure flashes white for a moment (the renderer fades it out).
void Player_Collider_Controller::Add_Hit_Flash() {
  // A dash slips through the blow: nothing to show.
  if (!player_Control || player_Control->isDash_Active) return;
  if (auto* look = player_Control->gameObject().get<Look>())
    look->flash = player_Control->is_Player_Defe ? 0.45f : 1.f;
}

void Player_Collider_Controller::Add_Sound_Hurt() {
  if (!player_Control || !audi) return;
  if (player_Control->is_Player_Death) return;
  audi->clip = player_Control->is_Player_Defe ? "guard_block" : "hurt";
  audi->loop = false;
  audi->stop();
  audi->play();
}

}  // namespace sky
