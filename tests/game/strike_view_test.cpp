// What frames a strike run: the camera that follows and shakes (as strongly as the player's
// screen-shake setting asks), the ground strip's tiles and the clouds that come round again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MenuTestSupport.hpp"
#include "game/core/CrossScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/strike/Clond_Controller.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/strike/Z_Planet_Camera.hpp"
#include "game/strike/Z_PlayerController.hpp"

namespace sky {
namespace {

using test::SceneHarness;

struct View {
  SceneHarness h;
  Z_PlayerController* z = nullptr;
  Z_Planet_Camera* cam = nullptr;
  GameObject* camObject = nullptr;
  View() {
    test::returningPlayer(h.store());
    crossScene(h.engine()).level_Planet_And_Boss = 5;
    h.start("Z_Play_Planet");
    EXPECT_EQ(h.run("wait 1"), 0);
    z = test::script<Z_PlayerController>(h, "Player");
    camObject = test::objectNamed(h, "Main Camera");
    cam = camObject->get<Z_Planet_Camera>();
  }
};

TEST(StrikeCamera, FollowsTheRunnerAndHoldsAShakeUntilItStops) {
  View v;
  ASSERT_EQ(v.h.run("wait 80"), 0);  // the opening is over; running
  ASSERT_TRUE(v.z->is_Run);
  v.z->shake(0.2f, 5, 0.1f);
  ASSERT_EQ(v.h.run("wait 10"), 0);
  const float x = v.z->gameObject().position().x;
  EXPECT_FLOAT_EQ(v.camObject->position().x, x + 5);
  EXPECT_FLOAT_EQ(v.cam->duration_Shaker, 5) << "held while running";
  // Standing, it shakes about the rest position and runs down at 0.1 a second.
  ASSERT_EQ(v.h.run("wait 60"), 0);
  ASSERT_FALSE(v.z->is_Run);
  ASSERT_EQ(v.h.run("wait 60"), 0);
  EXPECT_TRUE(v.cam->is_Camera_Shaker_Active);
  EXPECT_LT(v.cam->duration_Shaker, 5);
  // Two waits of 60 frames are 2 s, so the decay takes at most 0.1 * 2 = 0.2 and leaves 4.8; the
  // last 0.01 is slack.
  EXPECT_GT(v.cam->duration_Shaker, 4.79f);  // at most 2 s standing
  const Vec3 rest = v.cam->start_Position;
  const Vec3 at = v.camObject->transform.localPosition;
  EXPECT_LE(distanceSquared(at, rest), 0.2f * 0.2f + 1e-6f);
  // A decay of 1000 ends it within a frame or two, exactly at rest.
  v.z->End_Camera_Shaker_Laght();
  ASSERT_EQ(v.h.run("wait 2"), 0);
  EXPECT_FALSE(v.cam->is_Camera_Shaker_Active);
  // Compared exactly, so even a tiny offset left over from the last shaken frame fails.
  EXPECT_EQ(v.camObject->transform.localPosition.x, rest.x);
  EXPECT_EQ(v.camObject->transform.localPosition.y, rest.y);
  EXPECT_EQ(v.camObject->transform.localPosition.z, rest.z);
  EXPECT_FLOAT_EQ(v.cam->duration_Shaker, 0.1f) << "back to the scene's own duration";
}

TEST(StrikeCamera, AShortShakeLastsDurationOverDecay) {
  View v;
  // A shake is held while the striker runs, so this one has to start after the run has ended.
  ASSERT_EQ(v.h.run("wait 150"), 0);
  ASSERT_FALSE(v.z->is_Run);
  v.z->shake(0.4f, 0.1f, 3);  // about 0.033 s: two frames
  // One frame takes 3 / 60 = 0.05 off the 0.1, so the shake must still be active here.
  ASSERT_EQ(v.h.run("wait 1"), 0);
  EXPECT_TRUE(v.cam->is_Camera_Shaker_Active);
  ASSERT_EQ(v.h.run("wait 3"), 0);
  EXPECT_FALSE(v.cam->is_Camera_Shaker_Active);
}

struct StrikeShakeSetting : ::testing::Test {
  void SetUp() override { GameSettings::reset(); }
  void TearDown() override { GameSettings::reset(); }

