// Stand-ins for the screens still to come: each says plainly what it will be, and leads home.
#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/Z_Loadding.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

struct Placeholder {
  const char* scene;
  const char* title;
  const char* icon;
  const char* background;
  const char* line;
  bool reportsQuests;  // fights count towards quests, so their scenes hold a counter
};

// One row per stand-in scene.
constexpr Placeholder kPlaceholders[] = {
    {"Play", "STORY FIGHT", "sword", "bg_arena_1", "Your fighter against the level's boss.", true},
    {"Play_PvB_Fly", "CHALLENGE FIGHT", "boss_portrait", "bg_sky",
     "A fight in the open sky against the chosen line-up.", true},
};

// Compares the whole name, letter case included. The pointer returned leads into the constant
// table, so it stays valid; null means that the scene has no row of its own.
const Placeholder* find(const std::string& scene) {
  for (const auto& p : kPlaceholders)
    if (scene == p.scene) return &p;
  return nullptr;
}

}  // namespace

void buildPlaceholderScene(Engine& e, const std::string& sceneName) {
  const Placeholder fallback{"", "COMING SOON", "help", "bg_sky", "", false};
  const Placeholder* found = find(sceneName);
  const Placeholder& p = found ? *found : fallback;

  UiKit ui(e);
  // The stand-ins keep the bottom strip free; the runs are played full-screen.
  const bool menuLike = sceneName == "Level_Boss_Challenger" || sceneName == "Z_Menu_Earn_Ball";
  placeAdverts(e, menuLike ? SceneBanner::Show : SceneBanner::Hide);
  auto& nav = e.create("UIButton").add<UIButton>();
  if (p.reportsQuests) e.create("QuestProgress").add<QuestProgress>();

  GameObject& main = ui.layer("Placeholder_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, p.background);
  ui.musicToggle(main, Rect{kScreenWidth - 24 - 90, 12, 90, 90}, "music_soon");

  constexpr float kW = 820, kH = 500;
  GameObject& body = ui.framedPanel(
      main, "Placeholder_Frame", Rect{(kScreenWidth - kW) / 2, (kScreenHeight - kH) / 2, kW, kH});
  const float bw = kW - 6;
  ui.picture(body, "Icon", Rect{(bw - 104) / 2, 24, 104, 104}, p.icon);
  ui.text(body, "Title", Rect{0, 139, bw, 50}, p.title, 50, palette::kGold);  // clear of the badge
  GameObject& badge =
      ui.panel(body, "Badge", Rect{(bw - 300) / 2, 200, 300, 48}, Color::rgb(255, 138, 36), 24);
  ui.text(badge, "Badge_Text", Rect{12, 4, 276, 40}, "COMING SOON", 28);
  ui.text(body, "Line", Rect{30, 262, bw - 60, 36}, p.line, 22, palette::kSoft);
  std::string detail = "Scene \"" + sceneName + "\"";
  if (sceneName == "Play" || sceneName == "Play_PvB_Fly")
    detail += "  -  level " + std::to_string(crossScene(e).this_Level) + ", arena mode " +
              std::to_string(crossScene(e).number_Fly_Or_Nomar_Or_BossTown);
  ui.text(body, "Scene_Name", Rect{30, 300, bw - 60, 32}, detail, 20,
          Color::rgb(196, 210, 255, 170));

  // Home and replay; the strike menu can also start a planet run straight away.
  const bool strike = sceneName == "Z_Menu_Earn_Ball";
  const float bwid = 220, gap = 24;
  const int count = strike ? 3 : 2;
  float x = (bw - count * bwid - (count - 1) * gap) / 2;
  Button& home =
      ui.button(body, "Home", Rect{x, 376, bwid, 90}, &nav, "ReturnHome", {}, styles::kDark);
  home.shortcut = "Escape";
  ui.iconLabel(home.gameObject(), "home", "HOME", 26);
  x += bwid + gap;
  Button& replay =
      ui.button(body, "Replay", Rect{x, 376, bwid, 90}, &nav, "PlayAgain", {}, styles::kBlue);
  ui.iconLabel(replay.gameObject(), "replay", "REPLAY", 26);
  if (strike) {
    x += bwid + gap;
    auto& loader = e.create("Z_Loadding").add<Z_Loadding>();
    Button& run = ui.button(body, "Quick_Strike", Rect{x, 376, bwid, 90}, &loader, "OnClickButton",
                            {}, styles::kOrange);
    ui.iconLabel(run.gameObject(), "planet", "STRIKE", 26);
    loader.levelLoadScene = &buildLoadingOverlay(ui);
  }
}

}  // namespace sky
