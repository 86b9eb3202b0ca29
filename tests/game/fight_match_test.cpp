// The match controller: setting a fight up, closing it, paying it, and a challenge line-up.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/match/ExpCurve.hpp"

namespace sky {
namespace {

using test::FightWorld;

// Copies the int32 entries into an ordered map, so a snapshot taken before a step and one taken
// after it compare with a plain ==. Entries of other types are dropped, so such a comparison says
// nothing about text or float values.
std::map<std::string, std::int32_t> intsOf(const KeyValueStore& s) {
  std::map<std::string, std::int32_t> m;
  for (const auto& e : s.entries())
    if (const auto* v = std::get_if<std::int32_t>(&e.value)) m[e.key] = *v;
  return m;
}

std::string textOf(Text* t) {
  return t ? t->text : "<none>";
}

// ------------------------------------------------------------------ the boss and the rewards

TEST(AddBossLevel, StoryRowsCreateTheirBossAndSetTheRewards) {
  struct Case {
    int level;
    int entry;
    int bossHealth, bossDame;
    int bonus, ballMin, ballMax, points, dpMin, dpMax, exp;
  } cases[] = {
      {1, 0, 600, 10, 20, 10, 24, 2, 25, 29, 12},
      {200, 90, 25500000, 40000, 1500, 400, 549, 25, 160, 179, 525},
      {0, 79, 15000000, 50, 20, 10, 24, 2, 65, 79, 10},
      {201, 79, 15000000, 50, 20, 10, 24, 2, 65, 79, 412},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FightWorld w;
    w.story(c.level);
    GameController& gc = w.gc();
    ASSERT_NE(gc.boss_Object, nullptr);
    EXPECT_EQ(gc.boss_Parfabs, storyBossPath(c.entry));
    EXPECT_EQ(gc.boss_Object->position(), (Vec3{4, -2.5f, 0}));
    ASSERT_NE(gc.boss_Con, nullptr);
    EXPECT_EQ(gc.boss_Con->start_heath_Boss, c.bossHealth);
    EXPECT_EQ(crossScene(w.engine()).boss_Dame, c.bossDame);
    EXPECT_EQ(gc.currentLevel, c.level);
    EXPECT_EQ(gc.bouns_Ball, c.bonus);
    EXPECT_GE(gc.earn_Ball, c.ballMin);
    EXPECT_LE(gc.earn_Ball, c.ballMax);
    EXPECT_EQ(gc.earn_Point, c.points);
    EXPECT_GE(gc.earn_Dp, c.dpMin);
    EXPECT_LE(gc.earn_Dp, c.dpMax);
    EXPECT_EQ(gc.earn_Exp_Boss, c.exp);
    // The boss is the one the player and the camera are pointed at.
    EXPECT_EQ(w.player().boss_Object, gc.boss_Object);
    EXPECT_EQ(w.camera().get<Camera_Controller>()->boss, gc.boss_Object);
    // The bars and texts are the boss's.
    ASSERT_NE(gc.slider_Boss_Health, nullptr);
    EXPECT_EQ(gc.slider_Boss_Health->maxValue, static_cast<float>(c.bossHealth));
    EXPECT_EQ(textOf(gc.B_power_Text), "150%");
  }
}

TEST(AddBossLevel, BackgroundIsOneOfTheArenas) {
  FightWorld w;
  w.story(3);
  // The picture varies between fights, so any of the four arena names is accepted.
  const std::string picture = w.gc().thisBackGround->picture;
  EXPECT_TRUE(picture == "bg_arena_1" || picture == "bg_arena_2" || picture == "bg_arena_3" ||
              picture == "bg_arena_4")
      << picture;
}

TEST(AddBossLevel, ChallengeTakesTheSelectionAndItsExpRule) {
  for (int ladderLevel : {1, 7, 90}) {
    FightWorld w;
    // The arguments after the line-up are base health, base damage, bonus balls, points and Dp.
    // The expectations below tie to them one by one.
    w.challenge(ladderLevel, {12}, 10000, 100, 140, 7, 21);
    GameController& gc = w.gc();
    EXPECT_EQ(gc.currentLevel, ladderLevel);
    EXPECT_EQ(gc.score_Spawn_Boss_Challenger, 1);
    EXPECT_EQ(gc.boss_Parfabs, challengeBossPath(12));
    EXPECT_EQ(gc.bouns_Ball, 140);
    EXPECT_EQ(gc.earn_Ball, 0) << "no balls are drawn in a challenge";
    EXPECT_EQ(gc.earn_Point, 7);
    EXPECT_EQ(gc.earn_Dp, 21);
    EXPECT_EQ(gc.earn_Exp_Boss, 7 * 10 + 50) << "whatever the ladder level";
    // The first boss of a line-up has one and a half times the base health: 10000 * 1.5 = 15000.
    EXPECT_EQ(gc.boss_Con->start_heath_Boss, 15000);
    EXPECT_EQ(w.gc().thisBackGround->picture, "bg_sky");
    EXPECT_EQ(w.camera().get<Camera_Controller>()->boss, gc.boss_Object);
  }
}

TEST(AddBossLevel, AnyOtherModeCreatesNoBossAndPaysNothing) {
  FightWorld w;
  w.story(5);
  crossScene(w.engine()).number_Fly_Or_Nomar_Or_BossTown = 3;
  w.engine().loadScene("Play");
  w.frames(1);
  GameController& gc = w.gc();
  EXPECT_EQ(gc.boss_Object, nullptr);
  EXPECT_EQ(gc.earn_Exp_Boss, 0);
  const auto before = intsOf(w.store());
  w.report(true);
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  EXPECT_EQ(intsOf(w.store()), before);
}

// ------------------------------------------------------------------ the fighter's level

TEST(LoadLvlPlayer, ReadsTheSelectedFightersLevelAndItsSpanOfTheCurve) {
  // The keys are not formed alike: fighter 1 has ZUVO_LEVEL but ZUV_EXP, so each row spells out
  // both. min is the total at which the level began and need the total that ends it: level 3 runs
  // from 300 to 450.
  struct Case {
    int character, level, exp;
    const char *levelKey, *expKey;
    int need, min;
  } cases[] = {
      {1, 0, 20, "ZUVO_LEVEL", "ZUV_EXP", 50, 0},
      {4, 3, 333, "QENRA_LEVEL", "QEN_EXP", 450, 300},
      {12, 71, 200000, "ZUNIK_LEVEL", "ZUNIK_EXP", 9800000, 180000},
  };
  for (const Case& c : cases) {
    FightWorld w;
    // The store is filled before story(), because the level and EXP are read while the fight is
    // set up.
    w.store().setInt("CHARACTER_SELECT", c.character);
    w.store().setInt(c.levelKey, c.level);
    w.store().setInt(c.expKey, c.exp);
    w.story(1);
    EXPECT_EQ(w.gc().lvl_Player, c.level);
    EXPECT_EQ(w.gc().current_Exp_Player, c.exp);
    EXPECT_EQ(w.gc().need_Exp_To_Lvl_Up, c.need);
    EXPECT_EQ(w.gc().min_Exp, c.min);
  }
}

TEST(ExpCurve, StartsWhereThePreviousLevelEnded) {
  // Level 0 has no level before it, so its start of 0 is checked apart from the loop, which looks
  // up level - 1.
  EXPECT_EQ(expStart(0), 0);
  for (int level = 1; level <= kTopCurveLevel; ++level)
    EXPECT_EQ(expStart(level), expNeed(level - 1));
  // The strict growth check stops one short of kTopCurveLevel, unlike the loop above, so nothing
  // is claimed here about the top entry being larger than its predecessor.
  for (int level = 1; level < kTopCurveLevel; ++level)
    EXPECT_GT(expNeed(level), expNeed(level - 1));
  EXPECT_EQ(expNeed(70), 180000);
  EXPECT_EQ(expNeed(71), 9800000);
}

// ------------------------------------------------------------------ paying a story win

TEST(CheckWin, StoryFrontierDoublesAndMovesOnReplaysPayTheBase) {
  // The base for level 5 is 20 balls and 2 * 5 + 5 * 2 = 20 EXP, doubled to 40 and 40 at or above
  // the frontier. The new frontier is the level won plus one, not the old frontier plus one: 3
  // goes straight to 6.
  struct Case {
    int level, frontier;
    int levelsAfter, bonus, exp;
  } cases[] = {
      {5, 5, 6, 40, 40},  // the frontier level: bonus and EXP doubled, frontier + 1
      {5, 3, 6, 40, 40},  // above the frontier counts as the frontier
      {5, 9, 9, 20, 20},  // a replay pays the base and leaves the frontier
      {1, 1, 2, 40, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " frontier " + std::to_string(c.frontier));
    FightWorld w;
    w.store().setInt("LEVELS", c.frontier);
    w.story(c.level);
    // Both amounts are drawn at set-up and are not doubled by the win, so they are read first and
    // used to work out the totals expected below.
    const int balls = w.gc().earn_Ball, dp = w.gc().earn_Dp;
    w.report(true);
    GameController& gc = w.gc();
    EXPECT_EQ(w.store().getInt("LEVELS"), c.levelsAfter);
    EXPECT_EQ(gc.bouns_Ball, c.bonus);
    EXPECT_EQ(gc.earn_Exp_Boss, c.exp);
    // The world's store starts with 50 balls and 5 points. Bonus and drawn balls are added
    // together, while points are paid once even on the frontier.
    EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 50 + c.bonus + balls);
    EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 5 + 2);
    EXPECT_EQ(w.store().getInt("TOTAL_DP"), dp);
    EXPECT_EQ(w.store().getInt("ZUV_EXP"), c.exp);
    // At least one flush is required, so the payout does not stay in memory alone.
    EXPECT_GE(w.store().flushCount(), 1);
    // What the win screen shows.
    EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
    EXPECT_FALSE(w.shown("UI_Canvas"));
    EXPECT_EQ(w.engine().time().timeScale, 0);
    EXPECT_EQ(textOf(gc.earn_Ball_Text), "+" + std::to_string(balls));
    EXPECT_EQ(textOf(gc.bouns_Ball_Text), std::to_string(c.bonus));
    // In the arrays of total texts, index 1 belongs to the win screen and index 0 to the loss
    // screen.
    EXPECT_EQ(textOf(gc.total_Ball_Text[1]), std::to_string(50 + c.bonus + balls));
    EXPECT_EQ(textOf(gc.earn_Point_Dame_Text), "2");
    EXPECT_EQ(textOf(gc.total_Point_Dame_Text[1]), "7");
    EXPECT_EQ(textOf(gc.earn_Dp_Text), std::to_string(dp));
    EXPECT_EQ(textOf(gc.total_Dp_Text[1]), std::to_string(dp));
    EXPECT_EQ(textOf(gc.lvl_Player_Text), "0");
    EXPECT_EQ(gc.exp_Player_Slider->maxValue, 50);
    // Level 0 ends at 50 EXP. The largest payout here is 40, so the bar stays within 0 to 50 and
    // no level-up is shown.
    EXPECT_EQ(gc.exp_Player_Slider->value, static_cast<float>(c.exp));
    EXPECT_FALSE(w.shown("Level_Up"));
  }
}

