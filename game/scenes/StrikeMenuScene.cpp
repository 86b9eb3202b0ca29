// The strike menu "Z_Menu_Earn_Ball": the planet and boss challenges on the left, the DP
// reward ladder on the right, the balances and the way home along the top.
#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/art/Sprites.hpp"
#include "game/core/GameSounds.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/StrikeFlash.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

constexpr Color kCaption = Color::rgb(255, 230, 140);
constexpr ButtonStyle kPlanetStyle{Color::rgb(40, 86, 170, 235), Color::rgb(26, 56, 120, 235)};
constexpr ButtonStyle kBossStyle{Color::rgb(150, 44, 70, 235), Color::rgb(104, 28, 48, 235)};

// The boss challenges' pictures: the first boss of each line-up, growing in menace.
std::string bossPortrait(int challenge) {
  // Line-ups are taken seven rows apart, so challenge 1 reads row 0 and challenge 3 reads row 14,
  // and std::min stops the index at the end of the table. There is no lower bound: a challenge of
  // 0 would give -7, which the cast turns into a huge index, so callers must pass 1 or more.
  const strike::BossTargetRow& row = strike::kBossTargets[static_cast<std::size_t>(
      std::min(strike::kBossTargetCount - 1, (challenge - 1) * 7))];
  // Each line-up's first face has its own colours, hotter and more aglow the longer the line.
  constexpr Color kOutfits[] = {Color::rgb(120, 90, 200), Color::rgb(60, 150, 120),
                                Color::rgb(210, 120, 40), Color::rgb(190, 40, 60),
                                Color::rgb(40, 30, 50)};
  PortraitLook p;
  p.boss = true;
  p.hairShape = row.hair;
  // Clamped before the lookup, so a number past 5 reuses the last of the five outfits; the skin
  // and aura below follow the raw number.
  p.outfit = kOutfits[static_cast<std::size_t>(std::clamp(challenge, 1, 5) - 1)];
  // The skin darkens by a fixed step: challenge 1 gives 188, 160, 150 and challenge 5 gives 140,
  // 120, 150. The aura grows from 0.15 to 0.75 over the same range.
  p.skin = Color::rgb(200 - 12 * challenge, 170 - 10 * challenge, 150);
  p.hair = Color::rgb(40, 20, 60);
  p.aura = 0.15f * static_cast<float>(challenge);
  p.auraColour = Color::rgb(255, 80, 60);
  return portraitSprite(p);
}

// One challenge button: its picture, what it asks and the best count.
void challengeButton(UiKit& ui, GameObject& column, Z_Menu_Chanllenge& menu, bool boss, int n,
                     float y) {
  // One string serves as the button's object name and as the method name bound on the menu, so
  // boss 3 becomes Enter_Boss_3. A prefix changed here has to change in Z_Menu_Chanllenge too, or
  // the press finds nothing to call.
  const std::string op = std::string(boss ? "Enter_Boss_" : "Enter_Planet_") + std::to_string(n);
  Button& b =
      ui.button(column, op, Rect{12, y, 326, 98}, &menu, op, {}, boss ? kBossStyle : kPlanetStyle);
  GameObject& o = b.gameObject();
  Image& img = ui.picture(o, "Image", Rect{8, 9, 80, 80},
                          boss ? bossPortrait(n) : strikeart::planetSprite((n - 1) * 4 + 1));
  // The fifth challenge has no target number; the others ask for ten per step, so n = 3 reads
  // DESTROY 30 and starts its caption at 0/30.
  const bool endless = n == 5;
  const std::string ask = endless ? "ENDLESS" : "DESTROY " + std::to_string(10 * n);
  ui.text(o, "Ask", Rect{96, 10, 224, 38}, ask, 26, palette::kWhite, Text::Align::Left);
  Text& caption =
      ui.text(o, "Caption", Rect{96, 50, 224, 38},
              endless ? "Best 0" : "0/" + std::to_string(10 * n), 26, kCaption, Text::Align::Left);
  // The menu's arrays count from 0. The endless row hands over just its caption and returns, so
  // indices 0 to 3 are filled for each kind and index 4 is never written.
  const auto i = static_cast<std::size_t>(n - 1);
  if (endless) {
    (boss ? menu.boss_Endless_Text : menu.planet_Endless_Text) = &caption;
    return;
  }
  (boss ? menu.boss_Challenge_Button : menu.planet_Challenge_Button)[i] = &b;
  (boss ? menu.boss_Challenge_Image : menu.planet_Challenge_Image)[i] = &img;
  (boss ? menu.boss_Challenge_Text : menu.planet_Challenge_Text)[i] = &caption;
}

