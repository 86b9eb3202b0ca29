/*
 * Small value types for vectors and colours, with the scalar and colour helpers that work on them.
 * Angles given in degrees are turned into radians by kDegToRad before they reach the cmath
 * functions.
 */
#pragma once
#include <cmath>

namespace sky {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison of each component, with no tolerance for rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// RGBA, each component 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float na) const { return {r, g, b, na}; }
  static constexpr Color rgb(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 57.29578f;  // the rounded figure the fight's angles were tuned with

inline float clampf(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
// t is not clamped, so values outside 0..1 extrapolate past a or b.
inline float lerpf(float a, float b, float t) {
  return a + (b - a) * t;
}
// A step of at most `maxStep` from `from` towards `to`; lands on `to` when it is that close.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float len = d.length();
  // The zero test matters when maxStep is negative: the first test then fails even at the target,
  // and the division below would be by zero.
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}
// Leaves out the square root, so compare the result with a squared radius: 25 for a reach of 5.
constexpr float distanceSquared(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
inline Color lerpColor(Color a, Color b, float t) {
  return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}
// A colour from its hue (degrees, any whole turn), saturation and value (0..1).
inline Color hsv(float h, float s, float v, float a = 1) {
  // The inner fmod keeps the sign of h, so a turn is added and the remainder taken again: -30
  // becomes 330, and dividing by 60 gives 5.5, in the last of six sectors.
  h = std::fmod(std::fmod(h, 360.f) + 360.f, 360.f) / 60.f;
  // c is the strongest channel's share, x the middle one's, and m is added to all three to reach
  // v. Hue 330 with s and v at 1 gives c = 1, x = 0.5, m = 0: red 1, green 0, blue 0.5.
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, a};
}

}  // namespace sky
