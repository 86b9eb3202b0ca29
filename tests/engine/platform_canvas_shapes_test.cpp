// The window's canvas on SDL's software renderer with placed shapes (a fighter's poses): each
// shape is painted and rasterised once however often and wherever it is shown, new ones are
// rasterised while the rest of the frame is drawn, and every kept frame is exactly the frame
// drawn afresh, at the logical size and letterboxed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/sdl/SdlCanvas.hpp"
#include "engine/platform/sdl/SdlFonts.hpp"

namespace sky {
namespace {

// A pose of sorts with its feet at `a`: a body with an outline and an arm, a few hundred
// triangles with soft edges.
void paintPose(Painter& p, Vec2 a, float reach, Color colour) {
  p.capsule({a.x, a.y - 120}, {a.x, a.y - 20}, 18, Paint::solid(colour));
  p.circle({a.x, a.y - 140}, 16, Paint::solid(Color::rgb(250, 205, 165)), Color::rgb(10, 10, 20),
           2);
  p.capsule({a.x, a.y - 100}, {a.x + reach, a.y - 90}, 6, Paint::solid(colour));
}

std::shared_ptr<const PlacedShape> pose(std::uint64_t key, float reach, Color colour, int& paints) {
  return std::make_shared<PlacedShape>(key, [=, &paints](Painter& p) {
    ++paints;
    paintPose(p, kShapeAnchor, reach, colour);
  });
}

struct Screen {
  SDL_Surface* out;
  SDL_Renderer* renderer;
  SdlFonts fonts{[](const std::string&) {}};
  std::unique_ptr<SdlCanvas> canvas;
  int w, h;
  Screen(int width, int height) : w(width), h(height) {
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(out);
    canvas = std::make_unique<SdlCanvas>(renderer, fonts, [](const std::string&) {});
  }
  ~Screen() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
  }
  std::vector<std::uint32_t> show(const DrawList& list) {
    canvas->draw(list, fitLetterbox(w, h), w, h, true);
    SDL_RenderPresent(renderer);
    const auto* px = static_cast<const std::uint32_t*>(out->pixels);
    return {px, px + static_cast<std::size_t>(w) * h};
  }
};

TEST(CanvasShapes, EachPoseIsMadeOnceAndKeptFramesAreFreshFrames) {
  int paints = 0;
  const auto reaching = pose(1, 70, Color::rgb(240, 120, 30), paints);
  const auto guarding = pose(2, 25, Color::rgb(120, 40, 160), paints);
  PictureSpec sky;
  sky.kind = PictureSpec::Kind::Sky;
  sky.width = 1280;
  sky.height = 768;
  sky.colors[0] = Color::rgb(40, 90, 180);
  sky.colors[1] = Color::rgb(200, 220, 250);
  auto frame = [&](Vec2 first, Vec2 second, bool swapped) {
    DrawList list;
    list.picture(sky, {0, 0, 1280, 768});
    list.placed(swapped ? guarding : reaching, Blend::Alpha, first);
    list.placed(swapped ? reaching : guarding, Blend::Alpha, second);
    return list;
  };
  // The fighters step about, trade poses and come back where they were.
  const DrawList frames[] = {
      frame({400, 600}, {800, 600}, false), frame({430, 610}, {800, 600}, false),
      frame({430, 610}, {760, 590}, true), frame({400, 600}, {800, 600}, false)};
  for (const auto& [w, h] : {std::pair{1280, 768}, std::pair{1000, 760}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Screen kept(w, h);
    for (std::size_t i = 0; i < std::size(frames); ++i) {
      const auto shown = kept.show(frames[i]);
      Screen fresh(w, h);
      EXPECT_TRUE(shown == fresh.show(frames[i])) << "frame " << i;
    }
    EXPECT_EQ(kept.canvas->stats().shapesMade, 2u) << "two poses, each rasterised once";
  }
  EXPECT_EQ(paints, 2) << "each pose tessellated once, however many canvases drew it";

  // The same poses painted where they stand, as plain triangles: the same picture, but for
  // rounding at a few soft edge pixels.
  DrawList plain;
  plain.picture(sky, {0, 0, 1280, 768});
  const int first = plain.beginMesh();
  {
    Painter p(plain.mesh);
    paintPose(p, {430, 610}, 25, Color::rgb(120, 40, 160));
    paintPose(p, {760, 590}, 70, Color::rgb(240, 120, 30));
  }
  plain.endMesh(first, Blend::Alpha);
  Screen placedScreen(1280, 768), plainScreen(1280, 768);
  const auto placedPixels = placedScreen.show(frames[2]), plainPixels = plainScreen.show(plain);
  int differ = 0, most = 0;
  for (std::size_t i = 0; i < placedPixels.size(); ++i)
    if (placedPixels[i] != plainPixels[i]) {
      ++differ;
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(placedPixels[i] >> shift & 255) -
                                       static_cast<int>(plainPixels[i] >> shift & 255)));
    }
  EXPECT_LT(differ, 40);
  EXPECT_LE(most, 2);

