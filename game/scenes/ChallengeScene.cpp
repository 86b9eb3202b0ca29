// The boss-challenge screen: four ladder tabs (one boss up to four in a row), one page of ten
// level cards with the line-up's portraits, the rewards, the lock and the play button, the page
// arrows, the way home and the loading overlay shown while a fight loads.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/challenge/Set_Chanllenger_Boss_Spawn.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

// Ten cards a page, five across and two down, between the page arrows.
struct CardGrid {
  int columns;
  float w, h, gapX, gapY, top;
};
// Five cards and four gaps take 5 * 186 + 4 * 14 = 986 across; the second row starts at 146 + 300
// + 12 = 458.
constexpr CardGrid kCards{5, 186, 300, 14, 12, 146};
// Cards are placed row by row from their slot number, so another page size would leave holes or
// start a third row.
static_assert(kCards.columns * 2 == kChallengeLevelsPerPage);

// Portraits of a line-up of n bosses inside the card's picture strip (y 34..130).
struct PortraitLayout {
  int bosses;
  float size;
  int perRow;
};
// clang-format off
constexpr PortraitLayout kPortraitLayouts[] = {
    // bosses size perRow
    {1,      92,  1},
    {2,      84,  2},
    {3,      54,  3},
    {4,      46,  2},
};
// clang-format on
static_assert(std::size(kPortraitLayouts) == kChallengeLadders);
// The strip fits between the level text, which ends at 32, and the first reward line at 132.
constexpr float kStripTop = 34, kStripHeight = 96;

constexpr Color kCardFill = Color::rgb(24, 32, 70, 235);
constexpr Color kCardTo = Color::rgb(12, 16, 40, 235);
constexpr Color kLockShade = Color::rgb(6, 8, 22, 170);
constexpr Color kTabChosen = Color::rgb(255, 170, 50);

// Builds one page arrow and stores its object in `out`, a field of the screen. The press is bound
// by method name, so renaming either method means changing its string here.
void arrow(UiKit& ui, GameObject& parent, bool right, Set_Chanllenger_Boss_Spawn& screen,
           GameObject*& out) {
  const Rect r{right ? kScreenWidth - 24 - 96 : 24, 398, 96, 96};
  Button& b =
      ui.button(parent, right ? "Next_Page" : "Back_Page", r, &screen,
                right ? "Next_Boss_Chanllenger" : "Back_Boss_Chanllenger", {}, styles::kDark);
  // Half the button's side of 96, which makes it a circle.
  b.cornerRadius = 48;
  b.shortcut = right ? "Right" : "Left";
  ui.picture(b.gameObject(), "Icon", Rect{20, 20, 56, 56}, right ? "next" : "prev");
  out = &b.gameObject();
}

// Reward line `k` of a card: its currency icon and the amount. One line's height less a pixel
// above and below, so a grown line keeps clear of the next; at the largest text size the lines
// spread into the gaps round them.
Text& rewardLine(UiKit& ui, GameObject& card, int k, const char* icon, const char* name) {
  const float y = 132 + 23.f * static_cast<float>(k), wideY = 131 + 25.f * static_cast<float>(k);
  ui.atLargest(ui.picture(card, std::string(name) + "_Icon", Rect{40, y + 1, 22, 22}, icon),
               Rect{40, wideY + 2, 22, 22});
  Text& amount = ui.text(card, std::string(name) + "_Reward", Rect{68, y + 1, kCards.w - 76, 22},
                         "", 20, palette::kWhite, Text::Align::Left);
  ui.atLargest(amount, Rect{68, wideY, kCards.w - 76, 24});
  return amount;
}

