// The fight scenes. Both share one layout: the arena and its two fighters, the fight controls
// where thumbs rest (stick bottom left, actions bottom right), and the pause, result, win and
// loss screens of the match controller.
#include "game/scenes/PlayScene.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/core/Controls.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/camera/Camera_Controller.hpp"
#include "game/fight/camera/Fight_Framing.hpp"
#include "game/fight/combo/Combo_Scene_Art.hpp"  // special combo
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/effects/FightButtonLabels.hpp"
#include "game/fight/effects/FightSettings.hpp"
#include "game/fight/effects/HudReadout.hpp"
#include "game/fight/match/FightTape.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/Fight_Opening.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/FightButtons.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/fight/player/Player_Collider_Controller.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/scenes/LossAdvice.hpp"
#include "game/scenes/SettingsScene.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

// The ground arena is seen 22.4 units wide (the fighters' range), the fly arena 19.2.
using fight::kAspect;
using fight::kFlyEdgeX;
using fight::kFlyEdgeY;
using fight::kFlyHalfHeight;
using fight::kGroundHalfHeight;
using fight::kGroundY;
constexpr Vec3 kPlayerSpawn{-4, kGroundY, 0};
constexpr int kPlayerBallPool = 5;
// Misses stop a little outside the ground arena's view (x -11.2..11.2).
constexpr float kGroundBallWallX = 14;

const std::vector<std::string> kArenaBackgrounds = {"bg_arena_1", "bg_arena_2", "bg_arena_3",
                                                    "bg_arena_4"};
const std::vector<std::string> kSkyBackgrounds = {"bg_sky"};

constexpr Color kHealthGreen = Color::rgb(80, 220, 110);
constexpr Color kBossRed = Color::rgb(236, 70, 70);
constexpr Color kEnergyBlue = Color::rgb(90, 190, 255);
constexpr Color kLockedTint = Color::rgb(110, 110, 130, 200);
constexpr Color kCooldownShade = Color::rgb(8, 10, 24, 170);
constexpr Color kLabelBacking = Color::rgb(8, 10, 24, 150);
// Each skill has a colour of its own, so a thumb finds it without reading the icon.
constexpr ButtonStyle kSkillStyles[3] = {{Color::rgb(30, 168, 176), Color::rgb(18, 110, 116)},
                                         styles::kPurple,
                                         {Color::rgb(214, 62, 150), Color::rgb(146, 36, 100)}};

struct FightUi {
  UiKit& ui;
  GameController& gc;
  PlayerController& pc;
  UIButton& nav;
  FightTape* tape = nullptr;  // the fight kept for "watch replay"
};

Slider& bar(UiKit& ui, GameObject& parent, const std::string& name, Rect r, Color fill) {
  GameObject& o = ui.node(parent, name, r);
  auto& s = o.add<Slider>();
  s.fillColor = fill;
  s.minValue = 0, s.maxValue = 1, s.value = 1;
  return s;
}

// A health bar: ticks at every tenth, so how much is left reads without telling its colour from
// the empty bar's.
Slider& healthBar(UiKit& ui, GameObject& parent, const std::string& name, Rect r, Color fill) {
  Slider& s = bar(ui, parent, name, r, fill);
  s.notches = 10;
  return s;
}

// A round action button for a control row: its icon, its shortcut key, and (held rows) the
// operations on press and on letting go. `sprite` overrides the row's picture.
Button& action(FightUi& f, GameObject& layer, Control control, Rect r, ButtonStyle style,
               std::string_view sprite = {}) {
  const ControlRow& row = controlRow(control);
  const std::string method(row.press);
  const bool hold = row.held;
  Button& b =
      f.ui.button(layer, std::string(row.button), r, hold ? nullptr : &f.pc, method, {}, style);
  b.cornerRadius = r.w / 2;
  if (hold) {
    // Guard and Charge go through the fighter's hold-or-toggle handlers; scripts still press
    // them by the row's operation.
    const bool guard = control == Control::Guard;
    b.bindDown(f.pc, guard ? "Guard_Down" : "Charge_Down");
    b.bindUp(f.pc, guard ? "Guard_Up" : "Charge_Up");
    b.automationBase = method;
  }
  b.shortcut = std::string(row.key);
  const float inset = r.w * 0.2f;
  f.ui.picture(b.gameObject(), "Icon", Rect{inset, inset, r.w - 2 * inset, r.h - 2 * inset},
               std::string(sprite.empty() ? row.sprite : sprite));
  return b;
}

