// The two strike runs, "Z_Play_Planet" and "Z_Play_Boss": the striker on an endless ground
// strip under drifting clouds, its target (a planet, or a line-up of bosses), the power meter
// and the strike button where the right thumb rests, and the pause, short result and final
// result screens.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/ads/Z_X2_Ball.hpp"
#include "game/core/Controls.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/FightRules.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/strike/Clond_Controller.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/StrikeFlash.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/ZZ_Boss.hpp"
#include "game/strike/ZZ_Player_Boss.hpp"
#include "game/strike/Z_End_Effect.hpp"
#include "game/strike/Z_Loop_BackGround.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/strike/Z_Planet_Camera.hpp"
#include "game/strike/Z_Planets.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "game/strike/Z_Set_Audio_Boss.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

// The run is seen 19.2 units wide; the camera keeps 5 units ahead of the running striker, so
// the target it runs to is in view when it stops.
constexpr float kHalfHeight = 5.76f;
constexpr float kAspect = 5.f / 3.f;
constexpr float kCameraLead = 5;
constexpr float kGroundY = -0.35f;  // the striker's feet
// Two tiles 20 wide on a 40-unit cycle: with the camera 5 ahead of the striker a tile jumps
// just after it leaves the view and lands just before the view reaches it (a hair wider, so no
// seam opens while the camera shakes).
constexpr float kTileWidth = 20.5f, kTileHeight = 14, kTileY = 0.63f;
constexpr float kPlanetX = 14.4f, kPlanetY = 2.0f, kPlanetSize = 6.5f;
constexpr float kBossX = 15.2f;
using fight::kParking;
constexpr float kPanelButtonH = 90;

// What the build steps below share. It holds references and lives on buildRun's stack, so it may
// be passed down, but no component may keep its address.
struct Run {
  Engine& e;
  UiKit& ui;
  UIButton& nav;
  Z_PlayerController& striker;
  bool boss;
};

// Makes the camera and hands its script back through the reference parameter, as the base type for
// both kinds of run. buildRun still has to link the script to the striker and the player.
GameObject& strikeCamera(Engine& e, bool boss, Z_Planet_Camera*& script) {
  GameObject& cam = e.create("Main Camera");
  cam.tag = "MainCamera";
  // The same constant goes into value_Btween_Player_Camera below. With the striker starting at x
  // 0, the camera begins at the very distance it is told to keep.
  cam.transform.localPosition = {kCameraLead, 0, -10};
  auto& c = cam.add<Camera>();
  c.aspect = kAspect;
  c.halfHeight = kHalfHeight;
  c.background = Color::rgb(30, 40, 90);
  auto& music = cam.add<AudioSource>();
  music.clip = strikeart::kStrikeMusic;
  music.loop = true;
  // A boss run needs the derived Z_Camera: bossTarget casts this pointer back to that type without
  // a check.
  script = boss ? &cam.add<Z_Camera>() : &cam.add<Z_Planet_Camera>();
  script->audioSource = &music;
  script->value_Btween_Player_Camera = kCameraLead;
  script->duration_Shaker = 0.1f;

  // As a child of the camera the backdrop travels with it, and its size of 19.2 by 11.52 is
  // exactly that of the view. Layer -100 puts it behind the clouds at -60 and the ground at -50.
  GameObject& back = e.create("BackGround", &cam);
  back.transform.localPosition = {0, 0, 15};
  auto& look = back.add<Look>();
  look.kind = "picture";
  look.picture = boss ? "bg_arena_4" : "bg_sky";
  look.layer = -100;
  look.size = {2 * kHalfHeight * kAspect, 2 * kHalfHeight};
  return cam;
}

