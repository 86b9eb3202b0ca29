#pragma once
// The upgrade shop: one script behind the shop's panels. It shows one fighter's page at a time
// (stats, skills, combo and transformation form), performs the fusions, the currency exchanges
// and the advert rewards, and switches the panels. Every purchase (the goods, their payment and
// the quest step they earn) is written to the store and made durable by one flush in the
// operation that makes it, so a kill keeps all of it or none.
//
// The operations are split over Upgrades_Shop.cpp (set-up, roster, page, panels),
// Upgrades_Shop_Stats.cpp (the seven stat tracks), Upgrades_Shop_Forms.cpp (form ladders and the
// unlock of bought fighters), Upgrades_Shop_Fusion.cpp and Upgrades_Shop_Economy.cpp (exchanges,
// advert ladders, notices).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

class AudioSource;
class Button;
class Image;
class Text;

class Upgrades_Shop : public Script {
  SKY_SCRIPT(Upgrades_Shop)

 public:
  // ---- Roster and page (wired by the scene) ----
  int number_Character = 0;           // whose page is shown
  int number_Character_Selected = 0;  // who fights ("CHARACTER_SELECT")
  int set_Is_Character_Unlock = 0;
  std::vector<int> number_Character_Unlocked;  // 12, made at creation
  int current_Health_Level = 0, current_Mana_Level = 0, current_Dame_Level = 0;
  int current_Skill_1_Level = 0, current_Skill_2_Level = 0, current_Skill_3_Level = 0;
  int current_Combo_Level = 0;
  int current_Kiva_Level = 0;
  int character_Level = 0;
  int character_Combat_Power = 0;
  int total_Ball_Value = 0, total_Point_Value = 0, total_DP_Value = 0;

  Text *total_Ball = nullptr, *total_Point = nullptr, *total_DP = nullptr;
  std::array<Text*, 2> character_Name{};
  std::array<Text*, 2> lvl_Character_Text{};
  Text* combat_Power_Text = nullptr;
  std::array<Button*, 12> selec_Character_Button{};
  std::array<Image*, 12> selec_Character_Image{};
  std::array<Image*, 12> character_Selected_Effect{};
  std::array<GameObject*, 12> selec_Character_Lock{};  // padlocks on locked list entries
  Button* button_Character_Select_Unlock = nullptr;    // its child 1 is the chosen mark
  Image* image_Character_Select_Unlock = nullptr;
  AudioSource* audi = nullptr;
  std::array<std::string, 2> audio_Clip{};  // 0: a fighter chosen; 1: purchases
  std::string page_Clip;                    // page changes
  bool is_Load_Audio = false;

  // The figure of the shown fighter in its current form, and the hidden object that wears the
  // fight's look so the shop draws the very same fighter.
  Image* character_Figure = nullptr;
  GameObject* figure_Look_Object = nullptr;

  // ---- Stat tracks ----
  std::vector<int> need_Ball_Value;   // 4: skill 1, 2, 3, form
  std::vector<int> need_Point_Value;  // 4: health, energy, damage, combo
  std::array<Text*, 4> need_Ball_Text{};
  Text* need_Point_Text = nullptr;
  std::array<Text*, 3> current_Level_Ability_Text{};
  std::array<Button*, 4> increase_Ability_Button{};
  std::array<Image*, 4> increase_Ability_Image{};
  std::array<Button*, 3> increase_Skill_Button{};
  std::array<Image*, 3> increase_Skill_Image{};
  std::string lockSprite = "lock", unLockSprite = "plus";
  std::array<Image*, 6> Skill_1_Image{}, Skill_2_Image{}, Skill_3_Image{}, Combo_Image{};
  std::array<std::string, 2> starts_Sprite = {"star", "star_empty"};
  std::array<GameObject*, 3> increase_Ability_Object{};
  std::array<Text*, 4> increase_Ability_Text{};
  int incre_Health_Level = 0, incre_Mana_Level = 0, incre_Dame_Level = 0;
  // Plain words under each purchase button for why it cannot be pressed: health, energy,
  // damage, combo, skill 1, 2, 3, form.
  std::array<Text*, 8> reason_Text{};

  // ---- Forms ----
  std::array<Text*, 3> kivar_Ability_Text{};
  std::array<Image*, 2> kivar_Effect{};
  GameObject* kivar_Lightning = nullptr;
  Image* up_Kivar_Image = nullptr;
  Button* upgrades_character_Button = nullptr;
  Image* upgrades_character_image = nullptr;
  Text* text_Unlock_Character = nullptr;
  std::array<std::string, 5> button_Sprite_Unlock = {"", "", "transform", "lock", "check"};
  std::array<GameObject*, 2> panel_Lock_This_Character{};
  Text* lock_Reason_Text = nullptr;  // on the cover: how this fighter is unlocked
  // Under the form's name, the name the fight gives that form, so the player knows it there;
  // hidden where the two are the same word and on a locked fighter's row.
  GameObject* form_Fight_Tag = nullptr;
  Text* form_Fight_Tag_Text = nullptr;
  // The form icons of each fighter (index - 1), in the order the form rows' icon column counts.
  std::array<std::vector<std::string>, 12> sprite_Kivar_Icons{};