TEST(CheckWin, OneLevelPerWinWhateverTheSurplus) {
  FightWorld w;
  w.store().setInt("LEVELS", 200);
  // The base is 2 * 200 + 5 * 25 = 525 EXP, doubled on the frontier to the 1050 checked below.
  w.story(200);  // 1050 EXP: past the thresholds of levels 0 to 4
  w.report(true);
  EXPECT_EQ(w.store().getInt("ZUVO_LEVEL"), 1);
  EXPECT_EQ(w.store().getInt("ZUV_EXP"), 1050) << "the surplus stays in the running total";
  EXPECT_TRUE(w.shown("Level_Up"));
  EXPECT_EQ(textOf(w.gc().lvl_Player_Text), "1");
  // The bar spans the level just reached, 50 to 150, although the running total is already far
  // beyond its end.
  EXPECT_EQ(w.gc().exp_Player_Slider->minValue, 50);
  EXPECT_EQ(w.gc().exp_Player_Slider->maxValue, 150);

  // The next win (a replay, 12 EXP) raises it one more level on the surplus.
  w.store().setInt("LEVELS", 201);
  // The same world is used again, so level 1 and its 1050 EXP carry over. With the frontier at 201
  // the win pays the base 12, and 1062 is past the 150 that ends level 1.
  w.story(1);
  w.report(true);
  EXPECT_EQ(w.store().getInt("ZUVO_LEVEL"), 2);
  EXPECT_EQ(w.store().getInt("ZUV_EXP"), 1062);
}

