// Full-screen backgrounds: sky gradients with layered silhouettes (mountains, ruins, a city,
// dunes) and clouds, in several moods. Painted in pixels straight into the box, so they
// stretch to any shape; fixed seeds keep them the same on every run.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteKit.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

namespace {

// Paints the full-screen scenes and registers each under its sprite name. Every painter fills the
// box with sky bands first, then adds its own mix of stars, sun or moon, clouds, ridges and
// buildings, working from far to near. Nothing is sorted: a later call covers an earlier one, so
// the order of calls is the depth order. Ridge builders return point lists that go through one
// gradient helper, while the other helpers draw directly. Random choices come from generators
// local to each helper, so the painters share no state.
struct Stop {
  float at;  // 0 = top, 1 = bottom
  Color color;
};

// Fills one gradient quad between each pair of neighbouring stops. Stops have to be listed from
// top to bottom, starting at 0 and ending at 1, or part of the box stays unpainted; a single stop
// paints nothing. With h = 1000, stops at 0, 0.45, 0.7 and 1 give bands 0..450, 450..700 and
// 700..1000.
void skyBands(Painter& p, float w, float h, std::initializer_list<Stop> stops) {
  const Stop* prev = nullptr;
  for (const Stop& s : stops) {
    if (prev) {
      const float y0 = prev->at * h, y1 = s.at * h;
      const std::vector<Vec2> band{{0, y0}, {w, y0}, {w, y1}, {0, y1}};
      p.fill(band, Paint::vertical(prev->color, y0, s.color, y1));
    }
    // Keeping a pointer into the list is fine here, as its backing array outlives the call.
    prev = &s;
  }
}

void stars(Painter& p, float w, float h, int count, std::uint32_t seed, float alpha = 1) {
  kit::Lcg rng(seed);
  for (int i = 0; i < count; ++i) {
    // Multiplying two random factors crowds the stars towards the top, so they thin out near the
    // horizon instead of ending at a hard line.
    const Vec2 c{rng.range(0, w), rng.range(0, h) * rng.next()};
    // Stars grow on boxes wider than 1280 but don't shrink on narrower ones: the radius is 0.6 to
    // 1.7 at 640 wide and 1.2 to 3.4 at 2560.
    const float r = rng.range(0.6f, 1.7f) * std::max(1.f, w / 1280.f);
    p.circle(c, r, Paint::solid(Color{1, 1, 0.95f, alpha * rng.range(0.35f, 1)}));
  }
}

// A mountain ridge by midpoint displacement: `base` is the mean height, `amp` how far peaks
// rise above it, `rough` how jagged (0.4 soft .. 0.65 craggy).
std::vector<Vec2> mountainRidge(float w, float base, float amp, float rough, std::uint32_t seed) {
  constexpr int kLevels = 7;
  // 129 points make 128 gaps, a power of two, so halving the step always lands on whole indexes.
  const int n = (1 << kLevels) + 1;
  std::vector<float> v(n, 0);
  kit::Lcg rng(seed);
  v[0] = rng.range(-0.4f, 0.6f);
  v[n - 1] = rng.range(-0.4f, 0.6f);
  float scale = 1;
  // Each pass fills the midpoints between points that are already set: step 128 sets v[64] from
  // both ends, step 64 sets v[32] and v[96], and step 2 sets the odd indexes. Both ends must be
  // set before the loop starts.
  for (int step = n - 1; step > 1; step /= 2) {
    for (int i = step / 2; i < n; i += step)
      v[i] = (v[i - step / 2] + v[i + step / 2]) / 2 + rng.range(-1, 1) * scale;
    // Smaller gaps get smaller bumps. At rough 0.5 the offsets are limited to 1, 0.5, 0.25 and so
    // on, which add up to just under 2, so a peak can rise more than one `amp` above the base.
    scale *= rough;
  }
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i)
    pts.push_back({w * static_cast<float>(i) / static_cast<float>(n - 1), base - amp * v[i]});
  return pts;
}

