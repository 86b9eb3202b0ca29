// Frames on the software renderer: the floor (clear and present), our own test scene, and the
// game's "Menu", "Level" and "Play" scenes, each frame being one engine frame and its picture,
// as a running game's window draws them (unchanged parts reused) and fully redrawn. The target
// behaves like a window: the canvas is not told that its pixels persist, so it composes in a
// texture of its own and copies the picture out whenever something changed. Each figure runs
// at the logical 1280 x 768 (argument 0) and letterboxed in a 1000 x 760 window (argument 1),
// and reports its cost as a multiple of the floor at the same size ("x_clear") and the
// process's peak memory. BM_NewShape times one new shape rasterised alone or in bands shared
// with the work gang's helpers.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/WorkGang.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/Raster.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/art/GameArt.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {
namespace {

constexpr Color kClear = Color::rgb(12, 14, 28);

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 768}, {1000, 760}};

// One screen per size, made afresh for each benchmark so no picture is left over from another.
std::unique_ptr<Offscreen>& current() {
  static std::unique_ptr<Offscreen> s;
  return s;
}
Offscreen& screen() {
  return *current();
}
bool openScreen(benchmark::State& state) {
  const Size size = kSizes[state.range(0)];
  std::string error;
  current() = createOffscreen(error, size.w, size.h);
  if (!current()) state.SkipWithError(error.c_str());
  state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h));
  return current() != nullptr;
}

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Mean seconds of one clear-and-present, measured next to each scene so the ratio compares
// like with like on a busy machine.
double clearSeconds() {
  constexpr int kRounds = 300;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) screen().clearOnly(kClear);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

// `reuse` off draws every command of every frame: the cost of a screen that changes all over.
void runFrames(benchmark::State& state, Engine& engine, bool reuse = true) {
  if (!openScreen(state)) return;
  for (int i = 0; i < 30; ++i) {  // settle: first pictures rasterised, openings played
    engine.frame();
    screen().draw(engine, reuse);
  }
  const double floor = clearSeconds();
  const std::uint64_t drawnBefore = screen().stats().pixelsDrawn;
  const std::uint64_t shapesBefore = screen().stats().shapesMade;
  const auto t0 = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.frame();
    screen().draw(engine, reuse);
    ++frames;
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                      static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["x_clear"] = each / floor;
  // The share of the picture drawn again per frame.
  state.counters["drawn"] = static_cast<double>(screen().stats().pixelsDrawn - drawnBefore) /
                            static_cast<double>(std::max<std::int64_t>(frames, 1)) /
                            (static_cast<double>(screen().width()) * screen().height());
  // Shapes rasterised per frame (not found among those kept).
  state.counters["shapes"] = static_cast<double>(screen().stats().shapesMade - shapesBefore) /
                             static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["peak_rss_mb"] = peakMegabytes();
  state.counters["texture_mb"] =
      static_cast<double>(screen().stats().textureBytes) / (1024.0 * 1024.0);
}

