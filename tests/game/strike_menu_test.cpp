// The strike menu: challenge captions and locks from the stored best counts, the DP ladder's
// captions, bars and the one claimable step, claims, and the way into each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "game/core/CrossScene.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// Callers fill the store first, because the menu is inspected after a single frame. The returned
// reference points into the scene held by the harness, so it must not outlive the harness or a
// change of scene.
Z_Menu_Chanllenge& openMenu(SceneHarness& h) {
  h.start("Z_Menu_Earn_Ball");
  EXPECT_EQ(h.run("wait 1"), 0);
  return *test::script<Z_Menu_Chanllenge>(h, "Z_Menu_Chanllenge");
}

// Spreads a progress total over the eight bounded challenges, each below its target.
void storeTotal(MemoryStore& s, int total) {
  // Filled from the largest challenges down, so a total lands in few keys: 42 is stored as 40 and
  // 2, 110 as 40, 40 and 30. The caps add up to 200, the last step of the ladder, and anything
  // above that would be dropped.
  const char* keys[] = {"P_CHALLENGE_4", "B_CHALLENGE_4", "P_CHALLENGE_3", "B_CHALLENGE_3",
                        "P_CHALLENGE_2", "B_CHALLENGE_2", "P_CHALLENGE_1", "B_CHALLENGE_1"};
  const int caps[] = {40, 40, 30, 30, 20, 20, 10, 10};
  // Stops as soon as nothing is left, so the remaining keys stay absent rather than being stored
  // as 0.
  for (int i = 0; i < 8 && total > 0; ++i) {
    const int v = std::min(total, caps[i]);
    s.setInt(keys[i], v);
    total -= v;
  }
}

struct StepLook {
  std::string caption;
  bool claimable;
  bool highlighted;
  Color tint;
  std::string label;  // the step button's
  bool ticked;        // the claimed step's tick shows
};

StepLook step(Z_Menu_Chanllenge& m, int k) {
  const auto i = static_cast<std::size_t>(k - 1);
  return {m.ball_Level_Pass_Text[i]->text,
          m.ball_Level_Button[i]->interactable,
          m.ball_Level_Animator[i]->getBool("Cheap_Active"),
          m.set_Ball_level_Image[i]->color,
          m.ball_Level_Button_Text[i]->text,
          m.ball_Level_Done_Mark[i]->activeSelf()};
}

constexpr Color kWhite{1, 1, 1, 1};

// A step's picture can be seen on its dark row: not black, not faded out.
bool visible(const Color& c) {
  return c.a >= 0.99f && c.r + c.g + c.b >= 0.6f;
}