TEST(CheckWin, LevelSeventyOneIsCappedAndTheTopStaysPut) {
  // Each win adds 12 EXP. 9799990 becomes 9800002 and passes the cap, 9000000 becomes 9000012 and
  // stays short, and at level 72 EXP is still added while the level no longer moves.
  struct Case {
    int level, exp, levelAfter;
  } cases[] = {
      {71, 9799990, 72},  // 12 EXP more reaches the cap of 9800000
      {71, 9000000, 71},
      {72, 9800002, 72},  // past the curve there is nothing more to reach
  };
  for (const Case& c : cases) {
    FightWorld w;
    // A frontier of 50 makes level 1 a replay, which keeps the payout at the base 12 rather than
    // 24.
    w.store().setInt("LEVELS", 50);
    w.store().setInt("ZUVO_LEVEL", c.level);
    w.store().setInt("ZUV_EXP", c.exp);
    w.story(1);
    w.report(true);
    EXPECT_EQ(w.store().getInt("ZUVO_LEVEL"), c.levelAfter) << c.level << " " << c.exp;
    EXPECT_EQ(w.store().getInt("ZUV_EXP"), c.exp + 12);
  }
}

TEST(CheckWin, FighterOutsideTheRosterWritesNoLevel) {
  FightWorld w;
  // The roster ends at 12, so 13 is the first value past it.
  w.store().setInt("CHARACTER_SELECT", 13);
  // The base is 2 * 20 + 5 * 2 = 50, doubled to 100, well past the 50 that ends level 0. The
  // missing level write is therefore not for want of EXP.
  w.story(20);  // 100 EXP on the frontier: a level's worth
  auto before = intsOf(w.store());
  w.report(true);
  EXPECT_EQ(w.gc().lvl_Player, 1) << "counted on screen, but not stored";
  auto after = intsOf(w.store());
  for (const char* paid : {"TOTAL_BALL", "TOTAL_POINT", "TOTAL_DP", "LEVELS", "QuestProgresses8"})
    before.erase(paid), after.erase(paid);
  // The five keys a story win may change were taken out of both snapshots. No EXP key is among
  // them, so this also proves that no fighter's EXP was written.
  EXPECT_EQ(after, before);
}