void scenery(Engine& e, GameObject& player) {
  for (int i = 0; i < 2; ++i) {
    GameObject& tile = e.create("Ground_Tile_" + std::to_string(i));
    tile.transform.localPosition = {20.f * static_cast<float>(i), kTileY, 0};
    auto& look = tile.add<Look>();
    look.kind = "picture";
    look.picture = strikeart::kStripSprite;
    look.size = {kTileWidth, kTileHeight};
    look.layer = -50;
    tile.add<Z_Loop_BackGround>().player_Object = &player;
  }
  constexpr float kClouds[][3] = {
      {-2, 4.2f, 3.6f}, {6, 3.4f, 2.6f}, {12, 4.8f, 4.2f}, {17, 3.0f, 3.0f}, {22, 4.4f, 2.4f}};
  int n = 0;
  for (const auto& c : kClouds) {
    GameObject& cloud = e.create("Cloud_" + std::to_string(n++));
    cloud.transform.localPosition = {c[0], c[1], 0};
    auto& look = cloud.add<Look>();
    look.kind = "picture";
    look.picture = strikeart::kCloudSprite;
    look.size = {c[2], c[2]};
    look.layer = -60;
    cloud.add<Clond_Controller>();
  }
}

// A glow that plays once and parks itself (Z_End_Effect).
GameObject& oneShot(Engine& e, const std::string& name, Color c, Vec2 size, const char* set) {
  GameObject& o = e.create(name);
  o.transform.localPosition = kParking;
  auto& look = o.add<Look>();
  look.kind = "glow";
  look.additive = true;
  look.primary = c;
  look.size = size;
  look.layer = 20;
  o.add<Z_End_Effect>();
  o.add<Animator>().setController(set);
  o.setActive(false);
  return o;
}

// Finishes the player object that buildRun made: place, look, sound and animation. It must run
// before bossTarget, which copies striker.ani for the beam and would otherwise take a pointer that
// isn't set.
GameObject& fighter(Run& r) {
  GameObject& player = r.striker.gameObject();
  player.tag = "Player";
  player.transform.localPosition = {0, kGroundY, 0};
  auto& look = player.add<Look>();
  look.kind = "figure";
  look.layer = 11;
  auto& sound = player.add<AudioSource>();
  r.striker.audi = &sound;
  r.striker.audi_Clip = {strikeart::kSummonSound, strikeart::kSwingSound,
                         strikeart::kTransformSound, strikeart::kChargeSound, strikeart::kHitSound};
  // The scene's own set, kept when the stored fighter is none of the twelve.
  auto& anim = player.add<Animator>();
  anim.setController(r.boss ? strike::bossSceneSetPath(1, 0) : strike::planetSetPath(1, 0));
  r.striker.ani = &anim;
  r.striker.kivar_Burst =
      &oneShot(r.e, "Kivar_Effect", Color{1, 0.95f, 0.6f, 0.9f}, {5, 6}, "Z_Strike/Kivar_Burst");
  return player;
}

// The burst of a destroyed target: a shower of sparks and a flash, both parked until used.
void burstEffects(Engine& e, Z_Planets& p) {
  GameObject& fx = e.create("Planet_Effect");
  fx.transform.localPosition = kParking;
  auto& ps = fx.add<ParticleSystem>();
  ps.loop = false;
  ps.rate = 0;
  ps.burst = 140;
  ps.lifetime = 1.1f;
  ps.speed = 8;
  ps.spread = 360;
  ps.gravity = -4;
  ps.startSize = 0.55f, ps.endSize = 0.08f;
  ps.startColor = Color{1, 0.85f, 0.4f, 1};
  ps.endColor = Color{1, 0.3f, 0.1f, 0};
  ps.maxParticles = 400;
  p.effect_Trans = &fx;
  p.effect = &ps;
  p.burst_Flash = &oneShot(e, "Burst_Flash", Color{1, 0.9f, 0.6f, 1}, {9, 9}, "Z_Strike/Burst");
}