  // Shapes painted anew (the renderer forgot its figures) but kept by the canvas are not painted.
  Screen kept(1280, 768);
  kept.show(frames[0]);
  int later = 0;
  DrawList again;
  again.picture(sky, {0, 0, 1280, 768});
  again.placed(pose(1, 70, Color::rgb(240, 120, 30), later), Blend::Alpha, {420, 600});
  again.placed(pose(2, 25, Color::rgb(120, 40, 160), later), Blend::Alpha, {800, 600});
  const auto shown = kept.show(again);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(kept.canvas->stats().shapesMade, 2u);
  int freshPaints = 0;
  DrawList painted;
  painted.picture(sky, {0, 0, 1280, 768});
  painted.placed(pose(1, 70, Color::rgb(240, 120, 30), freshPaints), Blend::Alpha, {420, 600});
  painted.placed(pose(2, 25, Color::rgb(120, 40, 160), freshPaints), Blend::Alpha, {800, 600});
  Screen fresh(1280, 768);
  EXPECT_TRUE(shown == fresh.show(painted));
}

// A turned bar of the frame's own mesh (a spinning shot): a new shape wherever it is.
void turnedBar(DrawList& list, Vec2 at, float w, float h, float radians, Color colour) {
  const int first = list.beginMesh();
  Painter p(list.mesh);
  const float c = std::cos(radians), s = std::sin(radians);
  auto corner = [&](float x, float y) { return Vec2{at.x + x * c - y * s, at.y + x * s + y * c}; };
  const Vec2 pts[] = {corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2),
                      corner(-w / 2, h / 2)};
  p.fill(pts, Paint::solid(colour));
  list.endMesh(first, Blend::Alpha);
}

// Shots spinning across a fight are new shapes every frame; they neither push the fighters'
// poses out (a pose away for as long is not rasterised again) nor change what a frame shows,
// small ones drawn at once or big ones by the helpers beside the poses.
TEST(CanvasShapes, SpinningShotsLeaveThePosesKept) {
  int paints = 0;
  const auto reaching = pose(1, 70, Color::rgb(240, 120, 30), paints);
  const auto guarding = pose(2, 25, Color::rgb(120, 40, 160), paints);
  PictureSpec sky;
  sky.kind = PictureSpec::Kind::Sky;
  sky.width = 1280;
  sky.height = 768;
  sky.colors[0] = Color::rgb(40, 90, 180);
  sky.colors[1] = Color::rgb(200, 220, 250);
  auto frame = [&](int i, bool both) {
    DrawList list;
    list.picture(sky, {0, 0, 1280, 768});
    if (both) list.placed(reaching, Blend::Alpha, {400, 600});
    list.placed(guarding, Blend::Alpha, {800, 600});
    const float t = static_cast<float>(i);
    turnedBar(list, {100 + std::fmod(t * 7, 1000.f), 100 + std::fmod(t * 3, 300.f)}, 30, 9,
              t * 0.1f, Color::rgb(250, 240, 120));
    if (i % 97 == 0)  // now and then a big one, worth the helpers
      turnedBar(list, {640, 380}, 150, 120, t * 0.01f, Color{0.9f, 0.3f, 0.3f, 0.7f});
    return list;
  };
  constexpr int kFrames = 700;  // more new shapes than the canvas keeps poses
  Screen kept(1280, 768);
  std::uint64_t shots = 0;
  for (int i = 0; i <= kFrames; ++i) {
    const DrawList list = frame(i, i == 0 || i == kFrames);
    shots += i % 97 == 0 ? 2 : 1;
    const auto shown = kept.show(list);
    if (i % 175 == 0 || i % 97 == 0) {
      Screen fresh(1280, 768);
      ASSERT_TRUE(shown == fresh.show(list)) << "frame " << i;
    }
  }
  EXPECT_EQ(kept.canvas->stats().shapesMade, 2 + shots)
      << "each shot rasterised once, and each pose once however long it was away";
}

}  // namespace
}  // namespace sky
