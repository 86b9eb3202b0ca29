// The rasteriser and the shape painter: coverage without seams or holes, soft edges, and
// polygons that are not convex.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/Geometry.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/Raster.hpp"

namespace sky {
namespace {

constexpr int kSize = 100;

std::uint8_t alphaAt(const Picture& p, int x, int y) {
  return static_cast<std::uint8_t>(p.at(x, y) >> 24);
}

float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float t = clampf((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0, 1);
  return (p - (a + ab * t)).length();
}

struct CoverCase {
  const char* name;
  std::function<void(Painter&, Paint)> paint;
  std::function<bool(Vec2)> deepInside;  // well inside the shape, away from its soft rim
};

// Half-transparent shapes show every fault of coverage: a pixel drawn twice comes out darker,
// one missed comes out empty. Inside a shape every pixel must carry exactly the shape's alpha,
// however the shape was cut into triangles (fans, strips, ear-clipped, 45-degree edges that
// run exactly through pixel centres).
TEST(RenderRaster, TranslucentShapesCoverEachPixelOnce) {
  const Vec2 c{50, 50};
  const CoverCase cases[] = {
      {"square", [](Painter& p, Paint f) { p.roundRect(10, 10, 80, 80, 0, f); },
       [](Vec2 q) { return q.x > 11 && q.x < 89 && q.y > 11 && q.y < 89; }},
      {"disc", [c](Painter& p, Paint f) { p.circle(c, 40, f); },
       [c](Vec2 q) { return (q - c).length() < 38.5f; }},
      {"diagonal capsule",
       [](Painter& p, Paint f) {
         p.capsule({20, 20}, {80, 80}, 12, f);
       },
       [](Vec2 q) {
         return distToSegment(q, {20, 20}, {80, 80}) < 10.5f;
       }},
      {"ring", [c](Painter& p, Paint f) { p.arc(c, 20, 40, 0, 2 * kPi, f.a); },
       [c](Vec2 q) {
         const float d = (q - c).length();
         return d > 21.5f && d < 38.5f;
       }},
      {"three-quarter pie", [c](Painter& p, Paint f) { p.pie(c, 40, 0, 1.5f * kPi, f); },
       [c](Vec2 q) { return (q - c).length() < 38.5f && (q.x < 48 || q.y > 52); }},
      {"concave L",
       [](Painter& p, Paint f) {
         p.fill(std::vector<Vec2>{{10, 10}, {40, 10}, {40, 60}, {90, 60}, {90, 90}, {10, 90}}, f);
       },
       [](Vec2 q) {
         return q.x > 11 && q.y < 89 && q.x < 89 && q.y > 11 && (q.x < 39 || q.y > 61);
       }},
  };
  for (const auto& k : cases) {
    for (bool gradient : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (gradient ? " (gradient)" : ""));
      Mesh mesh;
      Painter painter(mesh);
      const Color half{1, 1, 1, 0.5f};
      k.paint(painter, gradient ? Paint::vertical(half, 0, Color{0.2f, 0.4f, 1, 0.5f}, kSize)
                                : Paint::solid(half));
      Raster raster(kSize, kSize);
      raster.draw(mesh, Blend::Alpha);
      const Picture pic = raster.picture();
      int wrong = 0, checked = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          if (k.deepInside({x + 0.5f, y + 0.5f})) {
            ++checked;
            if (alphaAt(pic, x, y) != 128) ++wrong;
          }
      EXPECT_GT(checked, 500);
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(RenderRaster, EdgesAreSoftAndStayNearTheShape) {
  Mesh mesh;
  Painter painter(mesh);
  painter.circle({50, 50}, 30, Paint::solid({1, 0.5f, 0, 1}));
  Raster raster(kSize, kSize);
  raster.draw(mesh, Blend::Alpha);
  const Picture pic = raster.picture();
  int partial = 0, stray = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = (Vec2{x + 0.5f, y + 0.5f} - Vec2{50, 50}).length();
      const std::uint8_t a = alphaAt(pic, x, y);
      if (a > 0 && a < 255) ++partial;
      if (d > 32.5f && a > 0) ++stray;
      if (d < 29) {
        EXPECT_EQ(a, 255) << x << "," << y;
      }
    }
  // A ring of in-between pixels right round the edge (circumference about 190 pixels).
  EXPECT_GT(partial, 150);
  EXPECT_EQ(stray, 0);
}

TEST(RenderRaster, AdditiveLayerAddsLightInsteadOfCovering) {
  Mesh mesh;
  Painter painter(mesh);
  painter.setFeather(0);
  painter.roundRect(0, 0, 10, 10, 0, Paint::solid({0.5f, 0.25f, 0, 0.5f}));
  painter.roundRect(0, 0, 10, 10, 0, Paint::solid({0.5f, 0.25f, 0, 0.5f}));
  Raster raster(10, 10);
  raster.draw(mesh, Blend::Add);
  const std::uint32_t p = raster.additivePicture().at(5, 5);
  EXPECT_EQ(p >> 24, 255u);               // an additive layer is opaque light ...
  EXPECT_NEAR((p >> 16) & 0xff, 128, 1);  // ... of twice 0.5 * 0.5 red
  EXPECT_NEAR((p >> 8) & 0xff, 64, 1);
  EXPECT_EQ(p & 0xff, 0u);
}

TEST(RenderRaster, ConcavePolygonsKeepTheirNotches) {
  Mesh mesh;
  Painter painter(mesh);
  // A five-pointed star: the notches between the points are outside the shape.
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
    const float r = i % 2 == 0 ? 45.f : 18.f;
    star.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  painter.fill(star, Paint::solid({1, 1, 1, 1}));
  Raster raster(kSize, kSize);
  raster.draw(mesh, Blend::Alpha);
  const Picture pic = raster.picture();
  for (int i = 0; i < 5; ++i) {
    const float tip = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
    const float notch = tip + kPi / 5;
    const Vec2 inTip{50 + 38 * std::cos(tip), 50 + 38 * std::sin(tip)};
    const Vec2 inNotch{50 + 32 * std::cos(notch), 50 + 32 * std::sin(notch)};
    EXPECT_EQ(alphaAt(pic, static_cast<int>(inTip.x), static_cast<int>(inTip.y)), 255)
        << "tip " << i;
    EXPECT_EQ(alphaAt(pic, static_cast<int>(inNotch.x), static_cast<int>(inNotch.y)), 0)
        << "notch " << i;
  }
  EXPECT_EQ(alphaAt(pic, 50, 50), 255);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A picture drawn in bands, the way big pictures are made side by side, is the whole
// picture's pixels exactly, whatever the band edges cut through; the bands include one past
// the bottom and one of no rows.
TEST(RenderRaster, BandsGiveTheWholePicturesPixels) {
  Mesh mesh;
  Painter painter(mesh);
  painter.circle({50, 47}, 31.3f, Paint::solid(Color::rgb(200, 40, 60).withAlpha(0.8f)),
                 Color::rgb(10, 10, 20), 2);
  painter.roundRect(5.5f, 60.25f, 90, 30, 8,
                    Paint::vertical(Color{1, 1, 1, 0.5f}, 60, Color::rgb(20, 60, 200), 90));
  painter.capsule({10, 10}, {90, 85}, 4.5f, Paint::solid(Color::rgb(250, 200, 0)));
  Raster whole(100, 100);
  whole.draw(mesh, Blend::Alpha);
  const Picture all = whole.picture();
  for (const int rows : {1, 7, 33, 64, 100}) {
    std::vector<std::uint32_t> joined;
    for (int first = 0; first <= 100; first += rows) {
      Raster band(100, 100, {}, first, rows);
      band.draw(mesh, Blend::Alpha);
      const Picture part = band.picture();
      EXPECT_EQ(part.height, std::min(rows, 100 - first));
      joined.insert(joined.end(), part.pixels.begin(), part.pixels.end());
    }
    EXPECT_EQ(joined, all.pixels) << "bands of " << rows << " rows";
  }
}

// A raster is clear wherever nothing was drawn, however its rows grew: a shape on the right,
// then one reaching further left and one further right over the same rows, blend over each
// other and over clear, never over what the raster held before. Triangles whose indices are
// not the mesh's are left out; a picture covered all over is opaque, one with a clear pixel not
// (light to add is always whole: clear is black).
TEST(RenderRaster, OnlyWhatIsDrawnShowsAndBadTrianglesAreLeftOut) {
  const Color half = Color::rgb(200, 40, 60).withAlpha(0.5f);
  auto quad = [](Mesh& m, float x0, float y0, float x1, float y1, Color c) {
    const int first = static_cast<int>(m.vertices.size());
    for (const Vec2 v : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
      m.vertices.push_back({v.x, v.y, toRgba8(c)});
    for (const int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(first + i);
  };
  Mesh mesh;
  quad(mesh, 60, 10, 80, 30, half);
  quad(mesh, 20, 20, 70, 40, half);
  quad(mesh, 50, 15, 95, 25, half);
  Mesh bad = mesh;
  const int nv = static_cast<int>(bad.vertices.size());
  for (const int i : {-1, nv, nv + 5, std::numeric_limits<int>::min()})
    bad.indices.insert(bad.indices.end(), {0, i, 2});
  for (const Blend blend : {Blend::Alpha, Blend::Add}) {
    {  // memory the rasters are likely to be given next: not clear
      std::vector<float> used(100 * 50 * 4, 0.7f);
      volatile float keep = used[used.size() / 2];
      (void)keep;
    }
    Raster good(100, 50), skipped(100, 50);
    good.draw(mesh, blend);
    skipped.draw(bad, blend);
    const Picture a = blend == Blend::Add ? good.additivePicture() : good.picture();
    const Picture b = blend == Blend::Add ? skipped.additivePicture() : skipped.picture();
    EXPECT_EQ(a.pixels, b.pixels);
    const std::uint32_t clear = blend == Blend::Add ? 0xff000000u : 0u;
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{40, 12}, std::pair{97, 20},
                               std::pair{10, 30}, std::pair{99, 49}})
      EXPECT_EQ(a.at(x, y), clear) << x << "," << y;
    // Drawn once, twice and three times over: a half, three quarters and seven eighths.
    if (blend == Blend::Alpha) {
      EXPECT_NEAR(alphaAt(a, 30, 35), 128, 1);
      EXPECT_NEAR(alphaAt(a, 65, 22), 223, 1);
      EXPECT_NEAR(alphaAt(a, 30, 22), 128, 1);
      EXPECT_NEAR(alphaAt(a, 75, 12), 128, 1);
      EXPECT_NEAR(alphaAt(a, 55, 22), 191, 1);
      EXPECT_FALSE(a.opaque);
    }
  }
  Mesh all;
  quad(all, 0, 0, 100, 50, Color::rgb(20, 60, 200));
  Raster covered(100, 50);
  covered.draw(all, Blend::Alpha);
  EXPECT_TRUE(covered.picture().opaque);
  Raster cleared(100, 50);
  cleared.clear(Color::rgb(1, 2, 3));
  cleared.draw(mesh, Blend::Alpha);
  EXPECT_TRUE(cleared.picture().opaque);
  EXPECT_EQ(cleared.picture().at(5, 5), 0xff010203u);
}

// A picture whose strips are handed to threads at hand (here: run last to first) is the same
// picture as one drawn alone or on threads of its own, opaque or not alike.
TEST(RenderRaster, SharedStripsGiveTheSamePicture) {
  const ShareParts backwards = [](int parts, const std::function<void(int)>& job) {
    for (int k = parts - 1; k >= 0; --k) job(k);
  };
  PictureSpec glow;
  glow.kind = PictureSpec::Kind::Glow;
  glow.width = glow.height = 128;
  glow.colors[0] = Color::rgb(255, 200, 80).withAlpha(0.7f);
  PictureSpec box;
  box.kind = PictureSpec::Kind::Box;
  box.width = 300;
  box.height = 270;
  box.radius = 20;
  box.colors[0] = Color::rgb(40, 90, 160);
  for (const PictureSpec& wanted : {glow, box}) {
    const Picture alone = rasterizePicture(wanted);
    const Picture shared = rasterizePicture(wanted, backwards);
    EXPECT_EQ(shared.width, alone.width);
    EXPECT_EQ(shared.pixels, alone.pixels) << wanted.width << " x " << wanted.height;
    EXPECT_EQ(shared.opaque, alone.opaque);
  }
}

// Drawn straight into a buffer of its own (a texture's pixels, rows wider than the picture),
// a picture is the same pixels as rasterizePicture's, alone or on shared strips, small, banded
// or not, and the pixels past each row's end are left as they were.
TEST(RenderRaster, APictureDrawnIntoPixelsOfItsOwnIsTheSamePicture) {
  const ShareParts backwards = [](int parts, const std::function<void(int)>& job) {
    for (int k = parts - 1; k >= 0; --k) job(k);
  };
  struct Case {
    PictureSpec::Kind kind;
    int w, h;
    float alpha;
  };
  const Case cases[] = {
      {PictureSpec::Kind::Glow, 40, 30, 0.7f},    // one raster
      {PictureSpec::Kind::Box, 300, 270, 1.0f},   // in strips
      {PictureSpec::Kind::Glow, 129, 140, 0.5f},  // strips, a short last one
      {PictureSpec::Kind::Box, 0, 5, 1.0f},       // no width: one pixel wide
  };
  for (const Case& c : cases) {
    PictureSpec wanted;
    wanted.kind = c.kind;
    wanted.width = c.w;
    wanted.height = c.h;
    wanted.radius = 12;
    wanted.colors[0] = Color::rgb(40, 190, 160).withAlpha(c.alpha);
    const Picture alone = rasterizePicture(wanted);
    for (const bool share : {false, true}) {
      const int pitch = alone.width + 3;
      constexpr std::uint32_t kUntouched = 0xdeadbeef;
      std::vector<std::uint32_t> into(static_cast<std::size_t>(pitch) * alone.height, kUntouched);
      const bool opaque = share ? rasterizePictureInto(wanted, into.data(), pitch, backwards)
                                : rasterizePictureInto(wanted, into.data(), pitch);
      EXPECT_EQ(opaque, alone.opaque);
      for (int y = 0; y < alone.height; ++y) {
        const auto row = into.begin() + static_cast<std::ptrdiff_t>(y) * pitch;
        ASSERT_TRUE(std::equal(row, row + alone.width,
                               alone.pixels.begin() + static_cast<std::ptrdiff_t>(y) * alone.width))
            << c.w << " x " << c.h << " row " << y << (share ? " shared" : "");
        EXPECT_TRUE(std::all_of(row + alone.width, row + pitch,
                                [](std::uint32_t p) { return p == kUntouched; }));
      }
    }
  }
}

}  // namespace
}  // namespace sky
