// The fight's and the shop's cues read without telling colours apart: screenshots drawn by the
// game's own canvas are looked at as a player with protanopia, deuteranopia or tritanopia sees
// them (support/ColourVision.hpp), and in each view the cue must be there as a pattern of light
// and dark: the health bars' ticks, the cool-down's clock hand, the strike meter's hatched gold
// zone and its notches, and the stripes of a shop button that cannot be pressed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/ui/UiKit.hpp"
#include "shop_support.hpp"
#include "support/ColourVision.hpp"

namespace sky {
namespace {

using test::kVisions;
using test::SeenPicture;
using test::Vision;
using test::visionName;

// Pattern edges must stand at least this far apart in contrast (WCAG ratio) in every view.
constexpr double kPatternContrast = 1.25;

struct Screen {
  std::unique_ptr<Offscreen> screen;
  explicit Screen(Engine& e) {
    std::string error;
    screen = createOffscreen(error);
    EXPECT_TRUE(screen) << error;
    if (screen) screen->draw(e, false);
  }
  SeenPicture as(Vision v) const {
    return {screen->pixels(), screen->width(), screen->height(), v};
  }
};

Rect rectOf(Engine& e, const std::string& name) {
  GameObject* o = e.find(name);
  EXPECT_NE(o, nullptr) << name;
  return o ? o->get<UiRect>()->screenRect() : Rect{};
}

int px(float v) {
  return static_cast<int>(std::lround(v));
}

TEST(ColourVisionPictures, HealthBarsShowTheirTicksAndTheirFillInEveryView) {
  test::FightWorld w;
  w.story(1);
  test::quietBoss(w);
  ASSERT_EQ(w.run("wait 120\n"), 0) << w.err();
  // Half the boss's health gone: its bar is half fill, half empty.
  Slider& boss = *w.gc().slider_Boss_Health;
  boss.value = boss.minValue + (boss.maxValue - boss.minValue) * 0.5f;
  const Screen shot(w.engine());
  ASSERT_TRUE(shot.screen);
  for (Vision v : kVisions) {
    SCOPED_TRACE(visionName(v));
    const SeenPicture seen = shot.as(v);
    for (const char* bar : {"Player_Health", "Boss_Health"}) {
      SCOPED_TRACE(bar);
      const Rect r = rectOf(w.engine(), bar);
      // Along the upper part of the bar, clear of the numbers in its middle: each tenth's tick
      // is a dark cut through the fill (two crossings each; three ticks a side).
      const int y = px(r.y + r.h * 0.3f);
      if (std::string(bar) == "Player_Health") {
        EXPECT_GE(seen.alternations(y, px(r.x + 10), px(r.x + r.w * 0.33f), kPatternContrast), 6);
        EXPECT_GE(seen.alternations(y, px(r.x + r.w * 0.66f), px(r.x + r.w - 10), kPatternContrast),
                  6);
      } else {
        EXPECT_GE(seen.alternations(y, px(r.x + 10), px(r.x + r.w * 0.33f), kPatternContrast), 6);
        // What is left and what is gone differ in brightness too.
        const int low = px(r.y + r.h * 0.8f);
        EXPECT_GE(
            test::contrast(seen.at(px(r.x + r.w * 0.2f), low), seen.at(px(r.x + r.w * 0.8f), low)),
            1.5);
      }
    }
  }
}

TEST(ColourVisionPictures, ACoolDownShowsAClockHandWhereItsSweepHasReached) {
  test::FightWorld w;
  w.story(1);
  test::quietBoss(w);
  ASSERT_EQ(w.run("wait 120\nclick Skill_1\nwait 90\n"), 0) << w.err();
  Image* ring = w.player().skill_1_Image;
  ASSERT_NE(ring, nullptr);
  const float amount = ring->fillAmount;
  ASSERT_GT(amount, 0.05f);
  ASSERT_LT(amount, 0.95f) << "still cooling down";
  const Screen shot(w.engine());
  ASSERT_TRUE(shot.screen);
  const Rect r = ring->gameObject().get<UiRect>()->screenRect();
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, len = std::min(r.w, r.h) / 2;
  // The sweep starts at twelve o'clock and goes clockwise (the y axis points down).
  const auto at = [&](float turns, float along) {
    const float a = -kPi / 2 + 2 * kPi * turns;
    return std::pair{px(cx + std::cos(a) * len * along), px(cy + std::sin(a) * len * along)};
  };
  for (Vision v : kVisions) {
    SCOPED_TRACE(visionName(v));
    const SeenPicture seen = shot.as(v);
    // On the hand, clear of the seconds in the middle, the picture is near white ...
    const auto [hx, hy] = at(amount, 0.8f);
    EXPECT_GT(seen.at(hx, hy), 0.7) << "at " << hx << ", " << hy;
    // ... and its dark edge sets it off from what is beside it.
    double darkest = 1;
    for (int dx = -4; dx <= 4; ++dx)
      for (int dy = -4; dy <= 4; ++dy) darkest = std::min(darkest, seen.at(hx + dx, hy + dy));
    EXPECT_GE(test::contrast(seen.at(hx, hy), darkest), 3.0);
  }
}

TEST(ColourVisionPictures, TheStrikeMetersGoldZoneIsHatchedAndNotched) {
  test::FightWorld w;
  w.engine().switchSceneNow("Z_Play_Planet");
  ASSERT_EQ(w.run("wait 2\n"), 0) << w.err();
  const Screen shot(w.engine());
  ASSERT_TRUE(shot.screen);
  const Rect zone = rectOf(w.engine(), "Burst_Zone");
  const Rect bar = rectOf(w.engine(), "Power_Slider");
  ASSERT_GT(zone.w, 20);
  for (Vision v : kVisions) {
    SCOPED_TRACE(visionName(v));
    const SeenPicture seen = shot.as(v);
    const int y = px(zone.y + zone.h / 2);
    // Stripes across the zone ...
    EXPECT_GE(seen.alternations(y, px(zone.x + 6), px(zone.x + zone.w - 6), kPatternContrast), 6);
    // ... where the rest of the meter is plain.
    EXPECT_LE(
        seen.alternations(y, px(bar.x + bar.w * 0.3f), px(bar.x + bar.w * 0.6f), kPatternContrast),
        1);
    // A dark notch points into the bar where the zone begins, above it and below it.
    const double middle = seen.at(px(zone.x + zone.w / 2), y);
    for (float ny : {zone.y + 2.f, zone.y + zone.h - 3.f})
      EXPECT_GE(
          test::contrast(seen.at(px(zone.x + 2 + std::min(zone.h * 0.18f, 10.f)), px(ny)), middle),
          3.0);
  }
}

TEST(ColourVisionPictures, AShopButtonThatCannotBePressedIsStriped) {
  test::ShopWorld w({{"CHARACTER_SELECT", 1}});  // no balls, points or DP to spend
  w.open();
  ASSERT_EQ(w.run("click Open_Upgrades_Character\nwait 1\nclick Add_Skill_Object\nwait 1\n"), 0)
      << w.err();
  // The purchases the player cannot make now.
  std::vector<Button*> off;
  for (const auto& o : w.engine().objects()) {
    Button* b = o->get<Button>();
    if (o->destroyed() || !o->activeInHierarchy() || !b || b->usable()) continue;
    // The tab and the fighter whose page is open cannot be pressed either, and are lit, not off.
    if (b->disabledColor == styles::kTabOpen || b->disabledColor == Color::rgb(70, 90, 170, 240))
      continue;
    const Rect r = o->get<UiRect>()->screenRect();
    if (r.w >= 60 && r.h >= 40) off.push_back(b);
  }
  ASSERT_GE(off.size(), 4u) << "the skills, the combo and the next form cannot be paid for";
  const Screen shot(w.engine());
  ASSERT_TRUE(shot.screen);
  // The same buttons drawn as they would be if they could be pressed.
  for (Button* b : off) b->interactable = true;
  const Screen live(w.engine());
  for (Vision v : kVisions) {
    SCOPED_TRACE(visionName(v));
    const SeenPicture seen = shot.as(v), pressable = live.as(v);
    for (Button* b : off) {
      const Rect r = b->gameObject().get<UiRect>()->screenRect();
      // Along the face's top, above most of its icon and its words.
      const int y = px(r.y + 9), x0 = px(r.x + 20), x1 = px(r.x + r.w - 20);
      EXPECT_GE(seen.alternations(y, x0, x1, kPatternContrast),
                pressable.alternations(y, x0, x1, kPatternContrast) + 4)
          << b->gameObject().name << ": striped while it cannot be pressed";
    }
  }
}

}  // namespace
}  // namespace sky
