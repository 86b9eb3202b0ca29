#include "game/strike/Z_Menu_Chanllenge.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

namespace {
constexpr Color kDoneTint{0.4f, 0.4f, 0.4f, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

std::string Z_Menu_Chanllenge::lockedLabel(int step) {
  if (step < 1 || step > strike::kLadderSteps) return "LOCKED";
  return "REACH " + std::to_string(strike::kLadder[step - 1].threshold);
}

const MethodTable& Z_Menu_Chanllenge::methodTable() {
  using M = Z_Menu_Chanllenge;
  static const MethodTable table =
      Methods<M>("Z_Menu_Chanllenge")
          .add("Set_Shop_Store", &M::Set_Shop_Store)
          .add("Set_Planet_Boss_Challenge_Complete", &M::Set_Planet_Boss_Challenge_Complete)
          .add("Resert_Got_Cheap", &M::Resert_Got_Cheap)
          .add("Ball_Level_1", &M::Ball_Level_1)
          .add("Ball_Level_2", &M::Ball_Level_2)
          .add("Ball_Level_3", &M::Ball_Level_3)
          .add("Ball_Level_4", &M::Ball_Level_4)
          .add("Ball_Level_5", &M::Ball_Level_5)
          .add("Ball_Level_6", &M::Ball_Level_6)
          .add("Ball_Level_7", &M::Ball_Level_7)
          .add("Enter_Planet_1", &M::Enter_Planet_1)
          .add("Enter_Planet_2", &M::Enter_Planet_2)
          .add("Enter_Planet_3", &M::Enter_Planet_3)
          .add("Enter_Planet_4", &M::Enter_Planet_4)
          .add("Enter_Planet_5", &M::Enter_Planet_5)
          .add("Enter_Boss_1", &M::Enter_Boss_1)
          .add("Enter_Boss_2", &M::Enter_Boss_2)
          .add("Enter_Boss_3", &M::Enter_Boss_3)
          .add("Enter_Boss_4", &M::Enter_Boss_4)
          .add("Enter_Boss_5", &M::Enter_Boss_5)
          .build();
  return table;
}

void Z_Menu_Chanllenge::awake() {
  // A previous scene (a result screen, a pause) may have stopped time.
  engine().time().timeScale = 1;
  if (!audi) audi = gameObject().get<AudioSource>();
  KeyValueStore& store = engine().store();
  total_Ball_Value = store.getInt(keys::TOTAL_BALL);
  if (total_Ball) total_Ball->text = countText(total_Ball_Value);
  total_DP_Value = store.getInt(keys::TOTAL_DP);
  if (total_DP) total_DP->text = countText(total_DP_Value);
  Set_Shop_Store();
}

void Z_Menu_Chanllenge::Set_Shop_Store() {
  KeyValueStore& store = engine().store();
  // A negative best (a damaged store) counts as none.
  auto best = [&](int level) { return std::max(0, store.getInt(strike::challengeKey(level))); };
  p_Chanllenge_1_Level_Pass = best(1);
  p_Chanllenge_2_Level_Pass = best(2);
  p_Chanllenge_3_Level_Pass = best(3);
  p_Chanllenge_4_Level_Pass = best(4);
  b_Chanllenge_1_Level_Pass = best(6);
  b_Chanllenge_2_Level_Pass = best(7);
  b_Chanllenge_3_Level_Pass = best(8);
  b_Chanllenge_4_Level_Pass = best(9);
  number_level_Pass =
      clampedInt(0LL + p_Chanllenge_1_Level_Pass + p_Chanllenge_2_Level_Pass +
                 p_Chanllenge_3_Level_Pass + p_Chanllenge_4_Level_Pass + b_Chanllenge_1_Level_Pass +
                 b_Chanllenge_2_Level_Pass + b_Chanllenge_3_Level_Pass + b_Chanllenge_4_Level_Pass);
  number_Ball_Level = store.getInt(keys::GET_EARN_BALL_REWARD_LEVEL);
  Resert_Got_Cheap();
  Set_Planet_Boss_Challenge_Complete();
  // The endless challenges keep only a best count; the menu shows it.
  if (planet_Endless_Text) planet_Endless_Text->text = "Best " + std::to_string(best(5));
  if (boss_Endless_Text) boss_Endless_Text->text = "Best " + std::to_string(best(10));
}

void Z_Menu_Chanllenge::Set_Planet_Boss_Challenge_Complete() {
  const int planet[4] = {p_Chanllenge_1_Level_Pass, p_Chanllenge_2_Level_Pass,
                         p_Chanllenge_3_Level_Pass, p_Chanllenge_4_Level_Pass};
  const int boss[4] = {b_Chanllenge_1_Level_Pass, b_Chanllenge_2_Level_Pass,
                       b_Chanllenge_3_Level_Pass, b_Chanllenge_4_Level_Pass};
  auto show = [](int best, int i, Button* b, Image* img, Text* t) {
    // The target is worked out from the index and not read from kChallenges: i = 2 gives 30, as in
    // rows 3 and 8. A target changed in the table has to be changed here as well.
    const int target = 10 * (i + 1);
    const std::string suffix = "/" + std::to_string(target);
    const bool done = best >= target;
    if (b) b->interactable = !done;
    if (img) img->color = done ? kDoneTint : kWhite;
    // A finished challenge shows its target and not the stored count: with a target of 30, a best
    // of 34 reads 30/30, while 12 reads 12/30.
    if (t) t->text = done ? std::to_string(target) + suffix : std::to_string(best) + suffix;
  };
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    show(planet[i], i, planet_Challenge_Button[k], planet_Challenge_Image[k],
         planet_Challenge_Text[k]);
  }
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    show(boss[i], i, boss_Challenge_Button[k], boss_Challenge_Image[k], boss_Challenge_Text[k]);
  }
}

