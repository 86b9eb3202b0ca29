// The seven stat tracks of a fighter's page: health, energy and damage (points, no cap), the
// three skills (balls) and the combo (points), their prices, stars, gain pop-ups and the checks
// that lock and unlock their buttons.
#include <algorithm>
#include <climits>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/ShopValue.hpp"
#include "game/shop/Upgrades_Shop.hpp"

namespace sky {

using namespace shop;

namespace {

constexpr int kQuestStatBought = 6;   // reads the price stored in "Quest6Amount"
constexpr int kQuestSkillBought = 9;  // skills and combo
constexpr int kSkillSlots = 3;
constexpr int kPointSlots = 4;
constexpr int kComboSlot = 3;  // of need_Point_Value

Track trackAt(int track) {
  return static_cast<Track>(track);
}

// The step of `steps` for a stored level; a level outside the track (a damaged store) reads as
// the nearest end, so the page never shows another fighter's price.
const TrackStep& stepFor(std::span<const TrackStep> steps, int level) {
  for (const TrackStep& s : steps)
    if (s.level == level) return s;
  return level < steps.front().level ? steps.front() : steps.back();
}

// A page figure as shown: negative levels (a damaged store) can take it below zero, and it shows
// as none.
int shownFigure(long long figure) {
  return std::max(0, fight::clampedInt(figure));
}

void setButton(Button* b, Image* img, bool on, const std::string& sprite) {
  if (b) b->interactable = on;
  if (img) img->sprite = sprite;
}

}  // namespace

// ---- Value tracks ----

void Upgrades_Shop::AddLevel_Health() {
  if (Text* t = current_Level_Ability_Text[0])
    t->text =
        std::to_string(shownFigure(fight::startHealth(current_Health_Level, character_Level)));
  need_Point_Value[0] = kValuePrice;
}

void Upgrades_Shop::AddLevel_Mana() {
  if (Text* t = current_Level_Ability_Text[1])
    t->text = std::to_string(shownFigure(fight::energyFigure(current_Mana_Level, character_Level)));
  need_Point_Value[1] = kValuePrice;
}

void Upgrades_Shop::AddLevel_Dame() {
  if (Text* t = current_Level_Ability_Text[2])
    t->text = std::to_string(shownFigure(fight::startDamage(current_Dame_Level, character_Level)));
  need_Point_Value[2] = kValuePrice;
}

void Upgrades_Shop::Health() {
  buyValueTrack(0);
}
void Upgrades_Shop::Mana() {
  buyValueTrack(1);
}
void Upgrades_Shop::Dame() {
  buyValueTrack(2);
}

void Upgrades_Shop::buyValueTrack(int slot) {
  const auto i = static_cast<std::size_t>(slot);
  const int price = need_Point_Value[i];
  // The button is locked when the points fall short; the purchase still refuses a price it
  // cannot pay, so no balance can go below zero whatever left a button enabled.
  if (price <= 0 || price >= kMaxPrice || total_Point_Value < price) return deny();
  KeyValueStore& store = engine().store();
  store.setInt(keys::QUEST6_AMOUNT, price);
  total_Point_Value -= price;
  showBalances();
  int* level[] = {&current_Health_Level, &current_Mana_Level, &current_Dame_Level};
  *level[i] = *level[i] > INT_MAX - kValueStep ? INT_MAX : *level[i] + kValueStep;
  if (slot == 0) AddLevel_Health();
  if (slot == 1) AddLevel_Mana();
  if (slot == 2) AddLevel_Dame();
  Check_LockButton_Total_Point();
  Add_Incre_Ability_Value_Fun(slot + 1);
  const keys::FighterKey key[] = {keys::FighterKey::HEALTH, keys::FighterKey::MANA,
                                  keys::FighterKey::DAME};
  if (auto k = keys::fighter(number_Character, key[i])) store.setInt(*k, *level[i]);
  store.setInt(keys::TOTAL_POINT, total_Point_Value);
  // The level, its payment and its quest step are one save.
  QuestProgress::reportUnflushed(engine(), kQuestStatBought);
  store.flush();
  Set_Total_Combat_Power();
  playClip(audio_Clip[1]);
  glow(current_Level_Ability_Text[i]);
  glow(total_Point);
}

// ---- Levelled tracks ----

void Upgrades_Shop::AddLevel_Skill_1() {
  drawLevelledTrack(0);
}
void Upgrades_Shop::AddLevel_Skill_2() {
  drawLevelledTrack(1);
}
void Upgrades_Shop::AddLevel_Skill_3() {
  drawLevelledTrack(2);
}
void Upgrades_Shop::AddLevel_Combo() {
  drawLevelledTrack(3);
}

void Upgrades_Shop::drawLevelledTrack(int track) {
  const int levels[] = {current_Skill_1_Level, current_Skill_2_Level, current_Skill_3_Level,
                        current_Combo_Level};
  const int level = levels[track];
  const TrackStep& step = stepFor(trackSteps(trackAt(track)), level);
  Text* label = track == kComboSlot ? need_Point_Text : need_Ball_Text[static_cast<size_t>(track)];
  if (track == kComboSlot)
    need_Point_Value[kComboSlot] = step.price;
  else
    need_Ball_Value[static_cast<std::size_t>(track)] = step.price;
  if (label) label->text = step.label;
  std::array<Image*, 6>* stars[] = {&Skill_1_Image, &Skill_2_Image, &Skill_3_Image, &Combo_Image};
  const int lit = std::clamp(step.level, 0, kStarsPerTrack);
  for (int s = 0; s < kStarsPerTrack; ++s)
    if (Image* img = (*stars[track])[static_cast<std::size_t>(s)])
      img->sprite = starts_Sprite[s < lit ? 0 : 1];
}

void Upgrades_Shop::Skill_1() {
  buyLevelledTrack(0);
}
void Upgrades_Shop::Skill_2() {
  buyLevelledTrack(1);
}
void Upgrades_Shop::Skill_3() {
  buyLevelledTrack(2);
}
void Upgrades_Shop::Com_Bo() {
  buyLevelledTrack(3);
}

void Upgrades_Shop::buyLevelledTrack(int track) {
  const bool combo = track == kComboSlot;
  const auto i = static_cast<std::size_t>(track);
  const int price = combo ? need_Point_Value[kComboSlot] : need_Ball_Value[i];
  int& balance = combo ? total_Point_Value : total_Ball_Value;
  int* levels[] = {&current_Skill_1_Level, &current_Skill_2_Level, &current_Skill_3_Level,
                   &current_Combo_Level};
  int& level = *levels[track];
  const auto steps = trackSteps(trackAt(track));
  // The end of the track and an unaffordable step are refused here too (see buyValueTrack);
  // a level outside the table continues from the nearest end of it.
  if (price <= 0 || price >= kMaxPrice || balance < price) return deny();
  KeyValueStore& store = engine().store();
  store.setInt(keys::QUEST6_AMOUNT, price);
  balance -= price;
  showBalances();
  level = stepFor(steps, level).level + 1;
  drawLevelledTrack(track);
  if (combo) {
    Check_LockButton_Total_Point();
  } else {
    Check_LockButton_TotalGold();
    Set_Upgrades_Selected_KV();  // the form button follows the new ball balance
  }
  const keys::FighterKey key[] = {keys::FighterKey::SKILL_1, keys::FighterKey::SKILL_2,
                                  keys::FighterKey::SKILL_3, keys::FighterKey::COMBO};
  if (auto k = keys::fighter(number_Character, key[i])) store.setInt(*k, level);
  store.setInt(combo ? keys::TOTAL_POINT : keys::TOTAL_BALL, balance);
  QuestProgress::reportUnflushed(engine(), kQuestSkillBought);
  store.flush();
  playClip(audio_Clip[1]);
  glow(combo ? need_Point_Text : need_Ball_Text[i]);
  glow(combo ? total_Point : total_Ball);
}

// ---- Button checks ----
// The enabling checks run when a page is drawn; purchases and other balance changes run only
// the locking ones. The end of a track is never enabled, however large the balance.

void Upgrades_Shop::Check_UnLockButton_TotalGold() {
  for (std::size_t i = 0; i < kSkillSlots; ++i)
    if (need_Ball_Value[i] < kMaxPrice && total_Ball_Value >= need_Ball_Value[i])
      setButton(increase_Skill_Button[i], increase_Skill_Image[i], true, unLockSprite);
}

void Upgrades_Shop::Check_LockButton_TotalGold() {
  for (std::size_t i = 0; i < kSkillSlots; ++i)
    if (need_Ball_Value[i] >= kMaxPrice || total_Ball_Value < need_Ball_Value[i])
      setButton(increase_Skill_Button[i], increase_Skill_Image[i], false, lockSprite);
}

void Upgrades_Shop::Check_UnLockButton_Tota_Point() {
  for (std::size_t i = 0; i < kPointSlots; ++i)
    if (need_Point_Value[i] < kMaxPrice && total_Point_Value >= need_Point_Value[i])
      setButton(increase_Ability_Button[i], increase_Ability_Image[i], true, unLockSprite);
}

void Upgrades_Shop::Check_LockButton_Total_Point() {
  for (std::size_t i = 0; i < kPointSlots; ++i)
    if (need_Point_Value[i] >= kMaxPrice || total_Point_Value < need_Point_Value[i])
      setButton(increase_Ability_Button[i], increase_Ability_Image[i], false, lockSprite);
}

// ---- Gain pop-ups ----

void Upgrades_Shop::Add_Incre_Ability_Value_Fun(int a) {
  auto pop = [&](int i, int levels, int perLevel) {
    const auto k = static_cast<std::size_t>(i);
    const int shown = fight::clampedInt(1LL * perLevel * levels);
    if (increase_Ability_Object[k]) increase_Ability_Object[k]->setActive(true);
    if (increase_Ability_Text[k]) increase_Ability_Text[k]->text = "+" + std::to_string(shown);
  };
  if (a == 1) {
    incre_Health_Level += kValueStep;
    pop(0, incre_Health_Level, fight::kHealthPerLevel);
  } else if (a == 2) {
    incre_Mana_Level += kValueStep;
    pop(1, incre_Mana_Level, fight::kEnergyPerLevel);
  } else if (a == 3) {
    incre_Dame_Level += kValueStep;
    pop(2, incre_Dame_Level, fight::kDamagePerLevel);
  }
}

void Upgrades_Shop::End_Incre_Ability_Fun() {
  incre_Health_Level = incre_Mana_Level = incre_Dame_Level = 0;
  for (GameObject* o : increase_Ability_Object)
    if (o) o->setActive(false);
}

// ---- Plain words for a button that cannot be pressed ----

void Upgrades_Shop::refreshReasons() {
  struct Row {
    Button* button;
    int price;
    int balance;
    const char* unit;
  };
  const Row rows[] = {
      {increase_Ability_Button[0], need_Point_Value[0], total_Point_Value, "points"},
      {increase_Ability_Button[1], need_Point_Value[1], total_Point_Value, "points"},
      {increase_Ability_Button[2], need_Point_Value[2], total_Point_Value, "points"},
      {increase_Ability_Button[3], need_Point_Value[3], total_Point_Value, "points"},
      {increase_Skill_Button[0], need_Ball_Value[0], total_Ball_Value, "balls"},
      {increase_Skill_Button[1], need_Ball_Value[1], total_Ball_Value, "balls"},
      {increase_Skill_Button[2], need_Ball_Value[2], total_Ball_Value, "balls"},
      {upgrades_character_Button, need_Ball_Value[3], total_Ball_Value, "balls"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    Text* t = reason_Text[i];
    if (!t) continue;
    const Row& r = rows[i];
    std::string why;
    if (r.button && !r.button->interactable) {
      if (r.price >= kMaxPrice)
        why = i == 7 && current_Kiva_Level <= 0 && set_Is_Character_Unlock != 1
                  ? "comes from fusion"
                  : "fully upgraded";
      else if (r.balance < r.price)
        why = "needs " + std::to_string(r.price) + " " + r.unit;
    }
    if (t->text != why) t->text = why;
  }
  refreshBestValue();
}

void Upgrades_Shop::refreshBestValue() {
  fight::FighterLevels lv;
  lv.unlock = set_Is_Character_Unlock;
  lv.health = current_Health_Level;
  lv.mana = current_Mana_Level;
  lv.dame = current_Dame_Level;
  lv.skill1 = current_Skill_1_Level;
  lv.skill2 = current_Skill_2_Level;
  lv.skill3 = current_Skill_3_Level;
  lv.combo = current_Combo_Level;
  lv.kivaLevel = current_Kiva_Level;
  lv.level = character_Level;
  const BallPurchase best = bestBallPurchase(number_Character, lv).what;
  best_Value_Slot = best == BallPurchase::None ? -1 : static_cast<int>(best);
  for (std::size_t i = 0; i < best_Value_Badge.size(); ++i)
    if (GameObject* badge = best_Value_Badge[i])
      if (badge->activeSelf() != (static_cast<int>(i) == best_Value_Slot))
        badge->setActive(static_cast<int>(i) == best_Value_Slot);
}

}  // namespace sky