// The cool-down ring: the icon dims, and a bright copy of it sweeps back in as the action
// cools down (full when ready), with the seconds left over it.
void cooldown(FightUi& f, Button& b, Image*& ring, Text*& seconds, bool ready = true) {
  const Rect r = b.gameObject().get<UiRect>()->rect;
  auto* icon = b.gameObject().findChild("Icon")->get<Image>();
  const Rect ir = icon->gameObject().get<UiRect>()->rect;
  const std::string sprite = icon->sprite;
  icon->color = kCooldownShade;
  ring = &f.ui.picture(b.gameObject(), "Cooldown", ir, sprite);
  ring->fill = Image::Fill::Radial;
  ring->fillAmount = ready ? 1 : 0;
  ring->clockHand = true;  // where the sweep has reached, as a shape
  // Over the icon's middle, clear of the price under it.
  seconds = &f.ui.text(b.gameObject(), "Seconds", Rect{0, r.h * 0.3f, r.w, r.h * 0.4f}, "", 34);
}

// The "680 / 700" over a health bar.
Text& barNumbers(UiKit& ui, GameObject& parent, const std::string& name, Rect r) {
  return ui.text(parent, name, r, "", 22, palette::kWhite);
}

void hud(FightUi& f, GameObject& layer) {
  UiKit& ui = f.ui;
  auto& readout = layer.add<HudReadout>();
  readout.player = &f.pc;
  readout.match = &f.gc;
  // The fighter, top left.
  GameObject& mine = ui.panel(layer, "Player_Hud", Rect{16, 12, 560, 116}, palette::kPill, 24);
  readout.playerPortrait = &ui.picture(mine, "Portrait", Rect{10, 10, 96, 96}, "fighter_portrait");
  f.pc.slider_Player_Health =
      &healthBar(ui, mine, "Player_Health", Rect{118, 18, 428, 30}, kHealthGreen);
  readout.playerHealth = &barNumbers(ui, mine, "Player_Health_Text", Rect{118, 18, 428, 30});
  readout.playerEnergy = &bar(ui, mine, "Player_Energy", Rect{118, 52, 428, 8}, kEnergyBlue);
  ui.picture(mine, "Energy_Icon", Rect{118, 62, 40, 40}, "charge");
  f.pc.player_Power_Text = &ui.text(mine, "Player_Power", Rect{162, 60, 140, 44}, "150%", 30,
                                    palette::kWhite, Text::Align::Left);
  ui.text(mine, "CP_Label", Rect{310, 60, 50, 44}, "CP", 24, palette::kSoft, Text::Align::Left);
  f.pc.combat_power_Text = &ui.text(mine, "Player_Combat_Power", Rect{360, 60, 186, 44}, "0", 30,
                                    palette::kGold, Text::Align::Left);

  // The boss, top right, mirrored.
  GameObject& boss = ui.panel(layer, "Boss_Hud", Rect{704, 12, 560, 116}, palette::kPill, 24);
  readout.bossPortrait = &ui.picture(boss, "Portrait", Rect{454, 10, 96, 96}, "boss_portrait");
  readout.bossTitle = &ui.text(boss, "Boss_Title", Rect{446, 84, 112, 26}, "", 18, palette::kGold);
  f.gc.slider_Boss_Health = &healthBar(ui, boss, "Boss_Health", Rect{14, 18, 428, 30}, kBossRed);
  readout.bossHealth = &barNumbers(ui, boss, "Boss_Health_Text", Rect{14, 18, 428, 30});
  readout.bossEnergy = &bar(ui, boss, "Boss_Energy", Rect{14, 52, 428, 8}, kEnergyBlue);
  f.gc.boss_Combat_Power_Text = &ui.text(boss, "Boss_Combat_Power", Rect{14, 60, 186, 44}, "0", 30,
                                         palette::kGold, Text::Align::Right);
  ui.text(boss, "CP_Label", Rect{206, 60, 50, 44}, "CP", 24, palette::kSoft, Text::Align::Left);
  ui.picture(boss, "Energy_Icon", Rect{262, 62, 40, 40}, "charge");
  f.gc.B_power_Text = &ui.text(boss, "Boss_Power", Rect{306, 60, 140, 44}, "150%", 30,
                               palette::kWhite, Text::Align::Left);

  // Which boss of a challenge line-up is being fought: "BOSS 2 / 4" under the boss's bars.
  GameObject& lineUp =
      ui.panel(layer, "Line_Up", Rect{kScreenWidth - 16 - 196, 134, 196, 48}, palette::kPill, 24);
  ui.text(lineUp, "Line_Up_Label", Rect{14, 0, 76, 48}, "BOSS", 24, palette::kSoft,
          Text::Align::Left);
  f.gc.line_Up_Text = &ui.text(lineUp, "Line_Up_Text", Rect{92, 0, 90, 48}, "", 30, palette::kGold,
                               Text::Align::Right);
  f.gc.line_Up_Badge = &lineUp;
  lineUp.setActive(false);

  const ControlRow& pauseRow = controlRow(Control::Pause);
  Button& pause = ui.button(layer, std::string(pauseRow.button), Rect{595, 20, 90, 90}, &f.gc,
                            std::string(pauseRow.press), {}, styles::kDark);
  pause.shortcut = std::string(pauseRow.key);
  ui.picture(pause.gameObject(), "Icon", Rect{22, 22, 46, 46}, std::string(pauseRow.sprite));
}

