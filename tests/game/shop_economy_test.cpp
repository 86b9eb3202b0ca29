// The currency shop: exchanges, rewarded-video payouts and ladders, and their notices.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/settings/GameSettings.hpp"
#include "shop_support.hpp"

namespace sky {
namespace {

using test::ShopWorld;
using test::text;

// Each exchange is tried with exactly its price, and two of the prices also with one ball less:
// 1000 balls buy 20 points, 999 buy nothing and leave the store alone.
TEST(ShopEconomy, ExchangesPayOnlyWithEnoughBallsAndAnnounceTheGain) {
  struct Case {
    const char* op;
    int balls;
    int ballsAfter, pointsAfter, dpAfter;  // points and DP start at 7
    const char* notice;
  } cases[] = {
      {"Buy_20_Points", 1000, 0, 27, 7, "+ 20 Points"},
      {"Buy_20_Points", 999, 999, 7, 7, ""},
      {"Buy_100_Points", 4900, 0, 107, 7, "+ 100 Points"},
      {"Buy_200_Points", 9500, 0, 207, 7, "+ 200 Points"},
      {"Buy_200_Points", 9499, 9499, 7, 7, ""},
      {"Trans_500_Duel", 2000, 0, 7, 507, "+ 500 DPs"},
      {"Trans_500_Duel", 1999, 1999, 7, 7, ""},
  };
  for (const auto& c : cases) {
    // A new world for each case, so no balance or notice is carried over from the one before.
    ShopWorld w(
        {{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", c.balls}, {"TOTAL_POINT", 7}, {"TOTAL_DP", 7}});
    w.open();
    ASSERT_EQ(w.run("click Open_Shop_Game\nwait 1"), 0) << w.err();
    // Counted after the shop is open, so only saves made by the exchange itself are compared.
    const int flushes = w.store().flushCount();
    ASSERT_EQ(w.run(std::string("click ") + c.op + "\nwait 1"), 0) << w.err();
    const std::string what = std::string(c.op) + " with " + std::to_string(c.balls);
    EXPECT_EQ(w.store().getInt("TOTAL_BALL"), c.ballsAfter) << what;
    EXPECT_EQ(w.store().getInt("TOTAL_POINT"), c.pointsAfter) << what;
    EXPECT_EQ(w.store().getInt("TOTAL_DP"), c.dpAfter) << what;
    // The store is flushed exactly when the balance changed: a purchase is saved at once and a
    // refusal saves nothing.
    EXPECT_EQ(w.store().flushCount() > flushes, c.ballsAfter != c.balls) << what;
    const Text* first = w.shop().notice_Text_Text[0];
    // In a new world the first exchange uses the first notice. One that is not active counts as an
    // empty string, which is what the refused cases expect.
    EXPECT_EQ(first->gameObject().activeSelf() ? first->text : "", c.notice) << what;
    EXPECT_EQ(text(w.shop().total_Point), std::to_string(c.pointsAfter)) << what;
  }
}

// The five notices form a ring, and score_notice_Text is the index of the next one to use.
TEST(ShopEconomy, NoticesAreUsedInTurnAndRiseAway) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 6000}});
  w.open();
  Upgrades_Shop& s = w.shop();
  ASSERT_EQ(s.notice_Text_Text.size(), 5u);
  // Called directly with no frame in between, so the balance of 6000 is spent in six goes at 1000
  // each. The sixth finds the index back at 0 and leaves it at 1.
  for (int i = 0; i < 6; ++i) s.Buy_20_Points();
  EXPECT_EQ(s.score_notice_Text, 1) << "the sixth exchange used the first notice again";
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
  // A store without TOTAL_POINT starts at 5 points, and six exchanges add 6 * 20.
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 5 + 120);
  EXPECT_TRUE(s.notice_Text_Text[0]->gameObject().activeSelf());
  ASSERT_EQ(w.run("wait 90"), 0);
  for (const Text* t : s.notice_Text_Text)
    EXPECT_FALSE(t->gameObject().activeSelf()) << "gone once risen";
}

