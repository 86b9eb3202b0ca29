// The shop's tables held to their shapes, and the fighters' shop pictures told apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

using namespace shop;

// Fighters from 5 up start locked, so their level 0 row is the unlock step and not a form to fight
// in. Every row must be one of three kinds: the top, a fusion unlock or a step with a price.
TEST(ShopTables, EveryFormLadderEndsAtItsTopWithMaxAndPricesItsOtherSteps) {
  struct Case {
    int fighter, top;
    const char* level0;
    const char* price0;
  } cases[] = {
      {1, 8, "Base", "-500"},
      {4, 8, "Base", "-500"},
      {5, 9, "UNLOCK VESPO", "-4000"},
      {6, 4, "UNLOCK DR. VOLTIX", "-10000"},
      {7, 6, "UNLOCK MORVEX", "Fusion"},
      {8, 6, "UNLOCK CHROMEX", "-8000"},
      {9, 6, "UNLOCK NELLO", "Fusion"},
      {10, 6, "UNLOCK CIRRA", "Fusion"},
      {11, 6, "UNLOCK DREXO", "Fusion"},
      {12, 6, "UNLOCK WOMBUL", "Fusion"},
  };
  for (const auto& c : cases) {
    const auto ladder = formLadderOf(c.fighter);
    // This stops the test on a wrong ladder before its first row is read.
    ASSERT_EQ(topFormLevel(c.fighter), c.top) << c.fighter;
    EXPECT_STREQ(ladder[0].name, c.level0) << c.fighter;
    EXPECT_STREQ(ladder[0].priceLabel, c.price0) << c.fighter;
    for (const FormRow& r : ladder) {
      const std::string what = std::to_string(c.fighter) + " level " + std::to_string(r.level);
      // Icons count from 0, so a ladder with top level 8 may use icons 0 to 8.
      EXPECT_LT(r.icon, c.top + 1) << what << ": the icon is one of the fighter's";
      if (r.level == c.top) {
        EXPECT_STREQ(r.priceLabel, "Max") << what;
        EXPECT_EQ(r.price, kMaxPrice) << what;
      } else if (std::string(r.priceLabel) == "Fusion") {
        // Fusion can stand only on the unlock step. Like the top row it carries kMaxPrice, as
        // there is no price in balls to put there.
        EXPECT_EQ(r.level, 0) << what;
        EXPECT_EQ(r.price, kMaxPrice) << what;
      } else {
        // Label and price are separate fields of the row, so a price changed in one place only is
        // caught here: 500 has to read "-500".
        EXPECT_EQ(r.priceLabel, "-" + std::to_string(r.price)) << what;
        EXPECT_GT(r.price, 0) << what;
      }
    }
  }
  // 0 and 13 are the numbers just outside the roster of twelve. They give an empty ladder and a
  // top level of -1, so callers must check before they index.
  EXPECT_TRUE(formLadderOf(0).empty());
  EXPECT_TRUE(formLadderOf(13).empty());
  EXPECT_EQ(topFormLevel(13), -1);
}

TEST(ShopTables, TrackLaddersCountUpByOneAndEndAtMax) {
  for (Track t : {Track::Skill1, Track::Skill2, Track::Skill3, Track::Combo}) {
    const auto steps = trackSteps(t);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().level, kStarsPerTrack);
    EXPECT_STREQ(steps.back().label, "Max");
    EXPECT_EQ(steps.back().price, kMaxPrice);
    // Stopping one short of the end lets each step be compared with the next. The last pair
    // compares a real price with kMaxPrice, which therefore has to stay above every price on the
    // tracks.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
      EXPECT_EQ(steps[i + 1].level, steps[i].level + 1);
      EXPECT_EQ(steps[i].label, "-" + std::to_string(steps[i].price));
      EXPECT_LT(steps[i].price, steps[i + 1].price) << "each step costs more";
    }
  }
}

// Fusion table, form ladders and roster texts have to agree, so adding or moving a fusion target
// means changing all three.
TEST(ShopTables, FusionTargetsAreExactlyTheFightersThatCannotBeBought) {
  std::set<int> targets;
  for (const FusionRow& f : kFusions) {
    targets.insert(f.target);
    EXPECT_STREQ(formLadderOf(f.target)[0].priceLabel, "Fusion") << f.target;
    EXPECT_NE(std::string(rosterRow(f.target)->unlockHow).find("Fuse"), std::string::npos);
  }
  EXPECT_EQ(targets, (std::set<int>{7, 9, 10, 11, 12}));
  // The bought ones say their price on their cover.
  for (int f : {5, 6, 8})
    EXPECT_EQ(std::string(rosterRow(f)->unlockHow),
              "Unlock for " + std::to_string(formLadderOf(f)[0].price) + " balls");
}

TEST(ShopArt, EveryFighterAndEveryFormLooksItsOwn) {
  test::SceneHarness h;
  h.start("Menu");
  GameObject& look = h.engine().create("Look_Probe");
  std::set<std::string> bases;
  for (int f = 1; f <= kFighters; ++f) {
    // From fighter 5 on, level 0 means locked and level 1 is the base form.
    const int base = f >= 5 ? 1 : 0;
    const std::string name = fighterFigureSprite(look, f, base);
    EXPECT_TRUE(isSpriteName(name)) << f;
    bases.insert(name);
    std::set<std::string> forms;
    for (int level = base; level <= topFormLevel(f); ++level)
      forms.insert(fighterFigureSprite(look, f, level));
    // Equal names fall together in the set and leave it too small. Fighter 5 needs nine names, for
    // levels 1 to 9.
    EXPECT_EQ(forms.size(), static_cast<std::size_t>(topFormLevel(f) - base + 1))
        << "fighter " << f << ": each form is drawn differently";
  }
  EXPECT_EQ(bases.size(), static_cast<std::size_t>(kFighters));
  // For fighters with an unlock step the fight form is the stored level less one, but never below
  // 0.
  EXPECT_EQ(fightForm(5, 1), 0);
  EXPECT_EQ(fightForm(5, 0), 0) << "a locked fighter is shown in its base form";
  EXPECT_EQ(fightForm(1, 20), 8) << "past the top: the top form";
}

}  // namespace
}  // namespace sky
