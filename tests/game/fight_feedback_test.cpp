// What the fight shows of itself: damage numbers over whoever takes a blow, "BLOCK" with a shield
// spark on a guard, the hit counter from the second blow of a chain, the heavy blow's burst, the
// HUD's health and energy numbers and portraits, and shots drawn at hand height.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "boss_world.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/effects/DamagePopups.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {
namespace {

using test::BossWorld;
using test::FightWorld;
using test::readyFighter;

// Nothing on this path is checked for null, so call it only once the scene holds the tagged effect
// object and its pop-ups.
DamagePopups& popups(FightWorld& w) {
  return *w.engine().findWithTag("Effect_Combo_Tag")->get<Effect_Controller>()->popups.get();
}

// The pop-up texts now on screen, oldest slot first.
std::vector<const Text*> shownPopups(FightWorld& w) {
  // Hidden texts are skipped, so the size of the result is the number of pop-ups on screen and
  // tests can assert on it directly.
  std::vector<const Text*> out;
  for (const auto& t : popups(w).texts)
    if (t && t->gameObject().activeInHierarchy()) out.push_back(t.get());
  return out;
}

// A missing shield counts as hidden rather than crashing the test.
bool shieldShown(FightWorld& w) {
  const GameObject* s = popups(w).shield.get();
  return s && s->activeInHierarchy();
}

TEST(HitPopups, ABlowOnTheBossShowsItsDamageInTheColourOfItsWeight) {
  struct Case {
    int kind, d;
    std::string number;
    bool heavy;
  } cases[] = {{3, 40, "40", false}, {4, 40, "40", true}, {6, 40, "120", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    BossWorld w;
    w.ready(0);  // no energy, no guard
    w.boss().current_Heath_Boss = 1000;
    crossScene(w.engine()).current_Dame_Player = c.d;
    w.boss().Add_Dame_Player_Hit_Boss(c.kind);
    w.frames(8);  // past the swell it lands with
    const auto shown = shownPopups(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text, c.number);
    const Rect r = shown[0]->gameObject().get<UiRect>()->rect;
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    EXPECT_TRUE(screen.contains(r.centre()));
    // Heavy blows and skills stand out: orange and larger; plain blows are pale.
    EXPECT_EQ(shown[0]->color.b < 0.5f, c.heavy);
    EXPECT_EQ(shown[0]->size > 50, c.heavy);
    w.frames(52);
    EXPECT_TRUE(shownPopups(w).empty()) << "a number fades within a second";
  }
}

TEST(HitPopups, OnlyAHeavyBlowLandsWithABurstAndKicksThePicture) {
  for (const int kind : {3, 6}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    BossWorld w;
    w.ready(0);
    w.boss().current_Heath_Boss = 1000;
    crossScene(w.engine()).current_Dame_Player = 40;
    const bool heavy = kind == 6;
    const GameObject& burst = *popups(w).impact.get();
    const Camera& cam = *w.camera().get<Camera>();
    w.boss().Add_Dame_Player_Hit_Boss(kind);
    w.frames(2);
    EXPECT_EQ(burst.activeInHierarchy(), heavy);
    EXPECT_EQ(cam.shake.length() > 0.05f, heavy);
    w.frames(30);
    EXPECT_FALSE(burst.activeInHierarchy());
    EXPECT_EQ(cam.shake.length(), 0.f) << "the kick settles back to a still picture";
  }
}

TEST(HitPopups, AGuardingBossShowsBlockAndAShieldButNoNumber) {
  BossWorld w;
  w.ready(200);
  w.boss().is_Boss_Defe = true;
  const int health = w.boss().current_Heath_Boss;
  crossScene(w.engine()).current_Dame_Player = 40;
  w.boss().Add_Dame_Player_Hit_Boss(3);
  w.frames(1);
  ASSERT_EQ(w.boss().current_Heath_Boss, health);
  const auto shown = shownPopups(w);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "BLOCK");
  EXPECT_TRUE(shieldShown(w));
  w.frames(60);
  EXPECT_TRUE(shownPopups(w).empty());
  EXPECT_FALSE(shieldShown(w));
}

TEST(HitPopups, TheFightersOwnLossesAndGuardsShowToo) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  // The fighter's method takes the damage as its second argument, unlike the boss's, which is
  // given only the kind and relies on the static damage value.
  p.Add_Dame_Player_Hit_Dame(3, 55);
  w.frames(1);
  auto shown = shownPopups(w);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "55");
  EXPECT_FALSE(shieldShown(w));

  w.frames(120);  // back on its feet
  p.p_Current_Power_Enegi = 100;
  p.Start_Defen_Player();
  // If the guard were refused, the next blow would show a number, so the test stops here instead
  // of failing later with a misleading message.
  ASSERT_TRUE(p.is_Player_Defe);
  p.Add_Dame_Player_Hit_Dame(2, 55);
  w.frames(1);
  shown = shownPopups(w);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "BLOCK");
  EXPECT_TRUE(shieldShown(w));
}

