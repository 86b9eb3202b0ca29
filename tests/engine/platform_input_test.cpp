// Input routing that does not need a device: keys held by several devices, finger numbers,
// and the pad stick's dead zone.

#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/platform/sdl/InputRouting.hpp"

namespace sky {
namespace {

constexpr int kKeyboard = 0, kPad = 7;

TEST(PlatformInput, KeyStaysDownWhileAnyDeviceHoldsIt) {
  Input input;
  KeySources keys;
  keys.press(input, kKeyboard, "Left");
  keys.press(input, kPad, "Left");
  EXPECT_TRUE(input.keyPressedThisFrame("Left"));
  input.endFrame();
  keys.release(input, kPad, "Left");  // the d-pad lets go, the arrow key is still down
  EXPECT_TRUE(input.keyHeld("Left"));
  EXPECT_FALSE(input.keyReleasedThisFrame("Left"));
  keys.release(input, kKeyboard, "Left");
  EXPECT_FALSE(input.keyHeld("Left"));
  EXPECT_TRUE(input.keyReleasedThisFrame("Left"));
}

TEST(PlatformInput, PulledOutPadLetsGoOfEverythingItHeld) {
  Input input;
  KeySources keys;
  keys.press(input, kPad, "L");  // guard, held
  keys.press(input, kPad, "Space");
  keys.press(input, kKeyboard, "J");
  keys.releaseAll(input, kPad);
  EXPECT_FALSE(input.keyHeld("L"));
  EXPECT_FALSE(input.keyHeld("Space"));
  EXPECT_TRUE(input.keyHeld("J"));
  keys.release(input, kPad, "J");  // a device cannot release what it never pressed
  EXPECT_TRUE(input.keyHeld("J"));
}

TEST(PlatformInput, FingersGetTheLowestFreeNumber) {
  FingerSlots f;
  EXPECT_EQ(f.down(9000000001), 0);
  EXPECT_EQ(f.down(42), 1);
  EXPECT_EQ(f.down(42), 1);  // a repeated down keeps its number
  EXPECT_EQ(f.up(9000000001), 0);
  EXPECT_EQ(f.find(9000000001), -1);
  EXPECT_EQ(f.down(-3), 0);
  EXPECT_EQ(f.down(8), 2);
  EXPECT_EQ(f.up(12345), -1);
}

struct StickCase {
  float x, y;
  float outX, outY;
};

TEST(PlatformInput, StickDeadZoneDropsWobbleAndRescales) {
  const StickCase cases[] = {
      {0.1f, 0.1f, 0, 0},                        // resting drift
      {0.15f, 0, 0, 0},                          // on the zone's edge
      {1, 0, 1, 0},                              // full travel stays full
      {0.575f, 0, 0.5f, 0},                      // half-way between the zone and the end
      {-0.575f, 0, -0.5f, 0}, {1, 0.09f, 1, 0},  // pushed right with a little wobble: right only
      {1, 1, 1, 1},                              // a square pad's corner
      {1.2f, -3, 1, -1},                         // out-of-range readings are clamped
  };
  for (const auto& c : cases) {
    const Vec2 v = stickWithDeadZone(c.x, c.y, 0.15f);
    EXPECT_NEAR(v.x, c.outX, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.outY, 1e-4) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace sky
