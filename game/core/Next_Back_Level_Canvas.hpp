#pragma once
// The page switcher of the level select: nine pages of level buttons, one shown at a time. The
// last page holds everything above 160 in blocks of 20, one block shown at a time.

#include <array>

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;

class Next_Back_Level_Canvas : public Script {
  SKY_SCRIPT(Next_Back_Level_Canvas)

 public:
  static constexpr int kPages = 9;
  static constexpr int kLevelsPerPage = 20;  // pages 1 to 8; page 9 holds every level above 160

  // The page that holds `level`'s button, or 0 for a negative level (nothing to choose).
  static int pageForLevel(int level);

  // Wired by the scene.
  GameObject *first_Canvas = nullptr, *secon_Canvas = nullptr, *thir_Canvas = nullptr,
             *forts_Canvas = nullptr, *five_Canvas = nullptr, *six_Canvas = nullptr,
             *sevent_Canvas = nullptr, *eght_Canvas = nullptr, *nigh_Canvas = nullptr;
  AudioSource* audioSource = nullptr;  // page-flip sound; none = silent
  // The last page's two blocks: levels 161..180 and 181..200.
  GameObject *nigh_Canvas_First = nullptr, *nigh_Canvas_Second = nullptr;
  static constexpr int kSecondBlockFrom = 181;
  // The screens the player pages through: every page, the last one's two blocks one after the
  // other. The page labels count these ("Page 10 / 10" is levels 181..200).
  static constexpr int kScreens = kPages + 1;
  // The screen (1..kScreens) that shows `level`'s button, or 0 for a negative level.
  static int screenForLevel(int level);

  void awake() override;
  void inspect(nlohmann::json& fields) const override;

  void Next_Canvas_Level_1() { showPage(2); }
  void Next_Canvas_Level_2() { showPage(3); }
  void Next_Canvas_Level_3() { showPage(4); }
  void Next_Canvas_Level_4() { showPage(5); }
  void Next_Canvas_Level_5() { showPage(6); }
  void Next_Canvas_Level_6() { showPage(7); }
  void Next_Canvas_Level_7() { showPage(8); }
  void Next_Canvas_Level_8() { showPage(9); }
  void Back_Canvas_Level_2() { showPage(1); }
  void Back_Canvas_Level_3() { showPage(2); }
  void Back_Canvas_Level_4() { showPage(3); }
  void Back_Canvas_Level_5() { showPage(4); }
  void Back_Canvas_Level_6() { showPage(5); }
  void Back_Canvas_Level_7() { showPage(6); }
  void Back_Canvas_Level_8() { showPage(7); }
  void Back_Canvas_Level_9() { showPage(8); }
  void Show_Last_Page_More() { showLastPageBlock(true); }
  void Show_Last_Page_Less() { showLastPageBlock(false); }

  int level_Boss = 0;

 private:
  std::array<GameObject*, kPages> pages() const;
  // Shows page 1..9 and switches every other page off.
  void showPage(int page, bool withSound = true);
  void showLastPageBlock(bool second, bool withSound = true);
};

}  // namespace sky