// Rolling hills or dunes: a few overlapping waves.
std::vector<Vec2> waveRidge(float w, float base, float amp, std::uint32_t seed, int waves = 3) {
  kit::Lcg rng(seed);
  std::vector<float> freq, phase, weight;
  // Later waves tend to be faster and are always weaker. The three default weights are 1, 1/2 and
  // 1/3, so the ridge stays within about 1.83 * amp of its base.
  for (int i = 0; i < waves; ++i) {
    freq.push_back(rng.range(1.f, 2.5f) * static_cast<float>(i + 1));
    phase.push_back(rng.range(0, 2 * kPi));
    weight.push_back(1.f / static_cast<float>(i + 1));
  }
  std::vector<Vec2> pts;
  constexpr int kSamples = 96;
  // Counting up to and including kSamples gives 97 points, so the last one lies exactly on the
  // right edge.
  for (int s = 0; s <= kSamples; ++s) {
    const float t = static_cast<float>(s) / kSamples;
    float y = 0;
    for (int i = 0; i < waves; ++i) y += weight[i] * std::sin(t * freq[i] * kPi + phase[i]);
    pts.push_back({w * t, base - amp * y});
  }
  return pts;
}

// Finds the highest point of the ridge, which is the smallest y, and starts the gradient there.
// The top colour then sits on the tallest peak whatever the seed produced, and the low colour on
// the bottom edge.
void layer(Painter& p, const std::vector<Vec2>& ridge, float bottom, Color top, Color low) {
  float minY = bottom;
  for (const Vec2 q : ridge) minY = std::min(minY, q.y);
  p.ridge(ridge, bottom, Paint::vertical(top, minY, low, bottom));
}

// A skyline of blocks, optionally with lit windows.
void skyline(Painter& p, float w, float base, float minH, float maxH, Color color,
             std::uint32_t seed, float windowAlpha, float bottom) {
  kit::Lcg rng(seed);
  // Starting a little left of the box lets the edge cut into the first building.
  float x = -rng.range(0, 30);
  const float unit = w / 1280.f;
  // Every pass moves x on by at least 34 * unit, which ends the loop for a positive width.
  while (x < w) {
    const float bw = rng.range(34, 90) * unit;
    const float bh = rng.range(minH, maxH);
    const float top = base - bh;
    std::vector<Vec2> block{{x, top}, {x + bw, top}, {x + bw, bottom}, {x, bottom}};
    if (rng.next() < 0.3f) {  // a spire or a stepped roof
      const float sx = x + bw * rng.range(0.3f, 0.6f);
      // Same corners as the plain block, with a narrow spike added to the roof. The spike fits
      // even the narrowest block: at 34 units wide its foot lies between about 7 and 23 units from
      // the left.
      block = {{x, top},
               {sx - 3 * unit, top},
               {sx, top - rng.range(14, 40) * unit},
               {sx + 3 * unit, top},
               {x + bw, top},
               {x + bw, bottom},
               {x, bottom}};
    }
    p.fill(block, Paint::solid(color));
    // Unlit skylines skip the window draws altogether. Turning windows on therefore uses up more
    // random numbers and changes every building after the first.
    if (windowAlpha > 0) {
      const float ww = 5 * unit, wh = 7 * unit;
      // Rows stop 40 units below the base line although the block itself runs on to `bottom`.
      // Across, a 34-unit block has room for two windows, at 7 and 19 units.
      for (float wy = top + 10 * unit; wy < bottom - 10 * unit && wy < base + 40 * unit;
           wy += 14 * unit)
        for (float wx = x + 7 * unit; wx + ww < x + bw - 5 * unit; wx += 12 * unit)
          if (rng.next() < 0.32f)
            p.fill(std::vector<Vec2>{{wx, wy}, {wx + ww, wy}, {wx + ww, wy + wh}, {wx, wy + wh}},
                   Paint::solid(Color{1, 0.85f, 0.5f, windowAlpha * rng.range(0.5f, 1)}));
    }
    x += bw + rng.range(0, 8) * unit;
  }
}

// The glow reaches four radii and goes first, so the disc stays crisp on top of it.
void sun(Painter& p, Vec2 c, float r, Color core, Color halo) {
  p.glow(c, r * 4, r * 4, halo);
  p.circle(c, r, Paint::radial(lighten(core, 0.5f), c, r, core));
}

