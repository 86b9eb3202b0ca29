// The fighter's own actions: the stick, the buffered four-hit chain, the dash, the three skills
// with their projectiles, the guard and the cool-downs the buttons show.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerController_Rules.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/fight/shots/ProjectilePool.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {
using namespace fighter;
using fight::inFlyArena;
using fight::inGroundArena;
}  // namespace

// A cool-down ends when its fill reaches 1; the seconds left are only for display. With a length
// of 4 s and a 0.02 s frame, each pass adds 0.005 and the action frees after about 200 frames. The
// fill advances in the slot even when no ring image is wired.
void PlayerController::runCoolDowns() {
  const float dt = engine().time().deltaTime;
  for (CoolDownSlot& slot : coolDowns_) {
    if (!*slot.running) continue;
    const float length = *slot.length;
    // A length of zero or less counts as a full fill, which avoids the division and frees the
    // action on the first pass.
    slot.fill = std::min(1.f, slot.fill + (length > 0 ? dt / length : 1.f));
    if (Image* ring = *slot.ring) ring->fillAmount = slot.fill;
    *slot.left -= dt;
    *slot.shownLeft = static_cast<int>(*slot.left);
    Text* text = *slot.seconds;
    // The cast drops the fraction, so 3.98 s left shows as 3, and a final value slightly below
    // zero still shows as 0.
    if (text) text->text = std::to_string(*slot.shownLeft);
    if (slot.fill >= 1) {
      *slot.running = false;
      if (text) text->gameObject().setActive(false);
      // The special combo's button lights up again when it is ready.
      if (&slot == &coolDowns_[static_cast<std::size_t>(CoolDown::SpectCombo)] && spect_Combo_Aura)
        spect_Combo_Aura->setTrigger("Level_2");
    }
  }
}

// Callers run their start test first, since this restarts the slot unconditionally. The flag it
// raises is lowered again in runCoolDowns() once the fill is complete.
void PlayerController::startCoolDown(CoolDown which) {
  CoolDownSlot& slot = coolDowns_[static_cast<std::size_t>(which)];
  *slot.running = true;
  slot.fill = 0;
  if (Image* ring = *slot.ring) ring->fillAmount = 0;
  *slot.left = *slot.length;
  *slot.shownLeft = static_cast<int>(*slot.length);
  if (Text* text = *slot.seconds) {
    text->text = std::to_string(*slot.shownLeft);
    text->gameObject().setActive(true);
  }
}

// Moves the fighter by the stick, then picks the run animation from the stick's direction relative
// to the boss's side. The position changes even without an animator; only the animation part is
// skipped.
void PlayerController::move() {
  Input& in = engine().input();
  const float h = in.axis("Horizontal"), v = in.axis("Vertical");
  const float dt = engine().time().deltaTime;
  Vec3 p = gameObject().position();
  p = p + Vec3{h * moveSpeed * dt, v * moveSpeed * dt, 0};
  gameObject().setPosition(p);

  horizontal_Value = std::fabs(h);
  vertical_Value = std::fabs(v);
  player_Pos_horizontal_B = h;
  if (!ani) return;
  // The tie belongs to this branch so that a stick at rest, 0 against 0, gives the neutral value
  // 1. It also stores h as the reference that the sideways branch below, and Dash_Player(),
  // subtract from the current h.
  if (horizontal_Value <= vertical_Value) {
    ani->setInteger(kFighterRunParameter, 1);
    player_Pos_horizontal_A = h;
  } else {
    // From a stored 0, pushing to 0.8 gives d = 0.8. A fighter left of the boss then gets 0, one
    // on its right gets 2. With no boss, x = 0 stands in for its position.
    const float d = player_Pos_horizontal_B - player_Pos_horizontal_A;
    const float bossX = boss_Object ? boss_Object->position().x : 0;
    // 0 runs toward the boss, 2 backs away from it.
    if (p.x <= bossX)
      ani->setInteger(kFighterRunParameter, d > 0 ? 0 : 2);
    else
      ani->setInteger(kFighterRunParameter, d > 0 ? 2 : 0);
  }
}

// --------------------------------------------------------------------- buttons

void PlayerController::Click_JoyStick() {
  // The sign tells the side: positive means the fighter is right of the boss. Without a boss the
  // last value stays.
  if (boss_Object)
    sosanh_Pos_Boss_Vs_Player_Pos_X = gameObject().position().x - boss_Object->position().x;
}

