// The advert facade and the game's own advertising service: rewarded videos that pay only when
// watched to the end, one facade for the whole game, rewards that never reach a receiver that
// has gone, the banner, and adverts switched off.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "ads_world.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "game/ads/AdBanner.hpp"
#include "game/ads/AdShowcase.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {
namespace {

using test::AdWorld;
using test::RewardTaker;
using test::TestShop;

// Follows a rewarded video from request to payment. A receiver and a method name are registered
// with the facade, the showcase plays, and its end, whether watched through, skipped or closed, is
// reported in the next frame, where the reward is paid or dropped. That is why the tests run "wait
// 1" after "ad-finish" before they read a payment or quest 1. Waits are counted in frames, 60 to
// the second, so a full video lasts 300. The remaining tests cover the banner, adverts switched
// off, and the script commands.
bool showcaseShown(AdWorld& w) {
  return test::shown(w.h, "Ad_Showcase");
}

TEST(AdsFacade, OnlyAWatchedVideoPaysAndCountsForQuestOne) {
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");
  const int quest = w.quest1();

  // First video closed early: nothing paid, nothing counted.
  w.ads().requestReward(taker.gameObject(), "Reward");
  EXPECT_TRUE(showcaseShown(w));
  EXPECT_TRUE(w.ads().gameObject().get<AdsManager>() == &w.ads());
  ASSERT_EQ(w.h.run("wait 30\nad-skip"), 0) << w.h.err();
  EXPECT_EQ(taker.paid, 0) << "the end is reported in the next frame, not by the command";
  ASSERT_EQ(w.h.run("wait 1"), 0);
  EXPECT_EQ(taker.paid, 0);
  EXPECT_EQ(w.quest1(), quest);
  EXPECT_FALSE(showcaseShown(w));

  // Second video watched: paid once, quest 1 up by one.
  w.ads().requestReward(taker.gameObject(), "Reward");
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0) << w.h.err();
  EXPECT_EQ(taker.paid, 1);
  EXPECT_EQ(w.quest1(), quest + 1);
  EXPECT_FALSE(showcaseShown(w));
  // Longer than a whole video of 300 frames, so a countdown still running after the early finish
  // would have paid a second time by now.
  ASSERT_EQ(w.h.run("wait 400"), 0);
  EXPECT_EQ(taker.paid, 1) << "one end per video";
  EXPECT_EQ(w.ads().callBackFunction, "Reward") << "the registration stays until overwritten";
}

TEST(AdsFacade, TheShowcaseRunsItsCountdownAndItsCloseButtonForfeits) {
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");

  // Watched to the end with no help: five seconds of real time, even with the game's clock
  // stopped (a result screen or a pause).
  w.h.engine().time().timeScale = 0;
  w.ads().requestReward(taker.gameObject(), "Reward");
  ASSERT_EQ(w.h.run("wait 1"), 0);
  EXPECT_EQ(test::objectNamed(w.h, "Showcase_Countdown")->get<Text>()->text, "5");
  // 121 frames have now passed, a little over two seconds; just under three remain, and the
  // display rounds up to 3.
  ASSERT_EQ(w.h.run("wait 120"), 0);
  EXPECT_EQ(test::objectNamed(w.h, "Showcase_Countdown")->get<Text>()->text, "3");
  EXPECT_EQ(test::shownButtons(w.h).count("CloseVideo"), 1u);
  // 1 + 120 + 178 makes 299 frames, one short of the five seconds, so the payment must still be
  // missing here and arrive with the next frame.
  ASSERT_EQ(w.h.run("wait 178"), 0);
  EXPECT_EQ(taker.paid, 0);
  ASSERT_EQ(w.h.run("wait 1"), 0);
  EXPECT_EQ(taker.paid, 1);
  EXPECT_FALSE(showcaseShown(w));

  // Closed with its button one frame before the end: no reward.
  w.ads().requestReward(taker.gameObject(), "Reward");
  // The 298 frames and the one after the click make 299, so the countdown cannot have run out by
  // itself and the missing reward is due to the button.
  ASSERT_EQ(w.h.run("wait 298\nclick CloseVideo\nwait 1"), 0) << w.h.err();
  EXPECT_EQ(taker.paid, 1);
  EXPECT_FALSE(showcaseShown(w));
}