void challenges(UiKit& ui, GameObject& layer, Z_Menu_Chanllenge& menu) {
  GameObject& panel = ui.framedPanel(layer, "Challenges", Rect{20, 108, 724, 652});
  ui.text(panel, "Title", Rect{0, 8, 718, 46}, "PLANET STRIKE", 44, palette::kGold);
  for (int kind = 0; kind < 2; ++kind) {
    const bool boss = kind == 1;
    GameObject& column = ui.node(panel, boss ? "Boss_Column" : "Planet_Column",
                                 Rect{12.f + 356 * static_cast<float>(kind), 56, 350, 590});
    ui.text(column, "Head", Rect{8, 0, 334, 36}, boss ? "BOSS TARGETS" : "PLANETS", 26,
            palette::kSoft);
    for (int n = 1; n <= 5; ++n)
      challengeButton(ui, column, menu, boss, n, 38 + 108 * static_cast<float>(n - 1));
  }
}

void ladder(UiKit& ui, GameObject& layer, Z_Menu_Chanllenge& menu) {
  GameObject& panel = ui.framedPanel(layer, "Reward_Ladder", Rect{760, 8, 500, 752});
  ui.text(panel, "Head", Rect{0, 7, 494, 34}, "DP REWARDS", 32, palette::kGold);
  ui.text(panel, "Hint", Rect{12, 42, 470, 22}, "Targets destroyed in challenges 1-4", 20,
          palette::kSoft);
  for (int k = 1; k <= strike::kLadderSteps; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const strike::LadderStep& s = strike::kLadder[i];
    const float y = 72 + 96 * static_cast<float>(k - 1);
    GameObject& row =
        ui.panel(panel, "Step_" + std::to_string(k), Rect{12, y, 470, 90}, palette::kRow, 16);
    // The highlight of the step that can be claimed now.
    Image& glow = ui.picture(row, "Highlight", Rect{0, 0, 470, 90}, "");
    glow.color = Color::rgb(255, 206, 70, 90);
    glow.cornerRadius = 16;
    auto& flash = glow.gameObject().add<StrikeFlash>();
    flash.mode = StrikeFlash::Mode::Pulse;
    auto& anim = glow.gameObject().add<Animator>();
    anim.setController("Z_Strike/Ladder_Step");
    menu.ball_Level_Animator[i] = &anim;

    menu.set_Ball_level_Image[i] =
        &ui.picture(row, "Image", Rect{8, 17, 56, 56}, "dp", menu.lockedTint);
    // A claimed step's tick, on the corner of its picture.
    GameObject& done = ui.picture(row, "Done_Mark", Rect{36, 52, 28, 28}, "check").gameObject();
    done.setActive(false);
    menu.ball_Level_Done_Mark[i] = &done;
    ui.text(row, "Reward", Rect{70, 8, 150, 38}, "+" + std::to_string(s.dp) + " DP", 26,
            palette::kWhite, Text::Align::Left);
    menu.ball_Level_Pass_Text[i] =
        &ui.text(row, "Caption", Rect{70, 48, 150, 32}, "", 24, kCaption, Text::Align::Left);
    // Every step has its band: the first from nothing to its mark, the others from the mark
    // below.
    GameObject& bar = ui.node(row, "Bar", Rect{226, 37, 110, 16});
    auto& slider = bar.add<Slider>();
    slider.minValue = k >= 2 ? static_cast<float>(strike::kLadder[i - 1].threshold) : 0.f;
    slider.maxValue = static_cast<float>(s.threshold);
    slider.value = slider.minValue;
    slider.fillColor = Color::rgb(255, 196, 60);
    (k >= 2 ? menu.chanllenge_Bought_Slider[i - 1] : menu.first_Step_Slider) = &slider;
    const std::string op = "Ball_Level_" + std::to_string(k);
    Button& claim = ui.button(row, op, Rect{350, 0, 120, 90}, &menu, op, {}, styles::kGreen);
    claim.interactable = false;
    // Until its mark is reached a step says what reaches it.
    menu.ball_Level_Button_Text[i] = &ui.text(claim.gameObject(), "Label", Rect{8, 0, 104, 90},
                                              Z_Menu_Chanllenge::lockedLabel(k), 20);
    menu.ball_Level_Button[i] = &claim;
  }
}

}  // namespace