// Here `top` and `bottom` are fractions of h, not pixels, and the cloud width follows w alone.
void clouds(Painter& p, float w, float h, float top, float bottom, int count, Color lit,
            Color shade, std::uint32_t seed, float size = 1) {
  kit::Lcg rng(seed);
  for (int i = 0; i < count; ++i) {
    const float cw = rng.range(150, 300) * size * w / 1280.f;
    // Adding the index gives each cloud its own shape seed: seed 21 with four clouds uses 21 to
    // 24.
    kit::cloud(p, {rng.range(0, w), rng.range(top, bottom) * h}, cw, lit, shade,
               i + static_cast<int>(seed));
  }
}

// Ruins: broken columns and an arch against the sky.
void ruins(Painter& p, float w, float h, Color color) {
  const float u = w / 1280.f;
  const float ground = h * 0.8f;
  kit::Lcg rng(77);
  // Left edges are 120 to 220 units apart and a column with its capital is at most 56 wide, so
  // neighbours never touch.
  for (float x = 60 * u; x < w; x += rng.range(120, 220) * u) {
    const float cw = rng.range(26, 40) * u;
    const float ch = rng.range(120, 300) * u;
    const float top = ground - ch;
    // A column with a broken, slanted top and a capital.
    p.fill(
        std::vector<Vec2>{
            {x, top + rng.range(0, 18) * u}, {x + cw, top}, {x + cw, ground}, {x, ground}},
        Paint::solid(color));
    // About six columns in ten get a capital. Its band lies 14 to 26 units below the top, across
    // the broken corner, which can sit up to 18 lower than the other.
    if (rng.next() < 0.6f)
      p.fill(std::vector<Vec2>{{x - 8 * u, top + 14 * u},
                               {x + cw + 8 * u, top + 14 * u},
                               {x + cw + 8 * u, top + 26 * u},
                               {x - 8 * u, top + 26 * u}},
             Paint::solid(color));
  }
  // One great arch, half fallen.
  const Vec2 c{w * 0.62f, ground - 230 * u};
  // With y pointing down, the angle pi is the left end and 1.5 pi the crown, so the arch breaks
  // off 45 degrees past its top. The ring is 130 - 90 = 40 units thick, the same as the pillar
  // under it.
  p.arc(c, 90 * u, 130 * u, kPi, 1.75f * kPi, color);
  p.fill(std::vector<Vec2>{{c.x - 130 * u, c.y},
                           {c.x - 90 * u, c.y},
                           {c.x - 90 * u, ground},
                           {c.x - 130 * u, ground}},
         Paint::solid(color));
  // The right pillar starts 40 to 60 units below the spring of the arch and has a slanted top,
  // which leaves the gap of the fallen part.
  p.fill(std::vector<Vec2>{{c.x + 90 * u, c.y + 60 * u},
                           {c.x + 130 * u, c.y + 40 * u},
                           {c.x + 130 * u, ground},
                           {c.x + 90 * u, ground}},
         Paint::solid(color));
}

void menu(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(14, 16, 52)},
            {0.45f, Color::rgb(70, 46, 120)},
            {0.7f, Color::rgb(206, 110, 120)},
            {1, Color::rgb(255, 178, 120)}});
  stars(p, w, h * 0.5f, 90, 5);
  sun(p, {w * 0.7f, h * 0.66f}, h * 0.06f, Color::rgb(255, 220, 170),
      Color::rgb(255, 170, 110, 120));
  clouds(p, w, h, 0.3f, 0.5f, 4, Color::rgb(236, 150, 160), Color::rgb(170, 96, 136), 21, 1.2f);
  // Each layer sits lower, is flatter and darker than the one before, which reads as nearer. All
  // of them are filled down to h, so a far layer drawn late would hide the near ones.
  layer(p, mountainRidge(w, h * 0.6f, h * 0.12f, 0.55f, 3), h, Color::rgb(136, 92, 150),
        Color::rgb(190, 120, 140));
  layer(p, mountainRidge(w, h * 0.7f, h * 0.1f, 0.5f, 8), h, Color::rgb(82, 56, 118),
        Color::rgb(120, 76, 128));
  layer(p, mountainRidge(w, h * 0.8f, h * 0.07f, 0.45f, 13), h, Color::rgb(44, 32, 78),
        Color::rgb(60, 40, 88));
  layer(p, waveRidge(w, h * 0.9f, h * 0.03f, 17), h, Color::rgb(22, 16, 44),
        Color::rgb(16, 12, 32));
}