TEST(AdsFacade, TheShowcaseDrawsTheGamesFightersOverTheMenu) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");
  w.ads().requestReward(taker.gameObject(), "Reward");
  // Each pass takes 100 frames, 50 on either side of the picture, so the pictures fall at frames
  // 50, 150 and so on. The sprite check then requires the shot number to rise by one with each
  // pass.
  for (int shot = 0; shot < kShowcaseShotCount; ++shot) {
    SCOPED_TRACE(shot + 1);
    ASSERT_EQ(w.h.run("wait 50"), 0);
    screen->draw(w.h.engine(), false);
    const auto withFigures = screen->pixels();
    // Without its two figures the same frame must differ a lot where they stand.
    Image* fighter = test::objectNamed(w.h, "Showcase_Fighter")->get<Image>();
    Image* boss = test::objectNamed(w.h, "Showcase_Boss")->get<Image>();
    const std::string f = fighter->sprite, b = boss->sprite;
    EXPECT_NE(f.find("showcase_fighter_" + std::to_string(shot + 1)), std::string::npos) << f;
    fighter->sprite = boss->sprite = "";
    fighter->color = boss->color = Color{0, 0, 0, 0};
    // No frame is run between the two drawings, so the countdown and the scene stand still and any
    // difference comes from the two figures.
    screen->draw(w.h.engine(), false);
    const auto without = screen->pixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < without.size(); ++i) changed += without[i] != withFigures[i];
    EXPECT_GT(changed, 40000u) << "the figures are drawn";
    // Put back what was cleared, so the next pass again starts with both figures visible.
    fighter->sprite = f, boss->sprite = b;
    fighter->color = boss->color = Color{1, 1, 1, 1};
    ASSERT_EQ(w.h.run("wait 50"), 0);
  }
}

TEST(AdsFacade, TheVideoCoversTheSceneAndSwallowsItsPresses) {
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");
  w.ads().requestReward(taker.gameObject(), "Reward");
  ASSERT_EQ(w.h.run("wait 1"), 0);
  // A press in the middle of the screen lands on the video, not on the menu's mode cards.
  Button* hit = w.h.engine().ui().hitTest({640, 360});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name, "Showcase_Screen");
  // The close button lies over the full-screen one, so the topmost hit at this point must be the
  // button and not the screen behind it.
  EXPECT_EQ(w.h.engine().ui().hitTest({1210, 70})->gameObject().name, "Showcase_Close");

  // The menu's buttons and their keys rest while the video shows; Escape closes the video.
  EXPECT_EQ(w.h.run("click Load_Level_Game"), 2);
  const auto shown = test::shownButtons(w.h);
  EXPECT_EQ(shown.size(), 2u) << "only the video's own screen and close button";
  ASSERT_EQ(w.h.run("key Escape down\nwait 1\nkey Escape up\nwait 1"), 0);
  EXPECT_FALSE(showcaseShown(w));
  EXPECT_EQ(taker.paid, 0);
  EXPECT_TRUE(test::shownButtons(w.h).at("Load_Level_Game"));
  EXPECT_TRUE(test::shown(w.h, "Menu_Canvas")) << "Escape did nothing else";
  // The same click was refused with 2 during the video; its success here shows that the block ends
  // together with the showcase.
  ASSERT_EQ(w.h.run("click Load_Level_Game\nwait 2\nexpect-scene Level"), 0) << w.h.err();
}

TEST(AdsFacade, ASecondRequestWhileAVideoShowsEndsAtOnceWithNoVideo) {
  AdWorld w;
  auto& first = w.add<RewardTaker>("First");
  auto& second = w.add<RewardTaker>("Second");
  w.ads().requestReward(first.gameObject(), "Reward");
  EXPECT_FALSE(w.ads().isRewardReady());
  const int quest = w.quest1();
  // This request gets no video and no payment of its own, but it does overwrite the registration
  // while the first video keeps playing.
  w.ads().requestReward(second.gameObject(), "Reward");
  EXPECT_EQ(second.paid, 0);
  EXPECT_EQ(w.quest1(), quest);
  // The registration now names the second requester, as the facade's rule says.
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0);
  // Only the sum is checked: one video was finished, so there is one payment, whichever of the two
  // receives it.
  EXPECT_EQ(first.paid + second.paid, 1);
  EXPECT_TRUE(w.ads().isRewardReady());
}

