#include "game/strike/StrikeArt.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/strike/StrikeTables.hpp"

namespace sky::strikeart {

namespace {

Color shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// A small fixed sequence of numbers per picture, so each planet keeps its own craters.
struct Seq {
  std::uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 65535.f;
  }
};

constexpr Vec2 kC{50, 50};
constexpr float kR = 40;  // the planet's radius in its 100 x 100 picture
constexpr Color kOutline = Color::rgb(16, 12, 30);

// The slice of the disc between heights y0 and y1 (a band of a gas giant, a polar cap).
void band(Painter& p, float y0, float y1, Color c) {
  std::vector<Vec2> pts;
  const int n = 14;
  auto halfWidth = [](float y) {
    const float d = clampf((y - kC.y) / kR, -1, 1);
    return kR * std::sqrt(1 - d * d);
  };
  for (int i = 0; i <= n; ++i) {
    const float y = y0 + (y1 - y0) * static_cast<float>(i) / n;
    pts.push_back({kC.x - halfWidth(y) * 0.98f, y});
  }
  for (int i = n; i >= 0; --i) {
    const float y = y0 + (y1 - y0) * static_cast<float>(i) / n;
    pts.push_back({kC.x + halfWidth(y) * 0.98f, y});
  }
  p.fill(pts, Paint::solid(c));
}

// A blob kept inside the disc.
void blob(Painter& p, Seq& q, float maxR, Color c) {
  const float r = maxR * (0.45f + 0.55f * q.next());
  const float a = q.next() * 2 * kPi, d = (kR - r - 2) * std::sqrt(q.next());
  const Vec2 at{kC.x + std::cos(a) * d, kC.y + std::sin(a) * d};
  p.circle(at, r, Paint::solid(c));
}

struct PlanetStyle {
  int kind;  // 0 rocky, 1 gas bands, 2 ringed, 3 ice, 4 lava, 5 ocean
  float hue;
};
// clang-format off
constexpr PlanetStyle kPlanetStyles[] = {
    {0,  25}, {1,  35}, {2,  48}, {3, 195}, {4,   8}, {5, 210},
    {0, 280}, {1, 330}, {2, 160}, {3, 170}, {4,  30}, {5, 140},
    {0,  90}, {1, 200}, {2, 280}, {3, 230}, {4, 300}, {5, 180},
};
// clang-format on
static_assert(std::size(kPlanetStyles) == strike::kPlanetLooks);

void paintPlanet(Painter& p, int index) {
  const PlanetStyle& st = kPlanetStyles[index];
  Seq q{static_cast<std::uint32_t>(index * 7919 + 17)};
  const Color base = st.kind == 3   ? hsv(st.hue, 0.25f, 0.95f)
                     : st.kind == 4 ? hsv(st.hue, 0.75f, 0.35f)
                                    : hsv(st.hue, 0.55f, 0.8f);
  const bool ringed = st.kind == 2;
  if (ringed)  // the far half of the ring, behind the planet
    p.arc(kC, kR * 1.05f, kR * 1.22f, kPi, 2 * kPi, hsv(st.hue + 20, 0.35f, 0.9f, 0.85f));
  // The body, lit from the upper left.
  p.circle(kC, kR,
           Paint::radial(shade(base, 1.15f), {kC.x - 14, kC.y - 14}, kR * 1.6f, shade(base, 0.35f)),
           kOutline, 2.5f);
  switch (st.kind) {
    case 0:  // rocky: craters with a lit rim
      for (int i = 0; i < 7; ++i) {
        const float r = 3 + 6 * q.next();
        const float a = q.next() * 2 * kPi, d = (kR - r - 3) * std::sqrt(q.next());
        const Vec2 at{kC.x + std::cos(a) * d, kC.y + std::sin(a) * d};
        p.circle(at, r, Paint::solid(shade(base, 0.6f)), shade(base, 1.25f), 1.2f);
      }
      break;
    case 1:  // gas giant: soft bands and a storm eye
    case 2:
      for (int i = 0; i < 5; ++i) {
        const float y = kC.y - kR + 10 + 14 * static_cast<float>(i) + 4 * q.next();
        band(p, y, y + 4 + 4 * q.next(),
             hsv(st.hue + 25 * q.next(), 0.5f, 0.6f + 0.3f * q.next(), 0.75f));
      }
      if (st.kind == 1)
        p.ellipse({kC.x + 12, kC.y + 10}, 8, 4.5f, Paint::solid(hsv(st.hue - 20, 0.8f, 0.7f)),
                  shade(base, 0.5f), 1);
      break;
    case 3:  // ice: caps and pale cracks of frost
      band(p, kC.y - kR, kC.y - kR + 12, Color{1, 1, 1, 0.9f});
      band(p, kC.y + kR - 10, kC.y + kR, Color{1, 1, 1, 0.85f});
      for (int i = 0; i < 4; ++i) blob(p, q, 7, hsv(st.hue, 0.35f, 0.8f, 0.6f));
      break;
    case 4:  // lava: glowing seams over dark rock
      for (int i = 0; i < 6; ++i) {
        std::vector<Vec2> seam;
        const float a = q.next() * 2 * kPi;
        Vec2 at{kC.x + std::cos(a) * 8, kC.y + std::sin(a) * 8};
        for (int k = 0; k < 4; ++k) {
          seam.push_back(at);
          at = {at.x + std::cos(a + q.next() - 0.5f) * 8, at.y + std::sin(a + q.next() - 0.5f) * 8};
        }
        p.stroke(seam, false, 2.2f, hsv(20 + 30 * q.next(), 1, 1));
      }
      p.glow(kC, kR * 0.8f, kR * 0.8f, hsv(st.hue + 20, 1, 1, 0.35f));
      break;
    default:  // ocean: green and sandy continents
      for (int i = 0; i < 5; ++i) blob(p, q, 11, hsv(st.hue - 90 + 40 * q.next(), 0.55f, 0.6f));
      band(p, kC.y - kR, kC.y - kR + 7, Color{1, 1, 1, 0.85f});
      break;
  }
  // The night side and the shine.
  p.arc(kC, kR * 0.55f, kR, kPi * 0.05f, kPi * 0.7f, Color{0, 0, 0.05f, 0.22f});
  p.glow({kC.x - 14, kC.y - 16}, 12, 9, Color{1, 1, 1, 0.45f});
  if (ringed)  // the near half of the ring, in front
    p.arc(kC, kR * 1.05f, kR * 1.22f, 0, kPi, hsv(st.hue + 20, 0.35f, 0.95f, 0.9f));
}

// Crack lines from the point the blow lands (the planet's left side), more and longer with
// every stage, glowing hotter as they deepen.
void paintCracks(Painter& p, int stage) {
  Seq q{991};
  const Vec2 hit{kC.x - kR * 0.7f, kC.y + 4};
  const Color dark = Color::rgb(20, 10, 16);
  const Color hot =
      hsv(30 - 3.f * static_cast<float>(stage), 1, 1, 0.5f + 0.05f * static_cast<float>(stage));
  for (int line = 0; line < stage * 2; ++line) {
    std::vector<Vec2> pts{hit};
    float a = (q.next() - 0.5f) * 2.4f;
    Vec2 at = hit;
    const int steps = 3 + stage / 2;
    for (int k = 0; k < steps; ++k) {
      a += (q.next() - 0.5f) * 0.9f;
      at = {at.x + std::cos(a) * 7, at.y + std::sin(a) * 7};
      if ((at.x - kC.x) * (at.x - kC.x) + (at.y - kC.y) * (at.y - kC.y) > (kR - 2) * (kR - 2))
        break;
      pts.push_back(at);
    }
    p.stroke(pts, false, 2.6f, dark);
    if (stage >= 4) p.stroke(pts, false, 1.1f, hot);
  }
  p.glow(hit, 6 + static_cast<float>(stage), 6 + static_cast<float>(stage), hot);
}

void paintShattered(Painter& p) {
  Seq q{4242};
  p.glow(kC, kR * 1.1f, kR * 1.1f, Color{1, 0.8f, 0.4f, 0.8f});
  for (int i = 0; i < 11; ++i) {
    const float a = static_cast<float>(i) / 11 * 2 * kPi + q.next() * 0.3f;
    const float d = 14 + 18 * q.next(), s = 5 + 6 * q.next();
    const Vec2 at{kC.x + std::cos(a) * d, kC.y + std::sin(a) * d};
    const Vec2 shard[] = {
        {at.x + std::cos(a) * s, at.y + std::sin(a) * s},
        {at.x + std::cos(a + 2.2f) * s * 0.7f, at.y + std::sin(a + 2.2f) * s * 0.7f},
        {at.x + std::cos(a - 2.0f) * s * 0.8f, at.y + std::sin(a - 2.0f) * s * 0.8f}};
    p.shape(shard, Paint::solid(hsv(20 + 20 * q.next(), 0.5f, 0.55f)), kOutline, 1.2f);
  }
  p.glow(kC, kR * 0.45f, kR * 0.45f, Color{1, 1, 0.9f, 0.9f});
}

// Neighbouring tiles overlap by a hair: the ridges run level at a shared height over the first
// and last few hundredths of a tile, so the overlap shows no step.
void pinEnds(std::vector<Vec2>& ridge, float w, float y) {
  constexpr float kLevel = 0.04f;
  ridge.front().y = ridge.back().y = y;
  ridge.insert(ridge.begin() + 1, Vec2{w * kLevel, y});
  ridge.insert(ridge.end() - 1, Vec2{w * (1 - kLevel), y});
}

// The ground under the run: distant mountains and a rocky floor, drawn into any box.
void paintStrip(Painter& p, float w, float h) {
  Seq q{77};
  std::vector<Vec2> hills;
  for (int i = 0; i <= 12; ++i)
    hills.push_back({w * static_cast<float>(i) / 12, h * (0.25f + 0.2f * q.next())});
  pinEnds(hills, w, h * 0.3f);
  p.ridge(hills, h, Paint::vertical(Color::rgb(70, 60, 120), 0, Color::rgb(40, 34, 80), h));
  std::vector<Vec2> near;
  for (int i = 0; i <= 16; ++i)
    near.push_back({w * static_cast<float>(i) / 16, h * (0.55f + 0.06f * q.next())});
  pinEnds(near, w, h * 0.57f);
  p.ridge(near, h, Paint::vertical(Color::rgb(90, 70, 60), h * 0.55f, Color::rgb(40, 30, 36), h));
  for (int i = 0; i < 14; ++i) {
    const float x = w * q.next(), y = h * (0.65f + 0.3f * q.next());
    p.ellipse({x, y}, w * 0.012f, h * 0.02f, Paint::solid(Color::rgb(60, 46, 50)));
  }
}

void paintCloud(Painter& p) {
  const Color c{1, 1, 1, 0.75f};
  p.circle({32, 60}, 16, Paint::solid(c));
  p.circle({52, 50}, 22, Paint::solid(c));
  p.circle({72, 60}, 15, Paint::solid(c));
  p.roundRect(18, 58, 66, 18, 9, Paint::solid(c));
}

// The burst zone of the power meter: gold from 88, white from 100. It is hatched, and a notch
// marks where it starts above and below the bar, so the zone reads by its shape as well as by
// its gold (in grey, and to every kind of colour vision).
void paintMeterZone(Painter& p, float w, float h) {
  p.roundRect(0, 0, w, h, h / 2, Paint::solid(Color::rgb(255, 200, 40, 90)),
              Color::rgb(255, 220, 90), 2);
  // Slanted stripes, kept clear of the rounded ends.
  const float inset = h * 0.16f, top = inset, bottom = h - inset, slant = (bottom - top) * 0.5f;
  constexpr float kBand = 4, kPitch = 10;
  for (float x = inset + 2; x + kBand + slant <= w - inset - 2; x += kPitch)
    p.fill(
        std::vector<Vec2>{
            {x, bottom}, {x + kBand, bottom}, {x + kBand + slant, top}, {x + slant, top}},
        Paint::solid(Color{1, 1, 1, 0.55f}));
  // The notches: dark triangles pointing into the bar at the zone's first edge.
  const float t = std::min(h * 0.18f, 10.f);
  const Color ink = Color::rgb(16, 18, 30);
  p.fill(std::vector<Vec2>{{2, 0}, {2 + 2 * t, 0}, {2 + t, t * 1.2f}}, Paint::solid(ink));
  p.fill(std::vector<Vec2>{{2, h}, {2 + t, h - t * 1.2f}, {2 + 2 * t, h}}, Paint::solid(ink));
}

}  // namespace

