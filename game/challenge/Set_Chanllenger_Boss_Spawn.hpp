#pragma once
// The challenge screen's controller: the four ladder tabs (one boss up to four in a row), the
// page arrows, and the challenge boss list with its portraits that the level buttons draw from.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"

namespace sky {

class Button;
class Image;
class Text;
class Challenger_Boss_Controller;

class Set_Chanllenger_Boss_Spawn : public Script {
  SKY_SCRIPT(Set_Chanllenger_Boss_Spawn)

 public:
  // --- wired by the scene
  // The ten buttons of each ladder's page, slots 1..10 in order.
  std::vector<Challenger_Boss_Controller*> boss_1_Challenger_Script, boss_2_Challenger_Script,
      boss_3_Challenger_Script, boss_4_Challenger_Script;
  // The challenge boss list: entry k is the boss of one-boss level k.
  std::vector<std::string> set_Boss_Name;
  // Portraits (sprite names) matching set_Boss_Name; entry 0 is the locked portrait.
  std::vector<std::string> boss_Icon;
  std::array<GameObject*, 4> boss_Chanllenge_Object{};  // one panel per ladder
  std::array<Button*, 4> game_More_Button{};            // the ladder tabs
  std::array<Image*, 4> game_More_Image{};
  GameObject *right_arrow = nullptr, *left_arrow = nullptr;
  Text* page_Text = nullptr;  // "Levels 11 - 20   page 2 / 9"

  // --- the screen
  int parth_Game_Level = 1;  // the ladder shown, 1..4
  int this_Chanllenger_Boss_1_Score = 1, this_Chanllenger_Boss_2_Score = 1,
      this_Chanllenger_Boss_3_Score = 1, this_Chanllenger_Boss_4_Score = 1;  // pages, from 1

  void start() override;
  void inspect(nlohmann::json& fields) const override;

  void Chose_1_Vs_1_GameMore() { choose(1); }
  void Chose_1_Vs_2_GameMore() { choose(2); }
  void Chose_1_Vs_3_GameMore() { choose(3); }
  void Chose_1_Vs_4_GameMore() { choose(4); }
  void Load_Game_More();
  void Check_Parth_Game_Boss_Challenger();
  void Set_Boss_1_Level() { fill(1); }
  void Set_Boss_2_Level() { fill(2); }
  void Set_Boss_3_Level() { fill(3); }
  void Set_Boss_4_Level() { fill(4); }
  void Next_Boss_Chanllenger();
  void Back_Boss_Chanllenger();

  // Entry k of the boss list, or "" past its end (no boss can then be made).
  std::string bossPath(int entry) const;
  // Portrait k, or the locked portrait past the list's end.
  std::string portrait(int entry) const;
  int page(int ladder) const;
  const std::vector<Challenger_Boss_Controller*>& buttons(int ladder) const;

 private:
  void choose(int ladder);
  void fill(int ladder);
  int& pageOf(int ladder);
};

}  // namespace sky
