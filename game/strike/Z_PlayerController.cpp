#include "game/strike/Z_PlayerController.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/Z_Planet_Camera.hpp"
#include "game/strike/Z_Planets.hpp"

namespace sky {

namespace {
// How far on the next planet waits.
constexpr float kPlanetStep = 18.5f;
// The meter's top; it turns at or past it.
constexpr float kMeterTop = 100;
// The start of the meter for the next planet: anywhere in the lower two thirds.
constexpr int kMeterStartMax = 69;
// "On the spot": squared distance below this.
constexpr float kArrived = 1e-10f;
// The meter's colour: in the burst zone it turns gold, at full force white.
constexpr Color kMeterLow = Color::rgb(90, 170, 255);
constexpr Color kMeterBurst = Color::rgb(255, 200, 40);
constexpr Color kMeterFull = Color::rgb(255, 255, 255);
}  // namespace

const MethodTable& Z_PlayerController::methodTable() {
  using Z = Z_PlayerController;
  static const MethodTable table = [] {
    Methods<Z> m("Z_PlayerController");
    return runOperations(m)
        .add("Add_Camera_Shaker_Small", &Z::Add_Camera_Shaker_Small)
        .add("Add_Camera_Shaker_Laght", &Z::Add_Camera_Shaker_Laght)
        .build();
  }();
  return table;
}

void Z_PlayerController::awake() {
  // Pausing and the final screen leave the time scale at 0, so a new scene has to set it back.
  engine().time().timeScale = 1;
  trans = &gameObject();
  if (!ani) ani = gameObject().get<Animator>();
  if (!audi) audi = gameObject().get<AudioSource>();
  speed = 15;
  // The height of the scene's first goal is kept for all later goals, which End_Planet builds
  // anew.
  restY_ = next_Pos.y;

  KeyValueStore& store = engine().store();
  total_Ball = store.getInt(keys::TOTAL_BALL);
  total_Dp = store.getInt(keys::TOTAL_DP);
  level_Base_Game = store.getInt(keys::LEVELS);
  charater_Selected = store.getInt(keys::CHARACTER_SELECT);
  bouns_Ball = bouns_Dp = 0;

  // A fighter outside the roster keeps the scene's set and never changes form.
  const std::string base = formSetPath(0);
  if (!base.empty() && ani) ani->setController(base);
  dressForm();

  current_Ball = current_Dp = 0;
  showTotals();
  power_Point = 0.6f;
  current_Kivar_Pow = 0;
  current_Kivar_Level = 1;
  if (kivar_Slider) {
    kivar_Slider->minValue = 0;
    // The first goal is the value the field already holds; goalAfter supplies the later ones.
    kivar_Slider->maxValue = static_cast<float>(next_Pow_Kivar_Level);
    kivar_Slider->value = 0;
  }
  if (power_Slider) {
    power_Slider->minValue = 0;
    power_Slider->maxValue = kMeterTop;
  }
  force_Clrack = 0;
  showMeter();
  is_GameOver = is_Pause_Game = is_Up_Kivar = is_Kivar_Run = is_Run = false;
  // These two flags read as locks: while is_Power_Active is true the meter stands still, and while
  // is_Attack_Planet is true an attack is refused. Both stay closed until the fighter arrives.
  is_Increct = is_Power_Active = is_Attack_Planet = true;
}

void Z_PlayerController::start() {
  muted_ = storedVolume(engine()) == 0;
  if (audi) audi->setVolume(muted_ ? 0.f : 1.f);
}

std::string Z_PlayerController::formSetPath(int form) const {
  return strike::planetSetPath(charater_Selected, form);
}

// Asked with the level held before the change of form: filling the bar at level 1 sets the next
// goal to 600, at level 2 to 1000, and beyond that to 90000.
int Z_PlayerController::goalAfter(int level) const {
  return level == 1 ? 600 : level == 2 ? 1000 : 90000;
}

void Z_PlayerController::update() {
  // The pause flag is needed besides the time scale, because the meter and the charge advance per
  // frame and would go on at a time scale of 0.
  if (is_GameOver || is_Pause_Game) return;
  if (is_Run) {
    const Vec3 at = trans->transform.localPosition;
    trans->transform.localPosition = moveTowards(at, next_Pos, speed * engine().time().deltaTime);
    if (distanceSquared(trans->transform.localPosition, next_Pos) < kArrived) {
      // Unlocks the meter and the attack together; the meter takes its first step in this same
      // frame.
      is_Run = is_Power_Active = is_Attack_Planet = false;
      arrived();
    }
  }
  if (!is_Power_Active) {
    float& f = force_Clrack;
    const float p = power_Point;
    if (is_Increct) {
      // The step grows with the force, so the meter is fastest near the top. At 50 with a step of
      // 0.6 it rises to 51.1, or falls to 48.775 on the way down. It turns only after passing an
      // end, so the force can lie slightly above 100 or below 0.
      f = f + p + f / 100;
      if (f >= kMeterTop) is_Increct = false;
    } else {
      f = f - p - f / 80;
      if (f <= 0) is_Increct = true;
    }
    showMeter();
  }
  // The fighter's aura flares while it charges between planets.
  if (auto* look = gameObject().get<Look>())
    look->params["aura"] = is_Kivar_Run ? std::max(formAura_, 0.9f) : formAura_;
  if (is_Kivar_Run) {
    current_Kivar_Pow += kivar_pow;
    if (current_Kivar_Pow >= static_cast<float>(next_Pow_Kivar_Level)) {
      // Whatever exceeds the goal is dropped. The new form isn't put on here; is_Up_Kivar leaves
      // that to Kivar.
      current_Kivar_Pow = 0;
      is_Up_Kivar = true;
      next_Pow_Kivar_Level = goalAfter(current_Kivar_Level);
      if (kivar_Slider) kivar_Slider->maxValue = static_cast<float>(next_Pow_Kivar_Level);
    }
    if (kivar_Slider) kivar_Slider->value = current_Kivar_Pow;
  }
}

void Z_PlayerController::showMeter() {
  if (!power_Slider) return;
  power_Slider->value = force_Clrack;
  power_Slider->fillColor = force_Clrack >= kMeterTop               ? kMeterFull
                            : force_Clrack >= strike::kDestroyForce ? kMeterBurst
                                                                    : kMeterLow;
  // The force can overshoot both ends, so the number is clamped to 0..100 while the slider gets
  // the raw value.
  if (power_Value_Text)
    power_Value_Text->text = std::to_string(static_cast<int>(clampf(force_Clrack, 0, 100)));
}

void Z_PlayerController::showTotals() {
  if (z_Ball_Text) z_Ball_Text->text = std::to_string(current_Ball);
  if (z_Dp_Text) z_Dp_Text->text = std::to_string(current_Dp);
}

// One source serves all the clips, so a new clip cuts off the one still playing. An index outside
// audi_Clip is ignored and leaves the current sound alone.
void Z_PlayerController::playClip(int index) {
  if (!audi || index < 0 || index >= static_cast<int>(audi_Clip.size())) return;
  audi->setVolume(muted_ ? 0.f : 1.f);
  audi->stop();
  audi->clip = audi_Clip[static_cast<std::size_t>(index)];
  audi->loop = false;
  audi->play();
}

void Z_PlayerController::arrived() {
  if (ani) ani->setTrigger("BeginAttack");
}

// Sends the fighter to the next_Pos set in the scene; update does the moving and opens the first
// attack on arrival.
void Z_PlayerController::Begin_Scene() {
  is_Run = true;
  if (ani) ani->setTrigger("Run");
}

void Z_PlayerController::Summon_Sound() {
  playClip(0);
  summonShake();
}

void Z_PlayerController::summonShake() {
  Add_Camera_Shaker_Small();
}

void Z_PlayerController::On_Attack_Planets() {
  // Refuses a second press during the same strike, and presses while running or charging.
  if (is_Attack_Planet) return;
  playClip(1);
  attackAnimation();
  is_Power_Active = true;
  is_Attack_Planet = true;
  // At 5 / 0.1 this shake would last 50 seconds; it is meant to run until Planet_exploy ends it.
  Add_KV_Shaker_Laght();
}

void Z_PlayerController::attackAnimation() {
  if (ani) ani->setTrigger("Attack");
}

// force_Clrack has not changed since the attack locked the meter, so the planet judges the value
// the player stopped at. It must be copied before Clrack_Piece, which reads the planet's own
// field.
void Z_PlayerController::Planet_exploy() {
  if (planet_Scrips) {
    planet_Scrips->force_Clrack = force_Clrack;
    planet_Scrips->Clrack_Piece();
  }
  if (ani) ani->setTrigger("Idle");
  hitLanded();
  End_Camera_Shaker_Laght();
}

void Z_PlayerController::hitLanded() {
  playClip(4);
}

void Z_PlayerController::End_Planet() {
  is_Kivar_Run = true;
  playClip(3);
  // The hidden starting force differs each time, while the bar shows 0 until the fighter arrives.
  // The meter is still locked from the attack, so the value holds through charge and run.
  force_Clrack = static_cast<float>(engine().random().rangeInt(0, kMeterStartMax));
  if (power_Slider) power_Slider->value = 0;
  if (power_Value_Text) power_Value_Text->text = "0";
  is_Increct = true;
  if (ani) ani->setTrigger("Kivar");
  // Measured from where the fighter stands, by the same step the planet has just moved.
  next_Pos = {trans->transform.localPosition.x + kPlanetStep, restY_, 0};
  Add_Endless_Shaker_Small();
}

// Closes the charge. With a full bar and a form left, the level goes up by one: from level 1 the
// fighter takes form 1 and becomes level 2. Once the level exceeds formCount(), the form stays and
// the fighter simply runs on.
void Z_PlayerController::Kivar() {
  if (is_Up_Kivar) {
    is_Up_Kivar = false;
    if (charater_Selected >= 1 && charater_Selected <= strike::kFighters) {
      const int level = current_Kivar_Level;
      bool runAfter = true;
      if (level <= formCount()) {
        // Must come before dressForm, which works out the form as level - 1.
        current_Kivar_Level = level + 1;
        const std::string path = formSetPath(level);
        if (!path.empty() && ani) ani->setController(path);
        // The first form's set opens with its own entrance, which sends the fighter on.
        runAfter = level != 1;
        dressForm();
        if (kivar_Burst) strikeart::playOneShot(*kivar_Burst, trans->position());
      }
      if (runAfter && ani) ani->setTrigger("Run");
    } else if (ani) {
      ani->setTrigger("Run");
    }
    playClip(2);
  } else if (ani) {
    ani->setTrigger("Run");
  }
  // Set on every path, even when no Run trigger was sent, since it is what makes update move the
  // fighter.
  is_Run = true;
  is_Kivar_Run = false;
  End_Camera_Shaker_Laght();
}

void Z_PlayerController::dressForm() {
  const int form = current_Kivar_Level - 1;
  dressFighter(gameObject(), charater_Selected, form);
  strikeart::faceRight(gameObject());
  // Remembered as the form's resting aura; update raises it to at least 0.9 while charging and
  // writes this value back afterwards.
  if (auto* look = gameObject().get<Look>()) formAura_ = look->param("aura");
  if (form_Text) form_Text->text = form == 0 ? "Base" : "Form " + std::to_string(form);
}

void Z_PlayerController::Earn_Ball(int a, int b) {
  const strike::RewardFactorRow& f = strike::rewardFactor(level_Base_Game);
  current_Ball += strike::scaled(a, f.ball);
  current_Dp += strike::scaled(b, f.dp);
  showTotals();
}

// Replaces the bonus instead of adding to it, unlike Earn_Ball, and applies the same reward
// factors, so callers pass unscaled amounts.
void Z_PlayerController::Set_Bouns_Ball(int a, int b) {
  const strike::RewardFactorRow& f = strike::rewardFactor(level_Base_Game);
  bouns_Ball = strike::scaled(a, f.ball);
  bouns_Dp = strike::scaled(b, f.dp);
}

void Z_PlayerController::Win_Lose_Game_Panel_Fun(int a) {
  openResultPanel(a);
}

void Z_PlayerController::openResultPanel(int a) {
  if (win_Lose_Panel) win_Lose_Panel->setActive(true);
  if (result_Title_Text) result_Title_Text->text = a == 2 ? "CHALLENGE COMPLETE!" : "RUN OVER";
  startRoutine(checkAds());
  // Set before the routine's two-second wait is over, so Lost_Game_Player finds the right outcome
  // for its title.
  check_Lost_Win = a;
}

Routine Z_PlayerController::checkAds() {
  co_await WaitSeconds{2};
  End_Ads();
}

void Z_PlayerController::End_Ads() {
  if (win_Lose_Panel) win_Lose_Panel->setActive(false);
  Lost_Game_Player();
}

void Z_PlayerController::Lost_Game_Player() {
  if (gameOver_Canvas) gameOver_Canvas->setActive(true);
  engine().time().timeScale = 0;
  if (bouns_Ball_Text) bouns_Ball_Text->text = "+" + std::to_string(bouns_Ball);
  if (ball_Earn_Text) ball_Earn_Text->text = "+" + std::to_string(current_Ball);
  // The sums stop at the largest stored number; a negative balance (a damaged store) shows as
  // none.
  total_Ball = clampedInt(1LL * total_Ball + current_Ball + bouns_Ball);
  if (ball_Total_Text) ball_Total_Text->text = countText(total_Ball);
  if (bouns_Dp_Text) bouns_Dp_Text->text = "+" + std::to_string(bouns_Dp);
  if (dp_Earn_Text) dp_Earn_Text->text = "+" + std::to_string(current_Dp);
  total_Dp = clampedInt(1LL * total_Dp + current_Dp + bouns_Dp);
  if (dp_Total_Text) dp_Total_Text->text = countText(total_Dp);
  if (final_Title_Text)
    final_Title_Text->text = check_Lost_Win == 2 ? "CHALLENGE COMPLETE!" : "RUN OVER";
  KeyValueStore& store = engine().store();
  store.setInt(keys::TOTAL_DP, total_Dp);
  store.setInt(keys::TOTAL_BALL, total_Ball);
  store.flush();
}

int Z_PlayerController::runBalls() const {
  return clampedInt(1LL * current_Ball + bouns_Ball);
}

void Z_PlayerController::Pause_Game() {
  // Once the game is over the result panels take over, and resuming from a pause would set the
  // time scale back to 1 under them.
  if (is_GameOver) return;
  if (ui_Canvas) ui_Canvas->setActive(false);
  if (pause_Canvas) pause_Canvas->setActive(true);
  is_Pause_Game = true;
  engine().time().timeScale = 0;
}

void Z_PlayerController::Resume_Game() {
  if (ui_Canvas) ui_Canvas->setActive(true);
  if (pause_Canvas) pause_Canvas->setActive(false);
  is_Pause_Game = false;
  engine().time().timeScale = 1;
}

// Sets all three values each time, because an ended shake leaves its decay at 1000 and the next
// one would otherwise vanish at once.
void Z_PlayerController::shake(float power, float duration, float decay) {
  if (!camera_Sha) return;
  camera_Sha->power_Shaker = power;
  camera_Sha->duration_Shaker = duration;
  camera_Sha->slowDow_Amorn_Shaker = decay;
  camera_Sha->is_Camera_Shaker_Active = true;
}

void Z_PlayerController::endShake() {
  if (camera_Sha) camera_Sha->End_Camera_Shaker();
}

void Z_PlayerController::Add_Camera_Shaker_Small() {
  shake(0.3f, 0.1f, 3);
}
void Z_PlayerController::Add_Camera_Shaker_Laght() {
  shake(0.4f, 0.1f, 3);
}
void Z_PlayerController::Add_KV_Shaker_Laght() {
  shake(0.2f, 5, 0.1f);
}
void Z_PlayerController::Add_Endless_Shaker_Small() {
  shake(endlessShakePower(), 5, 0.1f);
}
void Z_PlayerController::End_Camera_Shaker_Laght() {
  endShake();
}

void Z_PlayerController::inspect(nlohmann::json& f) const {
  f["force_Clrack"] = force_Clrack;
  f["is_Increct"] = is_Increct;
  f["is_Power_Active"] = is_Power_Active;
  f["is_Attack_Planet"] = is_Attack_Planet;
  f["is_Run"] = is_Run;
  f["is_GameOver"] = is_GameOver;
  f["is_Pause_Game"] = is_Pause_Game;
  f["power_Point"] = power_Point;
  f["kivar_pow"] = kivar_pow;
  f["current_Kivar_Pow"] = current_Kivar_Pow;
  f["current_Kivar_Level"] = current_Kivar_Level;
  f["next_Pow_Kivar_Level"] = next_Pow_Kivar_Level;
  f["current_Ball"] = current_Ball;
  f["current_Dp"] = current_Dp;
  f["bouns_Ball"] = bouns_Ball;
  f["bouns_Dp"] = bouns_Dp;
  f["check_Lost_Win"] = check_Lost_Win;
  f["state"] = ani ? ani->stateName() : std::string{};
}

}  // namespace sky