// The price under a button, shown while the fighter cannot pay it.
Text& costLabel(UiKit& ui, Button& b) {
  const Rect r = b.gameObject().get<UiRect>()->rect;
  return ui.text(b.gameObject(), "Cost", Rect{0, r.h - 30, r.w, 26}, "", 24, kEnergyBlue);
}

// Tracks an action with an energy price: dimmed with its price while it cannot be paid.
FightButtons::Entry& priced(UiKit& ui, FightButtons& look, Button& b, Control control,
                            FightButtons::Bought bought = FightButtons::Bought::Always) {
  FightButtons::Entry& e = look.track(b, FightButtons::cost(control), bought);
  e.costLabel = &costLabel(ui, b);
  return e;
}

void controls(FightUi& f, GameObject& layer) {
  UiKit& ui = f.ui;
  // The round buttons' words (seconds, costs, the form tag) grow with the Button size instead.
  const UiKit::ScaledTexts::Off withTheButtons(ui);
  PlayerController& pc = f.pc;
  auto& look = layer.add<FightButtons>();
  look.player = &pc;
  look.match = &f.gc;

  // The stick answers anywhere over the left part of the screen.
  GameObject& stick = ui.node(layer, "JoyStick", Rect{0, 240, 620, kScreenHeight - 240});
  stick.add<VirtualJoystick>().bindPress(pc, "Click_JoyStick");

  look.track(action(f, layer, Control::Attack, Rect{1080, 580, 170, 170}, styles::kOrange), 0);
  Button& dash = action(f, layer, Control::Dash, Rect{950, 650, 100, 100}, styles::kBlue);
  cooldown(f, dash, pc.dash_Image, pc.text_Time_Skill_For_Active[3]);
  priced(ui, look, dash, Control::Dash);
  Button& guard = action(f, layer, Control::Guard, Rect{830, 650, 100, 100}, styles::kBlue);
  priced(ui, look, guard, Control::Guard);
  look.guardButton = &guard;
  guard.latchedTag = "ON";  // while toggled on

  struct Skill {
    Control control;
    Rect at;
  } skills[] = {{Control::Skill1, Rect{1010, 455, 100, 100}},
                {Control::Skill2, Rect{895, 510, 100, 100}},
                {Control::Skill3, Rect{780, 545, 100, 100}}};
  Image** veils[] = {&pc.skill_1_Image, &pc.skill_2_Image, &pc.skill_3_Image};
  for (int i = 0; i < 3; ++i) {
    Button& b = action(f, layer, skills[i].control, skills[i].at, kSkillStyles[i]);
    cooldown(f, b, *veils[i], pc.text_Time_Skill_For_Active[static_cast<std::size_t>(i)]);
    const FightButtons::Bought bought = i == 0   ? FightButtons::Bought::Always
                                        : i == 1 ? FightButtons::Bought::Skill2
                                                 : FightButtons::Bought::Skill3;
    FightButtons::Entry& e = priced(ui, look, b, skills[i].control, bought);
    if (i > 0) {
      // A padlock over the icon until the skill is bought.
      e.padlock = &ui.picture(b.gameObject(), "Padlock", Rect{30, 26, 40, 40}, "lock");
      // Skills 2 and 3 stay locked until learnt: their ring stays greyed.
      b.interactable = false;
      (*veils[i])->color = kLockedTint;
      pc.skill_2_3_Button[static_cast<std::size_t>(i - 1)] = &b;
      pc.skill_2_3_Image[static_cast<std::size_t>(i - 1)] = *veils[i];
    }
  }

  Button& charge = action(f, layer, Control::Charge, Rect{1160, 462, 100, 100}, styles::kGold);
  look.track(charge, 0);
  look.chargeButton = &charge;
  charge.latchedTag = "ON";  // while toggled on

  // The form button starts locked; unlocked forms swap in the row's picture.
  Button& form =
      action(f, layer, Control::Transform, Rect{1160, 330, 100, 100}, styles::kRed, "lock");
  form.interactable = false;
  pc.kivar_Button = &form;
  look.track(form, 0);
  pc.kivar_Image = form.gameObject().findChild("Icon")->get<Image>();
  pc.kivar_Unlock_Image = std::string(controlRow(Control::Transform).sprite);
  GameObject& tag = ui.panel(layer, "Form_Label", Rect{1140, 434, 140, 26}, palette::kPill, 13);
  pc.kivar_Text = &ui.text(tag, "Form_Text", Rect{0, 0, 140, 26}, "Base", 20, palette::kGold);
  look.fadingToo.emplace_back(&tag);

  Button& combo = action(f, layer, Control::SpecialCombo, Rect{1040, 330, 100, 100}, styles::kRed);
  // The special combo starts the fight cooling down.
  cooldown(f, combo, pc.spect_Combo_Image, pc.text_Time_Skill_For_Active[4], false);
  look.track(combo, 0);

  // Each round button's word from the controls table, for those who do not know the icons yet.
  auto& labels = layer.add<FightButtonLabels>();
  labels.keepClear.emplace_back(&tag);
  for (const ControlRow& row : kControls) {
    if (row.label.empty() || row.button.empty()) continue;
    GameObject* o = layer.findChild(std::string(row.button));
    Button* b = o ? o->get<Button>() : nullptr;
    if (!b) continue;
    GameObject& label =
        ui.panel(layer, "Label_" + std::string(row.button), Rect{}, kLabelBacking, 8);
    auto& words = label.add<Text>();
    words.color = palette::kWhite;
    words.size = FightButtonLabels::kTextSize;
    labels.entries.push_back({b, &label, std::string(row.label)});
    look.fadingToo.emplace_back(&label);
  }
}