TEST(AdsFacade, ButtonRewardVideoPaysTheShopsTwoHundredBalls) {
  AdWorld w;
  auto& shop = w.add<TestShop>("Upgrades_Shop");
  w.rewardButton(shop);
  ASSERT_EQ(w.h.run("wait 1"), 0);
  const int quest = w.quest1();

  ASSERT_EQ(w.h.run("click ButtonPreesed\nwait 10\nad-finish\nwait 1"), 0) << w.h.err();
  // Each finished video adds 200 to a starting balance of 1000, giving 1200 here, then 1400 and
  // 1600 below.
  EXPECT_EQ(w.get("TOTAL_BALL"), 1200);
  EXPECT_EQ(w.quest1(), quest + 1);
  EXPECT_EQ(w.ads().callBackFunction, "callBack");

  // The shop's own single-video request pays the same, registered either way.
  w.ads().requestReward(shop.gameObject(), "Video_Ads_Rewards");
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0);
  EXPECT_EQ(w.get("TOTAL_BALL"), 1400);
  EXPECT_EQ(w.quest1(), quest + 2);
  // Registers by setting the fields directly, without requestReward and with 0 in place of the
  // receiver's id. The payment below shows that such a registration is honoured too.
  w.ads().callBackObj = &shop.gameObject();
  w.ads().callBackObjId = 0;
  w.ads().callBackFunction = "Video_Ads_Rewards";
  w.ads().showAdmobVideo();
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0);
  EXPECT_EQ(w.get("TOTAL_BALL"), 1600);
}

TEST(AdsFacade, ALaterSceneKeepsTheFirstFacadeAndItsRegistration) {
  AdWorld w;
  AdsManager* first = AdsManager::Instance(w.h.engine());
  ASSERT_NE(first, nullptr);
  // A receiver that lives across scene loads, as the facade does.
  auto& taker = w.add<RewardTaker>("Keeper");
  w.h.engine().dontDestroyOnLoad(taker.gameObject());
  first->callBackObj = &taker.gameObject();
  first->callBackObjId = taker.gameObject().id();
  first->callBackFunction = "Reward";

  for (const char* scene : {"Level", "Level_Boss_Challenger", "Menu"}) {
    w.h.engine().loadScene(scene);
    ASSERT_EQ(w.h.run("wait 2"), 0);
    EXPECT_EQ(AdsManager::Instance(w.h.engine()), first) << scene;
    EXPECT_EQ(first->callBackFunction, "Reward") << scene;
    EXPECT_EQ(first->callBackObj, &taker.gameObject()) << scene;
    int facades = 0;
    for (const auto& o : w.h.engine().objects())
      if (!o->destroyed() && o->get<AdsManager>()) ++facades;
    EXPECT_EQ(facades, 1) << scene << ": the scene's own facade took itself away";
  }
  first->showAdmobVideo();
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0);
  EXPECT_EQ(taker.paid, 1);
}

TEST(AdsFacade, ARewardAfterItsReceiverLeftIsDroppedWithALogLine) {
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");
  w.ads().requestReward(taker.gameObject(), "Reward");
  const int quest = w.quest1();

  // The player leaves the shop's scene while the video plays; the video stays on screen.
  w.h.engine().loadScene("Level");
  ASSERT_EQ(w.h.run("wait 2\nexpect-scene Level"), 0);
  EXPECT_TRUE(showcaseShown(w));
  EXPECT_EQ(test::shownButtons(w.h).count("ReturnHome"), 0u) << "the new scene waits too";
  EXPECT_EQ(QuestProgress::instance(w.h.engine()), nullptr)
      << "the level select holds no quest counter";
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0) << w.h.err();
  EXPECT_TRUE(w.logged("dropped: its receiver left"));
  EXPECT_TRUE(w.logged("quest 1 not counted"));
  EXPECT_EQ(w.quest1(), quest);
  EXPECT_TRUE(test::shownButtons(w.h).at("ReturnHome"));

  // A receiver in a scene with no quest counter is still paid.
  auto& here = w.add<RewardTaker>("Here");
  w.ads().requestReward(here.gameObject(), "Reward");
  ASSERT_EQ(w.h.run("ad-finish\nwait 1"), 0);
  EXPECT_EQ(here.paid, 1);
}