// Builds the planet, its cracks and its mirror glow, and links planet and striker both ways.
// buildRun reads striker.planet_Scrips next to find the target, so it has to be set here.
void planetTarget(Run& r) {
  Engine& e = r.e;
  GameObject& planet = e.create("Planet");
  planet.transform.localPosition = {kPlanetX, kPlanetY, 0};
  auto& look = planet.add<Look>();
  look.kind = "picture";
  look.size = {kPlanetSize, kPlanetSize};
  look.layer = 8;
  auto& burst = planet.add<AudioSource>();
  burst.clip = strikeart::kBurstSound;
  auto& p = planet.add<Z_Planets>();
  planet.add<Animator>().setController("Z_Strike/Planet");
  p.planets_S = &look;
  // The bound is inclusive: looks run from 0 to kShatteredLook, so the array needs kShatteredLook
  // + 1 places.
  for (int i = 0; i <= strike::kShatteredLook; ++i)
    p.planets_Sprits[static_cast<std::size_t>(i)] = strikeart::planetSprite(i);
  p.z_Con = &r.striker;
  r.striker.planet_Scrips = &p;

  // The cracks have the planet's size and sit one layer above it, as a child so that they follow
  // it. They start switched off, and the planet script holds their Look.
  GameObject& crack = e.create("Crack", &planet);
  auto& crackLook = crack.add<Look>();
  crackLook.kind = "picture";
  crackLook.picture = strikeart::crackSprite(1);
  crackLook.size = {kPlanetSize, kPlanetSize};
  crackLook.layer = 9;
  crack.setActive(false);
  p.crack_Look = &crackLook;

  GameObject& mirror = e.create("Mirror", &planet);
  // The offset counts from the planet's centre: -0.35 - 2.0 - 0.2 = -2.55, which puts the glow at
  // a height of -0.55, just below the striker's feet. Written with the constants, it stays on the
  // ground when kPlanetY is changed.
  mirror.transform.localPosition = {0, kGroundY - kPlanetY - 0.2f, 0};
  auto& glow = mirror.add<Look>();
  glow.kind = "glow";
  glow.additive = true;
  glow.size = {6, 1.1f};
  glow.layer = 7;
  mirror.add<StrikeFlash>().mode = StrikeFlash::Mode::Flash;
  auto& mirrorAnim = mirror.add<Animator>();
  mirrorAnim.setController("Z_Strike/Mirror");
  p.mirror_Ani = &mirrorAnim;

  burstEffects(e, p);
}

// The boss counterpart of planetTarget. It takes the striker by its derived type to fill boss
// fields such as boss_Scrips, and it needs striker.ani and striker.camera_Sha to be set already.
void bossTarget(Run& r, ZZ_Player_Boss& striker) {
  Engine& e = r.e;
  const strike::BossTargetRow& first = strike::kBossTargets[0];
  GameObject& boss = e.create("Boss_Target");
  boss.tag = "Boss";
  boss.transform.localPosition = {kBossX, first.y, 0};
  boss.add<Look>().layer = 10;
  strikeart::dressBossTarget(boss, first);
  auto& bossSound = boss.add<AudioSource>();
  auto& b = boss.add<ZZ_Boss>();
  auto& anim = boss.add<Animator>();
  anim.setController(std::string(strike::kBossLookRoot) + first.set);
  b.ani = &anim;
  b.audi_Boss = &bossSound;
  // The same two objects are linked twice, once through the boss fields and once through z_Con and
  // planet_Scrips, which planetTarget fills as well. buildRun reads planet_Scrips, so without it
  // the HUD and result screens would have no target.
  b.z_player_Boss = &striker;
  b.z_Con = &striker;
  striker.boss_Scrips = &b;
  striker.planet_Scrips = &b;
  striker.z_Boss_Ani = &anim;
  burstEffects(e, b);

  // The full-power attack's beam, from the fighter's hands to the boss.
  GameObject& beam = e.create("Beam", &striker.gameObject());
  // Relative to the fighter, whose origin is at the feet at -0.35, so the beam sits at a height of
  // 1.2 and moves with the fighter.
  beam.transform.localPosition = {1.5f, 1.55f, 0};
  auto& glow = beam.add<Look>();
  glow.kind = "glow";
  glow.additive = true;
  glow.primary = Color{0.6f, 0.9f, 1, 1};
  glow.size = {3.4f, 0.9f};
  glow.layer = 12;
  auto& ray = beam.add<StrikeFlash>();
  ray.mode = StrikeFlash::Mode::Beam;
  ray.watch = striker.ani;

  GameObject& sound = e.create("Z_Set_Audio_Boss");
  auto& src = sound.add<AudioSource>();
  auto& s = sound.add<Z_Set_Audio_Boss>();
  s.audi = &src;
  s.audi_Clip = {strikeart::kPunchSound1, strikeart::kPunchSound2, strikeart::kBurstSound,
                 strikeart::kBeamSound,   strikeart::kDieSound,    strikeart::kBallSound};
  auto& soundAnim = sound.add<Animator>();
  soundAnim.setController("Z_Strike/Audio_Boss");
  striker.set_Audio_Boss = &soundAnim;
  // The cast is unchecked. It holds because strikeCamera adds a Z_Camera for boss runs and
  // buildRun stores it in camera_Sha before calling this.
  s.camera_Sha = static_cast<Z_Camera*>(striker.camera_Sha);
}

