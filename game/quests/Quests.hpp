#pragma once
// The quest panel of the main menu: ten rows of bar, progress text and claim button.

#include <array>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"
#include "game/quests/QuestTable.hpp"

namespace sky {

class AudioSource;
class Button;
class Image;
class Slider;
class Text;

class Quests : public Script {
  SKY_SCRIPT(Quests)

 public:
  // Wired by the scene.
  GameObject* questPanel = nullptr;
  std::array<Button*, 2> questBtns{};
  GameObject* questPrt = nullptr;      // row i is its child i
  AudioSource* audioSource = nullptr;  // claim sound; none = silent

  // Found by child position: row child 1 is the bar, child 2 the claim button; the bar's child 2
  // is the progress text, the button's child 0 its icon and child 1 its label.
  std::array<Button*, kQuestCount> claimBtns{};
  std::array<Text*, kQuestCount> claimTxtBtns{};
  std::array<Image*, kQuestCount> claimIcons{};
  // The icon of a claimed quest's button, beside its green "DONE".
  std::string doneIcon = "check";
  std::array<Slider*, kQuestCount> progressBar{};
  std::array<Text*, kQuestCount> progressText{};
  std::array<int, kQuestCount> completedQuests{};
  std::array<int, kQuestCount> claimedBonus{};

  // The panel is set up at creation, before any script's start: the counter draws the bars at
  // its start and must find the rows already looked up.
  void awake() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void CheckProgressBars();
  void CheckCompletedClaimedQuests();
  void QuesPanelOnOff();
  void ClaimBonus(int num);
  void AddBallValue();
  // The panel shows its rows a page at a time: page 0 holds rows 0..4, page 1 rows 5..9.
  static constexpr int kQuestsPerPage = 5;
  void ShowQuestPage(int page);
  int questPage = 0;
  // The page tabs, wired by the scene: the shown page's tab is lit.
  std::array<Button*, kQuestCount / kQuestsPerPage> pageTabs{};
  Color tabShown = Color::rgb(255, 138, 36), tabHidden = Color::rgb(40, 52, 104, 230);

 private:
  void setUp();
  bool setUp_ = false;
};

}  // namespace sky
