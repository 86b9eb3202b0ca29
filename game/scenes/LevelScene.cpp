// The story level select: nine pages of level buttons, the page arrows, the way home and the
// loading overlay shown while a fight loads.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/art/LevelArt.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/Next_Back_Level_Canvas.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

// Held to the pager by the checks below: eight pages of 20 give levels 1 to 160, and the ninth
// page's two blocks give 161 to 200.
constexpr int kLevelCount = 200;
// Sits above the level canvas (0) and the page canvases (1), so the overlay covers the buttons
// that start the load.
constexpr int kLoadingLayer = 30;

// Grid of one block of 20 big buttons (5 x 4): a page holds one block, the last page two.
struct Grid {
  int columns, rows;
  // The one gap serves both directions, and numberSize is the text size of the level number on a
  // button.
  float w, h, gap, numberSize;
};
constexpr Grid kPageGrid{5, 4, 132, 104, 24, 44};
constexpr float kGridTop = 182;
constexpr float kTileCorner = 20;  // the tile face's corners (LevelArt.cpp)
constexpr float kTileRim = 8;      // the face's outline and inner rim: no room for the number
constexpr int kPerBlock = Next_Back_Level_Canvas::kLevelsPerPage;
static_assert(kPageGrid.columns * kPageGrid.rows == kPerBlock);
static_assert(kLevelCount - (Next_Back_Level_Canvas::kPages - 1) * kPerBlock == 2 * kPerBlock);
static_assert(Next_Back_Level_Canvas::kSecondBlockFrom ==
              (Next_Back_Level_Canvas::kPages - 1) * kPerBlock + kPerBlock + 1);

// A round arrow button at the left or right edge.
void arrow(UiKit& ui, GameObject& parent, bool right, Script* target, const std::string& method) {
  // The right arrow mirrors the left one: its far edge stays 36 px inside the screen, hence the
  // width minus the margin minus the button's own 96.
  const Rect r{right ? kScreenWidth - 36 - 96 : 36, 340, 96, 96};
  Button& b =
      ui.button(parent, right ? "Next_Page" : "Back_Page", r, target, method, {}, styles::kDark);
  // Half of the 96 px side, which turns the square into a circle.
  b.cornerRadius = 48;
  ui.picture(b.gameObject(), "Icon", Rect{20, 20, 56, 56}, right ? "next" : "prev");
}

}  // namespace

// Builds the overlay hidden and returns its layer. The caller must hand that layer to whatever
// starts the load, as levelLoadScene, since nothing in here ever shows it.
GameObject& buildLoadingOverlay(UiKit& ui) {
  GameObject& layer = ui.layer("Loading_Overlay", kLoadingLayer, false);
  GameObject& shade = ui.shade(layer, "Loading_Shade");
  shade.get<Image>()->color = Color::rgb(4, 6, 16, 235);
  ui.picture(layer, "Spinner", Rect{(kScreenWidth - 112) / 2, 276, 112, 112}, "spinner");
  ui.text(layer, "Loading_Text", Rect{0, 408, kScreenWidth, 60}, "Loading...", 40);
  return layer;
}