// The sizes follow from the height: a pill of 190 by 58 gets ends rounded by 29, an icon 46 square
// and a text that starts at 58 and is 120 wide. A width of no more than the height plus 12 would
// leave the text no room.
Text& pillValue(UiKit& ui, GameObject& parent, const std::string& name, Rect at,
                const char* sprite) {
  GameObject& pill = ui.panel(parent, name, at, palette::kPill, at.h / 2);
  ui.picture(pill, "Icon", Rect{8, 6, at.h - 12, at.h - 12}, sprite);
  return ui.text(pill, "Value", Rect{at.h, 0, at.w - at.h - 12, at.h}, "0", 30, palette::kWhite,
                 Text::Align::Left);
}

void hud(Run& r, Z_Planets& target) {
  UiKit& ui = r.ui;
  Z_PlayerController& z = r.striker;
  GameObject& layer = ui.layer("UI_Canvas", 10);
  z.ui_Canvas = &layer;

  // Anywhere on the field strikes too (mouse, touch, Space); the buttons above it win.
  Button& tap = ui.button(layer, "Tap_Area", Rect{0, 100, kScreenWidth, kScreenHeight - 100}, &z,
                          "On_Attack_Planets");
  // This button and the round one call the same method, so this one carries an automation name of
  // its own to tell them apart.
  tap.automationBase = "Tap_Strike";
  tap.normalColor = Color{0, 0, 0, 0};
  tap.pressedColor = Color{1, 1, 1, 0.04f};
  tap.shortcut = "Space";

  z.z_Ball_Text = &pillValue(ui, layer, "Run_Balls", Rect{20, 16, 190, 58}, "ball");
  z.z_Dp_Text = &pillValue(ui, layer, "Run_DP", Rect{222, 16, 190, 58}, "dp");

  GameObject& count = ui.panel(layer, "Count", Rect{490, 12, 300, 76}, palette::kPill, 24);
  ui.text(count, "Label", Rect{0, 2, 300, 26}, r.boss ? "BOSSES BEATEN" : "PLANETS DESTROYED", 18,
          palette::kSoft);
  target.destroyed_Text = &ui.text(count, "Value", Rect{0, 26, 300, 48}, "0", 38, palette::kGold);

  // The transformation meter under the takings.
  GameObject& kv = ui.panel(layer, "Form_Meter", Rect{20, 84, 392, 44}, palette::kPill, 22);
  z.form_Text =
      &ui.text(kv, "Form", Rect{12, 0, 110, 44}, "Base", 22, palette::kGold, Text::Align::Left);
  GameObject& kvBar = ui.node(kv, "Kivar_Slider", Rect{124, 14, 254, 16});
  auto& kvs = kvBar.add<Slider>();
  kvs.fillColor = Color::rgb(255, 120, 220);
  z.kivar_Slider = &kvs;

  const ControlRow& pauseRow = controlRow(Control::Pause);
  Button& pause =
      ui.button(layer, "Pause", Rect{1170, 12, 90, 90}, &z, "Pause_Game", {}, styles::kDark);
  pause.shortcut = std::string(pauseRow.key);
  ui.picture(pause.gameObject(), "Icon", Rect{22, 22, 46, 46}, std::string(pauseRow.sprite));

  // The power meter, where both thumbs can see it: gold from 88 destroys, white at 100.
  GameObject& meter = ui.panel(layer, "Power_Meter", Rect{240, 630, 760, 110}, palette::kPill, 28);
  ui.text(meter, "Label", Rect{20, 6, 200, 30}, "POWER", 24, palette::kSoft, Text::Align::Left);
  ui.text(meter, "Hint", Rect{200, 6, 540, 30}, "Strike in the gold!", 22, palette::kGold,
          Text::Align::Right);
  constexpr float kBarX = 20, kBarW = 620;
  GameObject& bar = ui.node(meter, "Power_Slider", Rect{kBarX, 44, kBarW, 48});
  auto& power = bar.add<Slider>();
  z.power_Slider = &power;
  // The gold part starts where the bar reaches the destroying force: at 88 that is 20 + 620 * 0.88
  // = 565.6, and the picture is 640 - 565.6 + 4 = 78.4 wide. Taking it from kDestroyForce keeps
  // the drawn zone in step with the table.
  const float zone = kBarX + kBarW * strike::kDestroyForce / 100;
  ui.picture(meter, "Burst_Zone", Rect{zone, 40, kBarX + kBarW - zone + 4, 56},
             strikeart::kMeterSprite);
  z.power_Value_Text =
      &ui.text(meter, "Power_Value", Rect{650, 36, 96, 64}, "0", 48, palette::kWhite);

  const ControlRow& attack = controlRow(Control::Attack);
  Button& strike = ui.button(layer, "Strike", Rect{1060, 540, 200, 200}, &z, "On_Attack_Planets",
                             {}, styles::kOrange);
  strike.cornerRadius = 100;
  strike.shortcut = std::string(attack.key);  // J, and the pad's button that presses it
  ui.picture(strike.gameObject(), "Icon", Rect{50, 30, 100, 100}, "sword");
  ui.text(strike.gameObject(), "Label", Rect{0, 130, 200, 40}, "STRIKE", 30);

  // The strike's readout: how hard it landed.
  GameObject& texts = ui.layer("Strike_Text_Canvas", 12);
  Text& pct = ui.text(texts, "Phantram_Text", Rect{340, 200, 600, 120}, "", 110, palette::kGold);
  pct.gameObject().add<StrikeFlash>().rise = 40;
  auto& pctAnim = pct.gameObject().add<Animator>();
  pctAnim.setController("Z_Strike/Result_Text");
  target.phantram_Text = &pct;
  target.text_Ani = &pctAnim;
  target.pow_Text =
      &ui.text(pct.gameObject(), "Pow_Text", Rect{0, 110, 600, 56}, "", 44, palette::kWhite);
}

