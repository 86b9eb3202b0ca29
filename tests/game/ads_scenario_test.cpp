// Adverts driven the way a tester's script drives them: a reward button pressed, the video
// watched to the end through the automation interface, the balance and quest 1 read back; and
// the real program's --ads switch.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_world.hpp"
#include "support/RunApp.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::AdWorld;
using test::TestShop;

// The last JSON object a script printed (dump-store prints one object, then a newline).
nlohmann::json lastDump(const std::string& out) {
  const auto at = out.rfind("\n{");
  return nlohmann::json::parse(at == std::string::npos ? out : out.substr(at + 1));
}

TEST(AdsScenario, AVideoWatchedToTheEndPaysBallsAndCountsForQuestOne) {
  AdWorld w;
  auto& shop = w.add<TestShop>("Upgrades_Shop");
  w.rewardButton(shop);
  ASSERT_EQ(w.h.run("wait 1"), 0);

  ASSERT_EQ(w.h.run(R"(
    click ButtonPreesed
    wait 90
    dump-objects
  )"),
            0)
      << w.h.err();
  // Mid-video the player sees the showcase and its countdown; the facade says a video waits.
  const nlohmann::json dump = w.h.objects();
  bool pending = false;
  for (const auto& o : dump["objects"])
    if (o["name"] == "AdsManager") pending = o["scripts"][0]["fields"]["videoPending"];
  EXPECT_TRUE(pending);
  EXPECT_TRUE(test::shown(w.h, "Ad_Showcase"));
  EXPECT_EQ(test::objectNamed(w.h, "Showcase_Countdown")->get<Text>()->text, "4");

  ASSERT_EQ(w.h.run("ad-finish\nwait 1\ndump-store"), 0) << w.h.err();
  const nlohmann::json store = lastDump(w.h.out());
  EXPECT_EQ(store["TOTAL_BALL"], 1200);
  EXPECT_EQ(store["QuestProgresses1"], 1);
  EXPECT_FALSE(test::shown(w.h, "Ad_Showcase"));
}

TEST(AdsScenario, TheProgramsAdsSwitch) {
  test::TempDir dir;
  const std::string script = dir / "script.txt";
  std::ofstream(script) << "click Accept\nwait 2\nclick Load_Level_Game\nwait 3\n"
                           "expect-scene Level\ndump-objects\n";
  auto bannerShown = [&](const std::string& options) {
    const auto r = test::runSkyclash("--headless --store " + test::quote(dir / "p.db") +
                                         " --script " + test::quote(script) + " " + options,
                                     dir.str());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    for (const auto& o : dump["objects"])
      if (o["name"] == "AdsManager") return o["scripts"][0]["fields"]["bannerShown"].get<bool>();
    ADD_FAILURE() << "no advert facade in the scene";
    return false;
  };
  EXPECT_TRUE(bannerShown(""));
  EXPECT_TRUE(bannerShown("--ads on"));
  EXPECT_FALSE(bannerShown("--ads off"));

  const auto bad = test::runSkyclash("--headless --ads maybe", dir.str());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--ads takes 'on' or 'off'"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace sky