void buildLevelScene(Engine& e) {
  UiKit ui(e);
  placeAdverts(e, SceneBanner::Show);  // the strip under the level grid is free
  auto& nav = e.create("UIButton").add<UIButton>();
  auto& pager = e.create("Next_Back_Level_Canvas").add<Next_Back_Level_Canvas>();
  pager.audioSource = &e.create("Page_Sound").add<AudioSource>();

  GameObject& main = ui.layer("Level_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_level");
  Button& back =
      ui.button(main, "Back", Rect{24, 12, 180, 90}, &nav, "ReturnHome", {}, styles::kDark);
  back.shortcut = "Escape";
  ui.iconLabel(back.gameObject(), "home", "HOME", 26);
  ui.musicToggle(main, Rect{kScreenWidth - 24 - 90, 12, 90, 90}, "music_level");
  ui.text(main, "Title", Rect{0, 18, kScreenWidth, 76}, "STORY", 64, palette::kGold);

  std::array<GameObject*, Next_Back_Level_Canvas::kPages> pages{};
  std::vector<LevelController*> controllers;
  for (int p = 1; p <= Next_Back_Level_Canvas::kPages; ++p) {
    GameObject& page =
        ui.node(main, "Page_" + std::to_string(p), Rect{0, 0, kScreenWidth, kScreenHeight});
    page.add<Canvas>().sortOrder = 1;
    pages[p - 1] = &page;
    const bool last = p == Next_Back_Level_Canvas::kPages;
    const Grid& g = kPageGrid;
    const float gridW = g.columns * g.w + (g.columns - 1) * g.gap;
    const float left = (kScreenWidth - gridW) / 2;
    // One block of 20 levels with its range line and page label; the last page has two, one
    // shown at a time, each labelled as the screen the player counts it as.
    auto levels = [&](GameObject& block, int first) {
      const int lastLevel = first + kPerBlock - 1;
      ui.text(block, "Range", Rect{0, 100, kScreenWidth, 40},
              "Levels " + std::to_string(first) + " - " + std::to_string(lastLevel), 28,
              palette::kSoft);
      ui.text(block, "Page_Number", Rect{0, 668, kScreenWidth, 34},
              "Page " + std::to_string(Next_Back_Level_Canvas::screenForLevel(first)) + " / " +
                  std::to_string(Next_Back_Level_Canvas::kScreens),
              22, palette::kSoft);
      for (int level = first; level <= lastLevel; ++level) {
        const int k = level - first;
        const Rect r{left + (k % g.columns) * (g.w + g.gap),
                     kGridTop + (k / g.columns) * (g.h + g.gap), g.w, g.h};
        // The frontier's glow sits behind its button's face, a little larger.
        constexpr float kGlow = 9;
        GameObject& glow =
            ui.panel(block, "Frontier_" + std::to_string(level),
                     Rect{r.x - kGlow, r.y - kGlow, g.w + 2 * kGlow, g.h + 2 * kGlow},
                     palette::kGold, kTileCorner + kGlow);
        Button& b =
            ui.button(block, "Level_" + std::to_string(level), r, nullptr, "", {}, styles::kOrange);
        auto& lc = b.gameObject().add<LevelController>();
        lc.level = level;
        lc.frontierMark = &glow;
        lc.unLockSprite = kLevelTileOpen;
        lc.lockSprite = kLevelTileLocked;
        b.bind(lc, "OnClickButton");
        // Every level button calls the same operation: name each after its level instead.
        b.automationBase = "OnClickButton#" + std::to_string(level);
        b.disabledColor = Color::rgb(70, 76, 100, 230);
        b.cornerRadius = kTileCorner;
        GameObject& o = b.gameObject();
        lc.thisButton = &b;
        lc.thisImage = &o.add<Image>();
        lc.thisImage->cornerRadius = kTileCorner;
        // The number inside the face's rim, at one size for every level: "200" fits it.
        lc.text_level = &ui.text(o, "Level_Text",
                                 Rect{kTileRim, kTileRim, g.w - 2 * kTileRim, g.h - 2 * kTileRim},
                                 std::to_string(level), g.numberSize);
        // The tick rides the face's top right corner, clear of the number.
        const float tick = g.h * 0.3f;
        lc.clearedMark =
            &ui.picture(o, "Cleared", Rect{g.w - tick * 0.7f, -tick * 0.3f, tick, tick}, "check")
                 .gameObject();
        // Locked: the padlock, and which win opens it.
        GameObject& lock = ui.node(o, "Lock", Rect{0, 0, g.w, g.h});
        const float padlock = g.h * 0.36f;
        ui.picture(lock, "Padlock", Rect{(g.w - padlock) / 2, 6, padlock, padlock}, "lock");
        if (level > 1) {
          const float line = g.h * 0.2f, top = g.h - 2 * line - 10;
          const float inner = g.w - 2 * kTileRim;
          GameObject& hint = ui.panel(
              lock, "Hint", Rect{kTileRim - 4, top, inner + 8, 2 * line + 6}, palette::kPill, 10);
          // The two lines fill their pill on the tile at any text size.
          const UiKit::ScaledTexts::Off filled(ui);
          ui.text(hint, "Hint_Text", Rect{4, 3, inner, line}, "Beat level", line * 0.85f,
                  palette::kWhite);
          ui.text(hint, "Hint_Text_2", Rect{4, 3 + line, inner, line},
                  std::to_string(level - 1) + " first", line * 0.85f, palette::kSoft);
        }
        lc.lockIcon = &lock;
        controllers.push_back(&lc);
      }
    };
    const int first = (p - 1) * kPerBlock + 1;
    if (!last) {
      levels(page, first);
      if (p > 1) arrow(ui, page, false, &pager, "Back_Canvas_Level_" + std::to_string(p));
      arrow(ui, page, true, &pager, "Next_Canvas_Level_" + std::to_string(p));
    } else {
      GameObject& one = ui.node(page, "Block_1", Rect{0, 0, kScreenWidth, kScreenHeight});
      levels(one, first);
      arrow(ui, one, false, &pager, "Back_Canvas_Level_" + std::to_string(p));
      arrow(ui, one, true, &pager, "Show_Last_Page_More");
      GameObject& two = ui.node(page, "Block_2", Rect{0, 0, kScreenWidth, kScreenHeight});
      levels(two, first + kPerBlock);
      arrow(ui, two, false, &pager, "Show_Last_Page_Less");
      two.setActive(false);
      pager.nigh_Canvas_First = &one;
      pager.nigh_Canvas_Second = &two;
    }
    // The scene opens on the first page; the pager moves to the frontier's page at creation.
    page.setActive(p == 1);
  }
  pager.first_Canvas = pages[0], pager.secon_Canvas = pages[1], pager.thir_Canvas = pages[2];
  pager.forts_Canvas = pages[3], pager.five_Canvas = pages[4], pager.six_Canvas = pages[5];
  pager.sevent_Canvas = pages[6], pager.eght_Canvas = pages[7], pager.nigh_Canvas = pages[8];

  // Above everything, shown by the level buttons.
  GameObject& overlay = buildLoadingOverlay(ui);
  for (auto* lc : controllers) lc->levelLoadScene = &overlay;
}

}  // namespace sky