void Z_Menu_Chanllenge::Resert_Got_Cheap() {
  const int n = number_level_Pass, c = number_Ball_Level;
  // Before the first target falls the ladder keeps the look the scene laid out.
  if (n < 1) return;
  int reached = 0;
  for (const auto& s : strike::kLadder)
    if (s.threshold <= n) ++reached;

  for (int k = 1; k <= strike::kLadderSteps; ++k) {
    Text* t = ball_Level_Pass_Text[static_cast<std::size_t>(k - 1)];
    if (!t) continue;
    const std::string mark = std::to_string(strike::kLadder[k - 1].threshold);
    if (k <= reached)
      t->text = mark + "/" + mark;
    else if (k == reached + 1)
      t->text = std::to_string(n) + "/" + mark;
    else
      t->text = "";
  }

  // Bar b (1..6) spans thresholds b and b + 1: full below the current band, filling in it.
  for (int b = 1; b <= strike::kLadderSteps - 1; ++b) {
    Slider* s = chanllenge_Bought_Slider[static_cast<std::size_t>(b - 1)];
    if (!s) continue;
    const float lo = static_cast<float>(strike::kLadder[b - 1].threshold);
    const float hi = static_cast<float>(strike::kLadder[b].threshold);
    if (b < reached) {
      s->minValue = lo, s->maxValue = hi, s->value = hi;
    } else if (b == reached) {
      s->minValue = lo, s->maxValue = hi, s->value = static_cast<float>(n);
    }
  }

  // The first step's band runs from nothing to its mark.
  if (first_Step_Slider) {
    first_Step_Slider->minValue = 0;
    first_Step_Slider->maxValue = static_cast<float>(strike::kLadder[0].threshold);
    first_Step_Slider->value = static_cast<float>(std::min(n, strike::kLadder[0].threshold));
  }

  enum class Look { Locked, Claimable, Waiting, Claimed };
  auto step = [&](int k, Look look) {
    const auto i = static_cast<std::size_t>(k - 1);
    const bool reached = look != Look::Locked;
    if (set_Ball_level_Image[i]) set_Ball_level_Image[i]->color = reached ? kWhite : lockedTint;
    if (ball_Level_Button[i]) ball_Level_Button[i]->interactable = look == Look::Claimable;
    if (ball_Level_Animator[i])
      ball_Level_Animator[i]->setBool("Cheap_Active", look == Look::Claimable);
    if (ball_Level_Done_Mark[i]) ball_Level_Done_Mark[i]->setActive(look == Look::Claimed);
    if (Text* label = ball_Level_Button_Text[i]) {
      label->text = look == Look::Locked    ? lockedLabel(k)
                    : look == Look::Claimed ? "DONE"
                                            : "CLAIM";
      label->color = look == Look::Claimed ? doneLabelColour : kWhite;
    }
  };
  // Only the lowest reached step not yet claimed can be claimed; a reached one above it waits its
  // turn (claims go in order).
  for (int k = 1; k <= strike::kLadderSteps; ++k) {
    if (k > reached)
      step(k, Look::Locked);
    else if (k <= c)
      step(k, Look::Claimed);
    else
      step(k, k == c + 1 ? Look::Claimable : Look::Waiting);
  }
}

void Z_Menu_Chanllenge::claim(int k) {
  if (k < 1 || k > strike::kLadderSteps) return;
  const int dp = strike::kLadder[k - 1].dp;
  number_Ball_Level = k;
  Resert_Got_Cheap();
  KeyValueStore& store = engine().store();
  store.setInt(keys::GET_EARN_BALL_REWARD_LEVEL, k);
  total_DP_Value = clampedInt(1LL * total_DP_Value + dp);
  if (total_DP) total_DP->text = countText(total_DP_Value);
  if (!notice_Text_Text.empty()) {
    const auto i = static_cast<std::size_t>(score_notice_Text) % notice_Text_Text.size();
    if (notice_Text_Text[i]) notice_Text_Text[i]->text = "+ " + std::to_string(dp) + " DP";
    if (i < notice_Text_Ani.size() && notice_Text_Ani[i]) notice_Text_Ani[i]->setTrigger("Active");
    score_notice_Text = static_cast<int>((i + 1) % notice_Text_Text.size());
  }
  store.setInt(keys::TOTAL_DP, total_DP_Value);
  store.flush();
  if (audi) {
    audi->stop();
    audi->play();
  }
}

void Z_Menu_Chanllenge::enter(int level) {
  // One load at a time: a second press while the first scene loads changes nothing.
  if (loading_) return;
  crossScene(engine()).level_Planet_And_Boss = level;
  loading_ = true;
  startRoutine(LevelLoad());
}

Routine Z_Menu_Chanllenge::LevelLoad() {
  return loadInBackground(
      *this, levelLoadScene,
      crossScene(engine()).level_Planet_And_Boss <= 5 ? "Z_Play_Planet" : "Z_Play_Boss");
}

void Z_Menu_Chanllenge::inspect(nlohmann::json& f) const {
  f["level_Planet_And_Boss"] = crossScene(engine()).level_Planet_And_Boss;
  f["number_level_Pass"] = number_level_Pass;
  f["number_Ball_Level"] = number_Ball_Level;
  f["total_DP_Value"] = total_DP_Value;
  f["total_Ball_Value"] = total_Ball_Value;
}

}  // namespace sky