Text& row(UiKit& ui, GameObject& panel, float y, const std::string& icon, const std::string& label,
          Text** earned, Text** total, float width) {
  ui.picture(panel, label + "_Icon", Rect{40, y + 4, 40, 40}, icon);
  // The columns keep a gap between them when their words grow.
  Text& name = ui.text(panel, label + "_Label", Rect{90, y, 196, 48}, label, 28, palette::kSoft,
                       Text::Align::Left);
  if (earned)
    *earned = &ui.text(panel, label + "_Earned", Rect{300, y, 150, 48}, "0", 32,
                       Color::rgb(120, 240, 140), Text::Align::Right);
  if (total)
    *total = &ui.text(panel, label + "_Total", Rect{470, y, width - 510, 48}, "0", 32,
                      palette::kWhite, Text::Align::Right);
  return name;
}

// Result and pause buttons are at least 90 px high: a thumb's width on a phone.
constexpr float kPanelButtonH = 90;

// Home, play again, and watch the fight just fought.
void homeAndReplay(FightUi& f, GameObject& panel, float y, float width, ButtonStyle replay) {
  const float bw = 210, gap = 18, x = (width - 3 * bw - 2 * gap) / 2;
  Button& home = f.ui.button(panel, "Home", Rect{x, y, bw, kPanelButtonH}, &f.nav, "ReturnHome", {},
                             styles::kDark);
  f.ui.iconLabel(home.gameObject(), "home", "HOME", 26);
  Button& again = f.ui.button(panel, "Replay", Rect{x + bw + gap, y, bw, kPanelButtonH}, &f.nav,
                              "PlayAgain", {}, replay);
  f.ui.iconLabel(again.gameObject(), "replay", "REPLAY", 26);
  Button& watch = f.ui.button(panel, "Watch", Rect{x + 2 * (bw + gap), y, bw, kPanelButtonH},
                              f.tape, "Watch_Replay", {}, styles::kBlue);
  f.ui.iconLabel(watch.gameObject(), "play", "WATCH", 26);
}

