// What the scene renderer asks to be drawn, and in which order (no SDL involved).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/Widgets.hpp"
#include "support/StandInFigure.hpp"

namespace sky {
namespace {

// Each test builds a few objects in a real Engine, has renderer.build() turn them into a DrawList
// and checks the commands, so no window or pixels are needed. pictureColours() reduces the list to
// colours, which stand for the objects when order is checked. The list is a member, so a test can
// go on to read positions, markers or the background after a build. RenderNames runs the same
// fixture over a table of bad names, whose reports land in DataChecks; that state is static and
// outlives a test, so tests that read it clear it first.
class SceneDraw : public ::testing::Test {
 protected:
  MemoryStore store;
  // The engine is given a pointer to store, so store is declared first: members are destroyed in
  // reverse order, and the engine goes before the memory it points to.
  Engine engine{EngineConfig{1, &store, ""}};
  SceneRenderer renderer;
  DrawList list;

  // The sort order is a parameter of its own, so a test can set it against the order of creation.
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
    // The list is rebuilt on each call, so changes made to the objects since the last call show up
    // in the result.
    renderer.build(engine, list);
    std::vector<Color> out;
    for (const auto& c : list.commands)
      if (c.kind == DrawCommand::Kind::Picture) out.push_back(c.picture.colors[0]);
    return out;
  }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The canvas created first has the higher sort order, 5 against 1, so drawing purely by creation
// would give red, green, blue and fail.
TEST_F(SceneDraw, InterfaceLayersFollowCanvasOrderThenCreation) {
  auto& top = canvas(5, "Top");
  auto& bottom = canvas(1, "Bottom");
  panel(top, kRed);
  panel(bottom, kGreen);
  panel(bottom, kBlue);  // created after green, same canvas: above it
  EXPECT_EQ(pictureColours(), (std::vector<Color>{kGreen, kBlue, kRed}));
}

// Only the canvas is switched off, not the red panel in it, so this also checks that an inactive
// parent hides its children. No frame runs, so the destroyed blue panel must be left out by
// build() itself.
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
  // (Where a picture shows: its place, moved by its group's offset.)
  auto centreOf = [&](Color col) {
    for (const auto& cmd : list.commands)
      if (cmd.kind == DrawCommand::Kind::Picture && cmd.picture.colors[0] == col)
        return cmd.dst.centre() + list.groupOffsets.at(cmd.group);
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

// While the camera moves (a run, a shake) the world keeps its places and its group's offset
// takes the move, so the same pictures come every frame; what rides with the camera moves only
// with its shake; held still, the world is placed exactly where it is seen again.
TEST_F(SceneDraw, TheWorldMovesAsAGroupWhileTheCameraMoves) {
  auto& cam = camera();
  box({2, 1}, 0, kRed);
  auto& back = box({0, 0}, -10, kGreen);
  back.setParent(&cam);
  panel(canvas(0), kBlue);
  const Camera& c = *cam.get<Camera>();
  auto find = [&](Color col) -> const DrawCommand& {
    for (const auto& cmd : list.commands)
      if (cmd.kind == DrawCommand::Kind::Picture && cmd.picture.colors[0] == col) return cmd;
    ADD_FAILURE() << "no picture of that colour";
    return list.commands.front();
  };
  auto shown = [&](Color col) {
    const DrawCommand& cmd = find(col);
    return cmd.dst.centre() + list.groupOffsets.at(cmd.group);
  };
  auto truly = [&](Vec2 world) {
    WorldView view;
    mainView(engine, view);
    return view.toScreen(world);
  };
  pictureColours();
  const Rect red = find(kRed).dst, green = find(kGreen).dst;
  EXPECT_EQ(find(kBlue).group, 0);
  EXPECT_NE(find(kRed).group, 0);
  EXPECT_NE(find(kRed).group, find(kGreen).group);
  struct Step {
    Vec2 move, shake;
  };
  for (const Step step : {Step{{0.37f, 0}, {}}, Step{{0.41f, -0.2f}, {}},
                          Step{{0, 0}, {0.1f, 0.05f}}, Step{{1.3f, 0}, {-0.07f, 0}}}) {
    cam.transform.localPosition.x += step.move.x;
    cam.transform.localPosition.y += step.move.y;
    cam.get<Camera>()->shake = step.shake;
    pictureColours();
    EXPECT_EQ(find(kRed).dst, red);  // the same picture, in the same place of its own
    EXPECT_EQ(find(kGreen).dst, green);
    const Vec2 r = shown(kRed), t = truly({2, 1});
    EXPECT_NEAR(r.x, t.x, 0.01);
    EXPECT_NEAR(r.y, t.y, 0.01);
    EXPECT_NEAR(shown(kGreen).x, kScreenWidth / 2 - c.shake.x * kScreenWidth / (2 * c.halfWidth()),
                0.01);
  }
  pictureColours();  // held still: reckoned from where it is
  EXPECT_EQ(list.groupOffsets.at(find(kRed).group), Vec2{});
  const Vec2 t = truly({2, 1});
  EXPECT_NEAR(find(kRed).dst.centre().x, t.x, 1e-3);
  EXPECT_NEAR(find(kRed).dst.centre().y, t.y, 1e-3);
}

// A picture that swells every frame is made at a few sizes and stretched to its box, not made
// again at each size; once it has held still a while it is made at its own size again.
TEST_F(SceneDraw, ASwellingPictureIsMadeAtAFewSizes) {
  registerSprite("test_planet", SpriteFit::Square, [](Painter& p, float w, float h) {
    p.circle({w / 2, h / 2}, w / 2, Paint::solid({1, 1, 1, 1}));
  });
  camera();
  auto& planet = box({0, 0}, 0, kRed);
  Look& look = *planet.get<Look>();
  look.kind = "picture";
  look.picture = "test_planet";
  look.size = {4, 4};
  auto picture = [&]() -> const DrawCommand& {
    renderer.build(engine, list);
    return list.commands.at(0);
  };
  const int still = picture().picture.width;
  std::set<int> sizes;
  for (int i = 1; i <= 90; ++i) {
    planet.transform.localScale = {1 + 0.006f * i, 1 + 0.006f * i, 1};
    const DrawCommand& c = picture();
    sizes.insert(c.picture.width);
    EXPECT_GE(c.picture.width, c.dst.w - 0.5f);  // made at a step above and drawn smaller
    EXPECT_NEAR(c.dst.w, still * (1 + 0.006f * i), 1);
  }
  EXPECT_LE(sizes.size(), 8u);
  for (int i = 0; i < 61; ++i) picture();
  const DrawCommand& settled = picture();
  EXPECT_EQ(settled.picture.width, static_cast<int>(std::lround(settled.dst.w)));
}

// A button whose face has no colour (a tap area over the field) draws nothing: its shine
// would still show.
TEST_F(SceneDraw, AButtonFaceOfNoColourIsNotDrawn) {
  auto& tap = engine.create("Tap", &canvas(0));
  tap.add<UiRect>(Rect{0, 100, kScreenWidth, 668});
  tap.add<Button>().normalColor = Color{0, 0, 0, 0};
  EXPECT_TRUE(pictureColours().empty());
  tap.get<Button>()->normalColor = Color{1, 1, 1, 0.2f};
  EXPECT_EQ(pictureColours().size(), 1u);
}

// The box is dropped without a camera to place it, and the background falls back to that of a
// default-constructed Camera.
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
  // Two markers after three builds, not six: each build replaces the commands of the one before.
  // The error count of two shows that a repeated build does not report a name again.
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
  // Compared exactly, so the fade has to reach zero and stop there; a value that only shrinks
  // towards zero would fail.
  EXPECT_EQ(look.flash, 0.f);
}

// Every name the renderer looks up and cannot resolve is reported once, naming the object (or
// the animation file) and the name.
struct BadName {
  const char* label;
  std::function<void(GameObject&)> spoil;  // spoils one name on object "Subject"
  // What the report must say. For a bad name on an object, file holds the object's name; for a
  // pose it holds the path of the animation file.
  std::string file, name;
};

// SceneDraw already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RenderNames : public SceneDraw, public ::testing::WithParamInterface<BadName> {};

TEST_P(RenderNames, AnUnknownNameIsReportedWithItsObjectAndName) {
  DataChecks::clear();
  registerPose("idle", PoseClip{{{0, FigurePose{}}}});
  test::registerStandInFigure();
  camera();
  auto& subject = engine.create("Subject");
  GetParam().spoil(subject);
  for (int i = 0; i < 3; ++i) renderer.build(engine, list);
  ASSERT_EQ(DataChecks::problems().size(), 1u) << GetParam().label;
  EXPECT_EQ(DataChecks::problems()[0].file, GetParam().file);
  EXPECT_EQ(DataChecks::problems()[0].name, GetParam().name);
  EXPECT_EQ(engine.log().errorCount(), 1);
}

// State "b" gets the given pose, while the entry state "a" uses "idle" and there are no
// transitions. A bad pose in "b" is therefore found only if states are checked without being
// entered.
std::shared_ptr<const AnimatorController> controllerWithPose(const std::string& pose) {
  std::string error;
  auto c = parseAnimatorController(
      R"({"parameters": [], "entry": "a", "states": [{"name": "a", "length": 1, "pose": "idle"},
          {"name": "b", "length": 1, "pose": ")" +
          pose + R"("}], "transitions": [], "scripts": []})",
      "anim/Test_Figure.json", error);
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
  // in a function that returns one.
  EXPECT_TRUE(c) << error;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RenderNames,
    ::testing::Values(BadName{"sprite",
                              [](GameObject& o) {
                                o.add<UiRect>(Rect{0, 0, 50, 50});
                                o.add<Image>().sprite = "no_such_sprite";
                              },
                              "Subject", "no_such_sprite"},
                      BadName{"picture",
                              [](GameObject& o) {
                                auto& l = o.add<Look>();
                                l.kind = "picture";
                                l.picture = "no_such_picture";
                              },
                              "Subject", "no_such_picture"},
                      BadName{"look kind",
                              [](GameObject& o) { o.add<Look>().kind = "no_such_kind"; }, "Subject",
                              "no_such_kind"},
                      BadName{"look parameter",
                              [](GameObject& o) {
                                auto& l = o.add<Look>();
                                l.kind = "figure";
                                l.params["height"] = 2;
                                l.params["hieght"] = 2;  // a slip of the finger
                              },
                              "Subject", "hieght"},
                      BadName{"parameter of another kind",
                              [](GameObject& o) { o.add<Look>().params["thickness"] = 1; },
                              "Subject", "thickness"},
                      BadName{"pose of a state not yet reached",
                              [](GameObject& o) {
                                o.add<Look>().kind = "figure";
                                o.add<Animator>().setController(controllerWithPose("juggle"));
                              },
                              "anim/Test_Figure.json", "juggle"}),
    [](const auto& info) {
      std::string n = info.param.label;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// A figure is drawn by the painter the game registers: it gets the look's colours, its height
// times the y scale and the parameters it names (their defaults where the look has none), draws
// its glow first, and the same look in the same pose is painted once.
TEST_F(SceneDraw, AFigureIsDrawnByTheRegisteredPainter) {
  DataChecks::clear();
  registerPose("idle", PoseClip{{{0, FigurePose{}}}});
  struct Seen {
    std::vector<FigureLook> painted;
    std::vector<float> behind;  // the pose's glow factor, once per figure
  };
  auto seen = std::make_shared<Seen>();
  FigurePainter painter;
  painter.bodyParams = {{"thickness", 1.5f}, {"horns", 0.f}};
  painter.otherParams = {"halo"};
  painter.paint = [seen](Painter& p, const FigureLook& look, const FigurePose&, Vec2 feet, float,
                         bool, float) {
    seen->painted.push_back(look);
    p.circle(feet, 4, Paint::solid(look.primary));
  };
  painter.behind = [seen](DrawList& out, const Look&, Vec2, float, float aura) {
    seen->behind.push_back(aura);
    PictureSpec glow;
    glow.kind = PictureSpec::Kind::Glow;
    glow.width = glow.height = 8;
    out.picture(glow, {0, 0, 8, 8});
  };
  registerFigurePainter(std::move(painter));
  camera();
  auto figure = [&](const std::string& name, Vec2 at, float scaleY,
                    std::map<std::string, float> params) -> GameObject& {
    auto& o = engine.create(name);
    o.transform.localPosition = {at.x, at.y, 0};
    o.transform.localScale = {1, scaleY, 1};
    auto& l = o.add<Look>();
    l.kind = "figure";
    l.primary = kRed;
    l.secondary = kGreen;
    l.accent = kBlue;
    l.params = std::move(params);
    return o;
  };
  figure("Tall", {-3, 0}, 2, {{"thickness", 2}, {"horns", 1}, {"halo", 1}});
  figure("Plain", {0, 0}, 1, {});
  figure("PlainToo", {3, 0}, 1, {});
  renderer.build(engine, list);
  std::vector<std::shared_ptr<const PlacedShape>> shapes;
  for (const auto& c : list.commands)
    if (c.shape) shapes.push_back(c.shape);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[1], shapes[2]) << "the same look and pose is one shape";
  for (const auto& s : shapes) s->mesh();
  ASSERT_EQ(seen->painted.size(), 2u);
  const FigureLook& tall = seen->painted[0];
  EXPECT_FLOAT_EQ(tall.height, 2.2f * 2);
  EXPECT_EQ(tall.params[0], 2);
  EXPECT_EQ(tall.params[1], 1);
  EXPECT_EQ(tall.primary, kRed);
  EXPECT_EQ(tall.secondary, kGreen);
  EXPECT_EQ(tall.accent, kBlue);
  const FigureLook& plain = seen->painted[1];
  EXPECT_FLOAT_EQ(plain.height, 2.2f);
  EXPECT_EQ(plain.params[0], 1.5f);
  EXPECT_EQ(plain.params[1], 0);
  EXPECT_EQ(seen->behind, (std::vector<float>{1, 1, 1}));
  // The glow comes before its body.
  auto firstOf = [&](auto is) {
    return std::find_if(list.commands.begin(), list.commands.end(), is) - list.commands.begin();
  };
  EXPECT_LT(firstOf([](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Picture; }),
            firstOf([](const DrawCommand& c) { return c.shape != nullptr; }));
  EXPECT_TRUE(DataChecks::problems().empty()) << DataChecks::problems()[0].text();
  test::registerStandInFigure();
}

TEST_F(SceneDraw, KnownNamesReportNothing) {
  DataChecks::clear();
  registerPose("idle", PoseClip{{{0, FigurePose{}}}});
  test::registerStandInFigure();
  registerSprite("test_square", SpriteFit::Square, [](Painter& p, float w, float h) {
    p.roundRect(0, 0, w, h, 4, Paint::solid({1, 1, 1, 1}));
  });
  camera();
  auto& ui = canvas(0);
  panel(ui, kRed).get<Image>()->sprite = "test_square";
  panel(ui, kRed).get<Image>()->sprite = std::string(kSpinnerSprite);
  box({0, 0}, 0, kGreen).get<Look>()->params["radius"] = 0.2f;
  auto& fig = engine.create("Figure");
  auto& l = fig.add<Look>();
  l.kind = "figure";
  for (const char* p : {"height", "thickness", "halo", "mirror"}) l.params[p] = 1;
  fig.add<Animator>().setController(controllerWithPose("idle"));
  renderer.build(engine, list);
  EXPECT_TRUE(DataChecks::problems().empty()) << DataChecks::problems()[0].text();
}

}  // namespace
}  // namespace sky
