// The fight's action buttons explain themselves: an action the fighter cannot pay for is dimmed
// with its price under it, an unbought skill carries a padlock, and the controls fade while a
// fighter stands behind them.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/player/FightButtons.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::placeBoss;
using test::readyFighter;

FightButtons& buttons(FightWorld& w) {
  return *w.engine().find("UI_Canvas")->get<FightButtons>();
}

Button& button(FightWorld& w, const std::string& name) {
  return *w.engine().find(name)->get<Button>();
}

const FightButtons::Entry& entry(FightWorld& w, const std::string& name) {
  for (const auto& e : buttons(w).entries)
    if (e.button && e.button->gameObject().name == name) return e;
  throw std::runtime_error("no tracked button " + name);
}

std::string costShown(FightWorld& w, const std::string& name) {
  return button(w, name).gameObject().findChild("Cost")->get<Text>()->text;
}

bool padlockShown(FightWorld& w, const std::string& name) {
  GameObject* lock = button(w, name).gameObject().findChild("Padlock");
  return lock && lock->activeInHierarchy();
}

float brightness(Color c) {
  return c.r + c.g + c.b;
}

TEST(FightButtons, AnActionTheFighterCannotPayForIsDimmedAndShowsItsPrice) {
  struct Case {
    std::string button;
    int energy;
    bool buySkills;
    std::string cost;  // "" = not dimmed
  } cases[] = {
      {"Skill_1", 49, false, "50"},
      {"Skill_1", 50, false, ""},
      {"Dash", 9, false, "10"},
      {"Dash", 10, false, ""},
      {"Guard", 0, false, "10"},
      {"Skill_2", 99, true, "100"},
      {"Skill_3", 149, true, "150"},
      {"Skill_3", 150, true, ""},
      // A skill not bought yet is locked, not priced.
      {"Skill_2", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + " at " + std::to_string(c.energy));
    FightWorld w;
    PlayerController& p = readyFighter(w);
    if (c.buySkills) {
      p.current_Skill_2_Level = p.current_Skill_3_Level = 1;
      p.Add_Level_Skill_2();
      p.Add_Level_Skill_3();
    }
    p.p_Current_Power_Enegi = c.energy;
    w.frames(1);
    const auto& e = entry(w, c.button);
    EXPECT_EQ(costShown(w, c.button), c.cost);
    EXPECT_EQ(e.dimmed, !c.cost.empty());
    const Button& b = button(w, c.button);
    if (c.cost.empty())
      EXPECT_FLOAT_EQ(brightness(b.normalColor), brightness(e.normal));
    else
      EXPECT_LT(brightness(b.normalColor), brightness(e.normal) * 0.6f);
  }
}

TEST(FightButtons, FillingUpEnergyLiftsTheDim) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 0;
  w.frames(1);
  EXPECT_EQ(costShown(w, "Skill_1"), "50");
  p.p_Current_Power_Enegi = 200;
  w.frames(1);
  EXPECT_EQ(costShown(w, "Skill_1"), "");
  EXPECT_FALSE(entry(w, "Skill_1").dimmed);
}

TEST(FightButtons, UnboughtSkillsCarryAPadlockUntilBought) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  w.frames(1);
  EXPECT_FALSE(padlockShown(w, "Skill_1"));
  EXPECT_TRUE(padlockShown(w, "Skill_2"));
  EXPECT_TRUE(padlockShown(w, "Skill_3"));
  p.current_Skill_2_Level = 1;
  p.Add_Level_Skill_2();
  w.frames(1);
  EXPECT_FALSE(padlockShown(w, "Skill_2"));
  EXPECT_TRUE(padlockShown(w, "Skill_3"));
}

TEST(FightButtons, TheThreeSkillsHaveColoursOfTheirOwn) {
  FightWorld w;
  readyFighter(w);
  const Color a = entry(w, "Skill_1").normal, b = entry(w, "Skill_2").normal,
              c = entry(w, "Skill_3").normal;
  auto same = [](Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
  EXPECT_FALSE(same(a, b));
  EXPECT_FALSE(same(b, c));
  EXPECT_FALSE(same(a, c));
}

// In the open, away from every control.
constexpr Vec3 kMidArena{1, fight::kGroundY, 0};

// The world point drawn at screen point `s` by the main camera.
Vec3 worldAt(FightWorld& w, Vec2 s) {
  WorldView v;
  EXPECT_TRUE(mainView(w.engine(), v));
  return {s.x / v.pxPerUnitX - v.halfWidth + v.centre.x,
          v.centre.y + v.halfHeight - s.y / v.pxPerUnitY, 0};
}

TEST(FightButtons, AFighterBehindTheButtonsFadesThemTo40Percent) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 200;
  placeBoss(w, kMidArena);  // the quiet boss would stay where it walked in from
  w.frames(1);
  Button& attack = button(w, "Attack");
  Image& icon = *attack.gameObject().findChild("Icon")->get<Image>();
  const float iconAlpha = icon.color.a;
  const float buttonAlpha = attack.normalColor.a;
  EXPECT_FLOAT_EQ(buttons(w).alpha(), 1);

  // The boss stands where the attack button is drawn.
  const Rect r = attack.gameObject().get<UiRect>()->screenRect();
  placeBoss(w, worldAt(w, r.centre()));
  w.frames(1);
  EXPECT_FLOAT_EQ(buttons(w).alpha(), FightButtons::kBehindAlpha);
  EXPECT_NEAR(attack.normalColor.a, buttonAlpha * 0.4f, 1e-4);
  EXPECT_NEAR(icon.color.a, iconAlpha * 0.4f, 1e-4);
  // Every control fades, not only the one in front of the fighter; the form's label too.
  EXPECT_NEAR(button(w, "Skill_3").normalColor.a, entry(w, "Skill_3").normal.a * 0.4f, 1e-4);
  EXPECT_NEAR(w.engine().find("Form_Text")->get<Text>()->color.a, 0.4f, 1e-4);

  // Stepping away brings them back, to what they were.
  placeBoss(w, worldAt(w, Vec2{200, 300}));
  w.frames(1);
  EXPECT_FLOAT_EQ(buttons(w).alpha(), 1);
  EXPECT_FLOAT_EQ(attack.normalColor.a, buttonAlpha);
  EXPECT_FLOAT_EQ(icon.color.a, iconAlpha);
  EXPECT_FLOAT_EQ(w.engine().find("Form_Text")->get<Text>()->color.a, 1);
}

TEST(FightButtons, AFighterPartlyUnderAButtonCountsAsBehindIt) {
  FightWorld w;
  readyFighter(w);
  placeBoss(w, kMidArena);
  w.frames(1);
  EXPECT_FLOAT_EQ(buttons(w).alpha(), 1);
  // The boss's feet just right of the charge button: its body still reaches under it.
  const Rect r = button(w, "Charge").gameObject().get<UiRect>()->screenRect();
  placeBoss(w, worldAt(w, Vec2{r.x + r.w + 10, r.y + r.h / 2}));
  w.frames(1);
  EXPECT_FLOAT_EQ(buttons(w).alpha(), FightButtons::kBehindAlpha);
}

}  // namespace
}  // namespace sky