void screens(FightUi& f) {
  UiKit& ui = f.ui;
  GameController& gc = f.gc;
  f.tape = &ui.engine().create("Fight_Tape").add<FightTape>();

  // The result panel: the fight is decided; the screen follows shortly and replaces it.
  GameObject& result = ui.layer("Win_Lose_Panel", 20, false);
  GameObject& band =
      ui.panel(result, "Band", Rect{0, 290, kScreenWidth, 170}, Color::rgb(6, 8, 20, 200), 0);
  {
    const UiKit::ScaledTexts::Off large(ui);  // a call across the arena, large already
    ui.text(band, "KO", Rect{0, 0, kScreenWidth, 170}, "K.O.", 120, palette::kGold);
  }
  gc.win_Lose_Panel = &result;

  // Pause.
  const PauseScreen paused = ui.pausePanel({134, 490, 120}, &gc, "ResumeGame",
                                           {{"Replay", &f.nav, "PlayAgain", "replay", "RESTART"},
                                            {"Home", &f.nav, "ReturnHome", "home", "HOME"}});
  GameObject& pause = paused.layer;
  gc.pauseConvas = &pause;
  // The settings, over the pause panel (which steps aside while they are up).
  SettingsPanel& settings = buildSettingsScreen(ui, 35, &pause, false);
  Button& gear =
      ui.button(paused.panel, "OpenSettings", Rect{UiKit::kPauseWidth - 6 - 98, 8, 90, 90},
                &settings, "OpenSettings", {}, styles::kDark);
  gear.cornerRadius = 45;
  ui.picture(gear.gameObject(), "Icon", Rect{20, 20, 50, 50}, "gear");

  // Win: the level cleared, what it paid, the fighter's EXP, and the way on.
  GameObject& win = ui.layer("Level_Complete_Canvas", 40, false);
  ui.shade(win, "Shade");
  constexpr float kWinW = 700;
  GameObject& wp = ui.framedPanel(win, "Win_Panel", Rect{290, 10, kWinW, 748});
  const float w = kWinW - 6;
  ui.text(wp, "Title", Rect{0, 11, w, 58}, "VICTORY!", 56, palette::kGold);
  gc.level_Cleared_Text =
      &ui.text(wp, "Level_Cleared", Rect{0, 70, w, 36}, "Level cleared", 28, palette::kWhite);
  ui.text(wp, "Earned_Head", Rect{300, 110, 150, 26}, "EARNED", 20, palette::kSoft,
          Text::Align::Right);
  ui.text(wp, "Total_Head", Rect{470, 110, w - 510, 26}, "TOTAL", 20, palette::kSoft,
          Text::Align::Right);
  row(ui, wp, 136, "ball", "Balls", &gc.earn_Ball_Text, &gc.total_Ball_Text[1], w);
  row(ui, wp, 184, "star", "Bonus balls", &gc.bouns_Ball_Text, nullptr, w);
  row(ui, wp, 232, "point", "Points", &gc.earn_Point_Dame_Text, &gc.total_Point_Dame_Text[1], w);
  row(ui, wp, 280, "dp", "DP", &gc.earn_Dp_Text, &gc.total_Dp_Text[1], w);
  ui.panel(wp, "Divider", Rect{40, 336, w - 80, 3}, palette::kRow, 1);
  ui.text(wp, "Level_Label", Rect{40, 350, 188, 56}, "FIGHTER LV", 26, palette::kSoft,
          Text::Align::Left);
  gc.lvl_Player_Text = &ui.text(wp, "Level_Value", Rect{240, 344, 120, 64}, "0", 48,
                                palette::kWhite, Text::Align::Left);
  GameObject& badge =
      ui.panel(wp, "Level_Up", Rect{w - 260, 354, 220, 48}, Color::rgb(255, 138, 36), 24);
  ui.text(badge, "Level_Up_Text", Rect{12, 4, 196, 40}, "LEVEL UP!", 28);
  badge.setActive(false);
  gc.icon_Up_Level = &badge;
  ui.text(wp, "Exp_Label", Rect{40, 418, 80, 30}, "EXP", 22, palette::kSoft, Text::Align::Left);
  gc.exp_Player_Slider =
      &bar(ui, wp, "Exp_Bar", Rect{110, 420, w - 150, 26}, Color::rgb(90, 170, 255));
  gc.earn_Exp_Text = &ui.text(wp, "Exp_Earned", Rect{110, 450, w - 150, 34}, "+0 EXP", 26,
                              Color::rgb(120, 240, 140), Text::Align::Right);
  // The way on is the big button; home and replay sit below it.
  constexpr float kNextW = 400;
  Button& next = ui.button(wp, "Next_Level", Rect{(w - kNextW) / 2, 504, kNextW, 100}, &gc,
                           "Next_Level", {}, styles::kGreen);
  next.shortcut = "Return";
  ui.iconLabel(next.gameObject(), "play", "NEXT LEVEL", 36);
  gc.next_Level_Button = &next.gameObject();
  homeAndReplay(f, wp, 630, w, styles::kDark);
  gc.levelCompoleteCanvas = &win;

  // Loss: how close it was, and what to do about it.
  GameObject& lost = ui.layer("Game_Over_Canvas", 40, false);
  ui.shade(lost, "Shade");
  constexpr float kLostW = 800;
  GameObject& lp = ui.framedPanel(lost, "Lost_Panel", Rect{240, 24, kLostW, 720});
  const float lw = kLostW - 6;
  ui.text(lp, "Title", Rect{0, 10, lw, 66}, "DEFEAT", 60, Color::rgb(255, 96, 96));
  gc.boss_Health_Left_Text =
      &ui.text(lp, "Boss_Health_Left", Rect{0, 80, lw, 38}, "", 30, palette::kWhite);
  gc.boss_Health_Left_Slider =
      &bar(ui, lp, "Boss_Health_Bar", Rect{60, 124, lw - 120, 30}, kBossRed);
  gc.boss_Health_Numbers_Text = &ui.text(gc.boss_Health_Left_Slider->gameObject(),
                                         "Boss_Health_Numbers", Rect{0, 0, lw - 120, 30}, "", 20);
  // The advice: what a blow does, and the purchase that helps most now.
  GameObject& tip = ui.panel(lp, "Tip", Rect{24, 166, lw - 48, 118}, palette::kRow, 16);
  const float tw = lw - 48 - 24;
  gc.lost_Tip_Text =
      &ui.text(tip, "Tip_Text", Rect{12, 8, tw, 32}, "", 22, palette::kWhite, Text::Align::Left);
  gc.lost_Tip_Text_2 =
      &ui.text(tip, "Tip_Text_2", Rect{12, 44, tw, 32}, "", 22, palette::kGold, Text::Align::Left);
  gc.lost_Tip_Text_3 =
      &ui.text(tip, "Tip_Text_3", Rect{12, 78, tw, 32}, "", 22, palette::kGold, Text::Align::Left);
  row(ui, lp, 298, "ball", "Balls", nullptr, &gc.total_Ball_Text[0], lw);
  row(ui, lp, 348, "point", "Points", nullptr, &gc.total_Point_Dame_Text[0], lw);
  row(ui, lp, 398, "dp", "DP", nullptr, &gc.total_Dp_Text[0], lw);
  constexpr float kShopW = 400;
  Button& toShop = ui.button(lp, "Open_Advised_Shop", Rect{(lw - kShopW) / 2, 466, kShopW, 100},
                             &gc, "Open_Advised_Shop", {}, styles::kOrange);
  ui.iconLabel(toShop.gameObject(), "shop", "TO THE SHOP", 34);
  toShop.gameObject().setActive(false);
  gc.lost_Shop_Button = &toShop.gameObject();
  gc.lossAdvisor = adviseAfterLoss;
  homeAndReplay(f, lp, 600, lw, styles::kGreen);
  gc.gameoverCanvas = &lost;
}

