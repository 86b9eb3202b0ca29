// The letterbox: where the 5:3 picture sits in a window of any shape, and how pointer
// positions map back to the logical screen.

#include <gtest/gtest.h>

#include "engine/render/Letterbox.hpp"

namespace sky {
namespace {

struct BoxCase {
  const char* name;
  float windowW, windowH;
  float scale, x, y;
};

TEST(RenderLetterbox, FitsTheLogicalScreenInsideAnyWindow) {
  const BoxCase cases[] = {
      {"exact", 1280, 768, 1, 0, 0},
      {"wide window: bars left and right", 1600, 768, 1, 160, 0},
      {"tall window: bars above and below", 1280, 1000, 1, 0, 116},
      {"high-DPI output, twice the size", 2560, 1536, 2, 0, 0},
      {"small and wide", 800, 300, 300.f / 768, (800 - 1280 * 300.f / 768) / 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox b = fitLetterbox(c.windowW, c.windowH);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_FLOAT_EQ(b.x, c.x);
    EXPECT_FLOAT_EQ(b.y, c.y);
    EXPECT_FLOAT_EQ(b.width, 1280 * c.scale);
    EXPECT_FLOAT_EQ(b.height, 768 * c.scale);
  }
}

struct PointCase {
  float windowW, windowH;
  Vec2 window, logical;
};

TEST(RenderLetterbox, MapsPointerPositionsThroughTheBars) {
  const PointCase cases[] = {
      {1600, 768, {160, 0}, {0, 0}},          // the picture's top-left corner
      {1600, 768, {800, 384}, {640, 384}},    // centre stays centre
      {1600, 768, {1440, 768}, {1280, 768}},  // bottom-right corner
      {1600, 768, {80, 100}, {-80, 100}},     // on the left bar: outside the screen
      {640, 384, {320, 192}, {640, 384}},     // a half-size window
      {1280, 1000, {640, 116}, {640, 0}},     // top edge below the upper bar
  };
  for (const auto& c : cases) {
    const Letterbox b = fitLetterbox(c.windowW, c.windowH);
    const Vec2 got = windowToLogical(b, c.window);
    EXPECT_FLOAT_EQ(got.x, c.logical.x) << c.windowW << "x" << c.windowH;
    EXPECT_FLOAT_EQ(got.y, c.logical.y) << c.windowW << "x" << c.windowH;
    const Vec2 back = logicalToWindow(b, got);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
}

TEST(RenderLetterbox, EmptyWindowMapsNothingAway) {
  const Letterbox b = fitLetterbox(0, 0);
  const Vec2 p = windowToLogical(b, {12, 34});  // a minimised window must not divide by zero
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 34);
}

}  // namespace
}  // namespace sky
