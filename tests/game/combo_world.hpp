#pragma once
// A fight ready for the special combo: both fighters in, the boss standing still but alive (its
// combo flights and clips run), the fighter free with 250 energy and the combo ready. Helpers
// force the two random draws of the combo (the ground route and the sky ending) and run a combo
// to its end.

#include <set>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "fight_world.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"

namespace sky::test {

class ComboWorld : public FightWorld {
 public:
  explicit ComboWorld(bool fly = false) : fly_(fly) {
    if (fly)
      challenge(1, {1}, 100000);
    else
      story(1);
    frames(170);  // past the opening and the boss's entrance
  }

  bool fly() const { return fly_; }
  Boss_Controller& boss() { return *gc().boss_Con.get(); }
  GameObject& bossObject() { return *gc().boss_Object.get(); }
  GameObject& playerObject() { return *engine().findWithTag("Player"); }
  Animator& playerAni() { return *playerObject().get<Animator>(); }
  Animator& bossAni() { return *bossObject().get<Animator>(); }
  Combo_Scenes_Controll& scenes() {
    return *player().cb_Scenes_Controll->get<Combo_Scenes_Controll>();
  }
  std::string cinematic() { return scenes().cb_Ani->stateName(); }

  // Fighter free, `energy` energy, combo ready; the boss at `bossX` on the ground, idle; the
  // fighter `gap` to its left.
  void ready(float bossX = 3, float gap = 5, int energy = 250) {
    PlayerController& p = player();
    p.isSkill = p.is_Player_Hurt = p.isAttack_Combo = p.isDash_Active = false;
    p.is_Player_Kivar_Power = p.is_Player_Defe = false;
    p.isTime_Spect_Combo = false;
    p.p_Current_Power_Enegi = energy;
    p.current_Player_Health = 1000000;
    Boss_Controller& b = boss();
    b.isAttack = true;  // no decision before the press
    b.is_End_Attack = false;
    b.isHurt_Boss = b.is_Kivar_Power = b.is_Boss_Dash = b.is_Boss_Defe = false;
    b.is_Run_To_Player = false;
    b.current_Heath_Boss = b.start_heath_Boss = 1000000;
    bossObject().setPosition({bossX, fly_ ? 0.5f : -2.5f, 0});
    playerObject().setPosition({bossX - gap, fly_ ? 0.5f : -2.5f, 0});
    bossAni().play("Idle");
    playerAni().play("Idle");
    stopShake();
  }

  void stopShake() {
    auto* shaker = camera().get<CameraShaker>();
    shaker->is_Camera_Shaker_Active = false;
  }

  // Reseeds the game's random source so that its next whole-number draw in a..b gives `wanted`.
  void nextDraw(int a, int b, int wanted) {
    for (std::uint64_t s = 1; s < 1000; ++s) {
      Random r(s);
      if (r.rangeInt(a, b) == wanted) {
        engine().random().reseed(s);
        return;
      }
    }
  }

  // Presses the combo button and runs until the jump to the boss has happened, with the ground
  // route's draw forced to `draw` (1 or 2).
  bool pressAndJump(int draw = 1) {
    if (run("click Add_Spect_Combo_Player_Boss") != 0) return false;
    for (int i = 0; i < 60; ++i) {
      if (playerAni().stateName() == "Teleport") {
        stopShake();
        nextDraw(1, 2, draw);
        break;
      }
      frames(1);
    }
    for (int i = 0; i < 60; ++i) {
      frames(1);
      if (playerAni().stateName() != "Teleport") return true;
    }
    return false;
  }

  // Runs until the combo has let go of the fight (or `limit` frames), recording the fighter's
  // and the cinematic's states on the way and whether the black backdrop ever showed. In the
  // sky the boss's ending draw is forced to `ending` (1..3) while it flies.
  struct Seen {
    std::set<std::string> fighter, cinematic, boss;
    bool backdrop = false;
    int frames = 0;
  };
  Seen runCombo(int ending = 1, int limit = 1200) {
    Seen seen;
    bool forced = false;
    for (int i = 0; i < limit; ++i) {
      if (fly_ && !forced && boss().is_Get_Combo_Player_Active) {
        // Nothing else draws while the boss flies (the shakes are cut), so the draw on its
        // arrival is the next one.
        stopShake();
        nextDraw(1, 3, ending);
        forced = true;
      }
      if (forced && boss().is_Get_Combo_Player_Active) stopShake();
      frames(1);
      seen.frames = i + 1;
      seen.fighter.insert(playerAni().stateName());
      seen.cinematic.insert(cinematic());
      seen.boss.insert(bossAni().stateName());
      if (player().black_Combo_Background->activeSelf()) seen.backdrop = true;
      if (!player().is_Combo_Active && !gc().isLost_Win) break;
    }
    return seen;
  }

 private:
  bool fly_;
};

}  // namespace sky::test
