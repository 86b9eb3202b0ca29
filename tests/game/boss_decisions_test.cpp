// The boss's decision loop: what each draw of the near and far tables starts at each energy,
// charging, the pause, idling, walking, facing and the arena bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "boss_world.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"

namespace sky {
namespace {

using test::BossWorld;

// Modes handed to the BossWorld constructor; the story arena keeps the boss on the ground and the
// challenge arena lets it fly. Most tests here share one pattern: ready() sets the energy, apart()
// sets the gap to the player, one update() makes the boss decide, and the outcome is read from its
// public fields and from action().
constexpr int kStory = 2, kChallenge = 1;

TEST(BossDecisions, NearTableByArenaAndEnergy) {
  // The length of byDraw is itself part of the expectation: it is the highest draw the row may
  // give, so story energy 200 and up has four outcomes and the other rows have five. The pair 200
  // and 199 pins the boundary, with 200 belonging to the upper row.
  struct Case {
    int mode, energy;
    std::vector<std::string> byDraw;  // action for draw 1, 2, ...
  } cases[] = {
      {kStory, 250, {"dash", "dash", "melee", "Skill_1_2"}},
      {kStory, 200, {"dash", "dash", "melee", "Skill_1_2"}},
      {kStory, 199, {"melee", "Skill_1_2", "pause", "melee", "Skill_1_2"}},
      {kStory, 50, {"melee", "Skill_1_2", "pause", "melee", "Skill_1_2"}},
      {kStory, 30, {"melee", "dash", "pause", "dash", "pause"}},
      {kStory, 20, {"melee", "dash", "pause", "dash", "pause"}},
      {kStory, 10, {"melee", "melee", "pause", "charge", "pause"}},
      {kChallenge, 300, {"melee", "Skill_1", "pause", "melee", "Skill_1"}},
      {kChallenge, 49, {"melee", "charge", "pause", "charge", "pause"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " energy " + std::to_string(c.energy));
    BossWorld w(c.mode);
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
      // The boss is made ready again on each pass because the previous update started an action,
      // which would otherwise still be running and hold back the next draw.
      w.ready(c.energy);
      w.apart(1.0f);
      w.boss().update();
      const int draw = w.boss().state_Boss_Player;
      // The draw becomes an index below, so these are fatal checks: a draw of 0 or one past the
      // list has to end the test before byDraw is read out of bounds.
      ASSERT_GE(draw, 1);
      ASSERT_LE(draw, static_cast<int>(c.byDraw.size()));
      EXPECT_EQ(w.action(), c.byDraw[static_cast<std::size_t>(draw - 1)]) << "draw " << draw;
      seen.insert(draw);
    }
    // Draws are already held to 1..size, so as many distinct values as list entries means that
    // none was missed.
    EXPECT_EQ(seen.size(), c.byDraw.size()) << "every draw came up";
  }
}

// One band of the far table, with both ends included. When bladeMax is 0 the action must match
// exactly; when it is above 0 the length is drawn, action is not compared, and the series may be 1
// to bladeMax blades long.
struct Range {
  int lo, hi;
  std::string action;  // "blade n..m" for a series of drawn length
  int bladeMax = 0;
};

// Each row's ranges have to cover 1..100 without gaps or overlaps, because a draw that falls in no
// range is compared with nothing. The gaps of 6 and 10 lie on either side of the ranged skill's
// reach of 9: at story energy 50 and gap 6, draws 70..79 give Skill_1_2, while at 199 and gap 10
// they give a quick blade.
TEST(BossDecisions, FarTableByRowAndReach) {
  struct Case {
    int mode, energy;
    float gap;  // the ranged skill reaches 9
    std::vector<Range> ranges;
  } cases[] = {
      {kStory, 49, 6, {{1, 19, "walk"}, {20, 29, "quick blade"}, {30, 100, "charge"}}},
      {kStory,
       50,
       6,  // too little for "Skill_2": it charges instead
       {{1, 39, "walk"},
        {40, 59, "charge"},
        {60, 69, "blade 1"},
        {70, 79, "Skill_1_2"},
        {80, 100, "pause"}}},
      {kStory,
       199,
       10,
       {{1, 39, "walk"},
        {40, 54, "Skill_2"},
        {55, 59, "charge"},
        {60, 69, "blade 1"},
        {70, 79, "quick blade"},
        {80, 100, "pause"}}},
      {kStory,
       200,
       6,
       {{1, 34, "walk"},
        {35, 44, "Skill_2"},
        {45, 54, "Skill_3"},
        {55, 64, "blade 1"},
        {65, 79, "Skill_1_2"},
        {80, 100, "pause"}}},
      {kChallenge, 40, 6, {{1, 29, "walk"}, {30, 39, "quick blade"}, {40, 100, "charge"}}},
      {kChallenge,
       99,
       10,
       {{1, 39, "walk"},
        {40, 59, "charge"},
        {60, 69, "blade", 2},
        {70, 79, "quick blade"},
        {80, 100, "pause"}}},
      {kChallenge,
       260,
       6,
       {{1, 34, "walk"},
        {35, 44, "Skill_2"},
        {45, 54, "Skill_3"},
        {55, 64, "blade", 3},
        {65, 79, "Skill_1"},
        {80, 100, "pause"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " energy " + std::to_string(c.energy));
    BossWorld w(c.mode);
    std::vector<int> hits(c.ranges.size());
    std::set<int> lengths;
    // The number of rounds is tied to the narrowest band, 55..59 in the story 199 row. With even
    // draws it is missed with chance 0.95 to the power 500, far below one in a billion, so the hit
    // check further down does not fail by luck. Narrower bands would call for more rounds.
    for (int i = 0; i < 500; ++i) {
      w.ready(c.energy);
      w.apart(c.gap);
      w.boss().update();
      const int draw = w.boss().state_Boss_Player;
      ASSERT_GE(draw, 1);
      ASSERT_LE(draw, 100);
      for (std::size_t k = 0; k < c.ranges.size(); ++k) {
        const Range& r = c.ranges[k];
        if (draw < r.lo || draw > r.hi) continue;
        ++hits[k];
        if (r.bladeMax > 0) {
          // The drawn length is read back from the boss and used to build the expected name, so a
          // length of 2 must show as "blade 2". The distinct lengths are gathered for the check
          // after the loop.
          const int n = w.boss().number_Blade_Attack;
          EXPECT_EQ(w.action(), "blade " + std::to_string(n)) << "draw " << draw;
          EXPECT_GE(n, 1);
          EXPECT_LE(n, r.bladeMax);
          lengths.insert(n);
        } else {
          EXPECT_EQ(w.action(), r.action) << "draw " << draw;
        }
      }
    }
    // Without this, a band whose draws never occurred would pass, since its action would never
    // have been compared.
    for (std::size_t k = 0; k < c.ranges.size(); ++k) {
      EXPECT_GT(hits[k], 0) << c.ranges[k].lo << ".." << c.ranges[k].hi << " never came up";
    }
    // One set of lengths per row is enough because no row has more than one band of drawn length.
    // With lengths held to 1..bladeMax, a set of that size means each length occurred.
    for (const Range& r : c.ranges) {
      if (r.bladeMax > 0) {
        EXPECT_EQ(static_cast<int>(lengths.size()), r.bladeMax);
      }
    }
  }
}

// The rows fix the prices through energy before and after: Skill_3 costs 200, Skill_2 100, Skill_1
// and Skill_1_2 50 each, a quick blade 20, and melee nothing. A quick blade may overdraw, taking
// 10 down to -10. In the challenge arena Skill_3, Skill_1 and melee lock the angle, but Skill_2
// leaves it free.
TEST(BossDecisions, ActionsPayTheirCostAndLockTheAngleInTheFlyArena) {
  struct Case {
    int mode, energy;
    float gap;
    const char* wanted;
    int energyAfter;
    bool locked;
  } cases[] = {
      {kStory, 250, 6, "Skill_3", 50, false},      {kChallenge, 250, 6, "Skill_3", 50, true},
      {kStory, 250, 6, "Skill_2", 150, false},     {kChallenge, 250, 6, "Skill_2", 150, false},
      {kChallenge, 250, 6, "Skill_1", 200, true},  {kStory, 120, 6, "Skill_1_2", 70, false},
      {kStory, 10, 10, "quick blade", -10, false}, {kChallenge, 30, 1, "melee", 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wanted) + " mode " + std::to_string(c.mode));
    BossWorld w(c.mode);
    bool found = false;
    // The action is drawn, so the test sets the same situation up again until the wanted one
    // comes, then checks that single occurrence. The expectation after the loop reports an action
    // that never came.
    for (int i = 0; i < 400 && !found; ++i) {
      w.ready(c.energy);
      w.apart(c.gap);
      w.boss().update();
      if (w.action() != c.wanted) continue;
      found = true;
      EXPECT_EQ(w.boss().current_Power_Enegi, c.energyAfter);
      // The label is compared where energy was spent; the free melee row makes no demand on it.
      if (c.energyAfter != c.energy) {
        EXPECT_EQ(w.gc().B_power_Text->text, std::to_string(c.energyAfter) + "%");
      }
      EXPECT_EQ(w.boss().is_Lock_Angle, c.locked);
      EXPECT_TRUE(w.boss().isAttack);
      EXPECT_FALSE(w.boss().is_End_Attack);
      // A quick blade has its own fixed wait of 0.1 s, below the 0.25 to 0.8 s band that the other
      // actions must fall in.
      if (std::string(c.wanted) == "quick blade") {
        EXPECT_FLOAT_EQ(w.boss().time_Wait_Attack, 0.1f);
      } else {
        EXPECT_GE(w.boss().time_Wait_Attack, 0.25f);
        EXPECT_LE(w.boss().time_Wait_Attack, 0.8f);
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST(BossCharging, AddsItsRatePerFrameAndStopsAtTheCeiling) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  b.max_Power_Enegi = 300;
  b.b_Incre_Power_Enegi = 1.2f;
  // Start a charge: a low row draw of 30..100 charges; retry until one does.
  w.untilCharging();
  ASSERT_EQ(w.action(), "charge");
  auto* hum = b.audi_Kivar_Boss;
  ASSERT_NE(hum, nullptr);
  EXPECT_TRUE(hum->playing());
  EXPECT_TRUE(b.kivar_Partial_Object->get<ParticleSystem>()->isPlaying());

  // Both counters are set, since the charge adds up in the raw float and the whole number is cut
  // from it: 150 becomes 151.2, shown as 151, then 152.4, shown as 152. The raw value is checked
  // too, because adding to the whole number would also show 152 but leave 152.2.
  b.current_Power_Enegi = 150;
  b.raw_Current_Power_Enegi = 150;
  b.update();
  EXPECT_EQ(b.current_Power_Enegi, 151);
  b.update();
  EXPECT_EQ(b.current_Power_Enegi, 152);
  EXPECT_NEAR(b.raw_Current_Power_Enegi, 152.4f, 1e-3);
  EXPECT_EQ(w.gc().B_power_Text->text, "152%");
  // Counting starts at 2 for the two updates already made. The cap of 1000 turns a charge that
  // never ends into a failed count instead of a hang.
  int frames = 2;
  while (b.is_Kivar_Power && frames < 1000) {
    b.update();
    ++frames;
  }
  // 150 + 1.2 n first passes 300 at n = 126; the frame after ends the charge.
  EXPECT_EQ(frames, 127);
  // The last step would reach 301.2, so an exact 300 shows that the gain is cut off at the
  // ceiling.
  EXPECT_EQ(b.current_Power_Enegi, 300);
  EXPECT_FLOAT_EQ(b.time_Wait_Attack, 0.8f);
  EXPECT_TRUE(b.is_End_Attack);
  EXPECT_TRUE(b.isAttack) << "the 0.8 s cool-down follows";
  EXPECT_FALSE(hum->playing());
  EXPECT_TRUE(w.bossAni().triggerSet("Idle"));
}

// The rate and ceiling are left as BossWorld sets them up, so the final 151 relies on the resumed
// charge gaining at least 1 and less than 2. Time is stopped through the real pause button, and
// the charging flag has to survive it.
TEST(BossCharging, GainsNothingWhileTheGameIsPaused) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  w.untilCharging();
  ASSERT_EQ(w.action(), "charge");
  b.current_Power_Enegi = 150;
  b.raw_Current_Power_Enegi = 150;
  ASSERT_EQ(w.run("click PauseGame\nwait 120\n"), 0) << w.err();
  ASSERT_EQ(w.engine().time().timeScale, 0.f);
  EXPECT_EQ(b.current_Power_Enegi, 150) << "two seconds of pause charge nothing";
  EXPECT_TRUE(b.is_Kivar_Power);
  EXPECT_EQ(w.gc().B_power_Text->text, "150%");
  ASSERT_EQ(w.run("click ResumeGame\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(b.current_Power_Enegi, 151) << "and the charge goes on after it";
}

TEST(BossDecisions, APauseHoldsTheBossForPointEightSeconds) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  // A pause is one of several near draws, so the setup is repeated until one comes. The fatal
  // check after the loop stops the test if none did, as the frame counts below mean nothing for
  // another action.
  for (int i = 0; i < 200 && w.action() != "pause"; ++i) {
    w.ready(100);
    w.apart(1);
    b.update();
  }
  ASSERT_EQ(w.action(), "pause");
  const int draw = b.state_Boss_Player;
  // 0.8 s is 48 frames of 1/60 s: still held after 47.
  for (int i = 0; i < 47; ++i) b.update();
  EXPECT_TRUE(b.isAttack);
  EXPECT_EQ(b.state_Boss_Player, draw) << "no new decision while it stands";
  b.update();
  b.update();
  // The pause has run out and the boss has moved on (a new pause would only just have begun).
  EXPECT_LT(b.timeAttack, 0.02f);
}

TEST(BossDecisions, IdlesOnAFiveEveryTwoPointFourSeconds) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  int idles = 0, draws = 0;
  for (int i = 0; i < 300; ++i) {
    w.ready(100);
    w.apart(6);
    b.is_Run_To_Player = true;
    // Placed just short of the limit, the timer passes 2.4 in one frame (2.39 + 0.0167), so each
    // update makes one idle draw instead of needing 144 frames. The timer must return to 0 whether
    // or not the draw is a five.
    b.time_Idle_Boss = 2.39f;
    const Vec3 before = w.bossObject().position();
    b.update();
    ++draws;
    EXPECT_FLOAT_EQ(b.time_Idle_Boss, 0);
    EXPECT_EQ(b.is_Idle_Boss, b.random_Idle_Boss == 5);
    if (b.is_Idle_Boss) {
      ++idles;
      EXPECT_EQ(w.bossObject().position(), before) << "an idle boss stands";
      EXPECT_FALSE(w.bossAni().getBool("Run"));
    }
  }
  // For 300 draws this asks for more than 30 and fewer than 90 idles, a wide band around one in
  // five that leaves room for chance.
  EXPECT_GT(idles, draws / 10);
  EXPECT_LT(idles, draws * 3 / 10);
}

TEST(BossDecisions, WalksUpAtEightUnitsASecondAndStopsInReach) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  w.ready(100);
  w.apart(6);
  b.is_Run_To_Player = true;
  b.update();
  // A gap of 6 puts the boss at x = 3, and one frame at 8 units a second moves it about 0.133 to
  // the left, to 2.867.
  EXPECT_NEAR(w.bossObject().position().x, 3 - 8.f / 60.f, 1e-4);
  EXPECT_TRUE(w.bossAni().getBool("Run"));
  // Sixty frames cover 8 units, more than the starting gap of 6, so the cap matters just when the
  // boss fails to close in. One more update follows, in which the boss turns being in reach into a
  // stop and a new action.
  for (int i = 0; i < 60 && b.distan > b.distance_Attack; ++i) b.update();
  EXPECT_LE(b.distan, b.distance_Attack + 8.f / 60.f);
  b.update();
  EXPECT_FALSE(b.is_Run_To_Player);
  EXPECT_FALSE(w.bossAni().getBool("Run"));
  EXPECT_NE(w.action(), "walk");
}

TEST(BossDecisions, NothingHappensWhileFrozenHurtDeadOrBeforeTheEntrance) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  using Setter = void (*)(BossWorld&);
  const Setter holds[] = {
      [](BossWorld& x) { x.gc().isLost_Win = true; },
      [](BossWorld& x) { x.boss().isHurt_Boss = true; },
      [](BossWorld& x) { x.boss().boss_is_Death = true; },
      [](BossWorld& x) { x.boss().isBoss_begin = false; },
  };
  // Each pass sets one hold and expects no decision. The draw is preset to 0, which the tables
  // never give, so finding 0 afterwards proves that nothing was drawn. The death flag is cleared
  // by hand at the end so that it cannot mask the entrance case that follows.
  for (const Setter hold : holds) {
    w.ready(100);
    w.apart(1);
    b.state_Boss_Player = 0;
    hold(w);
    b.update();
    EXPECT_EQ(b.state_Boss_Player, 0);
    EXPECT_FALSE(b.isAttack);
    b.boss_is_Death = false;
  }
}

TEST(BossPhase, OneValueShowsWhatTheBossIsDoing) {
  struct Case {
    const char* what;
    void (*act)(BossWorld&);
    BossPhase phase;
  } cases[] = {
      {"ready", [](BossWorld&) {}, BossPhase::Ready},
      {"walking", [](BossWorld& w) { w.boss().is_Run_To_Player = true; }, BossPhase::Walking},
      {"dashing", [](BossWorld& w) { w.boss().Add_Dash_Skill(); }, BossPhase::Dashing},
      {"dash over",
       [](BossWorld& w) {
         w.boss().Add_Dash_Skill();
         w.boss().End_Dash_Boss_2();
       },
       BossPhase::CoolingDown},
      {"guarding", [](BossWorld& w) { w.boss().Set_Boss_Defe_Ani(); }, BossPhase::Guarding},
      {"hurt", [](BossWorld& w) { w.boss().Add_Dame_Player_Hit_Boss(3); }, BossPhase::Hurt},
      {"back from a blow",
       [](BossWorld& w) {
         w.boss().Add_Dame_Player_Hit_Boss(3);
         w.boss().Check_Boss_Idle();
       },
       BossPhase::Ready},
      {"combo held", [](BossWorld& w) { w.boss().Add_Combo(true); }, BossPhase::ComboHeld},
      {"dead",
       [](BossWorld& w) {
         w.boss().current_Heath_Boss = 1;
         w.boss().Add_Dame_Player_Hit_Boss(3);
       },
       BossPhase::Dead},
      {"entrance", [](BossWorld& w) { w.boss().isBoss_begin = false; }, BossPhase::Entrance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossWorld w;
    w.ready(0);  // no energy: no guard draw
    w.apart(1);
    crossScene(w.engine()).current_Dame_Player = 10;
    c.act(w);
    EXPECT_EQ(w.boss().phase(), c.phase) << bossPhaseName(w.boss().phase());
  }
  // A charge in the fly arena, and a heavy blow that sends the boss flying there.
  BossWorld fly(1);
  fly.ready(0);
  fly.boss().current_Power_Enegi = 10;
  fly.boss().is_Kivar_Power = true;
  EXPECT_EQ(fly.boss().phase(), BossPhase::Charging);
  fly.boss().is_Kivar_Power = false;
  fly.boss().Add_Dame_Player_Hit_Boss(6);
  EXPECT_EQ(fly.boss().phase(), BossPhase::Flying);
}

// A tester's dump shows every field the fight's rules name for the boss, and its phase.
TEST(BossInspection, TheDumpShowsEveryNamedField) {
  BossWorld w;
  w.ready(120);
  const nlohmann::json boss = w.object(w.bossObject().name);
  ASSERT_TRUE(boss.is_object());
  const nlohmann::json& f = boss["scripts"][0]["fields"];
  // The names are matched as text against the dumped keys, so renaming a field or dropping it from
  // the dump fails here even though the code still compiles.
  for (const char* name : {"start_heath_Boss",
                           "current_Heath_Boss",
                           "boss_Dame",
                           "current_Power_Enegi",
                           "max_Power_Enegi",
                           "b_Incre_Power_Enegi",
                           "raw_Current_Power_Enegi",
                           "b_Combat_power_Value",
                           "distance_Attack",
                           "skill_1_Distan_Need",
                           "skill_1_2_Distan_Need",
                           "speed",
                           "distan",
                           "state_Boss_Player",
                           "is_Run_To_Player",
                           "isAttack",
                           "is_End_Attack",
                           "timeAttack",
                           "time_Wait_Attack",
                           "time_Random_Wait_Skill_1",
                           "time_Random_Wait_Skill_2",
                           "is_Idle_Boss",
                           "time_Idle_Boss",
                           "random_Idle_Boss",
                           "time_Random_Idle",
                           "is_Kivar_Power",
                           "is_Lock_Angle",
                           "angle",
                           "isBoss_begin",
                           "number_Blade_Attack",
                           "current_Number_Blade_Attack",
                           "is_Has_partical_Effect",
                           "clip_Audi_Boss",
                           "name_Ball_Skill_2",
                           "boss_Skill_2_Name",
                           "number_Ball_Skill",
                           "score_Ball",
                           "is_Boss_Defe",
                           "defe_Random_Score",
                           "isHurt_Boss",
                           "hurt_Ani_Score",
                           "is_Fly_Hurt",
                           "hurt_Vector_X",
                           "hurt_Vector_Y",
                           "fly_Vector",
                           "is_Boss_Dash",
                           "boss_is_Death",
                           "is_Get_Combo_Player_Active",
                           "is_Next_Combo",
                           "is_Begin_Combo",
                           "begin_Combo_Vector",
                           "combo_Vector",
                           "speed_Combo",
                           "number_Boss_Vector_Combo",
                           "player_Left_Or_Right",
                           "player_Combo_2_Step",
                           "pos_Combo2",
                           "random_Combo_3_Stage",
                           "phase"})
    EXPECT_TRUE(f.contains(name)) << name;
  EXPECT_EQ(f["current_Power_Enegi"], 120);
  EXPECT_EQ(f["phase"], "ready");
  EXPECT_EQ(f["clip_Audi_Boss"].size(), 12u);
  EXPECT_EQ(f["fly_Vector"].size(), 3u);
}

TEST(BossFacing, StoryFlipsByPositionAndStaysOnTheGround) {
  BossWorld w;
  GameObject& boss = w.bossObject();
  // Facing and the bounds are still expected to work with the entrance flag off; just the
  // decisions are held, so no walk or dash disturbs the positions.
  w.boss().isBoss_begin = false;  // keep it from acting while we look
  w.bossBody().velocity = {0, 0};
  w.apart(3, 2);
  w.frames(2);
  EXPECT_EQ(boss.transform.localScale, (Vec3{1, 1, 1})) << "player on the left";
  w.playerObject().setPosition({5, -2.5f, 0});
  w.frames(2);
  EXPECT_EQ(boss.transform.localScale, (Vec3{-1, 1, 1}));
  // Both corrections show in one frame: x = 20 is pulled back to the arena edge at 11.2, and the
  // depth of 3 returns to 0.
  boss.setPosition({20, -2.5f, 3});
  w.frames(1);
  EXPECT_FLOAT_EQ(boss.position().x, 11.2f);
  EXPECT_FLOAT_EQ(boss.position().z, 0);
}

TEST(BossFacing, FlyArenaPointsAtThePlayerInsideTheCameraView) {
  BossWorld w(kChallenge);
  GameObject& boss = w.bossObject();
  w.boss().isBoss_begin = false;
  struct Case {
    Vec3 boss, player;
    float angle;
    Vec3 scale;
  } cases[] = {
      {{2, 0, 0}, {-2, 0, 0}, 180, {-1, -1, 0}},
      {{-2, 0, 0}, {2, 0, 0}, 0, {-1, 1, 0}},
      {{0, -2, 0}, {1, -1, 0}, 45, {-1, 1, 0}},
  };
  for (const Case& c : cases) {
    boss.setPosition(c.boss);
    w.playerObject().setPosition(c.player);
    w.boss().fixedUpdate();
    EXPECT_NEAR(w.boss().angle, c.angle, 1e-3);
    // Both angles are brought into 0..360 first, so that -180 and 180, which are the same
    // direction, compare as equal.
    EXPECT_NEAR(std::fmod(boss.eulerZ() + 360.f, 360.f), std::fmod(c.angle + 360.f, 360.f), 1e-3);
    EXPECT_EQ(boss.transform.localScale, c.scale);
  }
  // The last case left the aim at 45. From (0, -2) the new player position would call for 135, so
  // an unchanged 45 can come just from the lock.
  w.boss().is_Lock_Angle = true;
  w.playerObject().setPosition({-5, 3, 0});
  w.boss().fixedUpdate();
  EXPECT_NEAR(w.boss().angle, 45, 1e-3) << "a locked boss keeps its aim";

  // The horizontal bound moves with the camera, 9.6 to the right of its centre, so the expected
  // value is built from the camera's x. The upper bound is a fixed height of 7.6. Both are applied
  // in lateUpdate.
  const float cx = w.camera().position().x;
  boss.setPosition({cx + 30, 20, 0});
  w.boss().lateUpdate();
  EXPECT_NEAR(boss.position().x, cx + 9.6f, 1e-4);
  EXPECT_FLOAT_EQ(boss.position().y, 7.6f);
}

}  // namespace
}  // namespace sky