GameObject& camera(Engine& e, bool fly) {
  GameObject& cam = e.create("Main Camera");
  cam.tag = "MainCamera";
  cam.transform.localPosition = {0, 0, -15};
  auto& c = cam.add<Camera>();
  c.aspect = kAspect;
  c.halfHeight = fly ? kFlyHalfHeight : kGroundHalfHeight;
  c.background = fly ? Color::rgb(90, 150, 230) : Color::rgb(24, 20, 40);
  cam.add<Camera_Controller>();
  cam.add<CameraShaker>().duration_Shaker = 0.1f;

  // The backdrop rides with the camera, so it fills the view wherever the camera goes.
  GameObject& back = e.create("BackGround", &cam);
  back.transform.localPosition = {0, 0, 15};
  auto& look = back.add<Look>();
  look.kind = "picture";
  look.picture = fly ? "bg_sky" : "bg_arena_1";
  look.layer = -100;
  look.size = {2 * c.halfHeight * kAspect, 2 * c.halfHeight};
  cam.add<Fight_Framing>().backdrop = &look;
  return cam;
}

void wall(Engine& e, const char* tag, Vec3 at, Vec2 size) {
  GameObject& w = e.create(tag);
  w.tag = tag;
  w.transform.localPosition = at;
  w.add<Collider>(Collider::box(size));
}

// ---- the fighter's own parts: body, hurt-box, hit-boxes, aura, transformation burst, and the
// fight's pool of hit effects that both fighters share.

constexpr float kFighterMid = 1.3f;  // about the waist of a standing fighter
// The fighter's body and hurt-box: its own hit-boxes are not tested against them.
constexpr std::uint32_t kPlayerBodyLayer = 2;

struct HitBox {
  const char* name;
  const char* tag;
  Vec3 at;  // in the fighter's own space, where the front is -x
  Vec2 size;
  Color glow;  // alpha 0: not drawn
  Vec2 glowSize;
};
// clang-format off
constexpr HitBox kHitBoxes[] = {
    {"Hit_Attack", "Player_Attack", {-0.9f, 1.4f, 0}, {1.4f, 1.2f}, {1, 0.9f, 0.6f, 0.35f}, {0.9f, 0.9f}},
    {"Hit_Attack_4", "Player_Attack_4", {-1.0f, 1.2f, 0}, {1.6f, 1.4f}, {1, 0.7f, 0.3f, 0.5f}, {1.4f, 1.4f}},
    {"Hit_Dash", "Player_Attack_Combo", {-0.5f, 1.2f, 0}, {1.2f, 2.0f}, {0.6f, 0.85f, 1, 0.45f}, {2.6f, 1.6f}},
    {"Hit_Skill_2", "Player_Skill_2", {-5.2f, 1.5f, 0}, {9.0f, 1.0f}, {0.55f, 0.85f, 1, 1}, {9.6f, 1.3f}},
    {"Hit_Skill_3", "Player_Skill_3", {-1.4f, 1.3f, 0}, {6.0f, 5.0f}, {1, 0.85f, 0.4f, 1}, {7.5f, 6.5f}},
};
// clang-format on