TEST(StrikeMenuLadder, CaptionsBarsAndTheOneClaimableStepFollowTheTotal) {
  struct Case {
    int total, claimed;
    const char* captions[7];
    const char* labels[7];  // what each step's button says
    int claimable;          // the one step whose button is on (0: none)
    int fullBars;           // bars 1..fullBars full
    float currentBar[3];    // bar, min, max of the band being filled (bar 0: none)
  } cases[] = {
      {29,
       0,
       {"29/30", "", "", "", "", "", ""},
       {"REACH 30", "REACH 50", "REACH 75", "REACH 100", "REACH 130", "REACH 160", "REACH 200"},
       0,
       0,
       {0, 0, 0}},
      {30,
       0,
       {"30/30", "30/50", "", "", "", "", ""},
       {"CLAIM", "REACH 50", "REACH 75", "REACH 100", "REACH 130", "REACH 160", "REACH 200"},
       1,
       0,
       {1, 30, 50}},
      {42,
       0,
       {"30/30", "42/50", "", "", "", "", ""},
       {"CLAIM", "REACH 50", "REACH 75", "REACH 100", "REACH 130", "REACH 160", "REACH 200"},
       1,
       0,
       {1, 30, 50}},
      // Step 3 and 4 are reached but wait for step 2 to be claimed first.
      {100,
       1,
       {"30/30", "50/50", "75/75", "100/100", "100/130", "", ""},
       {"DONE", "CLAIM", "CLAIM", "CLAIM", "REACH 130", "REACH 160", "REACH 200"},
       2,
       3,
       {4, 100, 130}},
      {200,
       7,
       {"30/30", "50/50", "75/75", "100/100", "130/130", "160/160", "200/200"},
       {"DONE", "DONE", "DONE", "DONE", "DONE", "DONE", "DONE"},
       0,
       6,
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneHarness h;
    test::returningPlayer(h.store());
    storeTotal(h.store(), c.total);
    h.store().setInt("GET_EARN_BALL_REWARD_LEVEL", c.claimed);
    Z_Menu_Chanllenge& m = openMenu(h);
    ASSERT_EQ(m.number_level_Pass, c.total);
    for (int k = 1; k <= 7; ++k) {
      const StepLook s = step(m, k);
      EXPECT_EQ(s.caption, c.captions[k - 1]) << "total " << c.total << " step " << k;
      EXPECT_EQ(s.label, c.labels[k - 1]) << "total " << c.total << " step " << k;
      EXPECT_EQ(s.claimable, k == c.claimable) << "total " << c.total << " step " << k;
      EXPECT_EQ(s.highlighted, k == c.claimable) << "total " << c.total << " step " << k;
      EXPECT_EQ(s.ticked, k <= c.claimed) << "total " << c.total << " step " << k;
      EXPECT_TRUE(visible(s.tint)) << "total " << c.total << " step " << k;
      if (k <= c.claimed) {
        EXPECT_EQ(s.tint, kWhite) << "claimed step " << k;
      }
    }
    // The first step's bar fills from nothing to its mark.
    const Slider& first = *m.first_Step_Slider;
    EXPECT_EQ(first.minValue, 0) << "total " << c.total;
    EXPECT_EQ(first.maxValue, 30) << "total " << c.total;
    EXPECT_EQ(first.value, static_cast<float>(std::min(c.total, 30))) << "total " << c.total;
    for (int b = 1; b <= 6; ++b) {
      const Slider& bar = *m.chanllenge_Bought_Slider[static_cast<std::size_t>(b - 1)];
      if (b <= c.fullBars)
        EXPECT_EQ(bar.value, bar.maxValue) << "total " << c.total << " bar " << b;
      else if (b == static_cast<int>(c.currentBar[0])) {
        EXPECT_EQ(bar.minValue, c.currentBar[1]);
        EXPECT_EQ(bar.maxValue, c.currentBar[2]);
        EXPECT_EQ(bar.value, static_cast<float>(c.total));
      } else {
        EXPECT_EQ(bar.value, bar.minValue) << "untouched bar " << b << " at " << c.total;
      }
    }
  }
}

TEST(StrikeMenuLadder, AFreshStoreShowsWhatReachesEachStep) {
  SceneHarness h;
  test::returningPlayer(h.store());
  Z_Menu_Chanllenge& m = openMenu(h);
  const char* marks[] = {"30", "50", "75", "100", "130", "160", "200"};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(step(m, k).caption, "");
    EXPECT_EQ(step(m, k).label, std::string("REACH ") + marks[k - 1]);
    EXPECT_FALSE(step(m, k).claimable);
    EXPECT_FALSE(step(m, k).ticked);
    EXPECT_TRUE(visible(step(m, k).tint)) << "step " << k;
  }
  EXPECT_TRUE(m.first_Step_Slider->gameObject().activeInHierarchy());
  EXPECT_EQ(m.first_Step_Slider->value, 0);
  EXPECT_EQ(m.planet_Challenge_Text[0]->text, "0/10");
  EXPECT_EQ(m.boss_Challenge_Text[3]->text, "0/40");
}

TEST(StrikeMenuLadder, ClaimingPaysTheStepStoresItAndOpensTheNext) {
  SceneHarness h;
  test::returningPlayer(h.store());
  storeTotal(h.store(), 110);
  h.store().setInt("GET_EARN_BALL_REWARD_LEVEL", 2);
  h.store().setInt("TOTAL_DP", 9);
  Z_Menu_Chanllenge& m = openMenu(h);
  EXPECT_FALSE(test::shownButtons(h).at("Ball_Level_2"));
  ASSERT_EQ(h.run("click Ball_Level_3\nwait 1"), 0) << h.err();
  EXPECT_EQ(h.store().getInt("TOTAL_DP"), 1009);
  EXPECT_EQ(h.store().getInt("GET_EARN_BALL_REWARD_LEVEL"), 3);
  EXPECT_EQ(m.total_DP->text, "1009");
  EXPECT_EQ(m.notice_Text_Text[0]->text, "+ 1000 DP");
  EXPECT_EQ(m.score_notice_Text, 1);
  EXPECT_EQ(m.notice_Text_Ani[0]->stateName(), "Active");
  // Step 3 is claimed, step 4 (100) is reached and claimable, step 5 (130) is not.
  const auto buttons = test::shownButtons(h);
  EXPECT_FALSE(buttons.at("Ball_Level_3"));
  EXPECT_TRUE(buttons.at("Ball_Level_4"));
  EXPECT_FALSE(buttons.at("Ball_Level_5"));
  EXPECT_EQ(m.ball_Level_Button_Text[2]->text, "DONE");
  EXPECT_EQ(m.ball_Level_Button_Text[3]->text, "CLAIM");
  EXPECT_EQ(m.ball_Level_Button_Text[4]->text, "REACH 130");
  EXPECT_EQ(m.ball_Level_Button_Text[2]->color, m.doneLabelColour) << "done reads as done";
  // A claimed step cannot be claimed again.
  ASSERT_EQ(h.run("click Ball_Level_3\nwait 1"), 0);
  EXPECT_EQ(h.store().getInt("TOTAL_DP"), 1009);
  // The notices are used in turn and wrap round.
  ASSERT_EQ(h.run("click Ball_Level_4\nwait 1"), 0);
  EXPECT_EQ(m.notice_Text_Text[1]->text, "+ 1500 DP");
  EXPECT_EQ(h.store().getInt("TOTAL_DP"), 2509);
}

