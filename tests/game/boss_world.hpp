#pragma once
// A fight whose boss has finished its entrance, with helpers to put it in a known state and to
// read what it chose.

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Physics.hpp"
#include "fight_world.hpp"

namespace sky::test {

class BossWorld : public FightWorld {
 public:
  // mode 2: story level 1; mode 1: a one-boss challenge.
  explicit BossWorld(int mode = 2) {
    if (mode == 2)
      story(1);
    else
      challenge(1, {1});
    frames(100);  // past the entrance
  }

  Boss_Controller& boss() { return *gc().boss_Con.get(); }
  GameObject& bossObject() { return *gc().boss_Object.get(); }
  GameObject& playerObject() { return *engine().findWithTag("Player"); }
  Animator& bossAni() { return *bossObject().get<Animator>(); }
  Body& bossBody() { return *bossObject().get<Body>(); }

  // Ready to decide: no action, cool-down, idling or reaction under way.
  void ready(int energy) {
    Boss_Controller& b = boss();
    b.isBoss_begin = true;
    b.isAttack = false;
    b.is_End_Attack = true;
    b.timeAttack = 0;
    b.time_Idle_Boss = 0;
    b.is_Idle_Boss = false;
    b.is_Kivar_Power = false;
    b.isHurt_Boss = false;
    b.is_Boss_Defe = false;
    b.is_Boss_Dash = false;
    b.is_Lock_Angle = false;
    b.is_Run_To_Player = false;
    b.number_Blade_Attack = -1;
    b.current_Power_Enegi = energy;
    gc().isLost_Win = false;
    bossAni().resetTriggers();
    bossBody().velocity = {0, 0};
  }

  // Places the two fighters `gap` apart on the ground, the boss on the right.
  void apart(float gap, float bossX = 3) {
    bossObject().setPosition({bossX, -2.5f, 0});
    playerObject().setPosition({bossX - gap, -2.5f, 0});
  }

  // Lets the boss decide, ready and apart from the fighter, until it starts to charge (at most
  // 200 decisions).
  void untilCharging() {
    for (int i = 0; i < 200 && action() != "charge"; ++i) {
      ready(10);
      apart(6);
      boss().update();
    }
  }

  // What the last decision started, by its visible effects.
  std::string action() {
    Boss_Controller& b = boss();
    Animator& a = bossAni();
    if (b.is_Boss_Dash) return "dash";
    if (b.is_Kivar_Power) return "charge";
    if (a.triggerSet("Blade Attack"))
      return b.number_Blade_Attack == 0 ? "quick blade"
                                        : "blade " + std::to_string(b.number_Blade_Attack);
    for (const char* s : {"Attack", "Skill_1", "Skill_1_2", "Skill_2", "Skill_3"})
      if (a.triggerSet(s)) return std::string(s) == "Attack" ? "melee" : s;
    if (b.isAttack && b.is_End_Attack && b.time_Wait_Attack == 0.8f) return "pause";
    if (b.is_Run_To_Player && !b.isAttack) return "walk";
    return "nothing";
  }
};

}  // namespace sky::test
