// The balls-to-points exchanges and the one-off rating bonus of the menu.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "game/core/Buy_Ball_Text.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// The field is a pointer to member, so one helper reads whichever label a test names. The text is
// returned by value, so a later change to the label cannot alter it.
std::string label(SceneHarness& h, Text* Buy_Ball_Text::*field) {
  return (test::script<Buy_Ball_Text>(h, "Buy_Ball_Text")->*field)->text;
}

TEST(ExchangePanel, ExchangesPayOnlyWithEnoughBalls) {
  // Each exchange is tried at its exact price and one ball below it. The gains are 20, 100 and 200
  // points on top of the starting 7. The last row, 20000 - 9500 = 10500, proves that the price is
  // subtracted rather than the balance emptied.
  struct Case {
    const char* op;
    int balls;
    int ballsAfter, pointsAfter;  // points start at 7
  } cases[] = {
      {"Buy_10_Point", 1000, 0, 27},        {"Buy_10_Point", 999, 999, 7},
      {"Buy_50_Point", 4900, 0, 107},       {"Buy_50_Point", 4899, 4899, 7},
      {"Buy_100_Point", 9500, 0, 207},      {"Buy_100_Point", 9499, 9499, 7},
      {"Buy_100_Point", 20000, 10500, 207},
  };
  for (const auto& c : cases) {
    // A new harness for each case keeps balances and flush counts from leaking into the next. The
    // store is filled before the menu starts, so the panel opens on these values.
    SceneHarness h;
    test::returningPlayer(h.store());
    h.store().setString("pp", "accept");
    h.store().setInt("TOTAL_BALL", c.balls);
    h.store().setInt("TOTAL_POINT", 7);
    h.start("Menu");
    ASSERT_EQ(h.run("wait 1\nclick Open_Exchange"), 0) << h.err();
    // Taken after the panel is open, so flushes made by starting the menu or opening the panel do
    // not count as payment.
    const int flushes = h.store().flushCount();
    ASSERT_EQ(h.run(std::string("click ") + c.op + "\nwait 1"), 0) << h.err();
    const std::string what = std::string(c.op) + " with " + std::to_string(c.balls);
    EXPECT_EQ(h.store().getInt("TOTAL_BALL"), c.ballsAfter) << what;
    EXPECT_EQ(h.store().getInt("TOTAL_POINT"), c.pointsAfter) << what;
    const bool paid = c.ballsAfter != c.balls;
    // Comparing two booleans checks both directions: a paid exchange must flush at least once and
    // a refused one not at all.
    EXPECT_EQ(h.store().flushCount() > flushes, paid) << what << ": flushed only when paid";
    EXPECT_EQ(label(h, &Buy_Ball_Text::total_Ball_Text), std::to_string(c.ballsAfter)) << what;
    EXPECT_EQ(label(h, &Buy_Ball_Text::total_Point_text), std::to_string(c.pointsAfter)) << what;
  }
}

TEST(ExchangePanel, RatingBonusIsPaidOnceButTheStorePageOpensEveryTime) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("TOTAL_POINT", 5);
  h.start("Menu");
  ASSERT_EQ(h.run("wait 1"), 0);
  EXPECT_EQ(label(h, &Buy_Ball_Text::like_Text), "+30");

  ASSERT_EQ(h.run("click Like_30_Point\nwait 1"), 0) << h.err();
  EXPECT_EQ(h.store().getInt("TOTAL_POINT"), 35);
  EXPECT_EQ(h.store().getInt("LIKE"), 1);
  EXPECT_EQ(label(h, &Buy_Ball_Text::like_Text), "Thanks");

  ASSERT_EQ(h.run("click Like_30_Point\nwait 1"), 0) << h.err();
  EXPECT_EQ(h.store().getInt("TOTAL_POINT"), 35) << "no second bonus";
  // Two clicks must leave two identical entries, although only the first one paid.
  EXPECT_EQ(h.opened, std::vector<std::string>(2, "https://example.test/store"));

  // The harness and its store are kept while the scene starts again, with LIKE already at 1.
  h.start("Menu");
  EXPECT_EQ(label(h, &Buy_Ball_Text::like_Text), "Thanks") << "remembered across visits";
}

TEST(ExchangePanel, NeverOverwritesBalancesOtherScriptsChanged) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setString("pp", "accept");
  h.store().setInt("TOTAL_BALL", 500);
  h.store().setInt("TOTAL_POINT", 10);
  h.store().setInt("CompletedQuests3", 1);
  h.start("Menu");
  // At 500 balls this first click is refused, which gives the panel a chance to hold on to old
  // balances.
  ASSERT_EQ(h.run("wait 1\nclick Open_Exchange\nclick Buy_10_Point\nwait 1"), 0) << h.err();
  ASSERT_EQ(h.store().getInt("TOTAL_BALL"), 500) << "too few balls so far";

  // A quest bonus arrives while the panel is open...
  ASSERT_EQ(h.run("click QuesPanelOnOff"), 0) << h.err();
  ASSERT_TRUE(test::press(h, "ClaimBonus#3"));
  ASSERT_EQ(h.run("wait 1"), 0);
  ASSERT_EQ(h.store().getInt("TOTAL_BALL"), 1500);
  // ...and points change behind the panel's back within the same frame.
  h.store().setInt("TOTAL_POINT", 40);
  // The exchange must start from the stored values: 1500 - 1000 = 500 balls and 40 + 20 = 60
  // points. Working from the 10 points seen at the start would give 30.
  ASSERT_EQ(h.run("click Buy_10_Point\nwait 1"), 0) << h.err();
  EXPECT_EQ(h.store().getInt("TOTAL_BALL"), 500);
  EXPECT_EQ(h.store().getInt("TOTAL_POINT"), 60);
  EXPECT_EQ(label(h, &Buy_Ball_Text::total_Ball_Text), "500");

  // The rating bonus keeps them too.
  h.store().setInt("TOTAL_BALL", 777);
  // The bonus adds 30 to the 60 points. The 777 was written straight to the store, so a panel
  // writing back its last known 500 balls would be caught here.
  ASSERT_EQ(h.run("click Like_30_Point"), 0);
  EXPECT_EQ(h.store().getInt("TOTAL_BALL"), 777);
  EXPECT_EQ(h.store().getInt("TOTAL_POINT"), 90);
}

}  // namespace
}  // namespace sky