// A stored fighter off the roster fights as fighter 1: it can lose (and win) the fight, and the
// store keeps the value it had.
TEST(SelectedFighter, OffTheRosterFightsAsFighterOneAndCanFall) {
  // Zero, a negative value, the first value past the roster and one far beyond it.
  for (const int stored : {0, -3, 13, 99}) {
    SCOPED_TRACE("CHARACTER_SELECT " + std::to_string(stored));
    FightWorld w;
    w.store().setInt("CHARACTER_SELECT", stored);
    w.story(1);
    PlayerController& p = w.player();
    EXPECT_EQ(p.character_Selected, 1);
    EXPECT_GT(p.current_Player_Health, 0);
    w.frames(200);  // past the opening
    // One point more than the health left, read at the moment of the hit, so the blow is fatal
    // whatever health the set-up derived.
    p.Add_Dame_Player_Hit_Dame(3, p.current_Player_Health + 1);
    EXPECT_TRUE(p.is_Player_Death);
    // Long enough for the fall, the result panel and the two seconds before the loss screen.
    w.frames(400);
    EXPECT_TRUE(w.shown("Game_Over_Canvas"));
    // The fallback to fighter 1 lives in the fight only; writing it back would silently change the
    // player's selection.
    EXPECT_EQ(w.store().getInt("CHARACTER_SELECT"), stored);
  }
}