TEST(AdsFacade, ARewardForAReceiverOnItsWayOutIsDropped) {
  AdWorld w;
  auto& taker = w.add<RewardTaker>("Taker");
  w.ads().requestReward(taker.gameObject(), "Reward");
  // Run without a wait, so the video's end is still to be reported when the receiver is destroyed
  // below.
  ASSERT_EQ(w.h.run("ad-finish"), 0);
  // Destroyed in the same frame the reward arrives in, before it: still in the engine until
  // the frame ends, but never paid.
  w.h.engine().destroy(taker.gameObject());
  ASSERT_EQ(w.h.run("wait 1"), 0);
  // The frame has removed the receiver by now, so the outcome is read from the log and not from
  // taker.
  EXPECT_TRUE(w.logged("dropped: its receiver left"));
}

TEST(AdsFacade, AStoredSettingOrTheCommandLineTurnsAdvertsOff) {
  for (bool byCommandLine : {false, true}) {
    SCOPED_TRACE(byCommandLine ? "--ads off" : "Adverts switched off in the settings");
    GameSettings::reset();
    if (!byCommandLine) test::switchAdverts(false);
    AdWorld w("Level", {}, byCommandLine);
    EXPECT_FALSE(test::shown(w.h, "Ad_Banner_Layer")) << "no banner where the scene asks for one";
    EXPECT_FALSE(w.h.object("AdsManager")["scripts"][0]["fields"]["serviceInitialised"]);
    auto& taker = w.add<RewardTaker>("Taker");
    EXPECT_FALSE(AdsManager::videosOffered(w.h.engine()));
    EXPECT_FALSE(w.ads().isRewardReady());
    w.ads().requestReward(taker.gameObject(), "Reward");
    EXPECT_FALSE(showcaseShown(w)) << "the request ends at once";
    EXPECT_EQ(w.h.run("ad-finish"), 2);
    EXPECT_EQ(taker.paid, 0);

    auto& shop = w.add<TestShop>("Upgrades_Shop");
    w.rewardButton(shop);
    ASSERT_EQ(w.h.run("wait 1"), 0);
    EXPECT_EQ(test::objectNamed(w.h, "Reward_Video_Caption")->get<Text>()->text,
              "no video available");
    EXPECT_FALSE(test::shownButtons(w.h).at("ButtonPreesed"));
  }
}

TEST(AdsFacade, SwitchingAdvertsBackOnRestoresTheButtonAndSwitchingOffTakesTheBanner) {
  AdWorld w("Level");
  EXPECT_TRUE(test::shown(w.h, "Ad_Banner_Layer"));
  EXPECT_TRUE(w.h.object("AdsManager")["scripts"][0]["fields"]["serviceInitialised"]);
  auto& shop = w.add<TestShop>("Upgrades_Shop");
  w.rewardButton(shop);
  test::switchAdverts(false);  // the settings screen's toggle
  // One frame is enough for the banner and the caption to follow the setting, with no scene load
  // in between.
  ASSERT_EQ(w.h.run("wait 1"), 0);
  EXPECT_FALSE(test::shown(w.h, "Ad_Banner_Layer"));
  EXPECT_EQ(test::objectNamed(w.h, "Reward_Video_Caption")->get<Text>()->text,
            "no video available");
  test::switchAdverts(true);
  ASSERT_EQ(w.h.run("wait 1"), 0);
  EXPECT_EQ(test::objectNamed(w.h, "Reward_Video_Caption")->get<Text>()->text, "+200 balls");
  EXPECT_TRUE(test::shownButtons(w.h).at("ButtonPreesed"));
}