// Centres three buttons of 200 with gaps of 20 in the given width. For the result panel's 754, x =
// (754 - 600 - 40) / 2 = 57, and the others follow at 277 and 497. Their presses go to the shared
// UIButton, not to the striker.
void homeReplayMenu(Run& r, GameObject& panel, float y, float width) {
  const float bw = 200, gap = 20, x = (width - 3 * bw - 2 * gap) / 2;
  Button& home = r.ui.button(panel, "Home", Rect{x, y, bw, kPanelButtonH}, &r.nav, "ReturnHome", {},
                             styles::kDark);
  r.ui.iconLabel(home.gameObject(), "home", "HOME", 26);
  Button& menu = r.ui.button(panel, "Strike_Menu", Rect{x + bw + gap, y, bw, kPanelButtonH}, &r.nav,
                             "Z_Menu_Planet_Exploy", {}, styles::kBlue);
  r.ui.iconLabel(menu.gameObject(), "planet", "MENU", 26);
  Button& again = r.ui.button(panel, "Replay", Rect{x + 2 * (bw + gap), y, bw, kPanelButtonH},
                              &r.nav, "PlayAgain", {}, styles::kGreen);
  r.ui.iconLabel(again.gameObject(), "replay", "AGAIN", 26);
}

void screens(Run& r, Z_Planets& target) {
  UiKit& ui = r.ui;
  Z_PlayerController& z = r.striker;

  // The short panel: the run is decided; the result screen follows 2 s later.
  GameObject& shortPanel = ui.layer("Win_Lose_Panel", 20, false);
  GameObject& band =
      ui.panel(shortPanel, "Band", Rect{0, 300, kScreenWidth, 150}, Color::rgb(6, 8, 20, 210), 0);
  z.result_Title_Text =
      &ui.text(band, "Title", Rect{0, 0, kScreenWidth, 150}, "RUN OVER", 90, palette::kGold);
  z.win_Lose_Panel = &shortPanel;

  GameObject& pause =
      ui.pausePanel({104, 560, 110}, &z, "Resume_Game",
                    {{"Replay", &r.nav, "PlayAgain", "replay", "RESTART"},
                     {"Strike_Menu", &r.nav, "Z_Menu_Planet_Exploy", "planet", "STRIKE MENU", 22},
                     {"Home", &r.nav, "ReturnHome", "home", "HOME"}})
          .layer;
  z.pause_Canvas = &pause;

  // The final result screen: the caption, the takings, the way on.
  GameObject& over = ui.layer("Game_Over_Canvas", 40, false);
  ui.shade(over, "Shade");
  constexpr float kW = 760;
  GameObject& op = ui.framedPanel(over, "Result_Panel", Rect{260, 24, kW, 720});
  const float w = kW - 6;
  z.final_Title_Text = &ui.text(op, "Title", Rect{0, 10, w, 64}, "RUN OVER", 48, palette::kGold);
  target.state_Challenge_Text =
      &ui.text(op, "State_Challenge_Text", Rect{0, 78, w, 80}, "0", 72, palette::kWhite);
  Text& record =
      ui.text(op, "Record_Text", Rect{0, 158, w, 40}, "NEW RECORD!", 32, Color::rgb(120, 240, 140));
  record.gameObject().setActive(false);
  target.record_Text = &record;

  struct Column {
    const char* head;
    float x;
  } cols[] = {{"EARNED", 250}, {"BONUS", 410}, {"TOTAL", 570}};
  for (const Column& c : cols)
    ui.text(op, std::string(c.head) + "_Head", Rect{c.x, 210, 150, 28}, c.head, 20, palette::kSoft,
            Text::Align::Right);
  struct Row {
    const char* name;
    const char* icon;
    Text** earned;
    Text** bonus;
    Text** total;
    float y;
  } rows[] = {{"Balls", "ball", &z.ball_Earn_Text, &z.bouns_Ball_Text, &z.ball_Total_Text, 244},
              {"DP", "dp", &z.dp_Earn_Text, &z.bouns_Dp_Text, &z.dp_Total_Text, 304}};
  for (const Row& row : rows) {
    ui.picture(op, std::string(row.name) + "_Icon", Rect{40, row.y + 4, 44, 44}, row.icon);
    ui.text(op, std::string(row.name) + "_Label", Rect{94, row.y, 150, 52}, row.name, 30,
            palette::kSoft, Text::Align::Left);
    *row.earned = &ui.text(op, std::string(row.name) + "_Earned", Rect{250, row.y, 150, 52}, "+0",
                           34, Color::rgb(120, 240, 140), Text::Align::Right);
    *row.bonus = &ui.text(op, std::string(row.name) + "_Bonus", Rect{410, row.y, 150, 52}, "+0", 34,
                          palette::kGold, Text::Align::Right);
    *row.total = &ui.text(op, std::string(row.name) + "_Total", Rect{570, row.y, 150, 52}, "0", 34,
                          palette::kWhite, Text::Align::Right);
  }
  ui.panel(op, "Divider", Rect{40, 374, w - 80, 3}, palette::kRow, 1);

  // The double-reward offer: a video watched to the end pays the run's balls again, once.
  Button& x2 = ui.button(op, "Z_X2_Ball_Button", Rect{(w - 420) / 2, 400, 420, 110}, nullptr, "",
                         {}, styles::kPurple);
  x2.automationBase = "Z_X2_Ball_Button";
  auto& offer = x2.gameObject().add<Z_X2_Ball>();
  offer.z_PlayerCon = &z;
  offer.freeGold_Button = &x2;
  offer.freeGold_Image =
      ui.picture(x2.gameObject(), "Z_X2_Ball_Image", Rect{20, 15, 80, 80}, "ball")
          .gameObject()
          .get<Image>();
  x2.bind(offer, "ShowAd", MethodArg::of(std::string("Z_X2_Ball")));
  offer.caption = &ui.text(x2.gameObject(), "Label", Rect{110, 8, 290, 60}, "x2 BALLS", 40);
  offer.x2_Earn_Gold_Text =
      &ui.text(x2.gameObject(), "Gain", Rect{110, 64, 290, 38}, "+0", 28, palette::kGold);
  offer.totalGold_Text = z.ball_Total_Text;

  homeReplayMenu(r, op, 560, w);
  z.gameOver_Canvas = &over;
}