// The first press starts hit one; later presses only raise score_Attack, and the clip events
// Check_Combo_2() to Check_Combo_4() turn it into the next hit. A press during hit one makes it 1,
// Check_Combo_2() fires "Attack 2", a press then makes it 2, and so on up to 3 for the fourth hit.
void PlayerController::Attack_Combo_Player() {
  // A chain under way does not block the button: the press is buffered for the next hit.
  if (!mayStart(Asker::Attack)) return;
  setVelocity({});
  if (!isAttack_Combo) {
    isAttack_Combo = true;
    if (ani) ani->setTrigger("Attack 1");
    is_Player_Angle_Lock = true;
    return;
  }
  // At most one press is kept per hit.
  if (!isAttack_NextCombo) {
    // The exact comparison makes repeated presses harmless: once the score is 1, more presses in
    // the same hit change nothing, so mashing cannot queue two hits.
    if (score_Attack == 0) score_Attack = 1;
  } else if (!isAttack_LastCombo) {
    if (score_Attack == 1) score_Attack = 2;
  } else if (score_Attack == 2) {
    score_Attack = 3;
  }
}

void PlayerController::Check_Combo_2() {
  if (score_Attack == 1) {
    if (ani) ani->setTrigger("Attack 2");
    // Raised only when the second hit really starts, because this flag moves Attack_Combo_Player()
    // on to buffering the third.
    isAttack_NextCombo = true;
  } else if (score_Attack == 0) {
    isSkill = true;  // the chain stops here; input waits for the clip's end
  }
}

void PlayerController::Check_Combo_3() {
  if (score_Attack == 2) {
    if (ani) ani->setTrigger("Attack 3");
    isAttack_LastCombo = true;
  } else if (score_Attack == 1) {
    isSkill = true;
  }
}

void PlayerController::Check_Combo_4() {
  if (score_Attack == 3) {
    if (ani) ani->setTrigger("Attack 4");
  } else if (score_Attack == 2) {
    isSkill = true;
  }
}

// Clears the score along with the chain flags; a leftover score would make the next chain continue
// without a press.
void PlayerController::End_Attack_4() {
  isSkill = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  if (ani) ani->setTrigger("Idle");
  score_Attack = 0;
  is_Player_Angle_Lock = false;
}

// A wider reset than End_Attack_4(): it also drops the hurt and knock-back flags and stops the
// body. It fires no trigger and leaves the dash, guard and charge flags as they are.
void PlayerController::Check_Idle_Animation() {
  is_Player_Angle_Lock = is_Player_Hurt = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  is_Player_Fly_Hurt = isSkill = false;
  player_Combo = 0;
  score_Attack = 0;
  setVelocity({});
}

void PlayerController::Dash_Player() {
  if (!mayStartCooled(CoolDown::Dash, kDashCost)) return;
  p_Current_Power_Enegi -= kDashCost;
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(CoolDown::Dash);
  isDash_Active = true;
  if (dash_Trail) dash_Trail->play();
  if (inGroundArena(engine())) {
    startClip("Dash");
    const float dir = player_Pos_horizontal_B - player_Pos_horizontal_A > 0 ? 1.f : -1.f;
    setVelocity({dir * moveSpeed * kDashSpeedFactor, 0});
  } else if (inFlyArena(engine())) {
    // The fly dash is a jump to the boss while the fight holds still.
    if (gameControll) gameControll->isLost_Win = true;
    startClip("Begin_Spect_Combo");
  }
  playClip(PlayerClip::Dash);
}

// Closes the ground dash. It does not release isLost_Win, which the fly dash sets and
// Check_Spect_Combo_Player_Boss() clears.
void PlayerController::End_Dash() {
  if (dash_Trail) dash_Trail->stop();
  setVelocity({});
  isSkill = false;
  isDash_Active = false;
  if (ani) ani->setTrigger("Idle");
}

void PlayerController::Check_Spect_Combo_Player_Boss(int) {
  // ==== special combo: without a fly dash under way this is the combo's jump to the boss ====
  if (!isDash_Active) return startSpectCombo();
  if (dash_Trail) dash_Trail->stop();
  // The hold and the flags are released before the boss test, so a boss that has vanished cannot
  // leave the fight frozen.
  if (gameControll) gameControll->isLost_Win = false;
  isDash_Active = false;
  if (ani) ani->setTrigger("Idle");
  setVelocity({});
  isSkill = false;
  if (!boss_Object) return;
  // Land next to the boss, on the side that keeps the fighter inside the arena.
  Random& r = engine().random();
  const Vec3 b = boss_Object->position();
  float dx = 0, dy = 0;
  // Past 13 on either side the offset points only inward: a boss at x = 14 puts the fighter
  // between 12.5 and 14. Within the band, height is treated the same way, so a boss at y = 7 gives
  // 5.5 to 7.
  if (b.x >= -13 && b.x <= 13) {
    dx = r.rangeFloat(-1.5f, 1.5f);
    dy = b.y < -5  ? r.rangeFloat(0, 1.5f)
         : b.y > 6 ? r.rangeFloat(-1.5f, 0)
                   : r.rangeFloat(-1.5f, 1.5f);
  } else if (b.x < -13) {
    dx = r.rangeFloat(0, 1.5f);
    dy = r.rangeFloat(-1.5f, 1.5f);
  } else {
    dx = r.rangeFloat(-1.5f, 0);
    dy = r.rangeFloat(-1.5f, 1.5f);
  }
  gameObject().setPosition({b.x + dx, b.y + dy, 0});
}

