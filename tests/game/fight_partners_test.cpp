// The fight's scripts hold their partners (the boss, the fighter, the camera) by weak handles: a
// partner that is destroyed while others still point at it reads as gone from the next frame on,
// and the fight goes on running without touching freed memory (the dev build runs these under
// the address sanitizer).

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/WeakRef.hpp"
#include "fight_world.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"

namespace sky {
namespace {

using test::FightWorld;

Combo_Scenes_Controll* comboScenes(FightWorld& w) {
  GameObject* stage = w.player().cb_Scenes_Controll.get();
  return stage ? stage->get<Combo_Scenes_Controll>() : nullptr;
}

Camera_Controller& cameraOf(FightWorld& w) {
  return *w.camera().get<Camera_Controller>();
}

struct Arena {
  const char* name;
  bool challenge;
};

class BossGone : public ::testing::TestWithParam<Arena> {};

// The boss vanishes in the middle of the fight, while the match controller, the fighter, the
// camera and the combo scene all still point at it.
TEST_P(BossGone, EveryPartnerSeesItGoneAndTheFightRunsOn) {
  FightWorld w;
  if (GetParam().challenge)
    w.challenge(1, {3, 4});
  else
    w.story(1);
  w.frames(100);  // past the entrance
  GameController& gc = w.gc();
  GameObject* boss = gc.boss_Object.get();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(w.player().boss_Object.get(), boss);
  ASSERT_EQ(cameraOf(w).boss.get(), boss);
  const WeakRef<GameObject> held = boss;
  const WeakRef<Boss_Controller> heldController = gc.boss_Con;
  Combo_Scenes_Controll* scenes = comboScenes(w);
  ASSERT_NE(scenes, nullptr);
  scenes->Start_Combo_Scenes(boss);  // as when a boss comes in

  w.engine().destroy(*boss);
  EXPECT_EQ(held.get(), boss) << "still there until the frame ends";
  w.frames(1);

  EXPECT_EQ(held.get(), nullptr);
  EXPECT_FALSE(held.empty());
  EXPECT_EQ(heldController.get(), nullptr);
  EXPECT_EQ(gc.boss_Object.get(), nullptr);
  EXPECT_EQ(gc.boss_Con.get(), nullptr);
  PlayerController& pc = w.player();
  EXPECT_EQ(pc.boss_Object.get(), nullptr);
  EXPECT_EQ(pc.boss_Comtroll.get(), nullptr);
  EXPECT_EQ(pc.boss_Ani.get(), nullptr);
  EXPECT_EQ(cameraOf(w).boss.get(), nullptr);
  EXPECT_EQ(scenes->boss_Obj.get(), nullptr);
  EXPECT_EQ(scenes->boss_Control.get(), nullptr);
  EXPECT_EQ(scenes->boss_Ani.get(), nullptr);

  // The fighter keeps moving, attacking and casting into the empty arena; the camera stays.
  const Vec3 cameraAt = w.camera().position();
  ASSERT_EQ(w.run("key Right down\nwait 30\nkey Right up\n"
                  "click Attack_Combo_Player\nwait 40\n"
                  "click Skill_1\nwait 60\nclick Dash_Player\nwait 40\n"),
            0)
      << w.err();
  EXPECT_EQ(w.camera().position().x, cameraAt.x);
  EXPECT_FALSE(w.player().gameObject().destroyed());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arenas, BossGone,
                         ::testing::Values(Arena{"Story", false},
                                           Arena{"Challenge", true}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The line-up parks the beaten boss and destroys it once the next one is in: whatever still held
// the old boss reads nothing, and every partner follows the new one.
TEST(LineUpPartners, TheBeatenBossReadsGoneAndThePartnersFollowTheNextOne) {
  FightWorld w;
  w.challenge(1, {3, 4, 6});
  w.frames(100);
  GameController& gc = w.gc();
  const WeakRef<GameObject> beaten = gc.boss_Object;
  const WeakRef<Boss_Controller> beatenController = gc.boss_Con;
  const WeakRef<Animator> beatenAni = w.player().boss_Ani;
  ASSERT_NE(beaten.get(), nullptr);

  gc.Win_Lose_Game_Panel_Fun(true);
  w.frames(1);

  EXPECT_EQ(beaten.get(), nullptr);
  EXPECT_EQ(beatenController.get(), nullptr);
  EXPECT_EQ(beatenAni.get(), nullptr);
  GameObject* next = gc.boss_Object.get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(gc.boss_Object, beaten);
  EXPECT_EQ(w.player().boss_Object.get(), next);
  EXPECT_EQ(w.player().boss_Ani.get(), next->get<Animator>());
  EXPECT_EQ(cameraOf(w).boss.get(), next);
  w.frames(200);  // the next boss's entrance and its first moves
  EXPECT_EQ(gc.boss_Object.get(), next);
}

// The other way round: the fighter vanishes while the boss, the camera and the match controller
// still point at it.
TEST(FighterGone, TheBossAndTheCameraSeeItGone) {
  FightWorld w;
  w.challenge(1, {3});
  w.frames(100);
  GameController& gc = w.gc();
  Boss_Controller& boss = *gc.boss_Con.get();
  GameObject& fighter = w.player().gameObject();
  ASSERT_EQ(boss.player_Object.get(), &fighter);

  w.engine().destroy(fighter);
  w.frames(1);

  EXPECT_EQ(boss.player_Object.get(), nullptr);
  EXPECT_EQ(boss.player_Contro.get(), nullptr);
  EXPECT_EQ(boss.player_Ani.get(), nullptr);
  EXPECT_EQ(gc.player_Object.get(), nullptr);
  EXPECT_EQ(gc.player_Con.get(), nullptr);
  EXPECT_EQ(cameraOf(w).player.get(), nullptr);
  w.frames(300);  // the boss goes on deciding with nobody to fight
  EXPECT_NE(gc.boss_Object.get(), nullptr);
}

}  // namespace
}  // namespace sky
