// The fighter's energy and forms: charging, the energy every blow earns and the transformation
// to the next form.
#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerController_Rules.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {

namespace {
using namespace fighter;
}  // namespace

void PlayerController::chargeStep() {
  if (p_Max_Power_Enegi < p_Current_Power_Enegi) {
    End_Kivar_Power();
    p_Current_Power_Enegi = p_Max_Power_Enegi;
  } else {
    raw_P_Current_Power_enegi += incre_Power_Enegi;
    // Negative levels (a damaged store) make the rate negative: charging then drains to empty.
    if (incre_Power_Enegi < 0 && raw_P_Current_Power_enegi < 0) raw_P_Current_Power_enegi = 0;
    p_Current_Power_Enegi = static_cast<int>(raw_P_Current_Power_enegi);
  }
  showEnergy();
}

// --------------------------------------------------------------------- energy and forms

void PlayerController::Start_Kivar_Power() {
  if (!mayStart(Asker::Stance) || p_Current_Power_Enegi >= p_Max_Power_Enegi) return;
  setVelocity({});
  isSkill = true;
  is_Player_Kivar_Power = true;
  if (ani) {
    ani->setInteger(kFighterRunParameter, 3);
    startClip("Kivar_Power");
  }
  if (kivar_Power_Audi) {
    kivar_Power_Audi->loop = true;
    kivar_Power_Audi->play();
  }
  // The total has to be reloaded here, or charging would resume from where the previous charge
  // ended and ignore energy spent or earned since.
  raw_P_Current_Power_enegi = static_cast<float>(p_Current_Power_Enegi);
  setAuraLook(std::max(formAura_, 0.9f));
}

void PlayerController::End_Kivar_Power() {
  // Both chargeStep() and the button can end a charge. The second call stops here and so cannot
  // clear isSkill for a newer action.
  if (!is_Player_Kivar_Power) return;
  is_Player_Kivar_Power = false;
  if (ani) ani->setInteger(kFighterRunParameter, 1);
  if (kivar_Power_Audi) kivar_Power_Audi->stop();
  isSkill = false;
  setAuraLook(formAura_);
}

void PlayerController::Player_Incret_Enegy_Every_Attack() {
  p_Current_Power_Enegi = std::min(p_Current_Power_Enegi + kHitEnergy, p_Max_Power_Enegi);
  showEnergy();
}

// Only begins the change. Check_Kivar_Level_Up() swaps the form and Add_Idle_New_Kivar() gives
// back control, so the clip has to reach both or the fight stays held.
void PlayerController::Kivar_Power_Level_Up() {
  if (!mayStart(Asker::Action) || score_Level_Kivar >= current_Kiva_Level) return;
  is_Player_Angle_Lock = true;
  isSkill = true;
  setVelocity({});
  startClip("Kivar_Level_Up");
  playClip(PlayerClip::Transform);
  if (gameControll) gameControll->isLost_Win = true;  // the fight holds while it transforms
}

void PlayerController::Show_Kivar_Effect() {
  if (kivar_Object) kivar_Object->setActive(true);
}

void PlayerController::applyKivarForm(int form) {
  const KivarForm* f = kivarForm(character_Selected, form);
  if (!f) return;  // no such form: only the refill below happens
  if (ani) ani->setController(kivarFormAnimation(character_Selected, form));
  if (kivar_Text) kivar_Text->text = f->label;
  p_Max_Power_Enegi = f->capacity;
  current_Player_Health = fight::clampedInt(fight::formHealth(start_Health, f->healthBonus));
  crossScene(engine()).current_Dame_Player =
      fight::clampedInt(fight::formDamage(start_Dame_Player, f->dameFactor));
  if (partival_Effect) {
    if (f->auraPlay) partival_Effect->play();
    if (f->auraTint) partival_Effect->startColor = f->aura;
  }
  dressFighter(gameObject(), character_Selected, form);
  if (auto* look = gameObject().get<Look>()) formAura_ = look->param("aura");
}

void PlayerController::Check_Kivar_Level_Up() {
  const int next = score_Level_Kivar + 1;
  applyKivarForm(next);
  score_Level_Kivar = next;
  if (ani) ani->setTrigger("End_Kivar");
  // The new form heals the fighter to its full health.
  if (slider_Player_Health) {
    slider_Player_Health->maxValue = static_cast<float>(current_Player_Health);
    slider_Player_Health->value = static_cast<float>(current_Player_Health);
  }
  p_Current_Power_Enegi = p_Max_Power_Enegi;
  showEnergy();
  incre_Power_Enegi = chargeRate(p_Max_Power_Enegi, current_Mana_Level, character_Level);
  // Now the form's whole health and damage count.
  combat_power_Value = fight::clampedInt(
      fight::formCombatPower(current_Mana_Level, character_Level, current_Player_Health,
                             crossScene(engine()).current_Dame_Player));
  if (combat_power_Text) combat_power_Text->text = countText(combat_power_Value);
  if (score_Level_Kivar >= current_Kiva_Level) {
    if (kivar_Button) kivar_Button->interactable = false;
    if (kivar_Image) kivar_Image->setEnabled(false);
  }
}

// Undoes the locks Kivar_Power_Level_Up() set and hides the object Show_Kivar_Effect() turned on.
void PlayerController::Add_Idle_New_Kivar() {
  if (kivar_Object) kivar_Object->setActive(false);
  if (ani) ani->setTrigger("Set_Idle_New_Animation");
  isSkill = false;
  is_Player_Angle_Lock = false;
  if (camera_Shaker) camera_Shaker->End_Camera_Shaker();
  if (gameControll) gameControll->isLost_Win = false;
  if (audi) audi->stop();
}

}  // namespace sky
