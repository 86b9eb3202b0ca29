/*
 * Moves a boss-target run from one boss to the next and counts up the percent text. Exploy_Planets
 * bursts the beaten boss, steps it forward and, unless the run is completed, fires the change
 * trigger and tells the striker through z_Con. Trans_Next_Boss_Character, registered in the method
 * table, then gives the same object the next boss's height, controller and look, chosen from
 * planet_Number_Destroy.
 */
#include "game/strike/ZZ_Boss.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "game/core/GameSounds.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/ZZ_Player_Boss.hpp"

namespace sky {

namespace {
constexpr float kBossStep = 18.5f;
}

const MethodTable& ZZ_Boss::methodTable() {
  using B = ZZ_Boss;
  static const MethodTable table =
      Methods<B>("ZZ_Boss")
          .add("Clrack_Piece", &B::Clrack_Piece)
          .add("Exploy_Planets", &B::Exploy_Planets)
          .add("Lost_Game", &B::Lost_Game)
          .add("Compolete_Challenge", &B::Compolete_Challenge)
          .add("Trans_Next_Boss_Character", &B::Trans_Next_Boss_Character)
          .build();
  return table;
}

ZZ_Boss::ZZ_Boss() {
  // Both arrays are filled by the row's entry, so one index picks the set, the height and the
  // table row of the same boss.
  for (const auto& row : strike::kBossTargets) {
    load_Boss[static_cast<std::size_t>(row.entry)] = row.set;
    boss_Pos_Y[static_cast<std::size_t>(row.entry)] = row.y;
  }
}

void ZZ_Boss::awake() {
  // The scene's first boss stands as it was laid out: no look is drawn.
  if (!ani) ani = gameObject().get<Animator>();
  incet_PhanTram = planet_Number_Destroy = phantram_Int = bouns_Incret_Planet = 0;
  is_phantram_Run = false;
  // Calls made through z_Con reach the boss striker, so z_player_Boss has to be assigned before
  // awake.
  z_Con = z_player_Boss;
}

void ZZ_Boss::start() {
  if (audi_Boss) audi_Boss->setVolume(storedVolume(engine()));
  showCount();
}

void ZZ_Boss::update() {
  // Only the count-up: the boss's own animator acts out the rest.
  if (!is_phantram_Run) return;
  incet_PhanTram += 3;
  if (phantram_Text) phantram_Text->text = std::to_string(incet_PhanTram) + "%";
  // Steps of 3 can overshoot the goal, so the last text is written from phantram_Int: a goal of 50
  // goes from 48 to 51 and ends as 50%.
  if (incet_PhanTram >= phantram_Int) {
    is_phantram_Run = false;
    if (phantram_Text) phantram_Text->text = std::to_string(phantram_Int) + "%";
    incet_PhanTram = 0;
  }
}

void ZZ_Boss::Exploy_Planets() {
  // The beaten boss goes up in a burst where it fell.
  const Vec3 at = gameObject().position();
  const Vec3 burst{at.x, at.y + 1.3f, at.z - 1};
  if (effect_Trans) effect_Trans->setPosition(burst);
  if (effect) {
    effect->clear();
    effect->play();
  }
  if (burst_Flash) strikeart::playOneShot(*burst_Flash, burst);
  // The burst position was taken before this move, so the effects stay behind. The step also comes
  // before the completed() test and is therefore made on the run's last boss too.
  Vec3 p = gameObject().transform.localPosition;
  p.x += kBossStep;
  gameObject().transform.localPosition = p;
  if (completed()) return;
  if (ani) ani->setTrigger("Trans_Boss");
  if (z_Con) z_Con->End_Planet();
}

void ZZ_Boss::Lost_Game() {
  finishLost();
  // Any challenge value opens the loss panel.
  if (z_Con) z_Con->Win_Lose_Game_Panel_Fun(1);
}

void ZZ_Boss::Trans_Next_Boss_Character() {
  int i = planet_Number_Destroy;
  // Counts 0 to 29 are table entries as they stand, so a count of 12 brings entry 12; from 30 on
  // the index would leave the arrays and a draw replaces it.
  if (i >= strike::kBossTargetCount) {
    random_Spawm_Boss = engine().random().rangeInt(strike::kRandomBossFrom, strike::kRandomBossTo);
    i = random_Spawm_Boss;
  }
  const auto k = static_cast<std::size_t>(i);
  const Vec3 p = gameObject().transform.localPosition;
  // Keeping x preserves the step made in Exploy_Planets; only height and depth are set anew.
  gameObject().transform.localPosition = {p.x, boss_Pos_Y[k], 0};
  if (ani) ani->setController(strike::kBossLookRoot + load_Boss[k]);
  strikeart::dressBossTarget(gameObject(), strike::kBossTargets[k]);
  if (ani) ani->setTrigger("Idle");
}

void ZZ_Boss::inspect(nlohmann::json& f) const {
  Z_Planets::inspect(f);
  f["random_Spawm_Boss"] = random_Spawm_Boss;
  f["boss_Set"] = ani && ani->controller() ? ani->controller()->path : std::string{};
}

}  // namespace sky
