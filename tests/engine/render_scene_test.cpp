// What the scene renderer asks to be drawn, and in which order (no SDL involved).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

class SceneDraw : public ::testing::Test {
 protected:
  MemoryStore store;
  Engine engine{EngineConfig{1, &store, ""}};
  SceneRenderer renderer;
  DrawList list;

  GameObject& canvas(int order, const std::string& name = "Canvas") {
    auto& o = engine.create(name);
    o.add<Canvas>().sortOrder = order;
    o.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
    return o;
  }
  GameObject& panel(GameObject& parent, Color color, Rect r = {10, 10, 100, 50}) {
    auto& o = engine.create("panel", &parent);
    o.add<UiRect>(r);
    o.add<Image>().color = color;
    return o;
  }
  GameObject& camera(Vec2 at = {}) {
    auto& o = engine.create("Camera");
    o.tag = "MainCamera";
    o.transform.localPosition = {at.x, at.y, 0};
    o.add<Camera>();
    return o;
  }
  GameObject& box(Vec2 at, int layer, Color color) {
    auto& o = engine.create("box");
    o.transform.localPosition = {at.x, at.y, 0};
    auto& l = o.add<Look>();
    l.layer = layer;
    l.primary = color;
    return o;
  }
  // The colours of the picture commands, in drawing order.
  std::vector<Color> pictureColours() {
    renderer.build(engine, list);
    std::vector<Color> out;
    for (const auto& c : list.commands)
      if (c.kind == DrawCommand::Kind::Picture) out.push_back(c.picture.colors[0]);
    return out;
  }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(SceneDraw, InterfaceLayersFollowCanvasOrderThenCreation) {
  auto& top = canvas(5, "Top");
  auto& bottom = canvas(1, "Bottom");
  panel(top, kRed);
  panel(bottom, kGreen);
  panel(bottom, kBlue);  // created after green, same canvas: above it
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kGreen, kBlue, kRed}));
}

TEST_F(SceneDraw, HiddenOrDestroyedObjectsDrawNothing) {
  auto& shown = canvas(0, "Shown");
  auto& hidden = canvas(1, "Hidden");
  panel(shown, kGreen);
  panel(hidden, kRed);
  auto& doomed = panel(shown, kBlue);
  hidden.setActive(false);
  engine.destroy(doomed);  // still in the list until the frame ends, but gone for the player
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kGreen}));
  hidden.setActive(true);
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kGreen, kRed}));
}

TEST_F(SceneDraw, WorldIsDrawnByLayerThroughTheMainCamera) {
  auto& cam = camera({10, 0});
  const Camera& c = *cam.get<Camera>();
  box({10, 0}, 2, kRed);
  box({10 + c.halfWidth(), 0}, -1, kGreen);  // created later, lower layer: drawn first
  auto& ui = canvas(0);
  panel(ui, kBlue);
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kGreen, kRed, kBlue}));
  EXPECT_EQ(list.background, c.background);
  // The camera's centre is the screen's centre; its right edge is the screen's right edge.
  auto centreOf = [&](Color col) {
    for (const auto& cmd : list.commands)
      if (cmd.kind == DrawCommand::Kind::Picture && cmd.picture.colors[0] == col)
        return cmd.dst.centre();
    return Vec2{-1, -1};
  };
  EXPECT_NEAR(centreOf(kRed).x, 640, 0.01);
  EXPECT_NEAR(centreOf(kRed).y, 384, 0.01);
  EXPECT_NEAR(centreOf(kGreen).x, 1280, 0.01);
  // Shake moves the whole world, not the interface.
  cam.get<Camera>()->shake = {0.5f, 0};
  pictureColours();
  EXPECT_LT(centreOf(kRed).x, 640 - 10);
}

TEST_F(SceneDraw, WithoutACameraOnlyTheInterfaceIsDrawn) {
  box({0, 0}, 0, kRed);
  panel(canvas(0), kBlue);
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kBlue}));
  EXPECT_EQ(list.background, Camera{}.background);
}

TEST_F(SceneDraw, UnknownNamesDrawAMarkerAndAreReportedOnce) {
  auto& ui = canvas(0);
  panel(ui, kRed).get<Image>()->sprite = "no_such_picture";
  camera();
  box({0, 0}, 0, kGreen).get<Look>()->kind = "no_such_kind";
  for (int i = 0; i < 3; ++i) renderer.build(engine, list);
  const auto missing =
      std::count_if(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Picture && c.picture.kind == PictureSpec::Kind::Missing;
      });
  EXPECT_EQ(missing, 2);
  EXPECT_EQ(engine.log().errorCount(), 2);
  EXPECT_TRUE(engine.log().contains("no_such_picture"));
  EXPECT_TRUE(engine.log().contains("no_such_kind"));
}

TEST_F(SceneDraw, HitFlashFadesWithUnscaledTime) {
  camera();
  auto& fighter = engine.create("Fighter");
  auto& look = fighter.add<Look>();
  look.kind = "figure";
  renderer.build(engine, list);
  look.flash = 1;
  engine.time().timeScale = 0;  // a paused game still fades its flashes
  engine.frame();
  renderer.build(engine, list);
  EXPECT_GT(look.flash, 0.5f);
  EXPECT_LT(look.flash, 1.f);
  for (int i = 0; i < 12; ++i) engine.frame();
  renderer.build(engine, list);
  EXPECT_EQ(look.flash, 0.f);
}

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

TEST(RenderFigure, PosesMoveTheBody) {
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

TEST(RenderFigure, UnknownPoseStandsIdleAndFacingMirrors) {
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

}  // namespace
}  // namespace sky