// A ladder counts down the videos still to watch and pays only on the last one. With three videos
// the counter goes 2, 1 and then back to 3, and the balance stays at 10 until the payout of 900.
TEST(ShopEconomy, LaddersCountDownPayAndStartAgainAcrossVisits) {
  struct Case {
    int videos;
    // A pointer to the payout method lets one loop drive all four ladders.
    void (Upgrades_Shop::*reward)();
    const char* key;
    int payout;
  } cases[] = {
      {2, &Upgrades_Shop::Video_Ads_Rewards_2x, "WyrmWatch2xAdsVal", 500},
      {3, &Upgrades_Shop::Video_Ads_Rewards_3x, "WyrmWatch3xAdsVal", 900},
      {4, &Upgrades_Shop::Video_Ads_Rewards_4x, "WyrmWatch4xAdsVal", 1400},
      {5, &Upgrades_Shop::Video_Ads_Rewards_5x, "WyrmWatch5xAdsVal", 2000},
  };
  for (const auto& c : cases) {
    ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 10}});
    for (int watched = 1; watched < c.videos; ++watched) {
      w.open();  // a new visit each time: the counter lives in the store
      (w.shop().*c.reward)();
      EXPECT_EQ(w.store().getInt(c.key), c.videos - watched) << c.key;
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 10) << c.key;
    }
    w.open();
    (w.shop().*c.reward)();
    EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 10 + c.payout) << c.key;
    EXPECT_EQ(w.store().getInt(c.key), c.videos) << c.key << " starts again";
    const Text* captions[] = {w.shop().watch2xText, w.shop().watch3xText, w.shop().watch4xText,
                              w.shop().watch5xText};
    // The captions start with the two-video ladder, so a ladder of n videos is at index n - 2.
    EXPECT_EQ(text(captions[c.videos - 2]), "Watch Ads " + std::to_string(c.videos) + " x");
  }
}

TEST(ShopEconomy, ThreeTimesLadderFromAFreshStoreByName) {
  // No counter is stored here, so the ladder has to take a missing one as its full length: the
  // first video leaves 2.
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 0}});
  w.open();
  GameObject& host = w.shop().gameObject();
  // The advert facade calls the payout by name on the shop's object.
  ASSERT_TRUE(w.engine().sendMessage(host, "Video_Ads_Rewards_3x"));
  EXPECT_EQ(text(w.shop().watch3xText), "Watch Ads 2 x");
  w.engine().sendMessage(host, "Video_Ads_Rewards_3x");
  EXPECT_EQ(w.store().getInt("WyrmWatch3xAdsVal"), 1);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
  w.engine().sendMessage(host, "Video_Ads_Rewards_3x");
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 900);
  EXPECT_EQ(w.store().getInt("WyrmWatch3xAdsVal"), 3);
  // The caption changes inside the call, but the balance label is read after a frame has passed.
  ASSERT_EQ(w.run("wait 1"), 0);
  EXPECT_EQ(text(w.shop().total_Ball), "900");
}

// Counters outside their ladder's range must neither block it nor stretch it. With -3 the next
// video pays and the counter returns to 4; with 80 it is taken as 5, so one video leaves 4.
TEST(ShopEconomy, DamagedCountersPayOnTheNextVideoOrCountFromTheStart) {
  ShopWorld w({{"CHARACTER_SELECT", 1},
               {"WyrmWatch4xAdsVal", -3},
               {"WyrmWatch5xAdsVal", 80},
               {"TOTAL_BALL", 2147483000}});
  w.open();
  w.shop().Video_Ads_Rewards_4x();
  EXPECT_EQ(w.store().getInt("WyrmWatch4xAdsVal"), 4);
  // 2147483000 + 1400 would pass the largest 32-bit int by 753, so the sum has to be capped and
  // not wrap to a negative balance.
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 2147483647) << "a balance stops at the top";
  w.shop().Video_Ads_Rewards_5x();
  EXPECT_EQ(w.store().getInt("WyrmWatch5xAdsVal"), 4);
}

// Both single-video captions (the exchange tab's row and the FREE offer) say what a watched
// video pays, at every story frontier; the payout is 200 balls whatever the frontier.
TEST(ShopEconomy, SingleVideoCaptionsSayWhatAWatchedVideoPays) {
  for (const int levels : {0, 1, 15, 99, 200, 2147483647}) {
    SCOPED_TRACE("LEVELS " + std::to_string(levels));
    ShopWorld w({{"CHARACTER_SELECT", 1}, {"LEVELS", levels}, {"TOTAL_BALL", 5}});
    w.open();
    const std::string row = text(w.shop().earn_Ball_Video_Ads_Text[0]);
    const std::string offer = text(w.shop().earn_Ball_Video_Ads_Text[1]);
    // Watched through the row's own button and through the FREE offer's.
    ASSERT_EQ(w.run("click Open_Shop_Game\nclick ButtonRewardVideo\nwait 5\nad-finish\nwait 2"), 0)
        << w.err();
    const int paidByRow = w.store().getInt("TOTAL_BALL") - 5;
    ASSERT_EQ(w.run("click Open_Video_Ads_Notice\nclick WatchVideoAds\nwait 5\nad-finish\nwait 2"),
              0)
        << w.err();
    const int paidByOffer = w.store().getInt("TOTAL_BALL") - 5 - paidByRow;
    EXPECT_EQ(paidByRow, 200);
    EXPECT_EQ(row, "+" + std::to_string(paidByRow));
    EXPECT_EQ(offer, "+" + std::to_string(paidByOffer));
  }
}