void BM_ClearAndPresent(benchmark::State& state) {
  if (!openScreen(state)) return;
  for (auto _ : state) screen().clearOnly(kClear);
  state.counters["peak_rss_mb"] = peakMegabytes();
}
BENCHMARK(BM_ClearAndPresent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A menu-like screen of our own, so the renderer has a figure even without the game.
void BM_FixtureFrame(benchmark::State& state) {
  registerGameArt();
  MemoryStore store;
  Engine engine({1, &store, ""});
  auto& cam = engine.create("Camera");
  cam.tag = "MainCamera";
  cam.add<Camera>();
  auto& bg = engine.create("Backdrop");
  auto& bl = bg.add<Look>();
  bl.kind = "picture";
  bl.picture = "bg_arena_1";
  bl.size = {22.4f, 13.44f};
  bl.layer = -10;
  for (int i = 0; i < 2; ++i) {
    auto& f = engine.create("Fighter");
    f.transform.localPosition = {i == 0 ? -3.f : 3.f, -2.5f, 0};
    f.transform.localScale.x = i == 0 ? 1.f : -1.f;
    auto& l = f.add<Look>();
    l.kind = "figure";
    l.primary = i == 0 ? Color::rgb(240, 120, 30) : Color::rgb(120, 40, 160);
    l.secondary = Color::rgb(250, 205, 165);
  }
  auto& ui = engine.create("Canvas");
  ui.add<Canvas>();
  ui.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  for (int i = 0; i < 6; ++i) {
    auto& b = engine.create("Button", &ui);
    b.add<UiRect>(Rect{40.f + 200.f * static_cast<float>(i), 640, 180, 90});
    b.add<Button>();
    auto& t = engine.create("Label", &b);
    t.add<UiRect>(Rect{0, 0, 180, 90});
    t.add<Text>().text = "Button " + std::to_string(i);
  }
  auto& bar = engine.create("Health", &ui);
  bar.add<UiRect>(Rect{40, 40, 400, 30});
  bar.add<Slider>().value = 0.7f;
  runFrames(state, engine);
}
BENCHMARK(BM_FixtureFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void gameScene(benchmark::State& state, const char* name, bool reuse = true) {
  MemoryStore store;
  Engine engine({12345, &store, SKY_ASSET_DIR});
  engine.services().openUrl = [](const std::string&) { return false; };
  engine.services().setting = [](const std::string& n) { return "https://example.invalid/" + n; };
  registerGameScenes(engine);
  if (engine.sceneIndex(name) < 0 || !engine.switchSceneNow(name)) {
    state.SkipWithError("the game has no such scene yet");
    return;
  }
  runFrames(state, engine, reuse);
}

void BM_MenuFrame(benchmark::State& state) {
  gameScene(state, "Menu");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
  gameScene(state, "Level");
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same screens with nothing reused from the last frame.
// A story fight: fighters breathe and the interface counts, so most frames change. Always the
// same first 30 seconds of it, so every run measures the same frames.
void BM_PlayFrame(benchmark::State& state) {
  gameScene(state, "Play");
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameFullRedraw(benchmark::State& state) {
  gameScene(state, "Menu", false);
}
BENCHMARK(BM_MenuFrameFullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameFullRedraw(benchmark::State& state) {
  gameScene(state, "Level", false);
}
BENCHMARK(BM_LevelFrameFullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new shape of about `range(0)` pixels (a soft-edged disc with an outline, a few hundred
// triangles as a turned shot or a pose has) rasterised as the software canvas rasterises one,
// in `range(1)` bands: 1 on the drawing thread alone, more shared with the work gang's helpers.
// Where sharing starts to pay is where the canvas hands new shapes to the helpers.
void BM_NewShape(benchmark::State& state) {
  const double pixels = static_cast<double>(state.range(0));
  const int bands = static_cast<int>(state.range(1));
  const float r = static_cast<float>(std::sqrt(pixels / 3.14159));
  Mesh mesh;
  {
    Painter p(mesh);
    p.circle({r + 2, r + 2}, r, Paint::solid(Color::rgb(240, 120, 30)), Color::rgb(10, 10, 20), 2);
    p.capsule({3, r}, {2 * r, r + 1}, r * 0.2f, Paint::solid(Color{1, 1, 1, 0.6f}));
  }
  const int w = static_cast<int>(2 * r + 4), h = w;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  WorkGang& gang = WorkGang::shared();
  for (auto _ : state) {
    gang.run(bands, [&](int band) {
      const int from = h * band / bands, rows = h * (band + 1) / bands - from;
      Raster raster(w, h, {}, from, rows);
      raster.draw(mesh, Blend::Alpha);
      raster.pictureInto(out.data() + static_cast<std::ptrdiff_t>(from) * w, w);
    });
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["helpers"] = gang.helpers();
}
BENCHMARK(BM_NewShape)
    ->ArgsProduct({{600, 1200, 2400, 4800, 9600, 19200}, {1, 2, 4}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
