// The challenge screen: the ladder tabs, the pages and arrows, what each level card shows (locked
// or open, playable or not), and the play press that hands the chosen challenge to the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/challenge/Set_Chanllenger_Boss_Spawn.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"

namespace sky {
namespace {

using test::shownButtons;

// The challenge screen of a player with this story frontier and these ladder frontiers.
struct Screen : test::FightWorld {
  // Ladder frontiers default to 1, which leaves only the first level of each ladder playable. The
  // store is filled before the scene is switched, so the screen starts from these values; a test
  // that changes the store afterwards has to make the screen show its cards again.
  explicit Screen(int levels, std::array<int, 4> ladders = {1, 1, 1, 1}) {
    store().setInt("LEVELS", levels);
    for (int n = 1; n <= 4; ++n)
      store().setInt("BOSS_CHANLLENGER_" + std::to_string(n), ladders[n - 1]);
    engine().switchSceneNow("Level_Boss_Challenger");
    frames(2);
  }
  // Looked up by name on each call, so it works only while the challenge scene is loaded, not
  // after a play press has led to the fight.
  Set_Chanllenger_Boss_Spawn& spawn() {
    return *test::objectNamed(*this, "Challenge_Canvas")->get<Set_Chanllenger_Boss_Spawn>();
  }
  // Ladder and slot both count from 1 as on the screen, while the list of cards counts from 0. A
  // slot is a place on the page, not a level: on page 2, slot 1 shows level 11.
  Challenger_Boss_Controller& card(int ladder, int slot) {
    return *spawn().buttons(ladder)[static_cast<std::size_t>(slot - 1)];
  }
  // True when the script ran without an error. The extra frame lets the screen settle before the
  // test reads it.
  bool click(const std::string& button) { return run("click " + button + "\nwait 1\n") == 0; }
  bool has(const std::string& button) { return shownButtons(*this).count(button) > 0; }
};

// Level 2 of the one-boss ladder needs story level 20, so frontiers of 19 and 20 stand on either
// side of the lock.
TEST(ChallengeScreen, ALevelOpensAtItsStoryLevel) {
  {
    Screen s(19);
    Challenger_Boss_Controller& c = s.card(1, 2);
    EXPECT_TRUE(c.locked());
    EXPECT_TRUE(c.lock_Boss_Level->activeInHierarchy());
    EXPECT_EQ(c.lock_Text_Notice->text, "Pass lvl 20\n to unlock");
    EXPECT_EQ(c.ball_Reward_Text->text, " ?????? ");
    EXPECT_EQ(c.point_Reward_Text->text, " ??????");
    EXPECT_EQ(c.skill_Reward_Text->text, " ??????");
    EXPECT_EQ(c.boss_Icon[0]->sprite, s.spawn().portrait(0)) << "the locked portrait";
    EXPECT_FALSE(c.play_Button->activeInHierarchy());
  }
  {
    // The ladder frontier is 2 as well, so level 2 is both unlocked and playable.
    Screen s(20, {2, 1, 1, 1});
    Challenger_Boss_Controller& c = s.card(1, 2);
    EXPECT_FALSE(c.locked());
    EXPECT_FALSE(c.lock_Boss_Level->activeInHierarchy());
    EXPECT_EQ(c.ball_Reward_Text->text, "+ 40");
    EXPECT_EQ(c.point_Reward_Text->text, "+ 5");
    EXPECT_EQ(c.skill_Reward_Text->text, "+ 6");
    EXPECT_EQ(c.boss_Icon[0]->sprite, s.spawn().portrait(2));
    // Without this, the line above would also pass if the boss's portrait were the locked picture.
    EXPECT_NE(s.spawn().portrait(2), s.spawn().portrait(0));
    EXPECT_TRUE(s.has("OnClickButton#2"));
    // Level 3 also needs only story level 20, so it is unlocked here; the ladder frontier of 2
    // alone keeps its play button away, and the hint takes its place.
    EXPECT_FALSE(s.has("OnClickButton#3")) << "above the ladder's frontier";
    EXPECT_TRUE(s.card(1, 3).frontier_Hint->activeInHierarchy());
  }
}

TEST(ChallengeScreen, TheLadderFrontierShowsThePlayButton) {
  // frontier of the one-boss ladder -> the play buttons shown on page 1
  const struct {
    int frontier;
    std::vector<int> playable;
  } cases[] = {{0, {}}, {1, {1}}, {3, {1, 2, 3}}, {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frontier " + std::to_string(c.frontier));
    // Story level 200 meets the highest lock of any ladder, so the ladder frontier alone decides
    // which buttons show.
    Screen s(200, {c.frontier, 1, 1, 1});
    // Every scene start raises a frontier of 0 to 1 (older stores); the screen itself would
    // show no play button at all for it.
    s.store().setInt("BOSS_CHANLLENGER_1", c.frontier);
    // Choosing the tab again makes the cards follow the value just written to the store.
    s.spawn().Chose_1_Vs_1_GameMore();
    for (int level = 1; level <= 10; ++level) {
      // A frontier beyond the page fills it: 12 gives all ten buttons of page 1. Every level is
      // checked both ways, so a button too many fails as well as one missing.
      const bool want = std::find(c.playable.begin(), c.playable.end(), level) != c.playable.end();
      EXPECT_EQ(s.has("OnClickButton#" + std::to_string(level)), want) << level;
    }
  }
}

TEST(ChallengeScreen, TabsShowTheirLadderFromItsFirstPage) {
  Screen s(200);
  Set_Chanllenger_Boss_Spawn& sp = s.spawn();
  // Four presses lead from page 1 to page 5, whose first card is level (5 - 1) * 10 + 1 = 41.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.click("Next_Boss_Chanllenger"));
  EXPECT_EQ(sp.this_Chanllenger_Boss_1_Score, 5);
  EXPECT_EQ(s.card(1, 1).current_Level_Boss_Chanllenger, 41);
  ASSERT_TRUE(s.click("Chose_1_Vs_2_GameMore"));
  EXPECT_EQ(sp.parth_Game_Level, 2);
  // Leaving the one-boss ladder puts its page back from 5 to 1, though another ladder is now on
  // show.
  EXPECT_EQ(sp.this_Chanllenger_Boss_1_Score, 1);
  EXPECT_EQ(sp.this_Chanllenger_Boss_2_Score, 1);
  // The two-boss ladder has two pages, so its first page offers only the way forward.
  EXPECT_TRUE(s.has("Next_Boss_Chanllenger"));
  EXPECT_FALSE(s.has("Back_Boss_Chanllenger"));
  // Only the chosen ladder's panel is up; its tab is lit and takes no presses.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const auto i = static_cast<std::size_t>(n - 1);
    EXPECT_EQ(sp.boss_Chanllenge_Object[i]->activeInHierarchy(), n == 2);
    EXPECT_EQ(sp.game_More_Button[i]->interactable, n != 2);
    const Color tint = sp.game_More_Image[i]->color;
    EXPECT_FLOAT_EQ(tint.r, n == 2 ? 1.f : 0.4f);
    EXPECT_FLOAT_EQ(tint.a, 1.f);
  }
  // The one-boss ladder comes back on its first page too.
  ASSERT_TRUE(s.click("Chose_1_Vs_1_GameMore"));
  EXPECT_EQ(s.card(1, 1).current_Level_Boss_Chanllenger, 1);
}

TEST(ChallengeScreen, ArrowsStopAtTheLaddersEnds) {
  Screen s(200);
  Set_Chanllenger_Boss_Spawn& sp = s.spawn();
  EXPECT_FALSE(s.has("Back_Boss_Chanllenger"));
  // The button is hidden on page 1, so the handler is called directly to show that it keeps the
  // limit itself.
  sp.Back_Boss_Chanllenger();
  EXPECT_EQ(sp.this_Chanllenger_Boss_1_Score, 1) << "nothing before page 1";
  // Page 1 plus eight presses is page 9, the last of the one-boss ladder.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(s.click("Next_Boss_Chanllenger"));
  EXPECT_EQ(sp.this_Chanllenger_Boss_1_Score, 9);
  EXPECT_FALSE(s.has("Next_Boss_Chanllenger"));
  EXPECT_TRUE(s.has("Back_Boss_Chanllenger"));
  sp.Next_Boss_Chanllenger();
  EXPECT_EQ(sp.this_Chanllenger_Boss_1_Score, 9) << "nothing after page 9";
  // Slot 10 of page 9 is (9 - 1) * 10 + 10 = 90, the top level.
  EXPECT_EQ(s.card(1, 10).current_Level_Boss_Chanllenger, 90);

  // Two-boss: slot 10 of page 1 is level 10, slot 1 of page 2 is level 11.
  ASSERT_TRUE(s.click("Chose_1_Vs_2_GameMore"));
  // The ten cards of a ladder are reused from page to page, so this one must be read before the
  // next arrow press gives it another level.
  Challenger_Boss_Controller& tenth = s.card(2, 10);
  EXPECT_EQ(tenth.current_Level_Boss_Chanllenger, 10);
  EXPECT_EQ(tenth.boss_2_Need_Level_To_Unlock, 60);
  EXPECT_EQ(tenth.ball_Reward_Text->text, "+ 1100");
  EXPECT_EQ(tenth.point_Reward_Text->text, "+ 25");
  EXPECT_EQ(tenth.skill_Reward_Text->text, "+ 100");
  ASSERT_TRUE(s.click("Next_Boss_Chanllenger"));
  EXPECT_EQ(s.card(2, 1).current_Level_Boss_Chanllenger, 11);
  EXPECT_FALSE(s.has("Next_Boss_Chanllenger"));
  sp.Next_Boss_Chanllenger();
  EXPECT_EQ(sp.this_Chanllenger_Boss_2_Score, 2);

  // Ladders of one page have no arrows, and pressing them does nothing.
  for (const char* tab : {"Chose_1_Vs_3_GameMore", "Chose_1_Vs_4_GameMore"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(s.click(tab));
    EXPECT_FALSE(s.has("Next_Boss_Chanllenger"));
    EXPECT_FALSE(s.has("Back_Boss_Chanllenger"));
    sp.Next_Boss_Chanllenger();
    // The page is asked for by the chosen ladder, so the same line serves both tabs.
    EXPECT_EQ(sp.page(sp.parth_Game_Level), 1);
  }
}

TEST(ChallengeScreen, PlayCopiesTheLineUpAndLoadsTheFightBehindTheOverlay) {
  Screen s(200, {1, 1, 1, 1});
  ASSERT_TRUE(s.click("Chose_1_Vs_4_GameMore"));
  ASSERT_EQ(s.run("click OnClickButton#1"), 0) << s.err();
  EXPECT_TRUE(s.shown("Loading_Overlay"));
  EXPECT_EQ(crossScene(s.engine()).challenge.name_Boss_Static,
            (std::vector<std::string>{challengeBossPath(1), challengeBossPath(3),
                                      challengeBossPath(4), challengeBossPath(6)}));
  EXPECT_EQ(crossScene(s.engine()).challenge.number_Boss_Spawn_Static, 4);
  EXPECT_EQ(crossScene(s.engine()).challenge.level_Boss_Chanllenger_Static, 1);
  EXPECT_EQ(crossScene(s.engine()).challenge.health_Boss_Chanllenger_Static, 5000);
  EXPECT_EQ(crossScene(s.engine()).challenge.dame_Boss_Chanllenger_Static, 100);
  EXPECT_EQ(crossScene(s.engine()).challenge.ball_Reward_Value_Static, 1000);
  EXPECT_EQ(crossScene(s.engine()).challenge.point_Reward_Value_Static, 30);
  EXPECT_EQ(crossScene(s.engine()).challenge.skill_Reward_Value_Static, 75);
  EXPECT_EQ(crossScene(s.engine()).number_Fly_Or_Nomar_Or_BossTown, 1);
  ASSERT_EQ(s.run("wait 3\nexpect-scene Play_PvB_Fly"), 0) << s.err();
  EXPECT_EQ(s.gc().boss_Parfabs, challengeBossPath(1)) << "the line-up's first boss";
}

TEST(ChallengeScreen, EveryCardShowsItsLineUpsBossesAndPortraits) {
  Screen s(200);
  for (int n = 1; n <= kChallengeLadders; ++n) {
    // Choosing a tab always starts at page 1, which keeps the loop's page number in step with the
    // screen.
    ASSERT_TRUE(s.click("Chose_1_Vs_" + std::to_string(n) + "_GameMore"));
    for (int page = 1; page <= ladderPages(n); ++page) {
      if (page > 1) {
        ASSERT_TRUE(s.click("Next_Boss_Chanllenger"));
      }
      for (int slot = 1; slot <= kChallengeLevelsPerPage; ++slot) {
        Challenger_Boss_Controller& card = s.card(n, slot);
        // Page 2, slot 3 is (2 - 1) * 10 + 3 = level 13.
        const int level = (page - 1) * kChallengeLevelsPerPage + slot;
        SCOPED_TRACE("ladder " + std::to_string(n) + " level " + std::to_string(level));
        ASSERT_EQ(card.current_Level_Boss_Chanllenger, level);
        const ChallengeLevel want = challengeLevel(n, level);
        // Both lists must hold exactly one entry per boss. These stop the test on a mismatch,
        // because the loop below indexes them up to n.
        ASSERT_EQ(card.boss_Icon.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(card.this_Name_Boss.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
          const int entry = want.bosses[static_cast<std::size_t>(i)];
          EXPECT_EQ(card.this_Name_Boss[static_cast<std::size_t>(i)], challengeBossPath(entry));
          // Every boss a card names must have a template the engine can build, or the fight would
          // have nothing to spawn for it.
          EXPECT_TRUE(s.engine().resources().templateBuilder(challengeBossPath(entry)));
          EXPECT_EQ(card.boss_Icon[static_cast<std::size_t>(i)]->sprite, s.spawn().portrait(entry));
        }
        EXPECT_EQ(card.boss_Chanllenger_Start_HP, want.health);
        EXPECT_EQ(card.boss_Chanllenger_Start_Dame, want.damage);
      }
    }
  }
}

TEST(ChallengeScreen, EveryTabsButtonsAreThumbSized) {
  // With the frontiers at the top of each ladder and story level 200, the first page shows all its
  // play buttons, so they are measured along with the tabs and arrows.
  Screen s(200, {90, 20, 10, 10});
  for (int n = 1; n <= kChallengeLadders; ++n) {
    ASSERT_TRUE(s.click("Chose_1_Vs_" + std::to_string(n) + "_GameMore"));
    for (const auto& nb : s.engine().ui().buttons()) {
      const Rect r = nb.button->gameObject().get<UiRect>()->screenRect();
      // Width and height are checked apart, and a failure names the ladder and the button without
      // stopping the rest.
      EXPECT_GE(r.w, 90) << n << " " << nb.name;
      EXPECT_GE(r.h, 90) << n << " " << nb.name;
    }
  }
}

// Each challenge boss is told apart by palette, build and head, and the fight draws exactly the
// look its portrait shows.
TEST(ChallengeBosses, EachLooksItsOwnAndTheFightDrawsThatLook) {
  std::set<std::string> seen;
  test::FightWorld w;
  // Starts at 0, an entry the line-ups leave out, so that one needs a look and a template of its
  // own too.
  for (int k = 0; k < kChallengeBossCount; ++k) {
    SCOPED_TRACE(k);
    const BossLook look = challengeBossLook(k);
    char key[96];
    // Two decimals make near-equal values count as the same: outfit reds of 0.501 and 0.503 both
    // print as 0.50. Height and aura are not in the key, so they cannot be the only difference
    // between two bosses.
    std::snprintf(key, sizeof key, "%.2f %.2f %.2f|%.2f|%d", look.outfit.r, look.outfit.g,
                  look.outfit.b, look.bulk, look.hairShape);
    // insert() reports false when the key is already there, which means an earlier boss had the
    // same look.
    EXPECT_TRUE(seen.insert(key).second) << "two bosses alike: " << key;
    EXPECT_LE(look.height, 5.2f) << "inside the arena's tallest figure";
    EXPECT_GT(look.aura, 0);
    GameObject* boss = w.engine().instantiate(challengeBossPath(k), {100, 100, 0});
    ASSERT_NE(boss, nullptr);
    // A reference into the spawned boss, so the boss may be destroyed only after the last check on
    // it.
    const Look& drawn = *boss->get<Look>();
    EXPECT_EQ(drawn.kind, "figure");
    // One channel stands for each colour: red for the outfit, drawn as primary, and green for the
    // hair, drawn as accent.
    EXPECT_FLOAT_EQ(drawn.primary.r, look.outfit.r);
    EXPECT_FLOAT_EQ(drawn.accent.g, look.hair.g);
    EXPECT_FLOAT_EQ(drawn.param("height"), look.height);
    EXPECT_FLOAT_EQ(drawn.param("hair"), static_cast<float>(look.hairShape));
    // Removed on each pass so that the bosses do not pile up in the scene.
    w.engine().destroy(*boss);
  }
  // Later bosses stand bigger and burn brighter than the first ones.
  EXPECT_GT(challengeBossLook(90).aura, challengeBossLook(1).aura);
  EXPECT_GT(challengeBossLook(88).height, challengeBossLook(4).height);
}

}  // namespace
}  // namespace sky