  // ---- Fusion ----
  int fusion_Selected = 1;
  std::array<Image*, 5> fusion_Character_Selected{};
  std::array<Button*, 5> fusion_Character_Button{};
  std::array<Image*, 2> fusion_Main_Image{};
  std::array<std::string, 5> fusion_Icon{};  // target portraits in fusion order
  Image *need_Fusion_Icon_1 = nullptr, *need_Fusion_Icon_2 = nullptr;
  Image *need_Fusion_Icon_Ani_1 = nullptr, *need_Fusion_Icon_Ani_2 = nullptr;
  std::array<std::string, 7> need_Fusion_Icon_Sprite{};
  int need_level_Fusion_1 = 0, need_level_Fusion_2 = 0;
  int is_Fusion_Unlock = 0;
  int need_Dp_To_Fusion = 0, need_Balls_To_Fusion = 0;
  Text *need_Dp_To_Fusion_Text = nullptr, *need_Balls_To_Fusion_Text = nullptr;
  Button* fusion_Button = nullptr;
  Image* fusion_Image = nullptr;
  Text* fusion_Text = nullptr;
  GameObject* button_Fusion_Object = nullptr;
  GameObject* panel_Complete = nullptr;
  GameObject* fusion_Animation_Object = nullptr;
  Text* fusion_Reason_Text = nullptr;  // why the fusion is not offered
  std::array<Text*, 2> fusion_Source_Level_Text{};
  std::array<Text*, 2> fusion_Source_Name_Text{};
  Text* fusion_Result_Text = nullptr;  // the animation's closing line
  Text* fusion_Name_Text = nullptr;    // the fused fighter's name

  // ---- Economy ----
  std::vector<Text*> notice_Text_Text;  // risen in turn
  int score_notice_Text = 0;
  Text *watch2xText = nullptr, *watch3xText = nullptr, *watch4xText = nullptr,
       *watch5xText = nullptr;
  int level_Game = 0;
  int earn_Ball_Every_Ads = 0;
  std::array<Text*, 2> earn_Ball_Video_Ads_Text{};

  // ---- Panels ----
  GameObject* panel_Menu = nullptr;
  GameObject* shop_Canvas = nullptr;
  GameObject* character_Canvas = nullptr;
  GameObject* fusion_Canvas = nullptr;
  GameObject* play_Game_Canvas = nullptr;
  GameObject* notice_Video_Ads_Object = nullptr;
  std::array<GameObject*, 2> skill_Stats_Object{};
  std::array<Button*, 2> tab_Button{};  // the stats and skills tabs, the shown one pressed
  std::array<TabLook, 2> page_Tab{};    // their looks, in the same order
  // The frame's tabs: fighters, fusion, exchange, play, and the free video's notice.
  std::array<TabLook, 5> panel_Tab{};
  // "BEST VALUE" on the ball purchase of the page that adds most combat power per ball: skill
  // 1, 2, 3, form (bestBallPurchase).
  std::array<GameObject*, 4> best_Value_Badge{};
  int best_Value_Slot = -1;
  // The play panel: who fights, in which form.
  Text* play_Name_Text = nullptr;
  Text* play_Form_Text = nullptr;
  Image* play_Figure = nullptr;

  // ---- Engine hooks ----
  void awake() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  // ---- Roster ----
  void Add_Zuvo_Abbility() { showPage(1); }
  void Add_Kestal_Abbility() { showPage(2); }
  void Add_Futune_Poldar_Abbility() { showPage(3); }
  void Add_Qenra_Abbility() { showPage(4); }
  void Add_Black_Zuv_Abbility() { showPage(5); }
  void Add_Nuvik_Abbility() { showPage(6); }
  void Add_Yorq_Abbility() { showPage(7); }
  void Add_Hudlo_Abbility() { showPage(8); }
  void Add_Ozzo_Abbility() { showPage(9); }
  void Add_PolQen_Abbility() { showPage(10); }
  void Add_Zuhud_Abbility() { showPage(11); }
  void Add_Zunik_Abbility() { showPage(12); }
  void Load_Player_Charater();
  void Start_SetUp_Ability();
  void Set_Character_Unlocked();
  void Add_Selected_Character();
  void Set_Total_Combat_Power();

