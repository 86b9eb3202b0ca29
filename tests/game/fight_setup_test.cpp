// The fighter's derived stats, the boss's strength, the fight camera and the fight's data files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {
namespace {

using test::FightWorld;

// ------------------------------------------------------------------ the fighter

struct Stored {
  // The rest defaults to 0, so {1} alone means a fighter with nothing learnt. The tables fill the
  // fields by position, so their order must not change.
  int character;
  int health = 0, mana = 0, dame = 0, skill1 = 0, skill2 = 0, skill3 = 0, combo = 0, kiva = 0,
      level = 0;
};

// Must run before story(), which derives the fighter from these values. The key lookup is
// dereferenced unchecked, so the character has to be on the roster; the tests for other values
// write CHARACTER_SELECT directly.
void store(FightWorld& w, const Stored& s) {
  using K = keys::FighterKey;
  KeyValueStore& st = w.store();
  st.setInt("CHARACTER_SELECT", s.character);
  const std::pair<K, int> values[] = {
      {K::HEALTH, s.health},  {K::MANA, s.mana},       {K::DAME, s.dame},
      {K::SKILL_1, s.skill1}, {K::SKILL_2, s.skill2},  {K::SKILL_3, s.skill3},
      {K::COMBO, s.combo},    {K::KIVA_LEVEL, s.kiva}, {K::LEVEL, s.level}};
  // Zeros are written as well, so every level of the fighter is set explicitly and no default of
  // the store can slip in.
  for (const auto& [k, v] : values) st.setInt(*keys::fighter(s.character, k), v);
}

TEST(PlayerSetUp, DerivesItsStatsFromTheStoredLevels) {
  struct Case {
    Stored stored;
    int startHealth, health, startDame, dame, maxEnergy, combatPower;
    float rate;
    const char* animation;
  } cases[] = {
      // clang-format off
      // A base fighter with nothing learnt.
      {{1},                               700,  700,  30,   30, 250,     0, 1.0f,
       "Player_Animation/Z_Zuvo_Base/Zuv_Base_Player_Controller"},
      // Fighter 7's bonus: +5000 health, five times the damage. Health 20, damage 20, level 10:
      // power 3000 + 5200 + 15500; charging 1 + 0.2 for its 350 capacity + 0.04 for level 10.
      {{7, 20, 0, 20, 1, 0, 0, 1, 1, 10}, 2800, 7800, 470, 2350, 350, 23700, 1.24f,
       "Player_Animation/Z_Yorq_Base/YQ_B_Player_Controller"},
      // Health 10, energy 50, damage 5, level 5: power 1500 + 9000 + 1300 + 7750; charging
      // 1 + 0.4 for its 450 capacity + 0.04 for energy 50 and level 5.
      {{6, 10, 50, 5, 1, 0, 0, 1, 1, 5},  1750, 6750, 240,  720, 450, 19550, 1.44f,
       "Player_Animation/Z_Nuviik_Base/N_B_Player_Controller"},
      {{5, 0, 0, 0, 1, 0, 0, 1, 0, 0},    700, 1200,  30,   60, 350,     0, 1.2f,
       "Player_Animation/Z_Black_Zuv_Base/BQA_B_Player_Controller"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fighter " + std::to_string(c.stored.character));
    FightWorld w;
    store(w, c.stored);
    w.story(1);
    PlayerController& p = w.player();
    EXPECT_EQ(p.start_Health, c.startHealth);
    EXPECT_EQ(p.current_Player_Health, c.health);
    EXPECT_EQ(p.slider_Player_Health->maxValue, static_cast<float>(c.health));
    EXPECT_EQ(p.slider_Player_Health->value, static_cast<float>(c.health));
    EXPECT_EQ(p.start_Dame_Player, c.startDame);
    EXPECT_EQ(crossScene(w.engine()).current_Dame_Player, c.dame);
    EXPECT_EQ(p.p_Max_Power_Enegi, c.maxEnergy);
    EXPECT_EQ(p.p_Current_Power_Enegi, 150) << "every fight starts on 150";
    EXPECT_EQ(p.player_Power_Text->text, "150%");
    EXPECT_NEAR(p.incre_Power_Enegi, c.rate, 1e-5);
    EXPECT_EQ(p.combat_power_Value, c.combatPower);
    EXPECT_EQ(p.combat_power_Text->text, std::to_string(c.combatPower));
    ASSERT_NE(p.ani->controller(), nullptr);
    EXPECT_EQ(p.ani->controller()->path, c.animation);
  }
}

TEST(PlayerSetUp, CoolDownsAndLocksFollowTheSkillLevels) {
  // Level 0 leaves a skill on its starting length. From level 1 on, each row fits a cool-down one
  // second shorter per level: skill 1 goes from 9 at level 1 to 4 at level 6, and the special
  // combo from 15 to 10.
  struct Case {
    int skill1, skill2, skill3, combo;
    float t1, t2, t3, tCombo;
    bool skill2Open, skill3Open;
  } cases[] = {
      {0, 0, 0, 0, 5, 11, 10, 5, false, false},
      {1, 1, 1, 1, 9, 11, 13, 15, true, true},
      {6, 3, 0, 6, 4, 9, 10, 10, true, false},
      {7, 7, 9, 7, 5, 7, 10, 5, false, false},  // beyond the table: the starting lengths, locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill1) + "/" + std::to_string(c.skill2) + "/" +
                 std::to_string(c.skill3) + "/" + std::to_string(c.combo));
    FightWorld w;
    // The three zeros are health, mana and damage; the skill and combo levels follow by position.
    store(w, {1, 0, 0, 0, c.skill1, c.skill2, c.skill3, c.combo});
    w.story(1);
    PlayerController& p = w.player();
    EXPECT_EQ(p.time_Skill_1, c.t1);
    EXPECT_EQ(p.time_Skill_2, c.t2);
    EXPECT_EQ(p.time_Skill_3, c.t3);
    EXPECT_EQ(p.Time_Spect_Combo, c.tCombo);
    EXPECT_EQ(p.time_Dash, 1);
    // The array repeats the lengths in button order: index 0 is skill 1 and index 4 the special
    // combo.
    EXPECT_EQ(p.time_Skill_for_Active[0], c.t1);
    EXPECT_EQ(p.time_Skill_for_Active[4], c.tCombo);
    EXPECT_TRUE(p.isTime_Spect_Combo) << "the special combo starts cooling down";
    // This array holds just the two buttons that can be locked, so index 0 is skill 2 and index 1
    // is skill 3.
    EXPECT_EQ(p.skill_2_3_Button[0]->interactable, c.skill2Open);
    EXPECT_EQ(p.skill_2_3_Button[1]->interactable, c.skill3Open);
  }
}

// Fighters 5 to 12 run one below their stored value: 6 becomes 5, and an unset 0 becomes -1. Every
// row's scoreKivar fits the resulting level minus 4, not below 0, so 6 gives 2 and 5 gives 1. The
// button opens once that is above 0.
TEST(PlayerSetUp, FormsOnOfferAndTheFormButton) {
  struct Case {
    int character, storedKiva, kiva, scoreKivar;
    bool open;
    const char* label;
  } cases[] = {
      {1, 0, 0, 0, false, "Base"},      {1, 6, 6, 2, true, "Base"},     {4, 8, 8, 4, true, "Base"},
      {5, 0, -1, 0, false, "Black"},  // fighters 5..12 store 1 for the base form
      {6, 1, 0, 0, false, "30% Power"}, {12, 6, 5, 1, true, "B_Zunik"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fighter " + std::to_string(c.character) + " form " +
                 std::to_string(c.storedKiva));
    FightWorld w;
    Stored s{c.character};
    s.kiva = c.storedKiva;
    store(w, s);
    w.story(1);
    PlayerController& p = w.player();
    EXPECT_EQ(p.current_Kiva_Level, c.kiva);
    EXPECT_EQ(p.score_Level_Kivar, c.scoreKivar);
    EXPECT_EQ(p.kivar_Button->interactable, c.open);
    EXPECT_EQ(p.kivar_Image->sprite, c.open ? "transform" : "lock");
    // The label names the form the fighter starts in, so it is filled in even while the button is
    // locked.
    EXPECT_EQ(p.kivar_Text->text, c.label);
  }
}

TEST(PlayerSetUp, ProjectilesWaitAtTheParkingPoint) {
  // Fighters 3 and 11 have their combo point at 1.5 instead of 6, and of the four only fighter 6
  // has the extra large projectile.
  struct Case {
    int character;
    float comboX;
    bool bigBlast;
  } cases[] = {{1, 6, false}, {3, 1.5f, false}, {6, 6, true}, {11, 1.5f, false}};
  for (const Case& c : cases) {
    FightWorld w;
    w.store().setInt("CHARACTER_SELECT", c.character);
    w.story(1);
    PlayerController& p = w.player();
    EXPECT_EQ(p.combo_Position, (Vec3{c.comboX, 0, 0}));
    ASSERT_EQ(p.ball_Object.size(), 5u);
    // The projectiles are built at set-up and kept far outside the arena until one is needed, so
    // they exist without being in anyone's way.
    for (GameObject* ball : p.ball_Object) EXPECT_EQ(ball->position(), (Vec3{100, 100, 0}));
    EXPECT_EQ(p.nvik_Boom_Object != nullptr, c.bigBlast);
  }
}

// A stored value off the roster (a damaged store) fights as fighter 1, set up as fighter 1 is.
TEST(PlayerSetUp, AFighterOutsideTheRosterFightsAsFighterOne) {
  // A second world with fighter 1 supplies the expected values, so the test does not repeat them.
  // Only members of the player object are compared: statics such as current_Dame_Player are shared
  // by both worlds and would match regardless.
  FightWorld first;
  first.store().setInt("CHARACTER_SELECT", 1);
  first.story(1);
  FightWorld w;
  w.store().setInt("CHARACTER_SELECT", 0);
  w.story(1);
  PlayerController& p = w.player();
  EXPECT_EQ(p.character_Selected, 1);
  EXPECT_EQ(p.ball_Object.size(), first.player().ball_Object.size());
  EXPECT_FALSE(p.ball_Object.empty());
  EXPECT_EQ(p.start_Health, first.player().start_Health);
  EXPECT_EQ(p.p_Max_Power_Enegi, first.player().p_Max_Power_Enegi);
  ASSERT_NE(p.ani->controller(), nullptr);
}

TEST(PlayerSetUp, WaitsForTheOpeningBeforeItMayAct) {
  FightWorld w;
  w.story(1);
  EXPECT_FALSE(w.player().is_Player_Begin);
  // The opening ends somewhere between frame 80 and frame 110. The two checks bracket it, so a
  // small change in its length does not break the test.
  w.frames(80);
  EXPECT_FALSE(w.player().is_Player_Begin);
  w.frames(30);
  EXPECT_TRUE(w.player().is_Player_Begin);
  EXPECT_EQ(w.player().ani->stateName(), "Summon");
}

// ------------------------------------------------------------------ the boss

TEST(BossSetUp, StrengthByArenaAndPlaceInTheLineUp) {
  struct Case {
    int mode, place, a, b, health, dame;
  } cases[] = {
      {2, 0, 400, 10, 600, 10},       {2, 3, 400, 10, 600, 10},
      {1, 1, 10000, 100, 15000, 100}, {1, 2, 10000, 100, 20000, 120},
      {1, 3, 10000, 100, 30000, 140}, {1, 4, 10000, 100, 40000, 160},
      {1, 5, 10000, 100, 15000, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " place " + std::to_string(c.place));
    FightWorld w;
    w.story(1);
    crossScene(w.engine()).number_Fly_Or_Nomar_Or_BossTown = c.mode;
    w.gc().score_Spawn_Boss_Challenger = c.place;
    Boss_Controller& boss = *w.gc().boss_Con.get();
    Slider bar;
    Text energy, power;
    boss.Add_Ability_Boss(c.a, c.b, &bar, &energy, &power);
    EXPECT_EQ(boss.start_heath_Boss, c.health);
    EXPECT_EQ(boss.current_Heath_Boss, c.health);
    EXPECT_EQ(crossScene(w.engine()).boss_Dame, c.dame);
    EXPECT_EQ(bar.maxValue, static_cast<float>(c.health));
    EXPECT_EQ(bar.value, static_cast<float>(c.health));
    EXPECT_EQ(energy.text, "150%");
    EXPECT_EQ(power.text, std::to_string(static_cast<int>(c.health * 1.5f) + c.dame * 91));
  }
}

TEST(BossSetUp, ChargeRateByEnergyCeiling) {
  // From 250 to 500 every 50 of ceiling adds 0.2 to the rate. 510 matches none of the steps and
  // falls back to 1.
  const std::pair<int, float> cases[] = {{250, 1},    {300, 1.2f}, {350, 1.4f}, {400, 1.6f},
                                         {450, 1.8f}, {500, 2},    {510, 1}};
  for (const auto& [ceiling, rate] : cases) {
    FightWorld w;
    w.story(1);
    Boss_Controller& boss = *w.gc().boss_Con.get();
    // Set before the call, since the rate is worked out inside it. Null is accepted for the bar
    // and both texts.
    boss.max_Power_Enegi = ceiling;
    boss.Add_Ability_Boss(100, 1, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(boss.b_Incre_Power_Enegi, rate) << ceiling;
  }
}

TEST(BossSetUp, BuildsItsProjectilesOnceAndWaitsForItsEntrance) {
  FightWorld w;
  w.story(1);
  Boss_Controller& boss = *w.gc().boss_Con.get();
  // Six projectiles against the fighter's five. The exact count would also catch a set-up that ran
  // twice and built them again.
  ASSERT_EQ(boss.ball_Object.size(), 6u);
  for (GameObject* ball : boss.ball_Object) EXPECT_EQ(ball->position(), (Vec3{100, 100, 0}));
  ASSERT_NE(boss.boss_Skill_2_Object, nullptr);
  EXPECT_TRUE(boss.is_Run_To_Player);
  EXPECT_TRUE(boss.is_End_Attack);
  EXPECT_EQ(boss.speed, 8);
  EXPECT_FLOAT_EQ(boss.time_Wait_Attack, 0.3f);
  EXPECT_FALSE(boss.isBoss_begin);
  w.frames(90);  // its entrance is over, but "FIGHT!" is not up yet
  // Two things have to happen before the boss may act: its entrance ends and the fight calls. At
  // frame 90 only the first has, and by frame 100 both have.
  EXPECT_FALSE(boss.isBoss_begin);
  w.frames(10);
  EXPECT_TRUE(boss.isBoss_begin) << "a story boss acts once its entrance ends and the fight calls";
  EXPECT_NE(w.gc().boss_Object->get<Animator>()->stateName(), "Begin");
}

TEST(BossSetUp, EnergyGainsStopAtTheCeiling) {
  FightWorld w;
  w.story(1);
  Boss_Controller& boss = *w.gc().boss_Con.get();
  // The ceiling is lowered to 158 so that the second gain of 5 runs into it: 150, 155, then 158
  // instead of 160.
  boss.max_Power_Enegi = 158;
  boss.Boss_Incret_Enegy_Every_Attack();
  EXPECT_EQ(boss.current_Power_Enegi, 155);
  boss.Boss_Incret_Enegy_Every_Attack();
  EXPECT_EQ(boss.current_Power_Enegi, 158);
  EXPECT_EQ(w.gc().B_power_Text->text, "158%");
}

// ------------------------------------------------------------------ the camera

TEST(FightCamera, FlyArenaFollowsTheMidpointInsideItsZone) {
  FightWorld w;
  w.challenge(1, {1});
  GameObject& boss = *w.gc().boss_Object.get();
  GameObject& player = *w.engine().findWithTag("Player");
  // The midpoints are (-15, 4), (1, 0) and (12, -9). The first and last lie outside the zone and
  // are held at 6.25 and 2.45 on either side; the middle one is taken as it is. Depth stays at
  // -15.
  struct Case {
    Vec3 player, boss, camera;
  } cases[] = {
      {{-20, 4, 0}, {-10, 4, 0}, {-6.25f, 2.45f, -15}},
      {{-2, 1, 0}, {4, -1, 0}, {1, 0, -15}},
      {{10, -9, 0}, {14, -9, 0}, {6.25f, -2.45f, -15}},
  };
  for (const Case& c : cases) {
    player.setPosition(c.player);
    boss.setPosition(c.boss);
    // One frame is enough: the camera goes straight to its target and does not ease towards it.
    w.frames(1);
    const Vec3 at = w.camera().position();
    EXPECT_NEAR(at.x, c.camera.x, 1e-4);
    EXPECT_NEAR(at.y, c.camera.y, 1e-4);
    EXPECT_NEAR(at.z, c.camera.z, 1e-4);
  }
  // A held fight keeps the camera where it is.
  const Vec3 held = w.camera().position();
  w.gc().isLost_Win = true;
  player.setPosition({0, 0, 0});
  w.frames(3);
  EXPECT_EQ(w.camera().position(), held);
}

TEST(FightCamera, GroundArenaStandsStillAndShakesBackToItsPlace) {
  FightWorld w;
  w.story(1);
  // Taken before any shake, as the place every shake has to return to.
  const Vec3 rest = w.camera().position();
  CameraShaker& shake = *w.camera().get<CameraShaker>();
  EXPECT_EQ(w.camera().get<Camera>()->aspect, 1.6666666f);
  shake.Begin_Camera_Shaker(0.2f, 5, 0.1f);
  w.frames(1);
  EXPECT_NE(w.camera().position(), rest);
  // The jitter is bounded by the power of 0.2; the small extra allows for rounding in the
  // subtraction.
  EXPECT_LE((w.camera().position() - rest).length(), 0.2f + 1e-5f);
  // Cut short: one more jittered frame, then back at rest.
  shake.End_Camera_Shaker();
  w.frames(2);
  EXPECT_FALSE(shake.is_Camera_Shaker_Active);
  EXPECT_EQ(w.camera().position(), rest);
  // The length is put back as well, so a shake that was cut short leaves nothing behind for the
  // next one.
  EXPECT_FLOAT_EQ(shake.duration_Shaker, shake.intial_Duration);

  // A new shake replaces a running one.
  shake.Begin_Camera_Shaker(0.1f, 0.1f, 3);
  // Begun while the first is still running: all three settings must come from this call and none
  // may be added up or kept.
  shake.Begin_Camera_Shaker(0.15f, 0.2f, 0.15f);
  EXPECT_FLOAT_EQ(shake.power_Shaker, 0.15f);
  EXPECT_FLOAT_EQ(shake.duration_Shaker, 0.2f);
  EXPECT_FLOAT_EQ(shake.slowDow_Amorn_Shaker, 0.15f);
  // 0.2 at 0.15 a second: about 1.3 s.
  w.frames(75);
  // 0.2 / 0.15 is about 1.33 seconds, or 80 frames. The checks at 75 and 85 lie on either side of
  // that.
  EXPECT_TRUE(shake.is_Camera_Shaker_Active);
  w.frames(10);
  EXPECT_FALSE(shake.is_Camera_Shaker_Active);
  // Back at the original place, so the second shake did not take a jittered position of the first
  // as its rest.
  EXPECT_EQ(w.camera().position(), rest);
}

// ------------------------------------------------------------------ data

TEST(FightData, EveryFightSetLoadsAndEveryEventResolves) {
  FightWorld w;
  w.story(1);  // registers the fight's templates and classes
  Resources& r = w.engine().resources();
  int checked = 0;
  for (const auto& path : r.controllerPaths()) {
    // rfind with start 0 matches only at the beginning, so this keeps the paths under the three
    // fight folders and skips the others.
    if (path.rfind("Player_Animation/", 0) != 0 && path.rfind("Boss_Animation/", 0) != 0 &&
        path.rfind("Fight_Scene/", 0) != 0)
      continue;
    const auto c = r.controller(path);
    ASSERT_NE(c, nullptr) << path;
    EXPECT_TRUE(checkControllerEvents(*c).empty()) << path;
    ++checked;
  }
  // Guards against a renamed folder: without a minimum the loop would skip every path and the test
  // would pass having checked nothing.
  EXPECT_GE(checked, 12 + 1 + 1);
  EXPECT_EQ(w.engine().log().errorCount(), 0);
}

TEST(FightData, EveryBossPathBuildsABoss) {
  FightWorld w;
  w.story(1);
  // The story names come first and in ladder order, which the height comparison below depends on.
  std::vector<std::string> paths = storyBossResourceNames();
  for (const auto& p : challengeBossResourceNames()) paths.push_back(p);
  // Entries run from 0 to 90, and the last of them is the boss of level 200.
  EXPECT_EQ(storyBossResourceNames().size(), 91u);
  float lastHeight = 0;
  for (const auto& path : paths) {
    GameObject* boss = w.engine().instantiate(path, {100, 100, 0});
    ASSERT_NE(boss, nullptr) << path;
    EXPECT_NE(boss->get<Boss_Controller>(), nullptr) << path;
    ASSERT_NE(boss->get<Animator>()->controller(), nullptr) << path;
    const float height = boss->get<Look>()->param("height");
    // Story bosses grow up the ladder; challenge bosses each have a build of their own.
    if (path.rfind("Boss_Prefabs/Story/", 0) == 0) {
      // Equal heights are allowed; a boss must merely not be shorter than the story boss before
      // it.
      EXPECT_GE(height, lastHeight) << "bosses grow up the ladder: " << path;
      lastHeight = height;
    }
    EXPECT_LE(height, fight::kTallestFigure) << path;
    // A destroyed object stays until the frame ends, so a frame follows each one and the bosses do
    // not pile up in the scene.
    w.engine().destroy(*boss);
    w.frames(1);
  }
  EXPECT_EQ(w.engine().log().errorCount(), 0);
}

}  // namespace
}  // namespace sky
