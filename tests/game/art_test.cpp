// The game's picture catalogue: every sprite and pose it names is registered and draws, the
// animation data names only known poses, and the shipped scenes draw without a single unknown
// name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "combo_world.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/art/FighterFigure.hpp"
#include "game/art/FighterPoses.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/Sprites.hpp"
#include "game/scenes/Scenes.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

class RenderFigure : public ::testing::Test {
 protected:
  void SetUp() override { registerGameArt(); }
};

// The figure's mesh for a pose, with the feet at the origin and 100 pixels to the unit.
Mesh figureMesh(const FigurePose& pose, bool facingLeft = false) {
  Mesh m;
  Painter p(m);
  paintFigure(p, FigureStyle{}, pose, {0, 0}, 100, facingLeft);
  return m;
}

float reachForward(const Mesh& m) {
  float x = -1e9f;
  for (const auto& v : m.vertices) x = std::max(x, v.x);
  return x;
}

TEST_F(RenderFigure, PosesMoveTheBody) {
  const Mesh idle = figureMesh(figurePose("idle", 0, 0));
  const Mesh punch = figureMesh(figurePose("attack", 0.55f, 0));
  // Mid-clip the punch reaches well past where the idle guard does (the figure is 220 px tall).
  EXPECT_GT(reachForward(punch), reachForward(idle) + 22);
  // Lying down, the figure is much wider than it is tall, and low.
  const Mesh down = figureMesh(figurePose("down", 1, 0));
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : down.vertices)
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y),
    maxY = std::max(maxY, v.y);
  EXPECT_GT(maxX - minX, 1.5f * (maxY - minY));
  EXPECT_LT(maxY - minY, 0.65f * 220);
}

// A held stance breathes, and its breath comes round to exactly the same figure, step for step
// (the figures drawn are kept by their exact pose).
TEST_F(RenderFigure, AHeldStanceBreathesAndComesRoundExactly) {
  std::set<float> bobs;
  for (int step = 0; step < 36; ++step) {
    const double seconds = 100 + step / 30.0;
    const FigurePose now = figurePose(poses::kGuard, 0.5f, seconds);
    const FigurePose later = figurePose(poses::kGuard, 0.5f, seconds + 1.2 * 7);
    EXPECT_EQ(now.bob, later.bob) << "step " << step;
    bobs.insert(now.bob);
  }
  EXPECT_GT(bobs.size(), 10u);  // it does move
}

TEST_F(RenderFigure, UnknownPoseStandsIdleAndFacingMirrors) {
  const Mesh idle = figureMesh(figurePose("idle", 0.3f, 0));
  const Mesh unknown = figureMesh(figurePose("juggling", 0.3f, 0));
  ASSERT_EQ(idle.vertices.size(), unknown.vertices.size());
  for (std::size_t i = 0; i < idle.vertices.size(); ++i)
    EXPECT_FLOAT_EQ(idle.vertices[i].x, unknown.vertices[i].x);
  EXPECT_FALSE(isKnownPose("juggling"));

  const Mesh left = figureMesh(figurePose("attack", 0.55f, 0), true);
  float leftmost = 1e9f;
  for (const auto& v : left.vertices) leftmost = std::min(leftmost, v.x);
  EXPECT_NEAR(-leftmost, reachForward(figureMesh(figurePose("attack", 0.55f, 0))), 1e-3);
}

struct Bounds {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Bounds boundsOf(const Mesh& m) {
  Bounds b;
  for (const auto& v : m.vertices)
    b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x), b.minY = std::min(b.minY, v.y),
    b.maxY = std::max(b.maxY, v.y);
  return b;
}

