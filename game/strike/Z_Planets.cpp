#include "game/strike/Z_Planets.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Look.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/strike/Z_PlayerController.hpp"

namespace sky {

namespace {
// The next planet waits this far along the run.
constexpr float kPlanetStep = 18.5f;
// The count-up of the strike percentage, per frame.
constexpr int kCountUpStep = 3;
// The record bonus, base balls and DP per target beyond the old best.
constexpr int kBonusBallBounded = 20, kBonusBallEndless = 15, kBonusDp = 5;
}  // namespace

// The strings are the names these methods are called by, and completed() passes one of them to
// invoke, so a renamed entry must be changed in both places.
const MethodTable& Z_Planets::methodTable() {
  using P = Z_Planets;
  static const MethodTable table = Methods<P>("Z_Planets")
                                       .add("Clrack_Piece", &P::Clrack_Piece)
                                       .add("End_Clrack_10", &P::End_Clrack_10)
                                       .add("Exploy_Planets", &P::Exploy_Planets)
                                       .add("Lost_Game", &P::Lost_Game)
                                       .add("Compolete_Challenge", &P::Compolete_Challenge)
                                       .build();
  return table;
}

void Z_Planets::awake() {
  if (!ani) ani = gameObject().get<Animator>();
  if (!audi) audi = gameObject().get<AudioSource>();
  incet_PhanTram = planet_Number_Destroy = phantram_Int = bouns_Incret_Planet = 0;
  is_phantram_Run = false;
  newLook();
}

void Z_Planets::start() {
  // Read once per scene; End_Clrack_10 reuses the cached flag when it sets the volume again.
  muted_ = storedVolume(engine()) == 0;
  if (audi) audi->setVolume(muted_ ? 0.f : 1.f);
  showCount();
}

void Z_Planets::newLook() {
  if (!planets_S) return;
  const int pick = engine().random().rangeInt(0, strike::kPlanetLooks - 1);
  planets_S->picture = planets_Sprits[static_cast<std::size_t>(pick)];
}

void Z_Planets::update() {
  if (is_phantram_Run) {
    incet_PhanTram += kCountUpStep;
    if (phantram_Text) phantram_Text->text = std::to_string(incet_PhanTram) + "%";
    // The step can overshoot, so the exact value replaces the text in the same frame: for 85 the
    // count goes 84, 87, and 85% is what stays on screen.
    if (incet_PhanTram >= phantram_Int) {
      is_phantram_Run = false;
      if (phantram_Text) phantram_Text->text = std::to_string(phantram_Int) + "%";
      incet_PhanTram = 0;
    }
  }
  // The planet's looks follow its animator: cracks spreading, the swell before the burst, the
  // shards flying apart.
  if (ani && planets_S) {
    state_ = ani->stateName();
    strikeart::posePlanet(gameObject(), *planets_S, crack_Look, state_, ani->normalizedTime());
  }
}

void Z_Planets::Strike_Planet(float a) {
  force_Clrack = a;
  Clrack_Piece();
}

// Expects force_Clrack to be set already, by Strike_Planet or by the controller. A non-null crack
// trigger means the force was too weak; otherwise the grade, 1 to 4, picks the row for the mirror
// effect, the charge rate and the pay.
void Z_Planets::Clrack_Piece() {
  const float f = force_Clrack;
  if (const char* crack = strike::crackTrigger(f)) {
    showFailed(crack);
    if (text_Ani) text_Ani->setTrigger("Active");
    is_phantram_Run = true;
    if (phantram_Text) phantram_Text->text = "0";
    if (pow_Text) pow_Text->text = "0 Pow";
    phantram_Int = static_cast<int>(f);
    // Stops the controller's update, so neither the meter nor the fighter moves on after a failed
    // strike.
    if (z_Con) z_Con->is_GameOver = true;
    return;
  }
  const int grade = strike::gradeOf(f);
  const strike::GradeRow& row = strike::kGrades[grade - 1];
  showDestroyed(row.mirror);
  if (z_Con) z_Con->kivar_pow = row.kivarPow;
  // The top grade is shown as a full 100%, whatever the exact force was.
  Next_Planets(grade, grade == 4 ? 100.f : f);
}

void Z_Planets::showFailed(const char* crackTrigger) {
  if (ani) ani->setTrigger(crackTrigger);
  if (mirror_Ani) mirror_Ani->setTrigger("Mirror 1");
  playEffect(audi, strikeart::kCrackSound);
}

void Z_Planets::showDestroyed(const char* mirrorTrigger) {
  if (ani) ani->setTrigger("Clrack 10");
  if (mirror_Ani) mirror_Ani->setTrigger(mirrorTrigger);
}

void Z_Planets::Next_Planets(int a, float b) {
  if (a < 1 || a > 4) return;
  const auto g = static_cast<std::size_t>(a - 1);
  // Counted before the lookup, so the first planet is paid by the row for 1, not 0.
  const int c = ++planet_Number_Destroy;
  const strike::PayRow& pay = strike::payRow(c);
  if (z_Con) z_Con->Earn_Ball(pay.ball[g], pay.dp[g]);
  if (text_Ani) text_Ani->setTrigger("Active");
  is_phantram_Run = true;
  if (phantram_Text) phantram_Text->text = "0";
  const strike::GradeRow& grade = strike::kGrades[g];
  // The Pow figure is for show: it is drawn from the grade's range and goes nowhere but into the
  // text.
  const int pow = engine().random().rangeInt(grade.powMin, grade.powMax);
  if (pow_Text) pow_Text->text = std::to_string(pow) + " Pow";
  phantram_Int = static_cast<int>(b);
  // Each destroyed planet changes the meter's step by an amount that depends on the current step.
  if (z_Con) z_Con->power_Point += strike::speedUp(z_Con->power_Point);
  showCount();
}

void Z_Planets::End_Clrack_10() {
  if (planets_S) planets_S->picture = planets_Sprits[strike::kShatteredLook];
  if (ani) ani->setTrigger("Exploy");
  if (audi) {
    audi->setVolume(muted_ ? 0.f : 1.f);
    audi->stop();
    audi->play();
  }
  const Vec3 p = gameObject().position();
  // One unit nearer to the camera, which sits at negative z, so the burst is drawn in front of the
  // planet.
  if (effect_Trans) effect_Trans->setPosition({p.x, p.y, p.z - 1});
  if (effect) {
    effect->stop();
    effect->clear();
    effect->play();
  }
  if (burst_Flash) strikeart::playOneShot(*burst_Flash, p);
  if (z_Con) z_Con->shake(0.4f, 0.1f, 3);
}

// The planet itself is reused: it jumps ahead and takes a new look. The step must equal the one
// End_Planet adds to the fighter's goal, or the gap between the two would drift with each planet.
void Z_Planets::Exploy_Planets() {
  Vec3 p = gameObject().transform.localPosition;
  p.x += kPlanetStep;
  gameObject().transform.localPosition = p;
  if (ani) ani->setTrigger("Idle");
  newLook();
  // completed() has side effects, so it is called even without a controller. When it returns true
  // the fighter gets no new charge or run.
  if (!completed() && z_Con) z_Con->End_Planet();
}

bool Z_Planets::completed() {
  const int level = crossScene(engine()).level_Planet_And_Boss;
  const int k = level - firstLevel() + 1;
  const strike::ChallengeRow* row = strike::challengeRow(level);
  if (k < 1 || k > 4 || !row || row->target == 0) return false;
  if (planet_Number_Destroy < row->target) return false;
  if (z_Con) z_Con->is_GameOver = true;
  KeyValueStore& store = engine().store();
  const std::string key = strike::challengeKey(level);
  number_Planet_Record = std::max(0, store.getInt(key));  // a negative best counts as none
  // A best above the target (a damaged store) beats this run: no bonus, never a negative one.
  bouns_Incret_Planet = std::max(0, planet_Number_Destroy - number_Planet_Record);
  if (record_Text) {
    record_Text->gameObject().setActive(true);
    record_Text->text = bouns_Incret_Planet > 0 ? "NEW RECORD!" : "CHALLENGE CLEARED";
  }
  if (z_Con)
    z_Con->Set_Bouns_Ball(kBonusBallBounded * bouns_Incret_Planet, kBonusDp * bouns_Incret_Planet);
  if (state_Challenge_Text) {
    const std::string t = std::to_string(row->target);
    state_Challenge_Text->text = t + "/" + t;
    state_Challenge_Text->color = row->caption;
  }
  store.setInt(key, planet_Number_Destroy);
  store.flush();
  invoke("Compolete_Challenge", 1);
  return true;
}

void Z_Planets::Lost_Game() {
  finishLost();
  // Whatever challenge was asked for, a failed strike ends in the result panel: a run never
  // hangs on a cracked planet.
  if (z_Con) z_Con->Win_Lose_Game_Panel_Fun(1);
}

void Z_Planets::finishLost() {
  const int level = crossScene(engine()).level_Planet_And_Boss;
  const int k = level - firstLevel() + 1;
  const strike::ChallengeRow* row = strike::challengeRow(level);
  if (k < 1 || k > 5 || !row) return;
  const bool endless = row->target == 0;
  KeyValueStore& store = engine().store();
  const std::string key = strike::challengeKey(level);
  number_Planet_Record = std::max(0, store.getInt(key));  // a negative best counts as none
  if (planet_Number_Destroy > number_Planet_Record) {
    if (record_Text) {
      record_Text->gameObject().setActive(true);
      record_Text->text = "NEW RECORD!";
    }
    bouns_Incret_Planet = planet_Number_Destroy - number_Planet_Record;
    const int balls = (endless ? kBonusBallEndless : kBonusBallBounded) * bouns_Incret_Planet;
    if (z_Con) z_Con->Set_Bouns_Ball(balls, kBonusDp * bouns_Incret_Planet);
    store.setInt(key, planet_Number_Destroy);
    store.flush();
  }
  if (state_Challenge_Text) {
    state_Challenge_Text->text =
        endless ? std::to_string(planet_Number_Destroy)
                : std::to_string(planet_Number_Destroy) + "/" + std::to_string(row->target);
    state_Challenge_Text->color = row->caption;
  }
}

void Z_Planets::Compolete_Challenge() {
  if (z_Con) z_Con->Win_Lose_Game_Panel_Fun(2);
}

void Z_Planets::showCount() {
  if (!destroyed_Text) return;
  const strike::ChallengeRow* row =
      strike::challengeRow(crossScene(engine()).level_Planet_And_Boss);
  std::string s = std::to_string(planet_Number_Destroy);
  if (row && row->target > 0) s += " / " + std::to_string(row->target);
  destroyed_Text->text = s;
}

void Z_Planets::inspect(nlohmann::json& f) const {
  f["planet_Number_Destroy"] = planet_Number_Destroy;
  f["force_Clrack"] = force_Clrack;
  f["phantram_Int"] = phantram_Int;
  f["number_Planet_Record"] = number_Planet_Record;
  f["bouns_Incret_Planet"] = bouns_Incret_Planet;
  f["state"] = ani ? ani->stateName() : std::string{};
  if (planets_S) f["look"] = planets_S->picture;
}

}  // namespace sky