void buildRun(Engine& e, bool boss) {
  UiKit ui(e);
  // The run's HUD and result screen are laid out for the usual text size and keep to it.
  const UiKit::ScaledTexts::Off asLaidOut(ui);
  auto& nav = e.create("UIButton").add<UIButton>();
  // The result screen's "x2 BALLS" video counts for the video quest like any other.
  e.create("QuestProgress").add<QuestProgress>();

  Z_Planet_Camera* camera = nullptr;
  GameObject& cam = strikeCamera(e, boss, camera);

  GameObject& player = e.create("Player");
  Z_PlayerController* striker = nullptr;
  ZZ_Player_Boss* bossStriker = nullptr;
  if (boss)
    striker = bossStriker = &player.add<ZZ_Player_Boss>();
  else
    striker = &player.add<Z_PlayerController>();
  striker->camera_Sha = camera;
  camera->zz_Player_Con = striker;
  camera->player_Trans = &player;

  Run r{e, ui, nav, *striker, boss};
  fighter(r);
  scenery(e, player);
  if (boss)
    bossTarget(r, *bossStriker);
  else
    planetTarget(r);
  Z_Planets& target = *striker->planet_Scrips;
  hud(r, target);
  screens(r, target);
  (void)cam;
}

}  // namespace

void buildStrikePlanetScene(Engine& e) {
  // Opened straight from the command line or a test, nobody chose a challenge: the first.
  int& level = crossScene(e).level_Planet_And_Boss;
  if (level < 1 || level > 5) level = 1;
  placeAdverts(e, SceneBanner::Hide);  // the strike button and the result buttons sit low
  buildRun(e, false);
}

void buildStrikeBossScene(Engine& e) {
  int& level = crossScene(e).level_Planet_And_Boss;
  if (level < 6 || level > 10) level = 6;
  placeAdverts(e, SceneBanner::Hide);
  buildRun(e, true);
}

}  // namespace sky
