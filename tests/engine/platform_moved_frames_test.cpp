// A world that scrolls and shakes under a still interface: the canvas moves the pixels it kept
// instead of drawing them again, and every frame must still be exactly what a full redraw of
// the same frame gives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

// Ground like a scrolling run's: clear above a ridge, wholly opaque below it, with stripes so
// that a picture moved by a pixel too many or too few shows.
void paintGround(Painter& p, float w, float h) {
  p.setFeather(0);
  p.fill(std::vector<Vec2>{{0, h * 0.4f}, {w, h * 0.4f}, {w, h}, {0, h}},
         Paint::vertical(Color::rgb(90, 70, 60), h * 0.4f, Color::rgb(30, 20, 26), h));
  for (int i = 0; i < 24; ++i) {
    const float x = w * static_cast<float>(i) / 24;
    p.fill(std::vector<Vec2>{{x, h * 0.45f}, {x + 3, h * 0.45f}, {x + 3, h}, {x, h}},
           Paint::solid(Color::rgb(200, 180, 40)));
  }
  p.setFeather(1);
  p.fill(std::vector<Vec2>{{0, h * 0.4f}, {w * 0.3f, h * 0.1f}, {w * 0.6f, h * 0.4f}},
         Paint::solid(Color{0.4f, 0.35f, 0.6f, 0.8f}));
}

// Hills wholly opaque from crests at many heights down, with stripes, and a still sky of
// upright bands behind them: the kept sky must never be moved with the hills.
void paintHills(Painter& p, float w, float h) {
  std::vector<Vec2> ridge{{0, h}};
  for (int i = 0; i <= 16; ++i)
    ridge.push_back({w * static_cast<float>(i) / 16, h * (i % 2 ? 0.2f : 0.5f)});
  ridge.push_back({w, h});
  p.fill(ridge, Paint::vertical(Color::rgb(70, 60, 120), h * 0.2f, Color::rgb(40, 34, 80), h));
  for (int i = 0; i < 24; ++i) {
    const float x = w * static_cast<float>(i) / 24;
    p.fill(std::vector<Vec2>{{x, h * 0.55f}, {x + 3, h * 0.55f}, {x + 3, h}, {x, h}},
           Paint::solid(Color::rgb(200, 180, 40)));
  }
}

void paintBands(Painter& p, float w, float h) {
  p.setFeather(0);
  for (int i = 0; i < 40; ++i) {
    const float x = w * static_cast<float>(i) / 40;
    p.fill(std::vector<Vec2>{{x, 0}, {x + w / 40, 0}, {x + w / 40, h}, {x, h}},
           Paint::solid(i % 2 ? Color::rgb(40, 90, 200) : Color::rgb(160, 200, 250)));
  }
}

class MovedFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    registerSprite("test_ground", SpriteFit::Fill, paintGround);
    registerSprite("test_hills", SpriteFit::Fill, paintHills);
    registerSprite("test_bands", SpriteFit::Fill, paintBands);
    camera = &engine.create("Camera");
    camera->tag = "MainCamera";
    camera->add<Camera>().background = Color::rgb(20, 30, 70);
    // Fixed on the screen under the world: a backdrop riding with the camera.
    auto& back = engine.create("Backdrop", camera);
    back.transform.localPosition = {0, 0, 10};
    auto& bl = back.add<Look>();
    bl.kind = "box";
    bl.size = {40, 30};
    bl.layer = -100;
    bl.primary = Color::rgb(60, 120, 200);
    // Two tiles of ground side by side, wider than the view, and things standing on them.
    for (int i = 0; i < 2; ++i) {
      auto& tile = engine.create("Ground");
      tile.transform.localPosition = {-12.f + 24.f * static_cast<float>(i), -2, 0};
      auto& l = tile.add<Look>();
      l.kind = "picture";
      l.picture = "test_ground";
      l.size = {24, 14};
      l.layer = -50;
    }
    for (int i = 0; i < 3; ++i) {
      auto& rock = engine.create("Rock");
      rock.transform.localPosition = {-6.f + 6.f * static_cast<float>(i), -3, 0};
      auto& l = rock.add<Look>();
      l.kind = "disc";
      l.size = {1.5f, 1.5f};
      l.primary = Color::rgb(120, 110, 100);
    }
    runner = &engine.create("Runner");
    auto& rl = runner->add<Look>();
    rl.kind = "box";
    rl.size = {1, 2};
    rl.layer = 5;
    rl.primary = Color::rgb(240, 120, 30);
    auto& turned = engine.create("Turned");
    turned.transform.localPosition = {3, 1, 0};
    turned.transform.localEulerZ = 30;
    auto& tl = turned.add<Look>();
    tl.kind = "box";
    tl.size = {2, 1};
    tl.primary = Color::rgb(30, 200, 90);
    // A still interface over it all.
    auto& ui = engine.create("Canvas");
    ui.add<Canvas>();
    ui.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
    auto& panel = engine.create("Meter", &ui);
    panel.add<UiRect>(Rect{240, 630, 760, 110});
    panel.add<Image>().color = Color::rgb(10, 12, 30, 200);
    auto& bar = engine.create("Bar", &panel);
    bar.add<UiRect>(Rect{20, 40, 620, 40});
    bar.add<Slider>().value = 0.4f;
    auto& button = engine.create("Strike", &ui);
    button.add<UiRect>(Rect{1060, 540, 200, 200});
    button.add<Button>().cornerRadius = 100;
  }

  MemoryStore store;
  Engine engine{EngineConfig{1, &store, ""}};
  GameObject* camera = nullptr;
  GameObject* runner = nullptr;
};

