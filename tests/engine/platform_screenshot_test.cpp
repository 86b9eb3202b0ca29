// Pictures from the SDL platform: headless screenshots of a small scene, read back from the PNG
// the way a person would look at them, and frames that reuse the last frame's work.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/ui/Widgets.hpp"
#include "support/StandInFigure.hpp"

namespace sky {
namespace {

// A PNG read back into plain ARGB words.
struct Shot {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  int count(Rect r, const std::function<bool(std::uint32_t)>& pred) const {
    int n = 0;
    if (px.empty()) return -1;  // no picture (the failed screenshot is reported already)
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
};

Shot load(const std::string& path) {
  Shot s;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return s;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  s.w = argb->w;
  s.h = argb->h;
  s.px.resize(static_cast<std::size_t>(s.w) * s.h);
  for (int y = 0; y < s.h; ++y)
    std::memcpy(&s.px[static_cast<std::size_t>(y) * s.w],
                static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<std::size_t>(s.w) * 4);
  SDL_FreeSurface(argb);
  return s;
}

int channel(std::uint32_t p, int shift) {
  return static_cast<int>((p >> shift) & 0xff);
}
bool near(std::uint32_t p, int r, int g, int b, int tol = 40) {
  return std::abs(channel(p, 16) - r) < tol && std::abs(channel(p, 8) - g) < tol &&
         std::abs(channel(p, 0) - b) < tol;
}

std::shared_ptr<const AnimatorController> onePose(const std::string& pose) {
  std::string error;
  auto c = parseAnimatorController(
      R"({"parameters": [], "entry": "s", "states": [{"name": "s", "length": 1, "loop": false, "pose": ")" +
          pose + R"("}], "transitions": [], "scripts": []})",
      "test:" + pose, error);
  EXPECT_TRUE(c) << error;
  return c;
}

constexpr Rect kTextRect{400, 40, 480, 80};
constexpr Rect kRingRect{1000, 420, 200, 200};
constexpr Rect kFigureArea{440, 300, 400, 320};  // around the fighter at the screen's centre

// A small scene with a bit of everything: sky, ground, a fighter, panels, a button, a bar,
// text, a cool-down ring, and a canvas that is switched off.
class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game brings its own poses and figure; these stand in for them here.
    test::registerStandInFigure();
    registerPose("idle",
                 PoseClip{{{0, FigurePose{4, 0, 0, 35, 95, 25, 105, 14, 16, -12, 10, 0, 1}}}});
    registerPose("attack",
                 PoseClip{{{0, FigurePose{14, 0, 4, 90, 0, 10, 120, 28, 12, -26, 6, 0, 1}}}});
    std::string error;
    platform = createSdlPlatform(PlatformOptions{true, false, true, "test", ""}, sounds, error);
    ASSERT_TRUE(platform) << error;
    // Tests run side by side in separate processes: each gets a folder of its own.
    dir = std::filesystem::temp_directory_path() /
          ("skyclash_shots_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);

    auto& cam = engine.create("Camera");
    cam.tag = "MainCamera";
    cam.add<Camera>();
    auto& sky = engine.create("Sky");
    auto& sl = sky.add<Look>();
    sl.kind = "sky";
    sl.layer = -10;
    sl.primary = Color::rgb(40, 90, 180);
    sl.secondary = Color::rgb(200, 220, 250);
    auto& ground = engine.create("Ground");
    ground.transform.localPosition = {0, -3.5f, 0};
    auto& gl = ground.add<Look>();
    gl.size = {30, 2};
    gl.primary = Color::rgb(110, 80, 60);
    fighter = &engine.create("Fighter");
    fighter->transform.localPosition = {0, -2.5f, 0};
    auto& fl = fighter->add<Look>();
    fl.kind = "figure";
    fl.primary = Color::rgb(240, 120, 30);
    fl.secondary = Color::rgb(250, 205, 165);
    fl.accent = Color::rgb(30, 28, 44);
    fighter->add<Animator>();

    ui = &engine.create("Canvas");
    ui->add<Canvas>();
    ui->add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
    auto& titlePanel = engine.create("TitlePanel", ui);
    titlePanel.add<UiRect>(kTextRect);
    auto& ti = titlePanel.add<Image>();
    ti.color = Color::rgb(20, 24, 40);
    ti.cornerRadius = 18;
    auto& title = engine.create("Title", &titlePanel);
    title.add<UiRect>(Rect{0, 0, kTextRect.w, kTextRect.h});
    text = &title.add<Text>();
    text->text = "SKYCLASH 123";
    text->size = 48;
    text->color = {1, 1, 1, 1};
    text->shadow = false;
    auto& play = engine.create("Play", ui);
    play.add<UiRect>(Rect{60, 600, 260, 96});
    play.add<Button>();
    auto& bar = engine.create("Health", ui);
    bar.add<UiRect>(Rect{60, 200, 300, 28});
    bar.add<Slider>().value = 0.6f;
    auto& ringBack = engine.create("RingBack", ui);
    ringBack.add<UiRect>(kRingRect);
    auto& rb = ringBack.add<Image>();
    rb.color = {0, 0, 0, 1};
    auto& ringObj = engine.create("Ring", ui);
    ringObj.add<UiRect>(kRingRect);
    ring = &ringObj.add<Image>();
    ring->color = {1, 1, 1, 1};
    ring->cornerRadius = kRingRect.w / 2;
    ring->fill = Image::Fill::Radial;
    ring->fillAmount = 0.25f;

    hidden = &engine.create("Popup");
    hidden->add<Canvas>().sortOrder = 10;
    hidden->add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
    auto& cover = engine.create("Cover", hidden);
    cover.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight / 2});
    cover.add<Image>().color = Color::rgb(255, 0, 255);
    hidden->setActive(false);
  }
  void TearDown() override {
    platform.reset();
    std::filesystem::remove_all(dir);
  }

  Shot shoot(const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(platform->screenshot(engine, path));
    return load(path);
  }
  void pose(const std::string& name, float seconds) {
    auto* a = fighter->get<Animator>();
    a->setController(onePose(name));
    a->advance(seconds);
  }

  SoundBank sounds;
  MemoryStore store;
  Engine engine{EngineConfig{1, &store, ""}};
  std::unique_ptr<Platform> platform;
  std::filesystem::path dir;
  GameObject* fighter = nullptr;
  GameObject* ui = nullptr;
  GameObject* hidden = nullptr;
  Text* text = nullptr;
  Image* ring = nullptr;
};

