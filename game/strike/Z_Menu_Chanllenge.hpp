#pragma once
// The strike menu: the ten challenges with their best counts, the DP reward ladder unlocked by
// the bounded challenges' best counts, and the way into a planet or boss-target run.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/strike/StrikeTables.hpp"

namespace sky {

class Animator;
class AudioSource;

class Z_Menu_Chanllenge : public Script {
  SKY_SCRIPT(Z_Menu_Chanllenge)

 public:
  // The challenge being played is the game's cross-scene `level_Planet_And_Boss` (CrossScene).

  GameObject* levelLoadScene = nullptr;
  AudioSource* audi = nullptr;
  Text *total_Ball = nullptr, *total_DP = nullptr;
  int total_Ball_Value = 0, total_DP_Value = 0;

  std::array<Button*, 4> planet_Challenge_Button{}, boss_Challenge_Button{};
  std::array<Image*, 4> planet_Challenge_Image{}, boss_Challenge_Image{};
  std::array<Text*, 4> planet_Challenge_Text{}, boss_Challenge_Text{};
  // The endless challenges' best counts (the menu shows them; nothing disables them).
  Text *planet_Endless_Text = nullptr, *boss_Endless_Text = nullptr;

  int p_Chanllenge_1_Level_Pass = 0, p_Chanllenge_2_Level_Pass = 0, p_Chanllenge_3_Level_Pass = 0,
      p_Chanllenge_4_Level_Pass = 0;
  int b_Chanllenge_1_Level_Pass = 0, b_Chanllenge_2_Level_Pass = 0, b_Chanllenge_3_Level_Pass = 0,
      b_Chanllenge_4_Level_Pass = 0;
  int number_level_Pass = 0;
  int number_Ball_Level = 0;

  std::array<Image*, strike::kLadderSteps> set_Ball_level_Image{};
  std::array<Button*, strike::kLadderSteps> ball_Level_Button{};
  std::array<Animator*, strike::kLadderSteps> ball_Level_Animator{};
  std::array<Text*, strike::kLadderSteps> ball_Level_Pass_Text{};
  // The step buttons' labels: what reaches a step ("REACH 75") until it is reached, then "CLAIM",
  // and "DONE" (in green, with a tick on the step's picture) once claimed.
  std::array<Text*, strike::kLadderSteps> ball_Level_Button_Text{};
  std::array<GameObject*, strike::kLadderSteps> ball_Level_Done_Mark{};
  // chanllenge_Bought_Slider_1..6: the bands 30-50, 50-75, ... 160-200; the first step's band,
  // 0-30, is first_Step_Slider.
  std::array<Slider*, strike::kLadderSteps - 1> chanllenge_Bought_Slider{};
  Slider* first_Step_Slider = nullptr;
  // The picture of a step not yet reached: dimmed, but still there to see.
  Color lockedTint = Color::rgb(90, 90, 110);
  Color doneLabelColour = Color::rgb(120, 240, 140);

  // The label of step k's button before its mark is reached.
  static std::string lockedLabel(int step);

  std::vector<Text*> notice_Text_Text;
  std::vector<Animator*> notice_Text_Ani;
  int score_notice_Text = 0;

  void awake() override;
  void inspect(nlohmann::json& fields) const override;

  void Set_Shop_Store();
  void Set_Planet_Boss_Challenge_Complete();
  void Resert_Got_Cheap();
  void Ball_Level_1() { claim(1); }
  void Ball_Level_2() { claim(2); }
  void Ball_Level_3() { claim(3); }
  void Ball_Level_4() { claim(4); }
  void Ball_Level_5() { claim(5); }
  void Ball_Level_6() { claim(6); }
  void Ball_Level_7() { claim(7); }
  void Enter_Planet_1() { enter(1); }
  void Enter_Planet_2() { enter(2); }
  void Enter_Planet_3() { enter(3); }
  void Enter_Planet_4() { enter(4); }
  void Enter_Planet_5() { enter(5); }
  void Enter_Boss_1() { enter(6); }
  void Enter_Boss_2() { enter(7); }
  void Enter_Boss_3() { enter(8); }
  void Enter_Boss_4() { enter(9); }
  void Enter_Boss_5() { enter(10); }
  Routine LevelLoad();

 private:
  void claim(int step);
  void enter(int level);
  bool loading_ = false;
};

}  // namespace sky