// The README's advert section: each scene (named in backquotes) and whether it carries the
// banner ("yes" or "no" in the second column).
std::map<std::string, bool> readmeBannerScenes() {
  std::ifstream in(std::string(SKY_TEST_DIR) + "/../README.md");
  std::map<std::string, bool> scenes;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Adverts";
    if (!inSection || line.rfind("| ", 0) != 0) continue;
    const auto cut = line.find(" | ");
    if (cut == std::string::npos) continue;
    const std::string screen = line.substr(0, cut), rest = line.substr(cut + 3);
    const bool yes = rest.rfind("yes", 0) == 0;
    if (!yes && rest.rfind("no", 0) != 0) continue;
    for (auto q = screen.find('`'); q != std::string::npos; q = screen.find('`', q + 1)) {
      const auto end = screen.find('`', q + 1);
      if (end == std::string::npos) break;
      scenes[screen.substr(q + 1, end - q - 1)] = yes;
      q = end;
    }
  }
  return scenes;
}

bool inside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The banner shows on exactly the screens the README names, and there it covers no visible
// widget of the scene: no button, no text with words, no picture (full-screen backgrounds and
// shades lie under everything and are allowed).
TEST(AdsBanner, ShowsWhereTheReadmeSaysAndCoversNothing) {
  const auto readme = readmeBannerScenes();
  ASSERT_FALSE(readme.empty()) << "no banner table under '## Adverts' in README.md";
  AdWorld w("Menu", {{"LEVELS", 200}});
  const Rect strip{0, kScreenHeight - AdBanner::kBannerHeight, kScreenWidth,
                   AdBanner::kBannerHeight};
  for (const std::string& scene : gameSceneNames()) {
    ASSERT_TRUE(readme.count(scene)) << scene << " is missing from the README's banner table";
    w.h.engine().loadScene(scene);
    ASSERT_EQ(w.h.run("wait 3"), 0) << scene;
    const bool shown = test::shown(w.h, "Ad_Banner_Layer");
    EXPECT_EQ(shown, readme.at(scene)) << scene;
    if (!shown) continue;
    const GameObject* banner = test::objectNamed(w.h, "Ad_Banner_Layer");
    EXPECT_EQ(test::objectNamed(w.h, "Ad_Banner")->get<UiRect>()->screenRect().y, strip.y);
    int widgets = 0;
    for (const auto& o : w.h.engine().objects()) {
      if (o->destroyed() || !o->activeInHierarchy() || inside(o.get(), banner)) continue;
      const UiRect* rect = o->get<UiRect>();
      if (!rect) continue;
      const Text* text = o->get<Text>();
      const Image* image = o->get<Image>();
      const Button* button = o->get<Button>();
      const bool visible = (text && text->enabled() && !text->text.empty()) ||
                           (image && image->enabled() && image->color.a > 0) ||
                           (button && button->enabled());
      if (!visible) continue;
      const Rect r = rect->screenRect();
      if (r.w >= kScreenWidth && r.h >= kScreenHeight) continue;  // backgrounds and shades
      ++widgets;
      EXPECT_LE(r.y + r.h, strip.y) << scene << ": the banner covers " << o->name;
    }
    EXPECT_GT(widgets, 20) << scene << ": the check saw the screen's widgets";
  }
}

TEST(AdsAutomation, AnsweringWithNoVideoIsAnError) {
  AdWorld w;
  EXPECT_EQ(w.h.run("ad-finish"), 2);
  EXPECT_NE(w.h.err().find("no advert video is showing"), std::string::npos) << w.h.err();
  EXPECT_EQ(w.h.run("ad-skip extra"), 2) << "takes no arguments";
  // The facade shows the pending video to dump-objects.
  auto& taker = w.add<RewardTaker>("Taker");
  w.ads().requestReward(taker.gameObject(), "Reward");
  const auto facade = w.h.object("AdsManager");
  ASSERT_FALSE(facade.is_null());
  EXPECT_TRUE(facade["scripts"][0]["fields"]["videoPending"].get<bool>());
  // The dump gives the receiver by its object's name, so a script can tell who is waiting for the
  // reward.
  EXPECT_EQ(facade["scripts"][0]["fields"]["callBackObj"], "Taker");
}

}  // namespace
}  // namespace sky