std::string planetSprite(int index) {
  return "planet_" + std::to_string(index);
}

std::string crackSprite(int stage) {
  return "planet_crack_" + std::to_string(stage);
}

void registerStrikeArt() {
  for (int i = 0; i < strike::kPlanetLooks; ++i)
    registerSprite(planetSprite(i), SpriteFit::Square,
                   [i](Painter& p, float, float) { paintPlanet(p, i); });
  registerSprite(planetSprite(strike::kShatteredLook), SpriteFit::Square,
                 [](Painter& p, float, float) { paintShattered(p); });
  for (int s = 1; s <= 9; ++s)
    registerSprite(crackSprite(s), SpriteFit::Square,
                   [s](Painter& p, float, float) { paintCracks(p, s); });
  registerSprite(kStripSprite, SpriteFit::Fill, paintStrip);
  registerSprite(kCloudSprite, SpriteFit::Square, [](Painter& p, float, float) { paintCloud(p); });
  registerSprite(kMeterSprite, SpriteFit::Fill, paintMeterZone);
}

void posePlanet(GameObject& planet, Look& body, Look* crack, const std::string& state, float t) {
  float scale = 1, alpha = 1, warm = 0;
  int stage = 0;
  if (state.rfind("Clrack ", 0) == 0) {
    stage = std::atoi(state.c_str() + 7);
    if (stage >= 10) {  // the swell before the burst
      scale = 1 + 0.12f * t;
      warm = t;
      stage = 9;
    }
  } else if (state == "Exploy") {
    scale = 1 + 0.7f * t;
    alpha = clampf(1.2f - t * 1.2f, 0, 1);
  }
  planet.transform.localScale = {scale, scale, 1};
  body.primary = {1, 1 - 0.35f * warm, 1 - 0.6f * warm, alpha};
  if (!crack) return;
  crack->gameObject().setActive(stage > 0);
  if (stage > 0) {
    crack->picture = crackSprite(stage);
    crack->primary = {1, 1, 1, clampf(t * 4, 0.2f, 1)};
  }
}

void playOneShot(GameObject& effect, Vec3 at) {
  effect.setPosition(at);
  effect.setActive(true);
  if (auto* a = effect.get<Animator>()) a->play("Effect_Play");
}

void faceRight(GameObject& fighter) {
  if (auto* look = fighter.get<Look>()) look->params["mirror"] = 0;
}

void dressBossTarget(GameObject& boss, const strike::BossTargetRow& row) {
  auto* look = boss.get<Look>();
  if (!look) return;
  const float m = row.menace;
  look->kind = "figure";
  look->primary = hsv(row.hue, 0.45f + 0.5f * m, 0.85f - 0.45f * m);
  look->secondary = hsv(row.hue + 200, 0.2f + 0.3f * m, 0.82f - 0.35f * m);
  look->accent = hsv(row.hue + 180, 0.85f, 0.95f);
  look->params["height"] = 2.6f * (1.1f + 0.6f * m);
  look->params["bulk"] = 1.15f + 0.45f * m;
  look->params["hair"] = static_cast<float>(row.hair);
  look->params["aura"] = m > 0.3f ? 0.25f + 0.5f * m : 0.f;
  look->params["mirror"] = 1;  // faces the striker on its left
}

}  // namespace sky::strikeart