TEST(CheckWin, StoryWinReportsItsQuest) {
  FightWorld w;
  w.story(2);
  w.report(true);
  // A story win counts towards quest 8 and a challenge win towards quest 0, so each kind of win
  // must leave the other's counter alone.
  EXPECT_EQ(w.store().getInt("QuestProgresses8"), 1);
  EXPECT_EQ(w.store().getInt("QuestProgresses0"), 0);
}

// ------------------------------------------------------------------ a challenge win

TEST(CheckWin, ChallengeFrontierPaysTheBonusTwiceAndMovesItsLadder) {
  // The base EXP is 5 * 10 + 50 = 100. Ladder level 3 at frontier 3 gets bonus and EXP twice and
  // moves the frontier to 4; at frontier 5 it is a replay.
  struct Case {
    int ladderLevel, frontier, frontierAfter, ballsPaid, exp;
  } cases[] = {
      {3, 3, 4, 2 * 60, 2 * 100},
      {3, 5, 5, 60, 100},
  };
  for (const Case& c : cases) {
    FightWorld w;
    // The number at the end of the key is the size of the line-up: one boss here, four in the
    // line-up test below. The spelling is the stored one and must match exactly.
    w.store().setInt("BOSS_CHANLLENGER_1", c.frontier);
    w.challenge(c.ladderLevel, {3}, 2400, 80, 60, 5, 9);
    w.report(true);
    EXPECT_EQ(w.store().getInt("BOSS_CHANLLENGER_1"), c.frontierAfter);
    // No balls are drawn in a challenge, so the total is exact. Points and Dp are paid once even
    // on the frontier: 5 + 5 and 9.
    EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 50 + c.ballsPaid);
    EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 10);
    EXPECT_EQ(w.store().getInt("TOTAL_DP"), 9);
    EXPECT_EQ(w.store().getInt("ZUV_EXP"), c.exp);
    EXPECT_EQ(w.store().getInt("LEVELS"), 1) << "the story frontier is not touched";
    EXPECT_EQ(w.store().getInt("QuestProgresses0"), 1);
  }
}

// ------------------------------------------------------------------ losing, pausing

TEST(CheckLost, ShowsTheBalancesAndWritesNothing) {
  FightWorld w;
  // Balls and Dp are given values of their own, so the loss screen can only show them by reading
  // the store; the points stay at the starting 5.
  w.store().setInt("TOTAL_BALL", 321);
  w.store().setInt("TOTAL_DP", 17);
  w.story(4);
  const auto before = intsOf(w.store());
  // Counted separately, because a flush that changes no value would not show in the snapshot.
  const int flushes = w.store().flushCount();
  w.report(false);
  EXPECT_EQ(intsOf(w.store()), before);
  EXPECT_EQ(w.store().flushCount(), flushes);
  EXPECT_TRUE(w.shown("Game_Over_Canvas"));
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  EXPECT_FALSE(w.shown("UI_Canvas"));
  EXPECT_EQ(w.engine().time().timeScale, 0);
  GameController& gc = w.gc();
  EXPECT_EQ(textOf(gc.total_Ball_Text[0]), "321");
  EXPECT_EQ(textOf(gc.total_Point_Dame_Text[0]), "5");
  EXPECT_EQ(textOf(gc.total_Dp_Text[0]), "17");
}