TEST(HitCounter, CountsFromTheSecondBlowOfAChainAndEndsWithAPauseOrABlowTaken) {
  BossWorld w;
  w.ready(0);
  w.boss().current_Heath_Boss = 100000;
  crossScene(w.engine()).current_Dame_Player = 10;
  const Text& counter = *popups(w).counter.get();
  auto hit = [&] {
    w.boss().current_Power_Enegi = 0;
    w.boss().Add_Dame_Player_Hit_Boss(3);
    w.frames(10);
  };
  hit();
  EXPECT_FALSE(counter.gameObject().activeInHierarchy()) << "one blow is no chain";
  hit();
  ASSERT_TRUE(counter.gameObject().activeInHierarchy());
  EXPECT_EQ(counter.text, "2 HITS");
  hit();
  EXPECT_EQ(counter.text, "3 HITS");

  w.frames(120);  // a pause ends the chain
  EXPECT_FALSE(counter.gameObject().activeInHierarchy());
  hit();
  hit();
  EXPECT_EQ(counter.text, "2 HITS");

  w.player().is_Player_Death = false;
  w.player().Add_Dame_Player_Hit_Dame(2, 1);  // the fighter is hit: the chain is broken
  EXPECT_FALSE(counter.gameObject().activeInHierarchy());
  hit();
  EXPECT_FALSE(counter.gameObject().activeInHierarchy());
}

// The first object with this exact name wins. A missing one throws, which ends the test with the
// name in the message instead of dereferencing null.
const Text& textNamed(FightWorld& w, const std::string& name) {
  for (const auto& o : w.engine().objects())
    if (o->name == name) return *o->get<Text>();
  throw std::runtime_error("no text " + name);
}

const Slider& barNamed(FightWorld& w, const std::string& name) {
  for (const auto& o : w.engine().objects())
    if (o->name == name) return *o->get<Slider>();
  throw std::runtime_error("no bar " + name);
}