void buildStrikeMenuScene(Engine& e) {
  UiKit ui(e);
  auto& nav = e.create("UIButton").add<UIButton>();
  placeAdverts(e, SceneBanner::Hide);  // the challenge and reward rows reach the bottom

  GameObject& main = ui.layer("Strike_Menu_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_sky");
  ui.musicToggle(main, Rect{650, 10, 90, 90}, strikeart::kStrikeMusic);

  // The menu component has to be made before the pills, columns and ladder, since they write their
  // widgets straight into its fields.
  GameObject& holder = e.create("Z_Menu_Chanllenge");
  auto& claimSound = holder.add<AudioSource>();
  claimSound.clip = clips::kClaim;
  auto& menu = holder.add<Z_Menu_Chanllenge>();
  menu.audi = &claimSound;

  Button& home =
      ui.button(main, "Home", Rect{20, 10, 170, 90}, &nav, "ReturnHome", {}, styles::kDark);
  home.shortcut = "Escape";
  ui.iconLabel(home.gameObject(), "home", "HOME", 26);
  // The table holds the addresses of the menu's label pointers, so the loop can set total_Ball and
  // total_DP without naming them.
  struct Pill {
    const char* name;
    const char* sprite;
    Text** label;
    float x;
  } pills[] = {{"Balls_Pill", "ball", &menu.total_Ball, 204},
               {"DP_Pill", "dp", &menu.total_DP, 424}};
  for (const Pill& p : pills) {
    GameObject& pill = ui.panel(main, p.name, Rect{p.x, 25, 208, 60}, palette::kPill, 30);
    ui.picture(pill, "Icon", Rect{8, 8, 44, 44}, p.sprite);
    *p.label =
        &ui.text(pill, "Value", Rect{60, 0, 130, 60}, "0", 30, palette::kWhite, Text::Align::Left);
  }

  challenges(ui, main, menu);
  ladder(ui, main, menu);

  // The floating "+ 500 DP" notices, used in turn.
  GameObject& notices = ui.layer("Notice_Canvas", 15);
  // The three toasts share one place on screen. Text and animator are pushed in the same pass, so
  // one index picks both halves of a toast; the two lists must keep the same length and order.
  for (int i = 0; i < 3; ++i) {
    // A toast over the middle of the screen, on a dark pill of its own so it reads over
    // anything.
    GameObject& toast = ui.panel(notices, "Notice_" + std::to_string(i), Rect{390, 320, 500, 96},
                                 Color::rgb(10, 14, 34, 230), 48);
    Text& t = ui.text(toast, "Notice_Text", Rect{0, 0, 500, 96}, "", 56, palette::kGold);
    toast.add<StrikeFlash>().rise = 90;
    auto& anim = toast.add<Animator>();
    anim.setController("Z_Strike/Notice");
    menu.notice_Text_Text.push_back(&t);
    menu.notice_Text_Ani.push_back(&anim);
  }
  menu.levelLoadScene = &buildLoadingOverlay(ui);
}

}  // namespace sky