TEST(ResultPanel, ComesAtOnceAndTheScreenTwoSecondsOfGameTimeLater) {
  FightWorld w;
  w.story(1);
  w.gc().Win_Lose_Game_Panel_Fun(true);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  // At 60 frames a second the two seconds are 120 frames, so the screen is still ten frames away.
  w.frames(110);
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  // Paused time holds the screen back as well.
  w.gc().PauseGame();
  // With these 60 frames 170 have passed in all. A delay that ran on real time would have shown
  // the screen by now.
  w.frames(60);
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  w.gc().ResumeGame();
  // 110 + 15 = 125 frames of game time, just past the two seconds.
  w.frames(15);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
}

TEST(ResultPanel, RepeatedReportsArePaidOnce) {
  FightWorld w;
  // Frontier 5 makes ladder level 2 a replay, so one payment is exactly 40 balls and a second one
  // could not be mistaken for a doubled bonus.
  w.store().setInt("BOSS_CHANLLENGER_1", 5);
  w.challenge(2, {5}, 1600, 60, 40, 5, 6);
  // A fallen fighter reports on every frame once it rests at the bottom of the arena.
  for (int i = 0; i < 300; ++i) {
    // The 300 reports span five seconds, so they arrive before the win screen, at the moment it
    // comes up and long after it.
    w.gc().Win_Lose_Game_Panel_Fun(true);
    w.frames(1);
  }
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 50 + 40);
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 10);
  EXPECT_EQ(w.store().getInt("QuestProgresses0"), 1);
}

// A fighter fallen in the fly arena reports its loss on every frame while it rests at the bottom,
// also once the loss screen has stopped game time: one screen, and no call piling up per frame.
TEST(ResultPanel, AFallenFightersReportsScheduleOneScreenAndNothingMore) {
  FightWorld w;
  w.challenge(1, {1});
  w.frames(120);
  // With one point of health left, the hit of 1000 is fatal whatever the fighter's stats.
  w.player().current_Player_Health = 1;
  w.player().Add_Dame_Player_Hit_Dame(3, 1000);
  ASSERT_TRUE(w.player().is_Player_Death);
  w.frames(240);  // the fall to the bottom, the result panel, the loss screen
  ASSERT_TRUE(w.shown("Game_Over_Canvas"));
  ASSERT_EQ(w.engine().time().timeScale, 0.f);
  // Delayed calls wait on game time, which stands still now, so none can run off the list. A call
  // scheduled on each frame would leave about 600 more after the wait below.
  const int pending = w.engine().pendingInvokeCount();
  EXPECT_LE(pending, 1);
  w.frames(600);
  EXPECT_EQ(w.engine().pendingInvokeCount(), pending) << "ten seconds of the loss screen";
  EXPECT_TRUE(w.shown("Game_Over_Canvas"));
}

TEST(Pause, RefusedOnceTheFightIsHeldAndResumeAlwaysRestoresTime) {
  FightWorld w;
  w.story(1);
  w.gc().PauseGame();
  EXPECT_TRUE(w.shown("Pause_Canvas"));
  EXPECT_FALSE(w.shown("UI_Canvas"));
  EXPECT_EQ(w.engine().time().timeScale, 0);
  w.gc().ResumeGame();
  EXPECT_FALSE(w.shown("Pause_Canvas"));
  EXPECT_TRUE(w.shown("UI_Canvas"));
  EXPECT_EQ(w.engine().time().timeScale, 1);

  w.gc().isLost_Win = true;  // a fighter has fallen
  w.gc().PauseGame();
  EXPECT_FALSE(w.shown("Pause_Canvas"));
  EXPECT_EQ(w.engine().time().timeScale, 1);

  w.engine().time().timeScale = 0;
  w.gc().ResumeGame();
  // Resume sets the time scale to 1 even though no pause was in force and the fight is still held,
  // so time cannot stay stuck at 0.
  EXPECT_EQ(w.engine().time().timeScale, 1);
}