TEST(HudNumbers, HealthReadsNowOverWholeAndTheEnergyBarsFollowTheirTexts) {
  BossWorld w;
  PlayerController& p = w.player();
  const int whole = p.current_Player_Health;
  p.Add_Dame_Player_Hit_Dame(2, 20);
  w.ready(0);  // no energy, so no guard
  w.boss().current_Heath_Boss = 500;
  crossScene(w.engine()).current_Dame_Player = 30;
  w.boss().Add_Dame_Player_Hit_Boss(3);
  w.boss().current_Power_Enegi = 125;
  w.frames(1);
  EXPECT_EQ(textNamed(w, "Player_Health_Text").text,
            std::to_string(whole - 20) + " / " + std::to_string(whole));
  const int bossWhole = static_cast<int>(w.gc().slider_Boss_Health->maxValue);
  EXPECT_EQ(textNamed(w, "Boss_Health_Text").text, "470 / " + std::to_string(bossWhole));
  EXPECT_FLOAT_EQ(barNamed(w, "Boss_Energy").fraction(),
                  static_cast<float>(w.boss().current_Power_Enegi) / w.boss().max_Power_Enegi);
  EXPECT_GT(barNamed(w, "Boss_Energy").fraction(), 0.4f);
  EXPECT_FLOAT_EQ(barNamed(w, "Player_Energy").fraction(),
                  static_cast<float>(p.p_Current_Power_Enegi) / p.p_Max_Power_Enegi);

  p.Add_Dame_Player_Hit_Dame(2, 100000);  // never shown below 0
  w.frames(1);
  EXPECT_EQ(textNamed(w, "Player_Health_Text").text, "0 / " + std::to_string(whole));
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Both panels have a child called Portrait, so the parent's name tells them apart. No match gives
// an empty string.
std::string portraitOn(FightWorld& w, const std::string& panel) {
  for (const auto& o : w.engine().objects())
    if (o->name == "Portrait" && o->parent() && o->parent()->name == panel)
      return o->get<Image>()->sprite;
  return {};
}

TEST(HudPortraits, EachBossShowsItsOwnFaceAndLevelAndTheFighterItsForm) {
  std::vector<std::string> bosses;
  for (int entry : {1, 2}) {
    FightWorld w;
    w.challenge(3, {entry});
    w.frames(2);
    bosses.push_back(portraitOn(w, "Boss_Hud"));
    EXPECT_TRUE(isSpriteName(bosses.back())) << bosses.back();
    // The same face as on the challenge screen's card: cut from the boss's own figure.
    EXPECT_EQ(bosses.back(), challengePortraitSprite(entry));
    EXPECT_EQ(textNamed(w, "Boss_Title").text, "LV 3 BOSS");
  }
  EXPECT_NE(bosses[0], bosses[1]);

  FightWorld w;
  w.story(4);
  w.frames(2);
  EXPECT_EQ(textNamed(w, "Boss_Title").text, "LV 4 BOSS");
  EXPECT_EQ(portraitOn(w, "Boss_Hud").rfind("portrait_boss_", 0), 0u);
  const std::string base = portraitOn(w, "Player_Hud");
  EXPECT_EQ(base.rfind("portrait_fighter_", 0), 0u);
  // A form recolours the hair and lights the aura; the portrait follows.
  Look& figure = *w.engine().findWithTag("Player")->get<Look>();
  figure.accent = Color::rgb(255, 220, 60);
  figure.params["aura"] = 0.4f;
  w.frames(1);
  const std::string form = portraitOn(w, "Player_Hud");
  EXPECT_NE(form, base);
  EXPECT_TRUE(isSpriteName(form));
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(ShotLooks, ABallIsDrawnLargerAtHandHeightWithATrailWhileItsHitBoxFliesLow) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  test::placeBoss(w, {8, -2.5f, 0});
  p.Add_Ball_Skill();
  // The test relies on the throw using the first slot.
  GameObject* ball = p.ball_Object[0];
  w.frames(3);
  GameObject* drawn = ball->findChild("Shot_Look");
  ASSERT_TRUE(drawn);
  const Look& own = *ball->get<Look>();
  const Look& shown = *drawn->get<Look>();
  // The ball's own look is made transparent, but its size stays readable and serves as the measure
  // for the copy below.
  EXPECT_EQ(own.primary.a, 0.f) << "only the raised copy is drawn";
  EXPECT_GE(shown.size.x, 2 * own.size.x);
  EXPECT_LE(shown.size.x, 3 * own.size.x);
  // The copy is raised by 1.3 units but keeps the same x, so the picture neither leads nor trails
  // the hit box.
  EXPECT_NEAR(drawn->position().y - ball->position().y, 1.3f, 1e-4f);
  EXPECT_NEAR(drawn->position().x, ball->position().x, 1e-4f);
  const auto* trail = drawn->get<ParticleSystem>();
  ASSERT_TRUE(trail);
  EXPECT_TRUE(trail->isPlaying());
}

}  // namespace
}  // namespace sky