// Energy and cool-down are charged at the press, before the clip plays. isSkill and the angle lock
// stay on until EndSkill() or another reset clears them.
void PlayerController::Skill_1() {
  if (!mayStartCooled(CoolDown::Skill1, kSkillCost[0])) return;
  p_Current_Power_Enegi -= kSkillCost[0];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(CoolDown::Skill1);
  is_Player_Angle_Lock = true;
  startClip("Skill_1");
}

void PlayerController::Skill_2() {
  if (!mayStartCooled(CoolDown::Skill2, kSkillCost[1])) return;
  p_Current_Power_Enegi -= kSkillCost[1];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(CoolDown::Skill2);
  if (inFlyArena(engine()) || inGroundArena(engine())) startClip("Skill_2");
}

void PlayerController::Skill_3() {
  if (!mayStartCooled(CoolDown::Skill3, kSkillCost[2])) return;
  p_Current_Power_Enegi -= kSkillCost[2];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(CoolDown::Skill3);
  is_Player_Angle_Lock = true;
  startClip("Skill_3");
  shake(0.15f, 0.2f, 0.15f);
}

void PlayerController::EndSkill() {
  if (ani) ani->setTrigger("Idle");
  isSkill = false;
  is_Player_Angle_Lock = false;
}

// --------------------------------------------------------------------- guard

void PlayerController::Start_Defen_Player() {
  // Guarding needs a minimum of energy, but raising the guard spends none.
  if (!mayStart(Asker::Stance) || p_Current_Power_Enegi < kGuardMinimum) return;
  setVelocity({});
  isSkill = true;
  is_Player_Defe = true;
  if (ani) {
    ani->setInteger(kFighterRunParameter, 3);
    startClip("Defe");
  }
}

void PlayerController::End_Defen_Player() {
  // Letting go of the button after a refused guard must do nothing; otherwise isSkill would be
  // cleared under whatever action is running.
  if (!is_Player_Defe) return;
  is_Player_Defe = false;
  if (ani) ani->setInteger(kFighterRunParameter, 1);
  isSkill = false;
}

// --------------------------------------------------------------------- hold or toggle

namespace {
bool toggled() {
  return GameSettings::get().guardAndCharge == HoldMode::Toggle;
}
}  // namespace

void PlayerController::Guard_Down() {
  if (toggled() && is_Player_Defe) return End_Defen_Player();
  Start_Defen_Player();
}

void PlayerController::Guard_Up() {
  if (!toggled()) End_Defen_Player();
}

void PlayerController::Charge_Down() {
  if (toggled() && is_Player_Kivar_Power) return End_Kivar_Power();
  Start_Kivar_Power();
}

void PlayerController::Charge_Up() {
  if (!toggled()) End_Kivar_Power();
}

void PlayerController::letGoToggled() {
  if (!toggled()) return;
  End_Defen_Player();
  End_Kivar_Power();
}

// --------------------------------------------------------------------- projectiles

void PlayerController::Add_Ball_Skill() {
  ProjectilePool pool(ball_Object, ball_Con, score_Ball);
  // The boss is checked before take(), so no ball leaves the pool without a target.
  if (pool.empty() || !boss_Object) return;
  const Shot ball = pool.take();
  placeAhead(engine().random(), *ball.object, gameObject().position(),
             gameObject().transform.localScale.x > 0);
  launch(ball, kShotSpeed, gameObject().transform.localEulerZ, boss_Object->position());
  playClip(PlayerClip::BallLaunch);
}

void PlayerController::Add_Nvik_Boom() {
  if (!nvik_Boom_Object || !boss_Object) return;
  const float s = gameObject().transform.localScale.x;
  const Vec3 me = gameObject().position();
  // One object serves every call, so a new launch moves the same one. With a positive scale, a
  // fighter at (3, 1) puts it at (1, 1.5); otherwise it appears 2 to the right and mirrored.
  nvik_Boom_Object->setPosition({s > 0 ? me.x - 2 : me.x + 2, me.y + 0.5f, 0});
  nvik_Boom_Object->transform.localScale = s > 0 ? Vec3{4, 4, 4} : Vec3{-4, 4, 4};
  launch({nvik_Boom_Object, nvik_Boom_Contro}, kShotSpeed, gameObject().transform.localEulerZ,
         boss_Object->position());
  playClip(PlayerClip::Skill);
}

}  // namespace sky