void fighterParts(Engine& e, GameObject& player, PlayerController& pc) {
  // The body meets the fly arena's walls during a knock-back flight.
  player.add<Collider>(Collider::box({1.6f, 3.2f})).layer = kPlayerBodyLayer;

  GameObject& hurt = e.create("Player_Collider", &player);
  hurt.tag = "Player_Collider";
  hurt.transform.localPosition = {0, kFighterMid, 0};
  hurt.add<Collider>(Collider::box({1.0f, 2.4f})).layer = kPlayerBodyLayer;
  auto& hurtSound = hurt.add<AudioSource>();
  auto& hurtBox = hurt.add<Player_Collider_Controller>();
  hurtBox.player_Control = &pc;
  hurtBox.audi = &hurtSound;
  hurt.add<Animator>().setController("Effect_Animation/Player_Hurt_Flash");

  for (const HitBox& h : kHitBoxes) {
    GameObject& box = e.create(h.name, &player);
    box.tag = h.tag;
    box.transform.localPosition = h.at;
    box.add<Collider>(Collider::box(h.size)).mask = ~kPlayerBodyLayer;  // never its own body
    if (h.glow.a > 0) glowOn(box, h.glow, h.glowSize, 19);
    box.setActive(false);  // the clips switch them on
  }

  GameObject& aura = e.create("Aura", &player);
  aura.transform.localPosition = {0, kFighterMid, 0};
  auto& ps = aura.add<ParticleSystem>();
  ps.rate = 50, ps.lifetime = 0.55f, ps.speed = 2.6f, ps.spread = 50, ps.direction = 90;
  ps.startSize = 0.35f, ps.endSize = 0.05f;
  ps.startColor = Color{1, 0.85f, 0.3f, 0.9f};
  ps.endColor = Color{1, 0.5f, 0.1f, 0};
  pc.partival_Effect = &ps;

  // A streak of pale sparks left in the air behind a dash.
  GameObject& trail = e.create("Dash_Trail", &player);
  trail.transform.localPosition = {0, kFighterMid, 0};
  auto& streak = trail.add<ParticleSystem>();
  streak.rate = 140, streak.lifetime = 0.3f, streak.speed = 0.4f, streak.spread = 360;
  streak.startSize = 0.45f, streak.endSize = 0.1f;
  streak.startColor = Color{0.7f, 0.9f, 1, 0.8f};
  streak.endColor = Color{0.3f, 0.6f, 1, 0};
  pc.dash_Trail = &streak;

  GameObject& burst = e.create("Kivar_Effect", &player);
  burst.transform.localPosition = {0, kFighterMid, 0};
  glowOn(burst, Color{1, 0.95f, 0.6f, 0.9f}, {5.5f, 6.5f}, 21);
  burst.setActive(false);
  pc.kivar_Object = &burst;
}

void hitEffects(Engine& e) {
  GameObject& pool = e.create("Effect_Combo");
  pool.tag = "Effect_Combo_Tag";
  auto& fx = pool.add<Effect_Controller>();
  for (int i = 0; i < Effect_Controller::kSlots; ++i) {
    GameObject& slot = e.create("Effect_" + std::to_string(i), &pool);
    auto& look = slot.add<Look>();
    look.kind = "glow";
    look.additive = true;
    look.layer = 30;
    slot.add<EffectSlot>();
    auto& anim = slot.add<Animator>();
    anim.setController("Effect_Animation/Hit_Effect");
    slot.setActive(false);
    fx.effect_Object[static_cast<std::size_t>(i)] = &slot;
    fx.effect_Ani[static_cast<std::size_t>(i)] = &anim;
  }
}

// The numbers, "BLOCK" pop-ups, shield spark and hit counter over the fight, on a layer of their
// own above the fight controls and under the result screens.
void hitPopups(Engine& e, UiKit& ui, GameObject& cam) {
  GameObject& layer = ui.layer("Hit_Popups", 12);
  const UiKit::ScaledTexts::Off ownSizes(ui);  // the popups size their numbers themselves
  auto& popups = layer.add<DamagePopups>();
  for (int i = 0; i < DamagePopups::kTexts; ++i) {
    Text& t = ui.text(layer, "Popup_" + std::to_string(i), Rect{0, 0, 240, 80}, "", 40);
    t.gameObject().setActive(false);
    popups.texts[static_cast<std::size_t>(i)] = &t;
  }
  // The fighter's chain reads on the fighter's side, under its panel; the boss's side below its
  // panel is the line-up's badge.
  Text& counter = ui.text(layer, "Hit_Counter", Rect{24, 134, 320, 60}, "", 48, palette::kGold);
  counter.align = Text::Align::Left;
  counter.gameObject().setActive(false);
  popups.counter = &counter;

  GameObject& shield = e.create("Shield_Spark");
  auto& look = shield.add<Look>();
  look.kind = "picture";
  look.picture = "guard";
  look.layer = 31;
  shield.setActive(false);
  popups.shield = &shield;

  GameObject& impact = e.create("Impact_Flash");
  auto& burst = impact.add<Look>();
  burst.kind = "glow";
  burst.additive = true;
  burst.layer = 32;
  impact.setActive(false);
  popups.impact = &impact;
  popups.camera = &cam;
  if (auto* fx = e.findWithTag("Effect_Combo_Tag")) fx->get<Effect_Controller>()->popups = &popups;
}

