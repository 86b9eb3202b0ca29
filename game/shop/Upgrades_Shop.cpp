// The shop's set-up, its fighter list and page, the panels and what it does every frame.
#include "game/shop/Upgrades_Shop.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/art/ShopArt.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/shop/ShopTables.hpp"

namespace sky {

using namespace shop;

namespace {
// Drawn as a tint, full white leaves the picture's own colours unchanged. It marks an unlocked
// fighter, both in the list and on the page.
constexpr Color kWhiteTint{1, 1, 1, 1};
}  // namespace

// Dresses the given object and returns the sprite of what it then wears. The object stays dressed
// afterwards, so callers that share one must ask again after another fighter has used it.
std::string fighterFigureSprite(GameObject& lookObject, int index, int storedLevel) {
  if (!lookObject.get<Look>()) lookObject.add<Look>();
  dressFighter(lookObject, index, fightForm(index, storedLevel));
  return figureSprite(*lookObject.get<Look>());
}

// Takes the same steps as fighterFigureSprite but ends in the portrait, so it too changes what the
// object wears.
std::string fighterIconSprite(GameObject& lookObject, int index, int storedLevel) {
  if (!lookObject.get<Look>()) lookObject.add<Look>();
  dressFighter(lookObject, index, fightForm(index, storedLevel));
  return lookPortraitSprite(*lookObject.get<Look>());
}

// Pairs each operation with its name as text. The compiler does not check the strings, so renaming
// a method leaves its string as it was, and anything that calls by name depends on that string.
const MethodTable& Upgrades_Shop::methodTable() {
  using S = Upgrades_Shop;
  // A static local: the chain runs on the first call, and later calls get a reference to the same
  // table.
  static const MethodTable table =
      Methods<S>("Upgrades_Shop")
          // roster
          .add("Add_Zuvo_Abbility", &S::Add_Zuvo_Abbility)
          .add("Add_Kestal_Abbility", &S::Add_Kestal_Abbility)
          .add("Add_Futune_Poldar_Abbility", &S::Add_Futune_Poldar_Abbility)
          .add("Add_Qenra_Abbility", &S::Add_Qenra_Abbility)
          .add("Add_Black_Zuv_Abbility", &S::Add_Black_Zuv_Abbility)
          .add("Add_Nuvik_Abbility", &S::Add_Nuvik_Abbility)
          .add("Add_Yorq_Abbility", &S::Add_Yorq_Abbility)
          .add("Add_Hudlo_Abbility", &S::Add_Hudlo_Abbility)
          .add("Add_Ozzo_Abbility", &S::Add_Ozzo_Abbility)
          .add("Add_PolQen_Abbility", &S::Add_PolQen_Abbility)
          .add("Add_Zuhud_Abbility", &S::Add_Zuhud_Abbility)
          .add("Add_Zunik_Abbility", &S::Add_Zunik_Abbility)
          .add("Load_Player_Charater", &S::Load_Player_Charater)
          .add("Start_SetUp_Ability", &S::Start_SetUp_Ability)
          .add("Set_Character_Unlocked", &S::Set_Character_Unlocked)
          .add("Add_Selected_Character", &S::Add_Selected_Character)
          .add("Set_Total_Combat_Power", &S::Set_Total_Combat_Power)
          // stat tracks
          .add("AddLevel_Health", &S::AddLevel_Health)
          .add("AddLevel_Mana", &S::AddLevel_Mana)
          .add("AddLevel_Dame", &S::AddLevel_Dame)
          .add("AddLevel_Skill_1", &S::AddLevel_Skill_1)
          .add("AddLevel_Skill_2", &S::AddLevel_Skill_2)
          .add("AddLevel_Skill_3", &S::AddLevel_Skill_3)
          .add("AddLevel_Combo", &S::AddLevel_Combo)
          .add("Health", &S::Health)
          .add("Mana", &S::Mana)
          .add("Dame", &S::Dame)
          .add("Skill_1", &S::Skill_1)
          .add("Skill_2", &S::Skill_2)
          .add("Skill_3", &S::Skill_3)
          .add("Com_Bo", &S::Com_Bo)
          .add("Check_UnLockButton_TotalGold", &S::Check_UnLockButton_TotalGold)
          .add("Check_LockButton_TotalGold", &S::Check_LockButton_TotalGold)
          .add("Check_UnLockButton_Tota_Point", &S::Check_UnLockButton_Tota_Point)
          .add("Check_LockButton_Total_Point", &S::Check_LockButton_Total_Point)
          .add("Add_Incre_Ability_Value_Fun", &S::Add_Incre_Ability_Value_Fun)
          .add("End_Incre_Ability_Fun", &S::End_Incre_Ability_Fun)
          // forms
          .add("AddLevel_Kiva", &S::AddLevel_Kiva)
          .add("Kiva_Level", &S::Kiva_Level)
          .add("Set_Upgrades_Selected_KV", &S::Set_Upgrades_Selected_KV)
          // fusion
          .add("Z_Yorq_Fusion_Selected", &S::Z_Yorq_Fusion_Selected)
          .add("Z_Ozzo_Fusion_Selected", &S::Z_Ozzo_Fusion_Selected)
          .add("Z_Polqen_Fusion_Selected", &S::Z_Polqen_Fusion_Selected)
          .add("Z_Zuhud_Fusion_Selected", &S::Z_Zuhud_Fusion_Selected)
          .add("Z_Zunik_Fusion_Selected", &S::Z_Zunik_Fusion_Selected)
          .add("Check_Fusion", &S::Check_Fusion)
          .add("Active_Fusion", &S::Active_Fusion)
          .add("Open_Fusion", &S::Open_Fusion)
          .add("Close_Fusion_Animation", &S::Close_Fusion_Animation)
          // economy
          .add("Buy_20_Points", &S::Buy_20_Points)
          .add("Buy_100_Points", &S::Buy_100_Points)
          .add("Buy_200_Points", &S::Buy_200_Points)
          .add("Trans_500_Duel", &S::Trans_500_Duel)
          .add("WatchVideoAds", &S::WatchVideoAds)
          .add("WatchVideoAds2x", &S::WatchVideoAds2x)
          .add("WatchVideoAds3x", &S::WatchVideoAds3x)
          .add("WatchVideoAds4x", &S::WatchVideoAds4x)
          .add("WatchVideoAds5x", &S::WatchVideoAds5x)
          .add("Video_Ads_Rewards", &S::Video_Ads_Rewards)
          .add("Video_Ads_Rewards_2x", &S::Video_Ads_Rewards_2x)
          .add("Video_Ads_Rewards_3x", &S::Video_Ads_Rewards_3x)
          .add("Video_Ads_Rewards_4x", &S::Video_Ads_Rewards_4x)
          .add("Video_Ads_Rewards_5x", &S::Video_Ads_Rewards_5x)
          .add("updateWatchAdsTexts", &S::updateWatchAdsTexts)
          .add("Load_Video_Ads_Reward", &S::Load_Video_Ads_Reward)
          // panels
          .add("Open_Shop_Game", &S::Open_Shop_Game)
          .add("Open_Upgrades_Character", &S::Open_Upgrades_Character)
          .add("Open_Play_Game", &S::Open_Play_Game)
          .add("Open_Video_Ads_Notice", &S::Open_Video_Ads_Notice)
          .add("End_All_Canvas", &S::End_All_Canvas)
          .add("Add_Stats_Object", &S::Add_Stats_Object)
          .add("Add_Skill_Object", &S::Add_Skill_Object)
          .build();
  return table;
}

// Sizes the lists first, then shows the stored fighter's page, then fills the advert captions. The
// page steps work on these lists, so the sizing cannot move below them.
void Upgrades_Shop::awake() {
  // A fight that ended stopped game time; the shop's routines and notices run on it again.
  engine().time().timeScale = 1;
  // Keeps the page sound quiet while the first page is drawn; showPage tests this flag before
  // playing its clip.
  is_Load_Audio = false;
  need_Ball_Value.assign(4, 0);
  need_Point_Value.assign(4, 0);
  number_Character_Unlocked.assign(kFighters, 0);
  // Runs parallel to notice_Text_Text, one entry per text at the same index. A fresh Notice has
  // age -1, which animateNotices takes as at rest.
  notices_.assign(notice_Text_Text.size(), Notice{});
  for (std::size_t i = 0; i < notice_Text_Text.size(); ++i)
    if (Text* t = notice_Text_Text[i]) {
      // The resting height is read once, before anything moves. animateNotices overwrites rect.y
      // each frame, so a later reading could catch a notice halfway up. With a base of 300 and no
      // lift, a notice at half its time stands at 300 - 35 = 265.
      notices_[i].baseY = t->gameObject().get<UiRect>()->rect.y;
      t->gameObject().setActive(false);
    }
  // Just the x position is kept; the y of the home stays 0 and does not say where the icon stands
  // vertically.
  if (need_Fusion_Icon_Ani_1)
    fusionIconHome_[0] = {need_Fusion_Icon_Ani_1->gameObject().get<UiRect>()->rect.x, 0};
  if (need_Fusion_Icon_Ani_2)
    fusionIconHome_[1] = {need_Fusion_Icon_Ani_2->gameObject().get<UiRect>()->rect.x, 0};

  const int stored = engine().store().getInt(keys::CHARACTER_SELECT);
  number_Character_Selected = number_Character = stored;
  // showPage does not test its number, so a stored value that is not in the roster has to be
  // caught here.
  if (rosterRow(stored))
    showPage(stored);
  else
    Load_Player_Charater();  // no page, but the balances the panels test are the stored ones
  Load_Video_Ads_Reward();
  // The ladder captions start from the stored counts rather than from a stale default.
  updateWatchAdsTexts();
  // Set last, so pages opened from now on are heard.
  is_Load_Audio = true;
}

void Upgrades_Shop::update() {
  // Balls also come from other scripts (quest bonuses, advert rewards): the label follows the
  // store, and so does the copy every purchase tests.
  total_Ball_Value = engine().store().getInt(keys::TOTAL_BALL);
  if (total_Ball) total_Ball->text = countText(total_Ball_Value);
  const float dt = engine().time().unscaledDeltaTime;
  animateNotices(dt);
  animateFusion(dt);
  if (character_Canvas && character_Canvas->activeInHierarchy()) refreshReasons();
  for (Glow& g : glows_) {
    g.left -= dt;
    const float k = std::clamp(g.left / kGlowSeconds, 0.f, 1.f);
    const Color hot = Color::rgb(120, 255, 150);
    g.label->color = {g.rest.r + (hot.r - g.rest.r) * k, g.rest.g + (hot.g - g.rest.g) * k,
                      g.rest.b + (hot.b - g.rest.b) * k, g.rest.a};
  }
  std::erase_if(glows_, [](const Glow& g) { return g.left <= 0; });
}

// ---- Roster and page ----

void Upgrades_Shop::showPage(int k) {
  // Set first because the steps below read this field rather than k. Fighters count from 1 and the
  // arrays from 0, so page 3 belongs to entry 2.
  number_Character = k;
  // The levels must be loaded before Start_SetUp_Ability, which draws the tracks and prices from
  // them.
  Load_Player_Charater();
  Start_SetUp_Ability();
  // The shown fighter's own button is switched off and the others on, which also marks the place
  // in the list.
  for (int i = 0; i < kFighters; ++i)
    if (Button* b = selec_Character_Button[static_cast<std::size_t>(i)])
      b->interactable = i != k - 1;
  // These follow the two unlock checks inside Start_SetUp_Ability, so where both set the same
  // button, the lock checks have the last word.
  Check_LockButton_TotalGold();
  Check_LockButton_Total_Point();
  for (int i = 0; i < kFighters; ++i)
    if (Image* fx = character_Selected_Effect[static_cast<std::size_t>(i)])
      fx->gameObject().setActive(i == k - 1);
  End_Incre_Ability_Fun();
  refreshReasons();
  refreshFigure();
  if (is_Load_Audio) playClip(page_Clip);
}

void Upgrades_Shop::Load_Player_Charater() {
  const KeyValueStore& store = engine().store();
  if (const RosterRow* row = rosterRow(number_Character)) {
    const fight::FighterLevels lv = fight::readFighterLevels(store, number_Character);
    set_Is_Character_Unlock = lv.unlock;
    fight::holdLevels(*this, lv);
    for (Text* t : character_Name)
      if (t) t->text = row->displayName;
  }
  for (Text* t : lvl_Character_Text)
    if (t) t->text = "Lv:" + countText(character_Level);
  total_Ball_Value = store.getInt(keys::TOTAL_BALL);
  total_Point_Value = store.getInt(keys::TOTAL_POINT);
  total_DP_Value = store.getInt(keys::TOTAL_DP);
  showBalances();
}

// Draws from the fields and does not reload them, so Load_Player_Charater has to run first for the
// same fighter.
void Upgrades_Shop::Start_SetUp_Ability() {
  // The stat and form steps fill in the prices the button checks then read.
  AddLevel_Health();
  AddLevel_Mana();
  AddLevel_Dame();
  AddLevel_Skill_1();
  AddLevel_Skill_2();
  AddLevel_Skill_3();
  AddLevel_Combo();
  AddLevel_Kiva();
  Set_Upgrades_Selected_KV();
  Check_UnLockButton_TotalGold();
  Check_UnLockButton_Tota_Point();
  Set_Total_Combat_Power();
}

// Brings the whole list in line with the stored flags. Just the value 1 counts as unlocked; 0 or 2
// leaves the padlock on. A picture is turned white on unlock but not darkened otherwise, so a
// locked one keeps the colour it had.
void Upgrades_Shop::Set_Character_Unlocked() {
  const KeyValueStore& store = engine().store();
  // Changes nothing once awake has sized the list; if called earlier, it makes the entries the
  // loop writes to.
  number_Character_Unlocked.resize(kFighters);
  for (int i = 0; i < kFighters; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    number_Character_Unlocked[idx] = store.getInt(*keys::fighter(i + 1, keys::FighterKey::UNLOCK));
    if (number_Character_Unlocked[idx] == 1 && selec_Character_Image[idx])
      selec_Character_Image[idx]->color = kWhiteTint;
    if (selec_Character_Lock[idx])
      selec_Character_Lock[idx]->setActive(number_Character_Unlocked[idx] != 1);
  }
}

void Upgrades_Shop::Add_Selected_Character() {
  // The button is live only on an unlocked fighter's page; a fighter that is not (a page drawn
  // from a damaged flag) is never written as the one who fights.
  if (!rosterRow(number_Character) || set_Is_Character_Unlock != 1) return;
  // Changed before the redraw on the next line, which then runs with the new choice in place.
  number_Character_Selected = number_Character;
  Set_Upgrades_Selected_KV();
  KeyValueStore& store = engine().store();
  // Open_Play_Game takes the fighter from the store, not from the field, so the choice counts
  // there once this is written.
  store.setInt(keys::CHARACTER_SELECT, number_Character_Selected);
  store.flush();
  playClip(audio_Clip[0]);
  if (button_Character_Select_Unlock)
    if (GameObject* mark = button_Character_Select_Unlock->gameObject().child(1))
      mark->setActive(true);
}

void Upgrades_Shop::Set_Total_Combat_Power() {
  // Form, skills and combo do not count.
  character_Combat_Power = fight::clampedInt(fight::combatPower(
      current_Health_Level, current_Mana_Level, current_Dame_Level, character_Level));
  // Negative levels (a damaged store) can take the figure below zero; it shows as none.
  if (combat_Power_Text) combat_Power_Text->text = "CP. " + countText(character_Combat_Power);
}

// Needs the form level and unlock flag of the shown fighter already loaded. It dresses the object
// that Open_Play_Game also uses, so each of them dresses it anew before drawing.
void Upgrades_Shop::refreshFigure() {
  if (!figure_Look_Object || !rosterRow(number_Character)) return;
  const std::string sprite =
      fighterFigureSprite(*figure_Look_Object, number_Character, current_Kiva_Level);
  if (character_Figure) {
    character_Figure->sprite = sprite;
    // A locked fighter stands in shadow until it is bought or fused.
    character_Figure->color =
        set_Is_Character_Unlock == 1 ? kWhiteTint : Color::rgb(60, 64, 90, 255);
  }
}

// ---- Shared helpers ----

void Upgrades_Shop::playClip(const std::string& clip) {
  // An empty clip name means silence, so a scene may leave a clip unset.
  if (!clip.empty()) playEffect(audi, clip);
}

void Upgrades_Shop::deny() {
  playEffect(audi, clips::kDeny);
}

void Upgrades_Shop::showBalances() {
  // A negative balance (a damaged store) shows as none.
  if (total_Ball) total_Ball->text = countText(total_Ball_Value);
  if (total_Point) total_Point->text = countText(total_Point_Value);
  if (total_DP) total_DP->text = countText(total_DP_Value);
}

// Starts the fade that update carries on. A label already glowing just gets its time back; a
// second entry would take the half-green colour of that moment as its resting one and leave the
// label tinted.
void Upgrades_Shop::glow(Text* label) {
  if (!label) return;
  for (Glow& g : glows_)
    if (g.label == label) {
      g.left = kGlowSeconds;
      return;
    }
  glows_.push_back({label, label->color, kGlowSeconds});
}

// ---- Panels ----

void Upgrades_Shop::switchPanels(bool shop, bool character, bool fusion, bool play, bool notice) {
  // The menu's own panels (its exchange, the rating bonus) change the balances while the shop
  // is closed: every way into a panel starts from the stored ones, so a purchase or exchange
  // never writes back a stale copy over them.
  const KeyValueStore& store = engine().store();
  total_Ball_Value = store.getInt(keys::TOTAL_BALL);
  total_Point_Value = store.getInt(keys::TOTAL_POINT);
  total_DP_Value = store.getInt(keys::TOTAL_DP);
  showBalances();
  if (panel_Menu) panel_Menu->setActive(true);
  auto set = [](GameObject* o, bool on) {
    if (o) o->setActive(on);
  };
  set(shop_Canvas, shop);
  set(character_Canvas, character);
  set(fusion_Canvas, fusion);
  set(play_Game_Canvas, play);
  set(notice_Video_Ads_Object, notice);
  const bool open[] = {character, fusion, shop, play, notice};
  for (std::size_t i = 0; i < panel_Tab.size(); ++i) panel_Tab[i].show(open[i]);
}

void Upgrades_Shop::Open_Shop_Game() {
  switchPanels(true, false, false, false, false);
}

// Returns to the fighter shown last and loads the record again, so levels changed meanwhile
// appear. The panel is switched first, and the page sound plays here too.
void Upgrades_Shop::Open_Upgrades_Character() {
  switchPanels(false, true, false, false, false);
  if (rosterRow(number_Character)) showPage(number_Character);
}

void Upgrades_Shop::Open_Fusion() {
  switchPanels(false, false, true, false, false);
  // The choice goes back to the first fusion before Check_Fusion looks at it, so the panel does
  // not open on an earlier pick.
  fusion_Selected = 1;
  Check_Fusion();
  if (fusion_Animation_Object) fusion_Animation_Object->setActive(false);
  // Back to its starting value, so an animation left halfway does not carry on when the panel
  // opens again.
  fusionAge_ = -1;
}

void Upgrades_Shop::Open_Play_Game() {
  switchPanels(false, false, false, true, false);
  Check_Fusion();
  // Who fights, as the store has it: the page shown may be another fighter.
  const int who = engine().store().getInt(keys::CHARACTER_SELECT);
  if (const RosterRow* row = rosterRow(who)) {
    const int form = engine().store().getInt(*keys::fighter(who, keys::FighterKey::KIVA_LEVEL));
    const auto ladder = formLadderOf(who);
    const int at = std::clamp(form, 0, static_cast<int>(ladder.size()) - 1);
    if (play_Name_Text) play_Name_Text->text = row->displayName;
    if (play_Form_Text) {
      // The form as the shop names it, and as the fight will where that differs.
      const std::string name = ladder[static_cast<std::size_t>(at)].name;
      const std::string inFight = fightFormLabel(who, at);
      play_Form_Text->text =
          inFight.empty() || inFight == name ? name : name + "  \xC2\xB7  in fights " + inFight;
    }
    if (play_Figure && figure_Look_Object)
      play_Figure->sprite = fighterFigureSprite(*figure_Look_Object, who, form);
  }
}

void Upgrades_Shop::Open_Video_Ads_Notice() {
  switchPanels(false, false, false, false, true);
}

// Closes the menu panel and the fusion animation too, which switchPanels does not do, and resets
// the animation's age with them.
void Upgrades_Shop::End_All_Canvas() {
  for (GameObject* o : {panel_Menu, shop_Canvas, character_Canvas, fusion_Canvas, play_Game_Canvas,
                        fusion_Animation_Object, notice_Video_Ads_Object})
    if (o) o->setActive(false);
  fusionAge_ = -1;
}

void Upgrades_Shop::Add_Stats_Object() {
  if (skill_Stats_Object[0]) skill_Stats_Object[0]->setActive(true);
  if (skill_Stats_Object[1]) skill_Stats_Object[1]->setActive(false);
  if (tab_Button[0]) tab_Button[0]->interactable = false;
  if (tab_Button[1]) tab_Button[1]->interactable = true;
  page_Tab[0].show(true);
  page_Tab[1].show(false);
}

void Upgrades_Shop::Add_Skill_Object() {
  if (skill_Stats_Object[0]) skill_Stats_Object[0]->setActive(false);
  if (skill_Stats_Object[1]) skill_Stats_Object[1]->setActive(true);
  if (tab_Button[0]) tab_Button[0]->interactable = true;
  if (tab_Button[1]) tab_Button[1]->interactable = false;
  page_Tab[0].show(false);
  page_Tab[1].show(true);
}

void Upgrades_Shop::inspect(nlohmann::json& f) const {
  f["number_Character"] = number_Character;
  f["number_Character_Selected"] = number_Character_Selected;
  f["set_Is_Character_Unlock"] = set_Is_Character_Unlock;
  f["current_Health_Level"] = current_Health_Level;
  f["current_Mana_Level"] = current_Mana_Level;
  f["current_Dame_Level"] = current_Dame_Level;
  f["current_Skill_1_Level"] = current_Skill_1_Level;
  f["current_Skill_2_Level"] = current_Skill_2_Level;
  f["current_Skill_3_Level"] = current_Skill_3_Level;
  f["current_Combo_Level"] = current_Combo_Level;
  f["current_Kiva_Level"] = current_Kiva_Level;
  f["character_Level"] = character_Level;
  f["character_Combat_Power"] = character_Combat_Power;
  f["total_Ball_Value"] = total_Ball_Value;
  f["total_Point_Value"] = total_Point_Value;
  f["total_DP_Value"] = total_DP_Value;
  f["need_Ball_Value"] = need_Ball_Value;
  f["need_Point_Value"] = need_Point_Value;
  f["fusion_Selected"] = fusion_Selected;
  f["is_Fusion_Unlock"] = is_Fusion_Unlock;
  f["score_notice_Text"] = score_notice_Text;
  f["earn_Ball_Every_Ads"] = earn_Ball_Every_Ads;
  f["best_Value_Slot"] = best_Value_Slot;
}

}  // namespace sky
