// The story level select: nine pages of level buttons, the page arrows, the way home and the
// loading overlay shown while a fight loads.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/Next_Back_Level_Canvas.hpp"
#include "game/core/UIButton.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UiKit.hpp"

namespace sky {

namespace {

constexpr int kLevelCount = 200;
constexpr int kLoadingLayer = 30;

// Grid of one page: pages 1 to 8 hold 20 big buttons (5 x 4); the last page holds the 40 levels
// from 161 to 200 in a denser 8 x 5 grid of smaller buttons.
struct Grid {
  int columns, rows;
  float w, h, gap, numberSize;
};
constexpr Grid kPageGrid{5, 4, 132, 104, 24, 44};
constexpr Grid kLastPageGrid{8, 5, 98, 80, 14, 28};
constexpr float kGridTop = 182;
static_assert(kPageGrid.columns * kPageGrid.rows == Next_Back_Level_Canvas::kLevelsPerPage);
static_assert(kLastPageGrid.columns * kLastPageGrid.rows ==
              kLevelCount -
                  (Next_Back_Level_Canvas::kPages - 1) * Next_Back_Level_Canvas::kLevelsPerPage);

}  // namespace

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
  auto& nav = e.create("UIButton").add<UIButton>();
  auto& pager = e.create("Next_Back_Level_Canvas").add<Next_Back_Level_Canvas>();
  pager.audioSource = &e.create("Page_Sound").add<AudioSource>();

  GameObject& main = ui.layer("Level_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_level");
  Button& back =
      ui.button(main, "Back", Rect{24, 20, 168, 64}, &nav, "ReturnHome", {}, styles::kDark);
  back.shortcut = "Escape";
  ui.iconLabel(back.gameObject(), "home", "HOME", 26);
  ui.musicToggle(main, Rect{kScreenWidth - 24 - 64, 20, 64, 64}, "music_level");
  ui.text(main, "Title", Rect{0, 18, kScreenWidth, 76}, "STORY", 64, palette::kGold);

  std::array<GameObject*, Next_Back_Level_Canvas::kPages> pages{};
  std::vector<LevelController*> controllers;
  for (int p = 1; p <= Next_Back_Level_Canvas::kPages; ++p) {
    GameObject& page =
        ui.node(main, "Page_" + std::to_string(p), Rect{0, 0, kScreenWidth, kScreenHeight});
    page.add<Canvas>().sortOrder = 1;
    pages[p - 1] = &page;
    const bool last = p == Next_Back_Level_Canvas::kPages;
    const int first = (p - 1) * Next_Back_Level_Canvas::kLevelsPerPage + 1;
    const int lastLevel = last ? kLevelCount : first + Next_Back_Level_Canvas::kLevelsPerPage - 1;
    ui.text(page, "Range", Rect{0, 100, kScreenWidth, 40},
            "Levels " + std::to_string(first) + " - " + std::to_string(lastLevel), 28,
            palette::kSoft);
    ui.text(page, "Page_Number", Rect{0, 706, kScreenWidth, 40},
            "Page " + std::to_string(p) + " / " + std::to_string(Next_Back_Level_Canvas::kPages),
            22, palette::kSoft);

    const Grid& g = last ? kLastPageGrid : kPageGrid;
    const float gridW = g.columns * g.w + (g.columns - 1) * g.gap;
    const float left = (kScreenWidth - gridW) / 2;
    for (int level = first; level <= lastLevel; ++level) {
      const int k = level - first;
      const Rect r{left + (k % g.columns) * (g.w + g.gap),
                   kGridTop + (k / g.columns) * (g.h + g.gap), g.w, g.h};
      // The frontier's glow sits behind its button's square face, a little larger.
      constexpr float kGlow = 9;
      const float face = std::min(g.w, g.h) - 8;
      GameObject& glow =
          ui.panel(page, "Frontier_" + std::to_string(level),
                   Rect{r.x + (g.w - face) / 2 - kGlow, r.y + (g.h - face) / 2 - kGlow,
                        face + 2 * kGlow, face + 2 * kGlow},
                   palette::kGold, 18 + kGlow);
      Button& b =
          ui.button(page, "Level_" + std::to_string(level), r, nullptr, "", {}, styles::kOrange);
      auto& lc = b.gameObject().add<LevelController>();
      lc.level = level;
      lc.frontierMark = &glow;
      b.bind(lc, "OnClickButton");
      // Every level button calls the same operation: name each after its level instead.
      b.automationBase = "OnClickButton#" + std::to_string(level);
      b.disabledColor = Color::rgb(70, 76, 100, 230);
      GameObject& o = b.gameObject();
      lc.thisButton = &b;
      lc.thisImage = &o.add<Image>();
      lc.thisImage->cornerRadius = 18;
      lc.text_level =
          &ui.text(o, "Level_Text", Rect{0, 0, g.w, g.h}, std::to_string(level), g.numberSize);
      const float tick = g.h * 0.34f;
      lc.clearedMark =
          &ui.picture(o, "Cleared", Rect{g.w - tick - 4, 4, tick, tick}, "check").gameObject();
      // Locked: the padlock, and which win opens it.
      GameObject& lock = ui.node(o, "Lock", Rect{0, 0, g.w, g.h});
      const float padlock = g.h * 0.36f;
      ui.picture(lock, "Padlock", Rect{(g.w - padlock) / 2, 6, padlock, padlock}, "lock");
      if (level > 1) {
        const float line = g.h * 0.2f, top = g.h - 2 * line - 10;
        GameObject& hint =
            ui.panel(lock, "Hint", Rect{0, top, g.w, 2 * line + 6}, palette::kPill, 10);
        ui.text(hint, "Hint_Text", Rect{0, 3, g.w, line}, "Beat level " + std::to_string(level - 1),
                line * 0.85f, palette::kWhite);
        ui.text(hint, "Hint_Text_2", Rect{0, 3 + line, g.w, line}, "to unlock", line * 0.85f,
                palette::kSoft);
      }
      lc.lockIcon = &lock;
      controllers.push_back(&lc);
    }

    // The arrows: back on every page but the first, next on every page but the last.
    if (p > 1) {
      Button& prev = ui.button(page, "Back_Page", Rect{36, 340, 96, 96}, &pager,
                               "Back_Canvas_Level_" + std::to_string(p), {}, styles::kDark);
      prev.cornerRadius = 48;
      ui.picture(prev.gameObject(), "Icon", Rect{20, 20, 56, 56}, "prev");
    }
    if (!last) {
      Button& next = ui.button(page, "Next_Page", Rect{kScreenWidth - 36 - 96, 340, 96, 96}, &pager,
                               "Next_Canvas_Level_" + std::to_string(p), {}, styles::kDark);
      next.cornerRadius = 48;
      ui.picture(next.gameObject(), "Icon", Rect{20, 20, 56, 56}, "next");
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