Challenger_Boss_Controller& card(UiKit& ui, GameObject& panel, int ladder, int slot,
                                 GameObject& overlay) {
  const int k = slot - 1;
  const Rect r{
      (kScreenWidth - (kCards.columns * kCards.w + (kCards.columns - 1) * kCards.gapX)) / 2 +
          static_cast<float>(k % kCards.columns) * (kCards.w + kCards.gapX),
      kCards.top + static_cast<float>(k / kCards.columns) * (kCards.h + kCards.gapY), kCards.w,
      kCards.h};
  GameObject& o = ui.panel(panel, "Card_" + std::to_string(slot), r, kCardFill, 18, kCardTo);
  auto& c = o.add<Challenger_Boss_Controller>();
  c.this_Level_Boss_Chanllenger = slot;
  c.levelLoadScene = &overlay;
  // Clear of the cleared tick in the corner when it grows.
  c.level_Text = &ui.text(o, "Level", Rect{34, 4, r.w - 68, 28}, "", 22, palette::kGold);

  const PortraitLayout& pl = kPortraitLayouts[ladder - 1];
  const int rows = (ladder + pl.perRow - 1) / pl.perRow;
  constexpr float kGap = 4;
  const float stripTop = kStripTop + (kStripHeight - rows * pl.size - (rows - 1) * kGap) / 2;
  for (int i = 0; i < ladder; ++i) {
    const int row = i / pl.perRow, col = i % pl.perRow;
    const int inRow = std::min(pl.perRow, ladder - row * pl.perRow);
    const float rowW = inRow * pl.size + (inRow - 1) * kGap;
    const Rect pr{(r.w - rowW) / 2 + col * (pl.size + kGap), stripTop + row * (pl.size + kGap),
                  pl.size, pl.size};
    // Fought left to right, top to bottom: the order of the line-up.
    ui.panel(o, "Portrait_Frame_" + std::to_string(i + 1),
             Rect{pr.x - 2, pr.y - 2, pr.w + 4, pr.h + 4}, palette::kRim, 10);
    c.boss_Icon.push_back(&ui.picture(o, "Portrait_" + std::to_string(i + 1), pr, "boss_portrait"));
  }
  c.ball_Reward_Text = &rewardLine(ui, o, 0, "ball", "Ball");
  c.point_Reward_Text = &rewardLine(ui, o, 1, "point", "Point");
  c.skill_Reward_Text = &rewardLine(ui, o, 2, "dp", "DP");

  Button& play =
      ui.button(o, "Play", Rect{18, 206, r.w - 36, 90}, &c, "OnClickButton", {}, styles::kGreen);
  ui.iconLabel(play.gameObject(), "play", "PLAY", 28);
  c.play_Button = &play.gameObject();

  GameObject& hint = ui.node(o, "Frontier_Hint", Rect{10, 214, r.w - 20, 74});
  c.frontier_Hint = &hint;
  c.frontier_Hint_Text =
      &ui.text(hint, "Hint_Text", Rect{0, 0, r.w - 20, 74}, "", 20, palette::kSoft);
  c.cleared_Mark = &ui.picture(o, "Cleared", Rect{r.w - 29, 6, 24, 24}, "check").gameObject();

  GameObject& lock = ui.panel(o, "Lock", Rect{0, 32, r.w, r.h - 32}, kLockShade, 18);
  ui.picture(lock, "Padlock", Rect{(r.w - 56) / 2, 22, 56, 56}, "lock");
  c.lock_Boss_Level = &lock;
  c.lock_Text_Notice =
      &ui.text(lock, "Lock_Text", Rect{6, 180, r.w - 12, 80}, "", 24, palette::kWhite);
  return c;
}

}  // namespace

void buildChallengeScene(Engine& e) {
  UiKit ui(e);
  auto& nav = e.create("UIButton").add<UIButton>();
  placeAdverts(e, SceneBanner::Hide);  // the level cards reach the bottom of the screen

  GameObject& main = ui.layer("Challenge_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_sky");
  auto& screen = main.add<Set_Chanllenger_Boss_Spawn>();
  Button& back =
      ui.button(main, "Back", Rect{24, 12, 180, 90}, &nav, "ReturnHome", {}, styles::kDark);
  back.shortcut = "Escape";
  ui.iconLabel(back.gameObject(), "home", "HOME", 26);
  ui.musicToggle(main, Rect{kScreenWidth - 24 - 90, 12, 90, 90}, "music_level");

  // The ladder tabs.
  constexpr float kTabW = 206, kTabGap = 12;
  const float tabsLeft = (kScreenWidth - 4 * kTabW - 3 * kTabGap) / 2;
  for (int n = 1; n <= kChallengeLadders; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const std::string method = "Chose_1_Vs_" + std::to_string(n) + "_GameMore";
    Button& tab =
        ui.button(main, "Tab_" + std::to_string(n),
                  Rect{tabsLeft + static_cast<float>(i) * (kTabW + kTabGap), 12, kTabW, 90},
                  &screen, method, {}, styles::kDark);
    tab.disabledColor = kTabChosen;  // the chosen tab takes no presses and stands out
    screen.game_More_Image[i] =
        &ui.picture(tab.gameObject(), "Icon", Rect{12, 17, 56, 56},
                    // The ladder's first line-up's last boss: the one that ends its first level.
                    challengePortraitSprite(challengeLevel(n, 1).bosses[i]));
    ui.text(tab.gameObject(), "Label", Rect{72, 0, kTabW - 80, 90}, "1 VS " + std::to_string(n),
            30);
    screen.game_More_Button[i] = &tab;
  }
  GameObject& pagePill =
      ui.panel(main, "Page_Pill", Rect{(kScreenWidth - 420) / 2, 108, 420, 34}, palette::kPill, 17);
  screen.page_Text = &ui.text(pagePill, "Page_Text", Rect{12, 5, 396, 24}, "", 22, palette::kSoft);

  // Above everything, shown by the play buttons.
  GameObject& overlay = buildLoadingOverlay(ui);
  for (int n = 1; n <= kChallengeLadders; ++n) {
    GameObject& panel =
        ui.node(main, "Ladder_" + std::to_string(n), Rect{0, 0, kScreenWidth, kScreenHeight});
    screen.boss_Chanllenge_Object[static_cast<std::size_t>(n - 1)] = &panel;
    std::vector<Challenger_Boss_Controller*> cards;
    for (int slot = 1; slot <= kChallengeLevelsPerPage; ++slot)
      cards.push_back(&card(ui, panel, n, slot, overlay));
    (n == 1   ? screen.boss_1_Challenger_Script
     : n == 2 ? screen.boss_2_Challenger_Script
     : n == 3 ? screen.boss_3_Challenger_Script
              : screen.boss_4_Challenger_Script) = std::move(cards);
    panel.setActive(n == 1);
  }
  arrow(ui, main, false, screen, screen.left_arrow);
  arrow(ui, main, true, screen, screen.right_arrow);

  screen.set_Boss_Name = challengeBossResourceNames();
  screen.boss_Icon.push_back(lockedChallengePortraitSprite());
  for (int k = 1; k < kChallengeBossCount; ++k)
    screen.boss_Icon.push_back(challengePortraitSprite(k));
}

}  // namespace sky
