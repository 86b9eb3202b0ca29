#pragma once
// The one controller of a fight scene ("Play" for a story level, "Play_PvB_Fly" for a boss
// challenge). It sets the fight up when the scene starts, holds the flag that freezes both
// fighters, and closes the fight: the result panel, the next boss of a challenge line-up, and
// finally the rewards, the fighter's level and the store.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class AudioSource;
class Look;
class Slider;
class Text;
class Boss_Controller;
class Camera_Controller;
class PlayerController;

// The share of the boss's health left after a lost fight, in whole percent, for the loss screen:
// rounded to the nearest, but never 0 while the boss lives nor 100 once it was hurt at all (a
// 99.6 % boss reads 99 %, a boss left with 1 health 1 %); a boss never touched reads 100, a
// fallen one 0.
int bossHealthLeftPercent(long long left, long long full);

// What the loss screen's advice is made from: who fought, how hard it hit and what the boss had.
// The fight knows no prices, so the scene wires the one who turns these into advice.
struct LossFacts {
  int fighter = 0;          // character index 1..12 (0: none)
  long long hitDamage = 0;  // the damage of the fighter's plain blow when it fell
  long long bossHealth = 0, bossHealthLeft = 0;
  int level = 0;       // the story level or the challenge's ladder level
  bool story = false;  // a story fight (false: a challenge)
};
struct LossAdvice {
  std::array<std::string, 3> lines;  // the tip box, top to bottom, in English
  // Each line as its words ("Buy the next form, {0}: damage {1},") and the values that fill
  // them, so that another language fills its own wording; a line with no format is plain words.
  std::array<std::string, 3> formats;
  std::array<std::vector<std::string>, 3> values;
  int shopPage = 0;  // the fighter page "TO THE SHOP" opens; 0: no button
};
class KeyValueStore;
using LossAdvisor = std::function<LossAdvice(const KeyValueStore&, const LossFacts&)>;

class GameController : public Script {
  SKY_SCRIPT(GameController)

 public:
  // --- wired by the scene
  GameObject* win_Lose_Panel = nullptr;
  GameObject *uiCanvas = nullptr, *pauseConvas = nullptr, *gameoverCanvas = nullptr,
             *levelCompoleteCanvas = nullptr;
  Slider* slider_Boss_Health = nullptr;
  Text *B_power_Text = nullptr, *boss_Combat_Power_Text = nullptr;
  Text *earn_Point_Dame_Text = nullptr, *earn_Dp_Text = nullptr, *earn_Ball_Text = nullptr,
       *bouns_Ball_Text = nullptr;
  // Element 0 on the loss screen, element 1 on the win screen.
  std::array<Text*, 2> total_Point_Dame_Text{}, total_Dp_Text{}, total_Ball_Text{};
  Text* lvl_Player_Text = nullptr;
  Slider* exp_Player_Slider = nullptr;
  GameObject* icon_Up_Level = nullptr;
  // The win screen's headline, the EXP it paid and the way on; the loss screen's boss health and
  // its advice.
  Text *level_Cleared_Text = nullptr, *earn_Exp_Text = nullptr;
  GameObject* next_Level_Button = nullptr;
  Text *boss_Health_Left_Text = nullptr, *lost_Tip_Text = nullptr, *lost_Tip_Text_2 = nullptr;
  Text* lost_Tip_Text_3 = nullptr;
  Text* boss_Health_Numbers_Text = nullptr;  // "149090 / 150000" over the bar
  Slider* boss_Health_Left_Slider = nullptr;
  GameObject* lost_Shop_Button = nullptr;  // "TO THE SHOP", shown when the advice has a page
  LossAdvisor lossAdvisor;                 // makes the advice; none: a plain tip
  // A challenge line-up's place on the HUD: the badge and its "2 / 4" (hidden for one boss).
  GameObject* line_Up_Badge = nullptr;
  Text* line_Up_Text = nullptr;
  std::vector<std::string> audioClips;  // 0 ball-coin sound, 1 win sound
  Look* thisBackGround = nullptr;
  std::vector<std::string> backGround;
  std::vector<std::string> boss_Resource_Names;

  // --- found at set-up
  // Other objects of the scene, so held weakly: each may be gone before this controller.
  WeakRef<Camera_Controller> cam_Controll;
  AudioSource* audi = nullptr;  // this object's own
  WeakRef<GameObject> player_Object;
  WeakRef<PlayerController> player_Con;

  // --- the fight
  bool is_Win_or_Lose_Game = false;
  int earn_Point = 0, total_Point = 0;
  int earn_Dp = 0, total_Dp = 0;
  int earn_Ball = 0, total_Ball = 0;
  int bouns_Ball = 0;
  int player_Character_Selected = 0;
  int lvl_Player = 0, current_Exp_Player = 0;
  int need_Exp_To_Lvl_Up = 0, min_Exp = 0;
  int earn_Exp_Boss = 0;
  bool isLost_Win = false;  // both fighters hold still; pause is refused
  int currentLevel = 0;
  int this_Level_Game = 0;
  Vec3 posSpawnBoss{4, -2.5f, 0};
  std::string boss_Parfabs;  // path of the loaded boss template; empty if the path named none
  // The boss being fought; a line-up destroys each beaten boss when the next one comes in.
  WeakRef<GameObject> boss_Object;
  WeakRef<Boss_Controller> boss_Con;
  WeakRef<GameObject> boss_Object_Dead;
  int score_Spawn_Boss_Challenger = 0;

  void start() override;
  void inspect(nlohmann::json& fields) const override;

  void AddBoss_Level();
  void Load_lvl_Player();
  void Set_Exp_Player_Lvl_Up();
  // Called by the fighter that fell (false) or by whoever finished the boss (true).
  void Win_Lose_Game_Panel_Fun(bool win_Lose_Boolean);
  void End_Ads();
  void CheckWin();
  void CheckLost();
  void Check_Exp_To_Lvl_Up();
  void Add_Boss_Chanllenger_GameMore();
  void PauseGame();
  void ResumeGame();
  void Add_Ball_Coin();
  // The win screen's NEXT LEVEL: the story level after the one just won.
  void Next_Level();
  // The story level that follows the one won here; 0 if there is none (the last level, or no
  // story win).
  int nextStoryLevel() const;
  // The loss screen's "TO THE SHOP": the menu, with the shop open at the advised fighter's page.
  void Open_Advised_Shop();
  // The advice shown on the loss screen (what the lines say, which page the button opens).
  const LossAdvice& lossAdvice() const { return lossAdvice_; }

 private:
  // The result screen is on its way (End_Ads scheduled) or shown: later reports of the same end
  // schedule nothing more.
  bool resultScreenDue_ = false;
  int wonStoryLevel_ = 0;  // the story level this fight won, once paid
  LossAdvice lossAdvice_;

  void showWinHeadline();
  void showLossAdvice();

  void advanceLineUp();
  void showLineUp();
  void drawBackground();
  void bossFromTemplate(const std::string& path);
  void playClip(std::size_t index);
};

}  // namespace sky