// A video closed before its end pays nothing and moves no ladder; with adverts off the buttons
// say there is none and still pay nothing.
TEST(ShopEconomy, SkippedOrMissingVideosPayNothing) {
  {
    ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 5}});
    w.open();
    for (const char* op : {"ButtonRewardVideo", "WatchVideoAds2x", "WatchVideoAds5x"}) {
      // The video is skipped after it has started. Every round opens the shop page again before it
      // presses the next button.
      ASSERT_EQ(
          w.run("click Open_Shop_Game\nclick " + std::string(op) + "\nwait 5\nad-skip\nwait 1"), 0)
          << op << " " << w.err();
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 5) << op;
    }
    // The second argument is the value for a missing key, so a counter that was never written also
    // reads as an untouched ladder.
    EXPECT_EQ(w.store().getInt("WyrmWatch2xAdsVal", 2), 2) << "a ladder waits for a watched video";
    EXPECT_EQ(w.store().getInt("WyrmWatch5xAdsVal", 5), 5);
  }
  // Changed before the second world is built, so its shop runs with adverts off from the start.
  GameSettings::change([](Settings& s) { s.adsEnabled = false; });
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 5}});
  w.open();
  ASSERT_EQ(w.run("click Open_Video_Ads_Notice\nclick WatchVideoAds\nwait 1"), 0) << w.err();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 5);
  // Any of the notices may carry the message, so all of them are searched and only an active one
  // counts.
  bool told = false;
  for (const Text* t : w.shop().notice_Text_Text)
    told = told || (t->gameObject().activeSelf() && t->text == "No video available right now");
  EXPECT_TRUE(told);
  // These are plain tests without a fixture that resets the settings, so adverts have to be turned
  // on again here for those that follow.
  GameSettings::reset();
}

// Videos watched to the end through the local service: the single video pays 200 balls, the
// two-video ladder pays on its second, and every watched video counts for quest 1.
TEST(ShopEconomy, WatchedVideosPayAndCountForTheVideoQuest) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 5}});
  w.open();
  // The progress at the start is kept, because the check at the end is on the increase: one single
  // video and two of the ladder make 3.
  const int quest = w.store().getInt("QuestProgresses1");
  ASSERT_EQ(w.run("click Open_Shop_Game\nclick ButtonRewardVideo\nwait 5\nad-finish\nwait 2"), 0)
      << w.err();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 205);
  for (int video = 1; video <= 2; ++video) {
    ASSERT_EQ(w.run("click Open_Shop_Game\nclick WatchVideoAds2x\nwait 5\nad-finish\nwait 2"), 0)
        << w.err();
    if (video == 1) {
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 205) << "the first of two pays nothing yet";
      EXPECT_EQ(w.store().getInt("WyrmWatch2xAdsVal", 2), 1);
    }
  }
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 705);
  EXPECT_EQ(w.store().getInt("WyrmWatch2xAdsVal", 2), 2) << "the ladder starts again";
  EXPECT_EQ(w.store().getInt("QuestProgresses1"), quest + 3);
}

TEST(ShopEconomy, BallsEarnedElsewhereShowOnTheFirstFrame) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 4321}});
  w.open();
  EXPECT_EQ(text(w.shop().total_Ball), "4321");
  // Written straight to the store, past the shop, so the label is right only if the shop reads the
  // balance again on the next frame.
  w.store().setInt("TOTAL_BALL", 5000);  // a quest bonus, say
  ASSERT_EQ(w.run("wait 1"), 0);
  EXPECT_EQ(text(w.shop().total_Ball), "5000");
}

TEST(ShopEconomy, PointsBoughtInTheMenuAreNotOverwrittenByTheShop) {
  ShopWorld w({{"CHARACTER_SELECT", 77}, {"TOTAL_BALL", 3000}, {"TOTAL_POINT", 1}});
  w.open();  // a damaged choice: no page, nothing reloads the copies on the way in
  // Buys once in the menu's exchange and once in the shop, within one visit. Buy_10_Point adds 20
  // points for 1000 balls here, whatever its name says. A shop that wrote back the points it read
  // on the way in would end at 21 and lose the menu's purchase.
  ASSERT_EQ(
      w.run("click Close_Shop\nclick Open_Exchange\nclick Buy_10_Point\nclick Close_Exchange\n"
            "click Open_Shop\nclick Open_Shop_Game\nclick Buy_20_Points\nwait 1"),
      0)
      << w.err();
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 1 + 20 + 20);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 1000);
}

}  // namespace
}  // namespace sky