TEST_F(Screenshots, HeadlessPictureIsTheWholeRichScreen) {
  EXPECT_FALSE(platform->hasWindow());
  EXPECT_EQ(platform->audio(), nullptr);
  const Shot s = shoot("full");
  ASSERT_EQ(s.w, 1280);
  ASSERT_EQ(s.h, 768);
  // Gradients, shading and soft edges: a drawn picture, not a few flat boxes.
  std::set<std::uint32_t> colours(s.px.begin(), s.px.end());
  EXPECT_GT(colours.size(), 200u);
  EXPECT_EQ(engine.log().errorCount(), 0);
}

TEST_F(Screenshots, TextLeavesLettersWhereItStands) {
  auto white = [](std::uint32_t p) { return near(p, 255, 255, 255, 30); };
  const Shot with = shoot("text");
  text->text.clear();
  const Shot without = shoot("notext");
  EXPECT_GT(with.count(kTextRect, white), 400);
  EXPECT_EQ(without.count(kTextRect, white), 0);
}

TEST_F(Screenshots, HiddenCanvasDrawsNothing) {
  auto magenta = [](std::uint32_t p) { return near(p, 255, 0, 255, 20); };
  const Rect top{0, 0, kScreenWidth, kScreenHeight / 2};
  EXPECT_EQ(shoot("hidden").count(top, magenta), 0);
  hidden->setActive(true);
  EXPECT_GT(shoot("shown").count(top, magenta), 0.99 * top.w * top.h);
}

TEST_F(Screenshots, RadialFillSweepsClockwiseFromTwelve) {
  const float cx = kRingRect.x + kRingRect.w / 2, cy = kRingRect.y + kRingRect.h / 2,
              r = kRingRect.w / 2;
  const Rect quarters[4] = {{cx, kRingRect.y, r, r},
                            {cx, cy, r, r},
                            {kRingRect.x, cy, r, r},
                            {kRingRect.x, kRingRect.y, r, r}};
  const float quarterDisc = kPi * r * r / 4;
  auto lit = [](std::uint32_t p) { return channel(p, 16) > 128; };
  struct Case {
    float amount;
    int fullQuarters;  // top-right, bottom-right, bottom-left, top-left in turn
  };
  for (const Case c : {Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 3}}) {
    ring->fillAmount = c.amount;
    const Shot s = shoot("ring");
    for (int q = 0; q < 4; ++q) {
      const int n = s.count(quarters[q], lit);
      if (q < c.fullQuarters)
        EXPECT_NEAR(n, quarterDisc, quarterDisc * 0.05) << "fill " << c.amount << " quarter " << q;
      else
        EXPECT_LT(n, quarterDisc * 0.02) << "fill " << c.amount << " quarter " << q;
    }
  }
}