TEST(StrikeMenuChallenges, ABestCountAtItsTargetClosesTheChallenge) {
  struct Case {
    const char* key;
    int best;
    const char* button;
    bool open;
    const char* caption;
    bool boss;
    int entry;
  } cases[] = {
      {"P_CHALLENGE_1", 7, "Enter_Planet_1", true, "7/10", false, 0},
      {"P_CHALLENGE_1", 10, "Enter_Planet_1", false, "10/10", false, 0},
      {"P_CHALLENGE_3", 29, "Enter_Planet_3", true, "29/30", false, 2},
      {"B_CHALLENGE_2", 20, "Enter_Boss_2", false, "20/20", true, 1},
      {"B_CHALLENGE_4", 39, "Enter_Boss_4", true, "39/40", true, 3},
  };
  for (const Case& c : cases) {
    SceneHarness h;
    test::returningPlayer(h.store());
    h.store().setInt(c.key, c.best);
    Z_Menu_Chanllenge& m = openMenu(h);
    // The entry counts from 0 while the keys and buttons count from 1, so P_CHALLENGE_3 is entry
    // 2.
    const auto i = static_cast<std::size_t>(c.entry);
    const Text* t = c.boss ? m.boss_Challenge_Text[i] : m.planet_Challenge_Text[i];
    const Image* img = c.boss ? m.boss_Challenge_Image[i] : m.planet_Challenge_Image[i];
    EXPECT_EQ(t->text, c.caption) << c.key;
    // The map tells whether a shown button can be pressed. A button that is not shown at all makes
    // at() throw, so a closed challenge must still be visible.
    EXPECT_EQ(test::shownButtons(h).at(c.button), c.open) << c.key;
    EXPECT_EQ(img->color, c.open ? kWhite : (Color{0.4f, 0.4f, 0.4f, 1})) << c.key;
  }
}

TEST(StrikeMenuChallenges, EndlessChallengesShowTheirBestAndStayOpen) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("P_CHALLENGE_5", 57);
  h.store().setInt("B_CHALLENGE_5", 200);
  Z_Menu_Chanllenge& m = openMenu(h);
  // An endless caption has no target, so a best of 200 neither closes the challenge nor appears as
  // a fraction.
  EXPECT_EQ(m.planet_Endless_Text->text, "Best 57");
  EXPECT_EQ(m.boss_Endless_Text->text, "Best 200");
  // The endless bests do not count towards the ladder.
  EXPECT_EQ(m.number_level_Pass, 0);
  EXPECT_TRUE(test::shownButtons(h).at("Enter_Boss_5"));
}

TEST(StrikeMenuChallenges, EachEntryRecordsItsChallengeAndLoadsItsRun) {
  struct Case {
    const char* button;
    int level;
    const char* scene;
  } cases[] = {
      {"Enter_Planet_1", 1, "Z_Play_Planet"},
      {"Enter_Planet_5", 5, "Z_Play_Planet"},
      {"Enter_Boss_2", 7, "Z_Play_Boss"},
      {"Enter_Boss_5", 10, "Z_Play_Boss"},
  };
  for (const Case& c : cases) {
    SceneHarness h;
    test::returningPlayer(h.store());
    openMenu(h);
    ASSERT_EQ(h.run(std::string("click ") + c.button), 0) << h.err();
    EXPECT_EQ(crossScene(h.engine()).level_Planet_And_Boss, c.level);
    EXPECT_TRUE(test::shown(h, "Loading_Overlay")) << c.button;
    ASSERT_EQ(h.run(std::string("wait 3\nexpect-scene ") + c.scene), 0) << c.button << h.err();
    EXPECT_EQ(crossScene(h.engine()).level_Planet_And_Boss, c.level);
  }
}

}  // namespace
}  // namespace sky