  // ---- Stat tracks ----
  void AddLevel_Health();
  void AddLevel_Mana();
  void AddLevel_Dame();
  void AddLevel_Skill_1();
  void AddLevel_Skill_2();
  void AddLevel_Skill_3();
  void AddLevel_Combo();
  void Health();
  void Mana();
  void Dame();
  void Skill_1();
  void Skill_2();
  void Skill_3();
  void Com_Bo();
  void Check_UnLockButton_TotalGold();
  void Check_LockButton_TotalGold();
  void Check_UnLockButton_Tota_Point();
  void Check_LockButton_Total_Point();
  void Add_Incre_Ability_Value_Fun(int a);
  void End_Incre_Ability_Fun();

  // ---- Forms ----
  void AddLevel_Kiva();
  void Kiva_Level();
  void Set_Upgrades_Selected_KV();

  // ---- Fusion ----
  void Z_Yorq_Fusion_Selected() { chooseFusion(1); }
  void Z_Ozzo_Fusion_Selected() { chooseFusion(2); }
  void Z_Polqen_Fusion_Selected() { chooseFusion(3); }
  void Z_Zuhud_Fusion_Selected() { chooseFusion(4); }
  void Z_Zunik_Fusion_Selected() { chooseFusion(5); }
  void Check_Fusion();
  void Active_Fusion();
  void Open_Fusion();
  void Close_Fusion_Animation();

  // ---- Economy ----
  void Buy_20_Points();
  void Buy_100_Points();
  void Buy_200_Points();
  void Trans_500_Duel();
  void WatchVideoAds();
  void WatchVideoAds2x();
  void WatchVideoAds3x();
  void WatchVideoAds4x();
  void WatchVideoAds5x();
  void Video_Ads_Rewards();
  void Video_Ads_Rewards_2x();
  void Video_Ads_Rewards_3x();
  void Video_Ads_Rewards_4x();
  void Video_Ads_Rewards_5x();
  void updateWatchAdsTexts();
  void Load_Video_Ads_Reward();

  // ---- Panels ----
  void Open_Shop_Game();
  void Open_Upgrades_Character();
  void Open_Play_Game();
  void Open_Video_Ads_Notice();
  void End_All_Canvas();
  void Add_Stats_Object();
  void Add_Skill_Object();

  // Seconds a notice text takes to rise and fade; the fusion animation's length.
  static constexpr float kNoticeSeconds = 1.2f;
  static constexpr float kFusionAnimationSeconds = 1.6f;
  // How long a bought value glows on the page.
  static constexpr float kGlowSeconds = 0.6f;

 private:
  void showPage(int k);
  void chooseFusion(int f);
  void playClip(const std::string& clip);
  void deny();
  void showBalances();
  // The levelled tracks' shared redraw and purchase.
  void drawLevelledTrack(int track);
  void buyLevelledTrack(int track);
  void buyValueTrack(int slot);
  void exchange(int row);
  void showNotice(const std::string& what);
  void ladderReward(int videos);
  void requestVideo(const char* callback);
  void switchPanels(bool shop, bool character, bool fusion, bool play, bool notice);
  void refreshReasons();
  void refreshBestValue();
  void refreshFigure();
  void glow(Text* label);
  void animateNotices(float dt);
  void animateFusion(float dt);

  struct Notice {
    float age = -1;  // < 0: at rest
    float baseY = 0;
    float lift = 0;  // pushed up by the notices that came after it, so none covers another
  };
  std::vector<Notice> notices_;
  // Labels that glow for a moment after a purchase changed them, with the colour they go back to.
  struct Glow {
    Text* label;
    Color rest;
    float left;
  };
  std::vector<Glow> glows_;
  float fusionAge_ = -1;
  Vec2 fusionIconHome_[2]{};
};

// The fight's own look of fighter 1..12 at a stored form level ("_KIVA_LEVEL"), worn by
// `lookObject` and drawn for the shop: the standing figure, and the head-and-shoulder icon.
std::string fighterFigureSprite(GameObject& lookObject, int index, int storedLevel);
std::string fighterIconSprite(GameObject& lookObject, int index, int storedLevel);
// The fight form of a stored form level (fighters 5 to 12 store 1 for their base form).
using fight::fightForm;

// The damage, health and energy captions of fighter 1..12's form area at stored form level
// `storedLevel` ("Dmg: X3", "HP: +2500", "Ki: 300%"), made from the numbers the fight gives that
// form. A locked fighter's level 0 shows the form it can grow into at the top of its ladder.
struct FormCaptions {
  std::string damage, health, energy;
};
FormCaptions formCaptions(int index, int storedLevel);

// The label a fight shows for fighter 1..12 in the form of stored level `storedLevel` ("KVX-1"
// for the first form of fighters 1 to 4, which the shop calls "ANGRY FORM"); "" for a locked
// fighter's level 0, which is no form, and off the roster.
std::string fightFormLabel(int index, int storedLevel);

}  // namespace sky