  // The camera's offsets from rest over the frames of one shake, standing, at a setting.
  static std::vector<Vec3> offsets(int shake) {
    GameSettings::change([&](Settings& s) { s.shake = shake; });
    View v;
    EXPECT_EQ(v.h.run("wait 150"), 0);
    EXPECT_FALSE(v.z->is_Run);
    v.z->shake(0.4f, 5, 0.1f);
    std::vector<Vec3> out;
    for (int i = 0; i < 30; ++i) {
      EXPECT_EQ(v.h.run("wait 1"), 0);
      out.push_back(v.camObject->transform.localPosition - v.cam->start_Position);
    }
    EXPECT_TRUE(v.cam->is_Camera_Shaker_Active);
    return out;
  }
};

// At 100 % the camera jitters up to the shake's power; any other setting scales the same
// jitter (the draws do not depend on it), down to a camera that stays at rest at 0 %.
TEST_F(StrikeShakeSetting, TheJitterScalesWithTheScreenShakeSetting) {
  const std::vector<Vec3> full = offsets(100);
  float widest = 0;
  for (const Vec3& o : full) widest = std::max(widest, o.length());
  EXPECT_LE(widest, 0.4f + 1e-5f);
  EXPECT_GT(widest, 0.4f * 0.5f);
  struct Case {
    int shake;
    float scale;
  };
  for (const Case c : {Case{100, 1}, Case{50, 0.5f}, Case{0, 0}}) {
    SCOPED_TRACE(c.shake);
    const std::vector<Vec3> got = offsets(c.shake);
    ASSERT_EQ(got.size(), full.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (c.scale == 0) {
        EXPECT_EQ(got[i], (Vec3{0, 0, 0})) << "frame " << i;
        continue;
      }
      EXPECT_NEAR(got[i].x, full[i].x * c.scale, 1e-5f) << "frame " << i;
      EXPECT_NEAR(got[i].y, full[i].y * c.scale, 1e-5f) << "frame " << i;
      EXPECT_NEAR(got[i].z, full[i].z * c.scale, 1e-5f) << "frame " << i;
    }
  }
}

TEST(StrikeScenery, TilesJumpAheadOfTheStriker) {
  View v;
  GameObject* tile = test::objectNamed(v.h, "Ground_Tile_0");
  ASSERT_NE(tile, nullptr);
  // The steps build on each other: the tile stays while the striker is 15 past it and jumps 40
  // once he is further, so 55 - 40 = 15 still holds and 55.01 moves it to 80.
  struct Step {
    float fighterX, tileX;
  } steps[] = {{15, 0}, {15.01f, 40}, {55, 40}, {55.01f, 80}};
  for (const Step& s : steps) {
    v.z->is_Run = false;
    v.z->gameObject().transform.localPosition.x = s.fighterX;
    ASSERT_EQ(v.h.run("wait 1"), 0);
    EXPECT_FLOAT_EQ(tile->transform.localPosition.x, s.tileX) << s.fighterX;
  }
}

TEST(StrikeScenery, ACloudFallenBehindComesRoundAhead) {
  View v;
  GameObject* cloud = test::objectNamed(v.h, "Cloud_0");
  auto* c = cloud->get<Clond_Controller>();
  const std::vector<float> speeds(c->random_Speed.begin(), c->random_Speed.end());
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), c->speed), speeds.end());
  for (int i = 0; i < 20; ++i) {
    const float cx = v.camObject->position().x;
    c->speed = -1.2f;
    // Starts 12.99 behind the camera; at -1.2 a second one frame takes off another 0.02, which
    // leaves it 13.01 behind.
    cloud->transform.localPosition = {cx - 13.01f + 0.02f, 3.5f, 0};
    ASSERT_EQ(v.h.run("wait 1"), 0);
    const float now = v.camObject->position().x;
    EXPECT_GE(cloud->transform.localPosition.x, now + 12.5f - 0.5f);
    EXPECT_LE(cloud->transform.localPosition.x, now + 16 + 0.5f);
    EXPECT_FLOAT_EQ(cloud->transform.localPosition.y, 3.5f);
  }
}

}  // namespace
}  // namespace sky
