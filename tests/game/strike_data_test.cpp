// Every animation set a strike run can ask for exists and is accepted by the object that asks:
// the strikers' sets of both scenes for every fighter and form, and the thirty boss targets'.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/resources/Resources.hpp"
#include "game/core/CrossScene.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// Loads each path on the named object of a live scene: the set must exist, and the scripts on
// that object must declare every event it calls.
void expectAccepted(SceneHarness& h, const char* object, const std::set<std::string>& paths) {
  GameObject* o = test::objectNamed(h, object);
  ASSERT_NE(o, nullptr) << object;
  auto* anim = o->get<Animator>();
  ASSERT_NE(anim, nullptr);
  for (const auto& path : paths) {
    ASSERT_TRUE(h.engine().resources().controller(path)) << path;
    EXPECT_TRUE(anim->setController(path)) << path;
  }
}

TEST(StrikeData, EveryStrikerSetOfEveryFighterAndForm) {
  std::set<std::string> planet, boss;
  int planetForms = 0, bossForms = 0;
  for (int fighter = 1; fighter <= strike::kFighters; ++fighter) {
    for (int form = 0; form <= 4; ++form) {
      const std::string p = strike::planetSetPath(fighter, form);
      const std::string b = strike::bossSceneSetPath(fighter, form);
      if (!p.empty()) planet.insert(p), ++planetForms;
      if (!b.empty()) boss.insert(b), ++bossForms;
    }
  }
  // Every fighter has a base set and three forms (four in the boss scene), but fighter 6 one
  // fewer; no two share a set.
  EXPECT_EQ(planetForms, 12 * 4 - 1);
  EXPECT_EQ(bossForms, 12 * 5 - 1);
  EXPECT_EQ(planet.size(), static_cast<std::size_t>(planetForms));
  EXPECT_EQ(boss.size(), static_cast<std::size_t>(bossForms));
  EXPECT_EQ(strike::planetSetPath(4, 1), "Z_Ball/Z_Qenra_SS1/Z_QeNra_SS1_Controller");
  EXPECT_EQ(strike::bossSceneSetPath(3, 0),
            "ZZ_Boss_Earn_ball/Z_Player/ZP_FPoldr_Base/ZP_F_Poldr_B_Controller");
  EXPECT_EQ(strike::planetSetPath(6, 3), "");
  EXPECT_EQ(strike::planetSetPath(0, 0), "");
  EXPECT_EQ(strike::bossSceneSetPath(13, 0), "");

  SceneHarness h;
  test::returningPlayer(h.store());
  crossScene(h.engine()).level_Planet_And_Boss = 1;
  h.start("Z_Play_Planet");
  expectAccepted(h, "Player", planet);
  SceneHarness hb;
  test::returningPlayer(hb.store());
  crossScene(hb.engine()).level_Planet_And_Boss = 6;
  hb.start("Z_Play_Boss");
  expectAccepted(hb, "Player", boss);
}

TEST(StrikeData, EveryBossTargetSetOnTheBossTarget) {
  std::set<std::string> sets;
  for (const auto& row : strike::kBossTargets)
    sets.insert(std::string(strike::kBossLookRoot) + row.set);
  EXPECT_EQ(sets.size(), 30u);
  SceneHarness h;
  test::returningPlayer(h.store());
  crossScene(h.engine()).level_Planet_And_Boss = 6;
  h.start("Z_Play_Boss");
  expectAccepted(h, "Boss_Target", sets);
}

}  // namespace
}  // namespace sky