void level(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(24, 62, 128)},
            {0.5f, Color::rgb(96, 170, 214)},
            {0.8f, Color::rgb(236, 214, 180)},
            {1, Color::rgb(250, 230, 190)}});
  sun(p, {w * 0.22f, h * 0.7f}, h * 0.05f, Color::rgb(255, 244, 214),
      Color::rgb(255, 230, 170, 110));
  clouds(p, w, h, 0.12f, 0.42f, 6, Color::rgb(250, 250, 255), Color::rgb(180, 200, 230), 31);
  layer(p, mountainRidge(w, h * 0.66f, h * 0.12f, 0.5f, 41), h, Color::rgb(120, 156, 196),
        Color::rgb(170, 190, 210));
  // A window alpha of 0 keeps this city a plain silhouette. Roofs end between 0.58 and 0.73 of h,
  // apart from spires, and the blocks run to the bottom so the hills in front leave no gap.
  skyline(p, w, h * 0.78f, h * 0.05f, h * 0.2f, Color::rgb(70, 100, 146), 43, 0, h);
  layer(p, waveRidge(w, h * 0.86f, h * 0.03f, 47), h, Color::rgb(34, 62, 96),
        Color::rgb(26, 46, 74));
}

void arenaDusk(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(36, 26, 78)},
            {0.45f, Color::rgb(150, 70, 110)},
            {0.72f, Color::rgb(250, 140, 80)},
            {1, Color::rgb(255, 200, 110)}});
  stars(p, w, h * 0.3f, 40, 51, 0.6f);
  // The disc spans 0.53 to 0.75 of h, so the ridges drawn later can cover its lower part and make
  // it look half set.
  sun(p, {w * 0.42f, h * 0.64f}, h * 0.11f, Color::rgb(255, 200, 110),
      Color::rgb(255, 140, 70, 130));
  clouds(p, w, h, 0.2f, 0.45f, 4, Color::rgb(250, 160, 120), Color::rgb(160, 80, 110), 53, 1.4f);
  layer(p, mountainRidge(w, h * 0.6f, h * 0.16f, 0.6f, 55), h, Color::rgb(110, 60, 100),
        Color::rgb(170, 90, 100));
  layer(p, mountainRidge(w, h * 0.7f, h * 0.12f, 0.58f, 57), h, Color::rgb(64, 34, 72),
        Color::rgb(96, 48, 80));
  layer(p, waveRidge(w, h * 0.82f, h * 0.02f, 59), h, Color::rgb(30, 18, 40),
        Color::rgb(20, 12, 26));
}

void arenaRuins(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(52, 70, 78)},
            {0.5f, Color::rgb(120, 146, 136)},
            {1, Color::rgb(210, 206, 168)}});
  sun(p, {w * 0.78f, h * 0.3f}, h * 0.045f, Color::rgb(250, 246, 220),
      Color::rgb(240, 240, 200, 90));
  clouds(p, w, h, 0.1f, 0.35f, 5, Color::rgb(200, 210, 200), Color::rgb(140, 156, 150), 61, 1.3f);
  layer(p, waveRidge(w, h * 0.66f, h * 0.05f, 63), h, Color::rgb(130, 150, 136),
        Color::rgb(160, 168, 146));
  // Has to come between the two wave ridges: after the far hills, which would cover the columns,
  // and before the foreground.
  ruins(p, w, h, Color::rgb(70, 82, 78));
  layer(p, waveRidge(w, h * 0.84f, h * 0.02f, 67), h, Color::rgb(50, 58, 44),
        Color::rgb(36, 40, 30));
}

void arenaCity(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(6, 8, 26)},
            {0.55f, Color::rgb(30, 26, 70)},
            {0.85f, Color::rgb(86, 48, 110)},
            {1, Color::rgb(130, 70, 120)}});
  stars(p, w, h * 0.55f, 140, 71);
  const Vec2 moon{w * 0.8f, h * 0.2f};
  p.glow(moon, h * 0.2f, h * 0.2f, Color::rgb(200, 210, 255, 70));
  // The gradient centre is moved up and left of the disc, and its radius is larger than the disc,
  // so the shading falls off to the lower right.
  p.circle(moon, h * 0.055f,
           Paint::radial(Color::rgb(255, 255, 240), {moon.x - 8, moon.y - 8}, h * 0.07f,
                         Color::rgb(214, 214, 200)));
  p.circle({moon.x + h * 0.012f, moon.y + h * 0.01f}, h * 0.01f,
           Paint::solid(Color::rgb(190, 190, 180)));
  // The far row gets faint windows and the near row bright ones. The near row goes second and
  // hides whatever it overlaps.
  skyline(p, w, h * 0.7f, h * 0.08f, h * 0.3f, Color::rgb(36, 34, 74), 73, 0.35f, h);
  skyline(p, w, h * 0.82f, h * 0.05f, h * 0.22f, Color::rgb(16, 14, 36), 79, 0.9f, h);
}