TEST_F(MovedFrames, EveryFrameIsWhatAFullRedrawDraws) {
  struct Size {
    int w, h;
  };
  Vec3& at = camera->transform.localPosition;
  Camera& cam = *camera->get<Camera>();
  // What the camera and the runner do from one frame to the next.
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] { at.x += 0.35f; },  // a run: whole and part pixels
      [&] { at.x += 0.35f; },
      [&] { at.x += 0.35f, runner->transform.localPosition.x += 0.35f; },
      [&] { at.x += 0.021f; },              // less than a pixel
      [] {},                                // held still: reckoned afresh
      [&] { at.x -= 0.5f, at.y += 0.2f; },  // back and up
      [&] {
        cam.shake = {0.13f, -0.07f};
      },  // a kick: the backdrop too
      [&] {
        cam.shake = {-0.11f, 0.05f};
      },
      [&] { cam.shake = {}; },
      [&] { at.x += 9; },  // far: nothing of the last frame left
      [&] { at.x += 0.3f, engine.find("Bar")->get<Slider>()->value = 0.8f; },
      [&] { at.y -= 0.25f; },  // down: rows moved the other way
      [&] {
        cam.framing = {0.2f, 0};
      },
      [&] {
        at.x += 0.4f, cam.shake = {0.05f, 0.05f};
      },
      [] {},
  };
  for (const Size size : {Size{1280, 768}, Size{1000, 760}, Size{1920, 1152}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    at = {0, 0, -10};
    cam.shake = cam.framing = {};
    runner->transform.localPosition = {0, -1, 0};
    std::string error;
    auto running = createOffscreen(error, size.w, size.h);
    auto fresh = createOffscreen(error, size.w, size.h);
    ASSERT_TRUE(running && fresh) << error;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i]();
      running->draw(engine, true);
      fresh->draw(engine, false);
      ASSERT_EQ(running->pixels(), fresh->pixels()) << "step " << i;
      if (size.h * kScreenWidth > size.w * kScreenHeight) {  // bars above and below stay black
        for (const int y : {0, size.h - 1})
          for (int x = 0; x < size.w; ++x)
            ASSERT_EQ(fresh->pixel(x, y), 0xff000000u) << x << "," << y << " step " << i;
      }
    }
    // The moves were made by moving the kept pixels; a step of the run alone draws again only
    // what lies above the ground's opaque rows, the strip it uncovers and what stands on it.
    EXPECT_GE(running->stats().framesMoved, 5u);
    const OffscreenStats before = running->stats();
    at.x += 0.35f;
    running->draw(engine, true);
    fresh->draw(engine, false);
    ASSERT_EQ(running->pixels(), fresh->pixels());
    EXPECT_EQ(running->stats().framesMoved, before.framesMoved + 1);
    const auto drawn = static_cast<double>(running->stats().pixelsDrawn - before.pixelsDrawn);
    EXPECT_LT(drawn, 0.7 * size.w * size.h);
  }
}

TEST_F(MovedFrames, HillsOverABandedSkyMoveOnlyWhereOpaque) {
  // The ground is opaque only below crests at many heights and the sky between them is banded,
  // so a kept pixel moved with the ground where the ground does not hide the sky shows.
  for (const auto& o : engine.objects()) {
    if (o->name == "Ground") o->get<Look>()->picture = "test_hills";
    if (o->name == "Backdrop") {
      Look& l = *o->get<Look>();
      l.kind = "picture";
      l.picture = "test_bands";
      l.size = {24, 14};
    }
  }
  Vec3& at = camera->transform.localPosition;
  Camera& cam = *camera->get<Camera>();
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] { at.x += 0.35f; },
      [&] { at.x += 0.35f; },
      [&] { at.x -= 0.6f; },  // back: the crests uncover the other side
      [&] {
        cam.shake = {0.0f, -0.09f};
      },  // the sky and the hills both move, the other way up
      [&] {
        cam.shake = {0.1f, 0.06f};
      },
      [&] { cam.shake = {}, at.y += 0.3f; },
      [&] { at.x += 0.35f; },
  };
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1280, 768}, Size{1000, 760}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    at = {0, 0, -10};
    cam.shake = {};
    std::string error;
    auto running = createOffscreen(error, size.w, size.h);
    auto fresh = createOffscreen(error, size.w, size.h);
    ASSERT_TRUE(running && fresh) << error;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i]();
      running->draw(engine, true);
      fresh->draw(engine, false);
      ASSERT_EQ(running->pixels(), fresh->pixels()) << "step " << i;
    }
    // A step of the run alone is made by moving the kept pixels.
    const OffscreenStats before = running->stats();
    at.x += 0.35f;
    running->draw(engine, true);
    fresh->draw(engine, false);
    ASSERT_EQ(running->pixels(), fresh->pixels());
    EXPECT_EQ(running->stats().framesMoved, before.framesMoved + 1);
  }
}

}  // namespace
}  // namespace sky