void buildFight(Engine& e, bool fly) {
  registerFightTemplates(e);
  placeAdverts(e, SceneBanner::Hide);  // the fight's controls fill the bottom of the screen

  GameObject& cam = camera(e, fly);
  if (fly) {
    wall(e, fight::kSideWallTag, {-kFlyEdgeX - 0.5f, 0, 0}, {1, 2 * kFlyEdgeY + 2});
    wall(e, fight::kSideWallTag, {kFlyEdgeX + 0.5f, 0, 0}, {1, 2 * kFlyEdgeY + 2});
    wall(e, fight::kFloorWallTag, {0, -kFlyEdgeY - 0.5f, 0}, {2 * kFlyEdgeX + 2, 1});
    wall(e, fight::kFloorWallTag, {0, kFlyEdgeY + 0.5f, 0}, {2 * kFlyEdgeX + 2, 1});
  }
  // Projectiles that miss stop at these, just outside the arena.
  const float ballWallX = fly ? kFlyEdgeX + 1.5f : kGroundBallWallX;
  wall(e, "Wall", {-ballWallX, 0, 0}, {1, 40});
  wall(e, "Wall", {ballWallX, 0, 0}, {1, 40});

  auto& nav = e.create("UIButton").add<UIButton>();
  e.create("QuestProgress").add<QuestProgress>();

  GameObject& control = e.create("GameController");
  control.tag = "GameController";
  control.add<AudioSource>();
  auto& gc = control.add<GameController>();
  gc.audioClips = {clips::kCoin, clips::kClaim};
  gc.backGround = fly ? kSkyBackgrounds : kArenaBackgrounds;
  gc.thisBackGround = cam.findChild("BackGround")->get<Look>();
  gc.boss_Resource_Names = storyBossResourceNames();

  hitEffects(e);

  GameObject& player = e.create("Player");
  player.tag = "Player";
  player.transform.localPosition = kPlayerSpawn;
  auto& look = player.add<Look>();
  look.kind = "figure";
  look.layer = 11;
  player.add<Body>();
  player.add<AudioSource>();
  auto& pc = player.add<PlayerController>();
  player.add<Animator>();
  pc.number_Ball_Skill = kPlayerBallPool;
  pc.clip_Audi = playerClipSounds();
  GameObject& chargeSound = e.create("Charge_Sound", &player);
  pc.kivar_Power_Audi = &chargeSound.add<AudioSource>();
  pc.kivar_Power_Audi->clip = "charge";  // the charging hum
  pc.kivar_Power_Audi->loop = true;
  fighterParts(e, player, pc);

  UiKit ui(e);
  FightUi f{ui, gc, pc, nav};
  GameObject& layer = ui.layer("UI_Canvas", 10);
  hud(f, layer);
  controls(f, layer);
  gc.uiCanvas = &layer;
  pc.ui_Canvas = &layer;
  screens(f);

  // ==== special combo: cinematic stage, black backdrop and the combo button's aura ====
  buildComboStage(e, pc, cam, layer.findChild("Special_Combo"));

  // The opening: "READY", then "FIGHT!" as the fighter steps in.
  GameObject& opening = e.create("Fight_Opening");
  auto& op = opening.add<Fight_Opening>();
  opening.add<Animator>().setController("Fight_Scene/Opening");
  Text& banner = [&ui, &layer]() -> Text& {
    const UiKit::ScaledTexts::Off large(ui);  // a call across the arena, large already
    return ui.text(layer, "Banner", Rect{240, 250, 800, 140}, "", 110, palette::kGold);
  }();
  banner.gameObject().setActive(false);
  op.banner = &banner;

  hitPopups(e, ui, cam);
  // Last, so it sees each frame's flashes after everything else has set them.
  cam.add<FightSettings>();
}

}  // namespace

void buildPlayScene(Engine& e) {
  // Opened straight from the command line or a test, nobody chose an arena: the story ground.
  if (fight::arena(e) == fight::Arena::None) {
    fight::setArena(e, fight::Arena::Ground);
    if (crossScene(e).this_Level == 0) crossScene(e).this_Level = 1;
  }
  buildFight(e, false);
}

void buildFlyScene(Engine& e) {
  // Opened with no challenge chosen: the first level of the one-boss ladder.
  if (fight::arena(e) == fight::Arena::None) {
    fight::setArena(e, fight::Arena::Fly);
    if (crossScene(e).challenge.name_Boss_Static.empty())
      Challenger_Boss_Controller::selectChallenge(e, 1, 1000, 30, 20, 5, 3, {challengeBossPath(1)});
  }
  buildFight(e, true);
}

}  // namespace sky