TEST_F(Screenshots, FigurePosesShowDifferently) {
  pose("idle", 0.2f);
  const Shot idle = shoot("idle");
  pose("attack", 0.55f);
  const Shot attack = shoot("attack");
  int differ = 0;
  for (int y = static_cast<int>(kFigureArea.y); y < static_cast<int>(kFigureArea.y + kFigureArea.h);
       ++y)
    for (int x = static_cast<int>(kFigureArea.x);
         x < static_cast<int>(kFigureArea.x + kFigureArea.w); ++x)
      differ += idle.at(x, y) != attack.at(x, y) ? 1 : 0;
  EXPECT_GT(differ, 500);
}

// Our PNG writer, read back by an independent decoder: every channel of every pixel, alpha
// too, in odd sizes; a file that cannot be made is an error, not a success.
TEST(PngFiles, ReadBackExactlyAsWritten) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("skyclash_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1, 1}, Size{3, 2}, Size{17, 9}}) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size.w) * size.h);
    for (std::size_t i = 0; i < px.size(); ++i)
      px[i] = static_cast<std::uint32_t>((i * 37 + 5) % 256) << 24 |
              static_cast<std::uint32_t>((i * 91) % 256) << 16 |
              static_cast<std::uint32_t>((255 - i * 13) % 256) << 8 |
              static_cast<std::uint32_t>((i * i) % 256);
    const std::string path = (dir / ("p" + std::to_string(size.w) + ".png")).string();
    std::string error;
    ASSERT_TRUE(writePng(path, size.w, size.h, px, error)) << error;
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(argb->w, size.w);
    ASSERT_EQ(argb->h, size.h);
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x)
        EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(
                      static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x],
                  px[static_cast<std::size_t>(y) * size.w + x])
            << x << "," << y << " of " << size.w << "x" << size.h;
    SDL_FreeSurface(argb);
  }
  std::string error;
  EXPECT_FALSE(writePng((dir / "no such folder" / "x.png").string(), 2, 2,
                        std::vector<std::uint32_t>(4), error));
  EXPECT_NE(error.find("x.png"), std::string::npos);
  EXPECT_FALSE(writePng((dir / "short.png").string(), 4, 4, std::vector<std::uint32_t>(3), error));
  std::filesystem::remove_all(dir);
}

// A running game redraws only the rectangles that changed since its last frame; the result
// must be exactly the picture a fresh frame draws, whatever changed where, at the logical size,
// letterboxed, and scaled up as on a high-density screen.
TEST_F(Screenshots, ReusedFramesMatchFreshOnes) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1280, 768}, Size{1000, 760}, Size{1920, 1152}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    std::string error;
    auto running = createOffscreen(error, size.w, size.h);
    auto fresh = createOffscreen(error, size.w, size.h);
    ASSERT_TRUE(running && fresh) << error;
    auto* bar = engine.find("Health")->get<Slider>();
    auto* button = engine.find("Play");
    auto* ground = engine.find("Ground");
    const float barWas = bar->value;
    const std::string textWas = text->text;
    const Vec3 groundWas = ground->transform.localPosition;
    const std::vector<std::function<void()>> changes = {
        [] {},                              // nothing: the whole frame comes from before
        [&] { bar->value = 0.2f; },         // in the middle of the interface
        [&] { text->text = "ROUND 2"; },    // near the end
        [&] { button->setActive(false); },  // something disappears
        [&] { hidden->setActive(true); },   // a popup covers half the screen
        [&] { hidden->setActive(false); },  // and goes again
        [&] { ground->transform.localPosition.x += 1; },  // the world, early on
        [&] { button->setActive(true); },                 // something comes back
        [] {},
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
      changes[i]();
      for (int repeat = 0; repeat < 2; ++repeat) {  // the second draw finds nothing changed
        running->draw(engine, true);
        fresh->draw(engine, false);
        ASSERT_EQ(running->pixels(), fresh->pixels()) << "change " << i << ", draw " << repeat;
      }
    }
    EXPECT_GT(running->stats().commandsSkipped, 0u);
    bar->value = barWas;
    text->text = textWas;
    ground->transform.localPosition = groundWas;
  }
}

// What a frame costs follows what changed: nothing changed, nothing drawn; a bar in the
// interface, a small part of the screen.
TEST_F(Screenshots, FramesDrawOnlyWhatChanged) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  const double full = 1280.0 * 768.0;
  screen->draw(engine, true);
  EXPECT_EQ(screen->stats().pixelsDrawn, static_cast<std::uint64_t>(full));  // the first frame

  OffscreenStats before = screen->stats();
  screen->draw(engine, true);
  EXPECT_EQ(screen->stats().pixelsDrawn, before.pixelsDrawn);
  EXPECT_EQ(screen->stats().framesKept, before.framesKept + 1);

  before = screen->stats();
  engine.find("Health")->get<Slider>()->value = 0.3f;
  screen->draw(engine, true);
  const auto drawn = static_cast<double>(screen->stats().pixelsDrawn - before.pixelsDrawn);
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 0.1 * full);
}

}  // namespace
}  // namespace sky
