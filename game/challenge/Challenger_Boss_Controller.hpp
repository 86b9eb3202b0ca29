#pragma once
// A level button of the boss-challenge screen. It shows one level of one ladder: the line-up's
// portraits, the rewards, the lock with the story level that opens it, and the play button once
// the ladder's own frontier has reached the level. Pressing play copies the chosen challenge into
// the game's cross-scene values (CrossScene's FightOrder), which outlive the screen: the challenge
// fight reads them once when it is set up.

#include <string>
#include <vector>

#include "engine/core/Script.hpp"

namespace sky {

class Image;
class Text;
class Set_Chanllenger_Boss_Spawn;

class Challenger_Boss_Controller : public Script {
  SKY_SCRIPT(Challenger_Boss_Controller)

 public:
  // Sets the whole selection in `engine`'s cross-scene values (its FightOrder) at once; the
  // line-up size follows from the paths.
  static void selectChallenge(Engine& engine, int ladderLevel, int health, int damage, int balls,
                              int points, int dp, std::vector<std::string> bossPaths);
  // Back to nothing chosen (a new game run).
  static void clearSelection(Engine& engine) { selectChallenge(engine, 0, 0, 0, 0, 0, 0, {}); }

  // --- wired by the scene
  int this_Level_Boss_Chanllenger = 0;  // slot on the page, 1..10
  Text *ball_Reward_Text = nullptr, *point_Reward_Text = nullptr, *skill_Reward_Text = nullptr;
  std::vector<Image*> boss_Icon;  // one portrait per boss of the line-up
  GameObject* play_Button = nullptr;
  GameObject* lock_Boss_Level = nullptr;
  Text* lock_Text_Notice = nullptr;
  GameObject* levelLoadScene = nullptr;
  // Our own additions to the card: its level number, the hint shown while the ladder's frontier
  // is below the level, and the tick of a level already won.
  Text* level_Text = nullptr;
  GameObject* frontier_Hint = nullptr;
  Text* frontier_Hint_Text = nullptr;
  GameObject* cleared_Mark = nullptr;

  // --- read from the screen and the store
  Set_Chanllenger_Boss_Spawn* set_Chanllenger_Boss_Scprit = nullptr;
  GameObject* main_Cam = nullptr;
  int current_Level_Boss_Chanllenger = 0;
  int level_Game = 0;  // stored "LEVELS"
  int boss_1_Level = 0, boss_2_Level = 0, boss_3_Level = 0, boss_4_Level = 0;
  int boss_1_Need_Level_To_Unlock = 0, boss_2_Need_Level_To_Unlock = 0,
      boss_3_Need_Level_To_Unlock = 0, boss_4_Need_Level_To_Unlock = 0;
  int boss_Chanllenger_Start_HP = 0, boss_Chanllenger_Start_Dame = 0;
  int ball_Reward_Value = 0, point_Reward_Value = 0, skill_Reward_Value = 0;
  int number_Boss = 0;  // the ladder shown, 1..4
  std::vector<std::string> this_Name_Boss;

  void inspect(nlohmann::json& fields) const override;

  // Keeps the screen controller's object and reads the story and ladder frontiers.
  void Load_Level_Boss(GameObject* screen);
  // Shows this slot's level of ladder 1..4 on page `page`.
  void Set_1_Boss_Challenger(int page) { showLevel(1, page); }
  void Set_2_Boss_Challenger(int page) { showLevel(2, page); }
  void Set_3_Boss_Challenger(int page) { showLevel(3, page); }
  void Set_4_Boss_Challenger(int page) { showLevel(4, page); }
  // The play button: choose the shown level and load the fight behind the loading overlay.
  void OnClickButton();

  // The stored frontier of ladder 1..4 as last read (0 for any other ladder).
  int ladderFrontier(int ladder) const;
  bool locked() const { return locked_; }

 private:
  void showLevel(int ladder, int page);
  Routine LevelLoad();
  int& neededFor(int ladder);
  bool locked_ = true;
};

}  // namespace sky