void arenaDesert(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(60, 130, 210)},
            {0.5f, Color::rgb(160, 196, 220)},
            {0.8f, Color::rgb(250, 220, 160)},
            {1, Color::rgb(255, 210, 140)}});
  sun(p, {w * 0.3f, h * 0.2f}, h * 0.05f, Color::rgb(255, 252, 230),
      Color::rgb(255, 240, 200, 130));
  clouds(p, w, h, 0.15f, 0.3f, 2, Color::rgb(255, 250, 240), Color::rgb(220, 200, 190), 81, 1.5f);
  // Mesas: flat-topped ridges far away.
  std::vector<Vec2> mesa = mountainRidge(w, h * 0.64f, h * 0.08f, 0.45f, 83);
  // Rounds every height to a multiple of 0.05 h. With h = 1000, y = 618 becomes 600 and y = 630
  // becomes 650; neighbours on the same multiple form the flat tops, and a change of multiple
  // makes a steep wall.
  for (auto& q : mesa) q.y = std::round(q.y / (h * 0.05f)) * h * 0.05f;
  layer(p, mesa, h, Color::rgb(206, 128, 90), Color::rgb(220, 160, 120));
  layer(p, waveRidge(w, h * 0.74f, h * 0.04f, 85), h, Color::rgb(236, 180, 110),
        Color::rgb(226, 160, 96));
  layer(p, waveRidge(w, h * 0.84f, h * 0.035f, 87), h, Color::rgb(214, 146, 80),
        Color::rgb(196, 126, 66));
  layer(p, waveRidge(w, h * 0.93f, h * 0.03f, 89), h, Color::rgb(176, 108, 56),
        Color::rgb(150, 90, 46));
}

void openSky(Painter& p, float w, float h) {
  skyBands(p, w, h,
           {{0, Color::rgb(34, 100, 200)},
            {0.6f, Color::rgb(120, 186, 244)},
            {1, Color::rgb(214, 236, 255)}});
  sun(p, {w * 0.85f, h * 0.15f}, h * 0.04f, Color::rgb(255, 255, 240),
      Color::rgb(255, 250, 220, 110));
  clouds(p, w, h, 0.15f, 0.5f, 5, Color::rgb(236, 244, 255), Color::rgb(170, 196, 230), 91, 1.3f);
  // The lower bank is larger and whiter and is drawn last, so it looks nearer. No ground layer
  // follows.
  clouds(p, w, h, 0.55f, 0.95f, 5, Color::rgb(255, 255, 255), Color::rgb(190, 210, 236), 93, 1.8f);
}

using PaintFn = void (*)(Painter&, float w, float h);

// One table row. The painters share one signature, so a plain function pointer is enough.
struct Backdrop {
  std::string_view name;
  PaintFn paint;
};

// clang-format off
constexpr Backdrop kBackdrops[] = {
    {sprites::kBgMenu,   menu},
    {sprites::kBgLevel,  level},
    {sprites::kBgArena1, arenaDusk},
    {sprites::kBgArena2, arenaRuins},
    {sprites::kBgArena3, arenaCity},
    {sprites::kBgArena4, arenaDesert},
    {sprites::kBgSky,    openSky},
};
// clang-format on
static_assert(std::size(kBackdrops) == kBackdropCount);

}  // namespace

// Each name is copied into a std::string and each painter is passed on as it is, since it already
// takes the width and height. A new backdrop needs a painter, a table row and a matching
// kBackdropCount, or the build stops at the static_assert.
void registerSpriteBackdrops() {
  for (const Backdrop& b : kBackdrops)
    registerSprite(std::string(b.name), SpriteFit::Fill, b.paint);
}

}  // namespace sky