TEST(GameSprites, EveryNameIsRegisteredAndPaintsInItsBox) {
  registerGameArt();
  // A wide box: backgrounds fill all of it, small pictures keep their square in the middle.
  constexpr float kW = 300, kH = 100;
  std::size_t backdrops = 0;
  for (std::string_view name : kSpriteNames) {
    SCOPED_TRACE(std::string(name));
    ASSERT_TRUE(isSpriteName(name));
    Mesh m;
    Painter p(m);
    ASSERT_TRUE(paintSprite(name, p, kW, kH));
    ASSERT_FALSE(m.vertices.empty());
    const Bounds b = boundsOf(m);
    if (isBackdrop(name)) {
      ++backdrops;
      EXPECT_LE(b.minX, 1.f);
      EXPECT_GE(b.maxX, kW - 1);
    } else {
      // Outlines and glows may spill a little past the design square.
      EXPECT_GE(b.minX, (kW - kH) / 2 - 12);
      EXPECT_LE(b.maxX, (kW + kH) / 2 + 12);
    }
  }
  EXPECT_EQ(backdrops, kBackdropCount);
  Mesh m;
  Painter p(m);
  EXPECT_FALSE(paintSprite("no_such_sprite", p, kW, kH));
  EXPECT_TRUE(m.vertices.empty());
}

TEST(GamePoses, EveryPoseTheAnimationDataNamesIsRegistered) {
  registerGameArt();
  for (std::string_view name : poses::kPoseNames) EXPECT_TRUE(isKnownPose(name)) << name;
  std::set<std::string> named;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(SKY_ASSET_DIR) / "anim")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto c = parseAnimatorController(text.str(), entry.path().string(), error);
    ASSERT_TRUE(c) << error;
    ++files;
    for (const auto& s : c->states) {
      if (s.pose.empty()) continue;
      named.insert(s.pose);
      EXPECT_TRUE(isKnownPose(s.pose))
          << entry.path() << ": state '" << s.name << "' pose '" << s.pose << "'";
    }
  }
  EXPECT_GT(files, 20);
  // The data uses every pose the game draws, so none of them is dead weight.
  EXPECT_EQ(named.size(), poses::kPoseNames.size());
}

TEST(GameArt, EveryShippedSceneDrawsWithoutAnUnknownName) {
  DataChecks::clear();
  for (const auto& scene : gameSceneNames()) {
    test::SceneHarness h;
    h.start(scene);
    SceneRenderer renderer;
    DrawList list;
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(h.run("wait 30"), 0) << scene << ": " << h.err();
      renderer.build(h.engine(), list);
    }
  }
  for (const auto& p : DataChecks::problems()) ADD_FAILURE() << p.text();
}

// The special combo's cinematics swap in their own looks and sets; drawn through, they too
// name nothing unknown.
TEST(GameArt, TheSpecialCombosCinematicsDrawWithoutAnUnknownName) {
  DataChecks::clear();
  struct Case {
    bool fly;
    int draw, ending;
  };
  // The ground's sphere route, and each of the sky's three endings.
  for (const Case& c : {Case{false, 2, 1}, Case{true, 1, 1}, Case{true, 1, 2}, Case{true, 1, 3}}) {
    test::ComboWorld w(c.fly);
    w.ready(3, 5);
    ASSERT_TRUE(w.pressAndJump(c.draw)) << w.err();
    SceneRenderer renderer;
    DrawList list;
    std::set<std::string> seen;
    bool forced = false;
    for (int i = 0; i < 1200 && (w.player().is_Combo_Active || w.gc().isLost_Win); ++i) {
      if (c.fly && !forced && w.boss().is_Get_Combo_Player_Active) {
        w.stopShake();
        w.nextDraw(1, 3, c.ending);
        forced = true;
      }
      if (forced && w.boss().is_Get_Combo_Player_Active) w.stopShake();
      w.frames(1);
      seen.insert(w.cinematic());
      if (i % 10 == 0) renderer.build(w.engine(), list);
    }
    EXPECT_GE(seen.size(), 2u) << "no cinematic ran (fly " << c.fly << ", ending " << c.ending
                               << ")";
  }
  for (const auto& p : DataChecks::problems()) ADD_FAILURE() << p.text();
}

}  // namespace
}  // namespace sky