// ------------------------------------------------------------------ a line-up of bosses

TEST(LineUp, EachBossIsStrongerAndOnlyTheLastFallPays) {
  FightWorld w;
  w.store().setInt("BOSS_CHANLLENGER_4", 2);
  w.challenge(2, {13, 14, 16, 37}, 25000, 350, 1500, 40, 100);
  const struct {
    int entry, health, dame;
  } bosses[] = {{13, 37500, 350}, {14, 50000, 420}, {16, 75000, 490}, {37, 100000, 560}};
  const auto before = intsOf(w.store());
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE("boss " + std::to_string(p));
    GameController& gc = w.gc();
    ASSERT_NE(gc.boss_Object, nullptr);
    EXPECT_EQ(gc.score_Spawn_Boss_Challenger, p);
    EXPECT_EQ(gc.boss_Parfabs, challengeBossPath(bosses[p - 1].entry));
    EXPECT_EQ(gc.boss_Con->start_heath_Boss, bosses[p - 1].health);
    EXPECT_EQ(crossScene(w.engine()).boss_Dame, bosses[p - 1].dame);
    EXPECT_EQ(w.player().boss_Object, gc.boss_Object);
    EXPECT_EQ(w.camera().get<Camera_Controller>()->boss, gc.boss_Object);
    if (p == 4) break;
    GameObject* fallen = gc.boss_Object.get();
    gc.isLost_Win = true;  // the falling boss holds the fight
    w.player().is_Player_Begin = true;
    gc.Win_Lose_Game_Panel_Fun(true);
    EXPECT_FALSE(w.player().is_Player_Begin) << "the player waits for the next entrance";
    EXPECT_FALSE(gc.isLost_Win);
    EXPECT_TRUE(fallen->destroyed());
    EXPECT_FALSE(w.shown("Win_Lose_Panel"));
    EXPECT_FALSE(gc.isInvoking("End_Ads"));
    w.frames(150);
    EXPECT_EQ(intsOf(w.store()), before) << "nothing is paid before the last boss";
  }
  w.report(true);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 50 + 2 * 1500);
  EXPECT_EQ(w.store().getInt("BOSS_CHANLLENGER_4"), 3);
}

TEST(LineUp, ALossAgainstAnyBossEndsIt) {
  FightWorld w;
  w.challenge(1, {3, 4, 6}, 2500, 70, 750, 15, 30);
  // This win only brings in the second boss, so the loss that follows falls in the middle of the
  // line-up.
  w.gc().Win_Lose_Game_Panel_Fun(true);
  ASSERT_EQ(w.gc().score_Spawn_Boss_Challenger, 2);
  const auto before = intsOf(w.store());
  w.report(false);
  EXPECT_TRUE(w.shown("Game_Over_Canvas"));
  EXPECT_EQ(w.gc().score_Spawn_Boss_Challenger, 2);
  EXPECT_EQ(intsOf(w.store()), before);
}

TEST(LineUp, LaterBossesPowerUpBeforeLettingThePlayerAct) {
  FightWorld w;
  w.challenge(1, {4, 3}, 2000, 60);
  w.frames(100);  // the first entrance is over
  Boss_Controller& first = *w.gc().boss_Con.get();
  EXPECT_TRUE(first.isBoss_begin);
  w.gc().Win_Lose_Game_Panel_Fun(true);
  // Read again after the report: boss_Con now names the next boss, and the reference to the first
  // must not be used once a frame has run.
  Boss_Controller& second = *w.gc().boss_Con.get();
  EXPECT_FALSE(second.isBoss_begin);
  w.frames(80);  // its entrance event: it powers up instead of starting at once
  EXPECT_FALSE(second.isBoss_begin);
  EXPECT_FALSE(w.player().is_Player_Begin);
  w.frames(120);  // the power-up ends
  EXPECT_TRUE(second.isBoss_begin);
  EXPECT_TRUE(w.player().is_Player_Begin);
}

}  // namespace
}  // namespace sky
