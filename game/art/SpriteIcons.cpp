// The small pictures: icons, currencies, fight buttons, badges and portraits. Each is drawn in
// a 100 x 100 design square (y down); the caller's transform fits the square into the box.

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/SpriteKit.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

using kit::kInk;
using kit::kLine;
using Pts = std::vector<Vec2>;

namespace {

// Draws the icons and character portraits from polygons, capsules, arcs and gradients, and
// registers them as sprites. Many painters gather their main parts in a kit::Silhouette, paint it
// once and then lay shine and details on top, so the order of calls decides what stays visible.
// Painters that change the transform put it back before they return. The fixed table is registered
// in one go, while portraitSprite registers further portraits when they are asked for; both kinds
// of portrait end up in paintPortrait.
constexpr Color kWhite = Color::rgb(250, 250, 255);
constexpr Color kGoldLight = Color::rgb(255, 228, 110);
constexpr Color kGold = Color::rgb(246, 176, 38);

// Takes both colours first and then both heights, while Paint::vertical pairs each colour with its
// own height.
Paint vgrad(Color top, Color bottom, float y0, float y1) {
  return Paint::vertical(top, y0, bottom, y1);
}
Paint solid(Color c) {
  return Paint::solid(c);
}
// A glossy white for interface symbols: a touch of blue at the bottom.
Paint symbol(float y0 = 10, float y1 = 90) {
  return vgrad(kWhite, Color::rgb(205, 215, 240), y0, y1);
}

void lock(Painter& p) {
  kit::Silhouette s;
  // The shackle: an upside-down U.
  Pts shackle;
  // With y pointing down, pi to 2 pi runs from the left end over the top to the right end.
  p.appendArc(shackle, {50, 42}, 25, 25, kPi, 2 * kPi);
  shackle.push_back({75, 58});
  shackle.push_back({66, 58});
  Pts inner;
  p.appendArc(inner, {50, 42}, 16, 16, kPi, 2 * kPi);
  // The inner arc is walked backwards to keep the contour a single loop: from (75, 42) down to
  // (75, 58), across to (66, 58), back over the inside to (34, 42), then down and out to (25, 58).
  // Appended forwards, it would cross itself.
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) shackle.push_back(*it);
  shackle.push_back({34, 58});
  shackle.push_back({25, 58});
  s.add(shackle, vgrad(Color::rgb(230, 236, 248), Color::rgb(140, 150, 175), 16, 58));
  // The body starts at y = 48 and the shackle's legs reach 58, so the two overlap by 10 units and
  // no gap can show.
  s.add(p.roundRectPoints(16, 48, 68, 44, 10), vgrad(kGoldLight, Color::rgb(214, 136, 30), 48, 92));
  s.paint(p);
  p.roundRect(22, 53, 56, 9, 4.5f, solid(Color{1, 1, 1, 0.35f}));
  p.circle({50, 68}, 6.5f, solid(kInk));
  p.fill(Pts{{46, 70}, {54, 70}, {56.5f, 83}, {43.5f, 83}}, solid(kInk));
}

void star(Painter& p, bool filled) {
  const Pts pts = kit::starPts({50, 54}, 44, 19, 5, -kPi / 2);
  if (!filled) {
    // The empty star is one muted shape and returns here, so the facets and the shine belong to
    // the filled one only.
    p.shape(pts, solid(Color::rgb(44, 40, 70, 200)), Color::rgb(150, 144, 186), 4);
    return;
  }
  kit::Silhouette s;
  s.add(pts, vgrad(kGoldLight, kGold, 10, 95));
  s.paint(p);
  // Facets: the left half of every point a shade lighter.
  for (int i = 0; i < 5; ++i) {
    const Vec2 c{50, 54};
    // Tips sit at even indexes and notches at odd ones. Adding 9 modulo 10 steps back by one
    // without going negative: i = 0 joins points 9 and 0, i = 1 joins 1 and 2.
    p.fill(Pts{c, pts[(i * 2 + 9) % 10], pts[i * 2]}, solid(Color{1, 1, 0.85f, 0.28f}));
  }
  p.ellipse({40, 38}, 6, 4, solid(Color{1, 1, 1, 0.65f}));
}

void orb(Painter& p, Color light, Color base, Color rim, Color glow) {
  p.glow({50, 50}, 50, 50, glow);
  // The gradient centre lies up and left of the ball's centre, in line with the highlight below,
  // so the light seems to come from one side.
  p.circle({50, 50}, 34, Paint::radial(light, {40, 38}, 46, base), rim, 4);
  // Angles between 0 and pi lie in the lower half, so this faint arc reads as light reflected from
  // below.
  p.arc({50, 50}, 26, 30, 0.15f * kPi, 0.75f * kPi, Color{1, 1, 1, 0.22f});
  p.ellipse({39, 37}, 10, 7, solid(Color{1, 1, 1, 0.75f}));
  p.circle({58, 30}, 2.5f, solid(Color{1, 1, 1, 0.6f}));
}

void ball(Painter& p) {
  orb(p, Color::rgb(255, 240, 160), Color::rgb(240, 122, 18), Color::rgb(120, 48, 10),
      Color::rgb(255, 150, 40, 150));
}

void sparkle(Painter& p, Vec2 c, float r) {
  p.fill(kit::starPts(c, r, r * 0.22f, 4, 0), solid(Color{1, 1, 1, 0.95f}));
}

void gem(Painter& p) {
  const Pts outline{{20, 40}, {34, 22}, {66, 22}, {80, 40}, {50, 86}};
  kit::Silhouette s;
  // The facets below tile this outline exactly and repeat its corners, so moving a corner here
  // means moving it in them too.
  s.add(outline, solid(Color::rgb(70, 140, 240)));
  s.paint(p);
  p.fill(Pts{{20, 40}, {34, 22}, {42, 40}}, solid(Color::rgb(120, 190, 255)));
  p.fill(Pts{{34, 22}, {66, 22}, {58, 40}, {42, 40}}, solid(Color::rgb(170, 225, 255)));
  p.fill(Pts{{66, 22}, {80, 40}, {58, 40}}, solid(Color::rgb(100, 170, 250)));
  p.fill(Pts{{20, 40}, {42, 40}, {50, 86}}, solid(Color::rgb(80, 150, 245)));
  p.fill(Pts{{42, 40}, {58, 40}, {50, 86}}, solid(Color::rgb(56, 118, 228)));
  p.fill(Pts{{58, 40}, {80, 40}, {50, 86}}, solid(Color::rgb(36, 84, 196)));
  sparkle(p, {70, 26}, 10);
}

void crystal(Painter& p) {
  // Draws one whole crystal through the matrix `m`, and hands `shade` to darken for every face.
  // All its parts use the same matrix, so the faces stay lined up with the outline.
  auto one = [&](const Affine& m, float shade) {
    auto t = [&](Pts pts) { return kit::transformed(std::move(pts), m); };
    kit::Silhouette s;
    s.add(t({{50, 8}, {68, 26}, {68, 74}, {50, 92}, {32, 74}, {32, 26}}),
          solid(darken(Color::rgb(150, 80, 230), shade)));
    s.paint(p);
    p.fill(t({{32, 26}, {50, 36}, {50, 92}, {32, 74}}),
           solid(darken(Color::rgb(170, 100, 245), shade)));
    p.fill(t({{50, 36}, {68, 26}, {68, 74}, {50, 92}}),
           solid(darken(Color::rgb(112, 52, 196), shade)));
    p.fill(t({{50, 8}, {68, 26}, {50, 36}, {32, 26}}),
           solid(darken(Color::rgb(224, 180, 255), shade)));
  };
  // The matrices act from right to left: move the centre to the origin, scale, turn, then move
  // into place. The centre (50, 50) ends up at (66, 48). This smaller crystal goes first so that
  // the large one stands in front.
  one(Affine::translate({66, 48}) * Affine::rotation(0.45f) * Affine::scaling(0.55f, 0.55f) *
          Affine::translate({-50, -50}),
      0.8f);
  // Without a turn the mapping is easy to follow: the tip (50, 8) becomes (0, -42), then (0,
  // -37.8), and lands at (44, 12.2).
  one(Affine::translate({44, 50}) * Affine::scaling(0.9f, 0.9f) * Affine::translate({-50, -50}), 1);
  sparkle(p, {36, 22}, 9);
}

void note(Painter& p, Paint fill) {
  kit::Silhouette s;
  s.add(Pts{{36, 28}, {42, 28}, {42, 72}, {36, 72}}, fill);
  s.add(Pts{{72, 18}, {78, 18}, {78, 64}, {72, 64}}, fill);
  s.add(Pts{{36, 20}, {78, 10}, {78, 24}, {36, 34}}, fill);
  // The note heads are built around the origin, so the rotation tilts them in place; only then are
  // they moved to the foot of their stems.
  s.add(kit::transformed(kit::circlePts(p, {0, 0}, 11, 8),
                         Affine::translate({30, 74}) * Affine::rotation(-0.4f)),
        fill);
  s.add(kit::transformed(kit::circlePts(p, {0, 0}, 11, 8),
                         Affine::translate({66, 66}) * Affine::rotation(-0.4f)),
        fill);
  s.paint(p);
}

// Reuses the note in grey and draws the slash afterwards, so that it crosses on top.
void musicOff(Painter& p) {
  note(p, vgrad(Color::rgb(200, 204, 220), Color::rgb(150, 156, 180), 10, 90));
  p.capsule({18, 16}, {84, 84}, 6, solid(Color::rgb(236, 64, 64)), kInk, 4);
}

void scroll(Painter& p) {
  kit::Silhouette s;
  s.add(p.roundRectPoints(22, 20, 56, 60, 2),
        vgrad(Color::rgb(250, 236, 196), Color::rgb(226, 198, 140), 20, 80));
  s.add(p.capsulePoints({16, 20}, {84, 20}, 8), solid(Color::rgb(214, 178, 116)));
  s.add(p.capsulePoints({16, 80}, {84, 80}, 8), solid(Color::rgb(200, 160, 100)));
  s.paint(p);
  p.capsule({16, 17}, {84, 17}, 3, solid(Color{1, 1, 1, 0.35f}));
  const Color ink = Color::rgb(150, 104, 62);
  // Each pair holds the left and right end of a line of writing. The rows lie at y = 36, 45, 54
  // and 63, and the last one stops short like the end of a paragraph.
  const float lines[][2] = {{32, 68}, {32, 62}, {32, 70}, {32, 54}};
  for (int i = 0; i < 4; ++i)
    p.capsule({lines[i][0], 36.f + 9.f * static_cast<float>(i)},
              {lines[i][1], 36.f + 9.f * static_cast<float>(i)}, 2.2f, solid(ink));
}

void arrowBack(Painter& p) {
  kit::Silhouette s;
  s.add(Pts{{12, 50}, {46, 18}, {46, 37}, {86, 37}, {86, 63}, {46, 63}, {46, 82}}, symbol());
  s.paint(p);
}

void chevron(Painter& p, bool right) {
  Pts pts{{30, 14}, {48, 14}, {80, 50}, {48, 86}, {30, 86}, {62, 50}};
  if (!right)
    for (auto& q : pts) q.x = 100 - q.x;
  kit::Silhouette s;
  s.add(pts, symbol());
  s.paint(p);
}

void home(Painter& p) {
  kit::Silhouette s;
  // The chimney's foot at y = 40 lies below the roof slope, which is at about 25 to 34 there, so
  // it joins the house without a gap.
  s.add(Pts{{64, 18}, {74, 18}, {74, 40}, {64, 40}}, symbol());
  s.add(Pts{{50, 12}, {90, 48}, {78, 48}, {78, 88}, {22, 88}, {22, 48}, {10, 48}}, symbol());
  s.paint(p);
  p.roundRect(41, 60, 18, 28, 4, solid(Color::rgb(70, 90, 150)));
}

void replay(Painter& p) {
  const Vec2 c{50, 52};
  // Runs from -27 to 243 degrees, a sweep of 270, and leaves a quarter open for the arrow head.
  const float a0 = -0.15f * kPi, a1 = 1.35f * kPi;
  const Vec2 dir{std::cos(a0), std::sin(a0)};
  const Vec2 tangent{std::sin(a0), -std::cos(a0)};  // towards smaller angles
  // 27 is halfway between the radii 20 and 34, which centres the head on the band. The head is 30
  // units wide against the band's 14, and its tip lies 18 units past the band's start.
  const Vec2 base = c + dir * 27.f;
  const Pts head{base + dir * 15.f, base + tangent * 18.f, base - dir * 15.f};
  Pts band;
  p.appendArc(band, c, 34, 34, a0, a1);
  Pts inner;
  p.appendArc(inner, c, 20, 20, a0, a1);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) band.push_back(*it);
  kit::Silhouette s;
  s.add(band, symbol());
  s.add(head, symbol());
  s.paint(p);
}

void play(Painter& p) {
  kit::Silhouette s;
  s.add(Pts{{30, 16}, {84, 50}, {30, 84}}, symbol());
  s.paint(p);
}

void pause(Painter& p) {
  kit::Silhouette s;
  s.add(p.roundRectPoints(24, 16, 19, 68, 5), symbol());
  s.add(p.roundRectPoints(57, 16, 19, 68, 5), symbol());
  s.paint(p);
}

void closeX(Painter& p) {
  kit::Silhouette s;
  s.add(p.capsulePoints({24, 24}, {76, 76}, 9), symbol());
  s.add(p.capsulePoints({76, 24}, {24, 76}, 9), symbol());
  s.paint(p);
}

void check(Painter& p) {
  const Paint green = vgrad(Color::rgb(140, 240, 140), Color::rgb(50, 180, 80), 20, 80);
  kit::Silhouette s;
  // Both strokes share the point (40, 74) and the same radius, so their round ends merge into a
  // smooth corner.
  s.add(p.capsulePoints({18, 52}, {40, 74}, 8), green);
  s.add(p.capsulePoints({40, 74}, {84, 26}, 8), green);
  s.paint(p);
}

void help(Painter& p) {
  const Vec2 c{50, 34};
  // From the left end over the top and on to 54 degrees past the right-hand side, a sweep of 234
  // degrees.
  const float aEnd = 2.3f * kPi;
  Pts hook;
  p.appendArc(hook, c, 23, 23, kPi, aEnd);
  Pts inner;
  p.appendArc(inner, c, 11, 11, kPi, aEnd);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) hook.push_back(*it);
  // The stem starts in the middle of the hook's end, at radius 17 between 11 and 23, or about (60,
  // 47.8). Its capsule radius of 6 is half the hook's thickness, so the joint keeps an even width.
  const Vec2 end = c + Vec2{std::cos(aEnd), std::sin(aEnd)} * 17.f;
  kit::Silhouette s;
  s.add(hook, symbol());
  s.add(p.capsulePoints(end, {50, 62}, 6), symbol());
  s.add(kit::circlePts(p, {50, 81}, 7.5f, 7.5f), symbol());
  s.paint(p);
}

void shop(Painter& p) {
  kit::Silhouette s;
  Pts handle;
  p.appendArc(handle, {50, 40}, 19, 19, kPi, 2 * kPi);
  Pts inner;
  p.appendArc(inner, {50, 40}, 12, 12, kPi, 2 * kPi);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) handle.push_back(*it);
  // The handle ends at y = 40 and the bag begins at 38, so the two overlap slightly.
  s.add(handle, solid(Color::rgb(200, 120, 40)));
  s.add(Pts{{22, 38}, {78, 38}, {84, 88}, {16, 88}},
        vgrad(Color::rgb(255, 190, 80), Color::rgb(232, 118, 30), 38, 88));
  s.paint(p);
  p.fill(Pts{{22, 38}, {78, 38}, {79, 46}, {21, 46}}, solid(Color{1, 1, 1, 0.3f}));
  p.circle({50, 65}, 11,
           Paint::radial(Color::rgb(255, 240, 170), {46, 61}, 14, Color::rgb(240, 130, 20)), kInk,
           3);
}

void trophy(Painter& p) {
  kit::Silhouette s;
  const Paint gold = vgrad(kGoldLight, Color::rgb(220, 140, 20), 12, 88);
  Pts bowl{{24, 12}, {76, 12}};
  // The arc continues from the right rim through the lowest point (50, 58) to the left side, and
  // closing the shape draws the left edge.
  p.appendArc(bowl, {50, 34}, 26, 24, 0, kPi);
  // Handles: half rings, the inner edge walked back the other way.
  Pts left, right;
  p.appendArc(left, {25, 32}, 15, 14, 0.5f * kPi, 1.5f * kPi);
  // Falling angles walk the inner edge backwards, so both arcs form one closed half ring without a
  // reversed copy.
  p.appendArc(left, {25, 32}, 8, 7, 1.5f * kPi, 0.5f * kPi);
  // Mirrored about x = 50: the outermost point at x = 10 gets its partner at 90.
  for (const Vec2 q : left) right.push_back({100 - q.x, q.y});
  s.add(left, gold);
  s.add(right, gold);
  s.add(bowl, gold);
  s.add(Pts{{44, 56}, {56, 56}, {58, 74}, {42, 74}}, gold);
  s.add(p.roundRectPoints(28, 72, 44, 15, 4),
        vgrad(Color::rgb(150, 96, 50), Color::rgb(110, 64, 30), 72, 87));
  s.paint(p);
  p.capsule({34, 18}, {36, 38}, 3.5f, solid(Color{1, 1, 1, 0.45f}));
  p.fill(kit::starPts({50, 30}, 10, 4.5f, 5, -kPi / 2), solid(Color::rgb(255, 250, 210)));
}

void planet(Painter& p) {
  // The squash is applied first and the tilt after it, so a round ring becomes a flat ellipse that
  // is then turned. The other way round, the ring would be skewed.
  const Affine ringXf =
      Affine::translate({50, 52}) * Affine::rotation(-0.35f) * Affine::scaling(1, 0.3f);
  const Affine keep = p.transform();
  // Draws part of the ring as a wide dark arc with a narrower coloured one on top, which leaves a
  // rim of 3 units before the squash. The transform is put back each time because the sphere is
  // drawn in plain coordinates.
  auto ring = [&](float a0, float a1) {
    p.setTransform(keep * ringXf);
    p.arc({0, 0}, 34, 48, a0, a1, kInk);
    p.arc({0, 0}, 37, 45, a0 + 0.01f, a1 - 0.01f, Color::rgb(250, 204, 130));
    p.setTransform(keep);
  };
  // The far half goes down before the sphere and the near half after it, which makes the ring pass
  // round the planet. Merging the two calls would lose that.
  ring(kPi, 2 * kPi);
  p.circle({50, 50}, 28,
           Paint::radial(Color::rgb(130, 210, 255), {40, 38}, 40, Color::rgb(40, 86, 196)), kInk,
           kLine);
  p.ellipse({58, 58}, 6, 4, solid(Color{0.1f, 0.2f, 0.5f, 0.35f}));
  p.ellipse({40, 62}, 4, 3, solid(Color{0.1f, 0.2f, 0.5f, 0.35f}));
  p.ellipse({41, 38}, 7, 5, solid(Color{1, 1, 1, 0.45f}));
  ring(0, kPi);
}

void gear(Painter& p) {
  Pts pts;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth * 4; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / (kTeeth * 4);
    // Four points make one tooth: two at radius 44 for its top, two at 33 for the gap. With 32
    // points they are 11.25 degrees apart, so tooth i = 0..1 spans 0 to 11.25 and the gap 22.5 to
    // 33.75.
    const float r = (i % 4 == 0 || i % 4 == 1) ? 44.f : 33.f;
    pts.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  kit::Silhouette s;
  s.add(pts, vgrad(Color::rgb(220, 226, 240), Color::rgb(140, 148, 172), 6, 94));
  s.paint(p);
  p.circle({50, 50}, 13, solid(Color::rgb(70, 76, 100)), kInk, 3);
}

void plus(Painter& p) {
  const Paint green = vgrad(Color::rgb(150, 245, 150), Color::rgb(50, 180, 80), 14, 86);
  kit::Silhouette s;
  s.add(p.roundRectPoints(39, 14, 22, 72, 6), green);
  s.add(p.roundRectPoints(14, 39, 72, 22, 6), green);
  s.paint(p);
}

void sword(Painter& p) {
  const Affine keep = p.transform();
  // The sword is laid out flat, pointing right, and turned as a whole about the centre. A negative
  // angle lifts the tip to the upper right, as y points down.
  p.setTransform(keep * Affine::translate({50, 50}) * Affine::rotation(-0.75f) *
                 Affine::translate({-50, -50}));
  kit::Silhouette s;
  s.add(Pts{{40, 44}, {84, 44}, {97, 50}, {84, 56}, {40, 56}},
        vgrad(Color::rgb(245, 248, 255), Color::rgb(150, 160, 186), 44, 56));
  s.add(p.roundRectPoints(33, 32, 9, 36, 3), vgrad(kGoldLight, kGold, 32, 68));
  s.add(p.roundRectPoints(12, 45.5f, 22, 9, 3), solid(Color::rgb(130, 74, 40)));
  s.add(kit::circlePts(p, {9, 50}, 6.5f, 6.5f), solid(kGold));
  s.paint(p);
  p.fill(Pts{{42, 49}, {86, 49}, {92, 50}, {86, 51}, {42, 51}}, solid(Color::rgb(120, 130, 160)));
  // The groove above still needs the turn, so the transform goes back only after it. Leaving it
  // out would tilt whatever is drawn next.
  p.setTransform(keep);
}

void dash(Painter& p) {
  const Paint cyan = vgrad(Color::rgb(170, 245, 255), Color::rgb(40, 170, 230), 20, 80);
  kit::Silhouette s;
  s.add(Pts{{30, 20}, {50, 20}, {76, 50}, {50, 80}, {30, 80}, {56, 50}}, cyan);
  s.add(Pts{{56, 20}, {72, 20}, {98, 50}, {72, 80}, {56, 80}, {82, 50}}, cyan);
  s.paint(p);
  for (int i = 0; i < 3; ++i) {
    const float y = 32.f + 18.f * static_cast<float>(i);
    // The middle line is longer, ending at x = 30 instead of 22, because the chevron's back edge
    // is cut in deepest at that height.
    p.capsule({4, y}, {i == 1 ? 30.f : 22.f, y}, 3, solid(Color{0.85f, 0.97f, 1, 0.85f}), kInk, 2);
  }
}

void kiBlast(Painter& p) {
  // The tail goes from clear at x = 4 to nearly solid at 56. Its wide end is 48 units high, the
  // same as the ball's diameter, and the ball then covers the join.
  p.fill(Pts{{4, 42}, {56, 26}, {56, 74}, {4, 58}},
         Paint::linear(Color{0.4f, 0.9f, 1, 0}, {4, 50}, Color{0.5f, 0.95f, 1, 0.8f}, {56, 50}));
  p.glow({58, 50}, 40, 40, Color::rgb(80, 200, 255, 170));
  p.circle({58, 50}, 24,
           Paint::radial(Color::rgb(255, 255, 255), {54, 46}, 26, Color::rgb(60, 170, 255)),
           Color::rgb(20, 60, 140), 4);
  p.ellipse({50, 42}, 7, 5, solid(Color{1, 1, 1, 0.8f}));
}

void beam(Painter& p) {
  p.glow({60, 50}, 46, 26, Color::rgb(255, 220, 80, 150));
  p.shape(Pts{{30, 38}, {98, 30}, {98, 70}, {30, 62}},
          Paint::linear(Color::rgb(255, 250, 220), {0, 50}, Color::rgb(255, 190, 40), {0, 30}),
          Color::rgb(160, 90, 10), 3);
  p.fill(Pts{{30, 46}, {98, 43}, {98, 57}, {30, 54}}, solid(Color{1, 1, 1, 0.85f}));
  // Drawn last to hide the blunt start of the beam: that edge is 24 units high and the ball has a
  // diameter of 36.
  p.circle({28, 50}, 18,
           Paint::radial(Color::rgb(255, 255, 240), {24, 46}, 20, Color::rgb(255, 196, 40)),
           Color::rgb(160, 90, 10), 3);
}

void nova(Painter& p) {
  p.glow({50, 50}, 50, 50, Color::rgb(230, 90, 255, 160));
  const Affine keep = p.transform();
  const Affine ringXf =
      Affine::translate({50, 50}) * Affine::rotation(0.5f) * Affine::scaling(1, 0.34f);
  // The same front and back trick as the planet's ring: upper half, ball, lower half. The
  // transform must be reset in between, or the ball would be squashed as well.
  p.setTransform(keep * ringXf);
  p.arc({0, 0}, 38, 46, kPi, 2 * kPi, Color::rgb(255, 200, 255, 220));
  p.setTransform(keep);
  p.circle({50, 50}, 27,
           Paint::radial(Color::rgb(255, 240, 255), {44, 42}, 32, Color::rgb(190, 50, 230)),
           Color::rgb(80, 20, 110), 4);
  p.ellipse({42, 40}, 7, 5, solid(Color{1, 1, 1, 0.8f}));
  p.setTransform(keep * ringXf);
  p.arc({0, 0}, 38, 46, 0, kPi, Color::rgb(255, 200, 255, 235));
  p.setTransform(keep);
  sparkle(p, {84, 18}, 9);
  sparkle(p, {16, 80}, 7);
}

void shield(Painter& p) {
  const Pts outline{{16, 14}, {84, 14}, {84, 44}, {81, 58}, {73, 72}, {61, 84},
                    {50, 91}, {39, 84}, {27, 72}, {19, 58}, {16, 44}};
  kit::Silhouette s;
  s.add(outline, vgrad(Color::rgb(110, 170, 255), Color::rgb(36, 76, 196), 14, 91));
  s.paint(p);
  // Shrinks the outline about (50, 48) so the inner border follows the same curve: the corner (16,
  // 14) moves to about (24.8, 22.8).
  const Pts inner =
      kit::transformed(outline, Affine::translate({50, 48}) * Affine::scaling(0.74f, 0.74f) *
                                    Affine::translate({-50, -48}));
  p.stroke(inner, true, 3.5f, Color::rgb(200, 222, 255));
  // Repeats the left half of the outline, cut along x = 50, to lighten one side. Its points have
  // to change together with the outline.
  p.fill(Pts{{16, 14}, {50, 14}, {50, 91}, {39, 84}, {27, 72}, {19, 58}, {16, 44}},
         solid(Color{1, 1, 1, 0.14f}));
  p.circle({50, 46}, 10,
           Paint::radial(Color::rgb(255, 255, 255), {47, 43}, 12, Color::rgb(170, 180, 205)), kInk,
           3);
}

void flame(Painter& p) {
  Pts outer;
  // The half ellipse is the round foot, from (75, 66) through (50, 90) to (25, 66). The loop then
  // adds the tongues from left to right, and closing the shape leads back to the start.
  p.appendArc(outer, {50, 66}, 25, 24, 0, kPi);
  for (const Vec2 q : {Vec2{25, 50}, Vec2{32, 34}, Vec2{40, 42}, Vec2{44, 20}, Vec2{54, 4},
                       Vec2{58, 26}, Vec2{66, 16}, Vec2{68, 36}, Vec2{76, 48}})
    outer.push_back(q);
  kit::Silhouette s;
  s.add(outer, vgrad(Color::rgb(255, 90, 40), Color::rgb(255, 150, 40), 4, 90));
  s.paint(p, Color::rgb(110, 24, 10));
  // Scaling about (50, cy) leaves that point where it is. A low `cy` keeps the hot core near the
  // foot: at 0.66 about 72 the tip rises to y = 27 and the foot ends at 84, while at 0.36 about 78
  // they lie at 51 and 82.
  const auto scaled = [&](float k, float cy) {
    return kit::transformed(
        outer, Affine::translate({50, cy}) * Affine::scaling(k, k) * Affine::translate({-50, -cy}));
  };
  p.fill(scaled(0.66f, 72), vgrad(Color::rgb(255, 170, 50), Color::rgb(255, 210, 80), 20, 90));
  p.fill(scaled(0.36f, 78), vgrad(Color::rgb(255, 240, 160), Color::rgb(255, 255, 230), 50, 90));
}

void bolt(Painter& p) {
  p.glow({50, 50}, 46, 50, Color::rgb(255, 230, 80, 120));
  kit::Silhouette s;
  s.add(Pts{{60, 4}, {22, 56}, {46, 56}, {36, 96}, {80, 38}, {55, 38}, {68, 4}},
        vgrad(Color::rgb(255, 248, 170), Color::rgb(255, 190, 20), 4, 96));
  s.paint(p);
  p.fill(Pts{{60, 8}, {27, 53}, {38, 53}, {64, 10}}, solid(Color{1, 1, 1, 0.45f}));
}

void burst(Painter& p) {
  Pts outer;
  kit::Lcg rng(11);
  for (int i = 0; i < 24; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 24.f - kPi / 2;
    // Even points are spikes and odd ones notches, twelve of each. The two ranges don't overlap,
    // so every spike stands at least 12 units out, however the draws fall.
    const float r = i % 2 == 0 ? rng.range(40, 48) : rng.range(22, 28);
    outer.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  kit::Silhouette s;
  s.add(outer, Paint::radial(Color::rgb(255, 170, 60), {50, 50}, 48, Color::rgb(236, 50, 40)));
  s.paint(p);
  p.fill(kit::starPts({50, 50}, 30, 14, 8, -kPi / 2 + 0.2f), solid(Color::rgb(255, 220, 80)));
  p.circle({50, 50}, 10, solid(Color::rgb(255, 252, 230)));
}

// Open and locked differ only in colour and in the strength of the shine, so swapping one for the
// other doesn't shift anything.
void badge(Painter& p, bool open) {
  const Color top = open ? Color::rgb(130, 220, 255) : Color::rgb(76, 80, 104);
  const Color bottom = open ? Color::rgb(40, 116, 226) : Color::rgb(38, 40, 58);
  p.roundRect(6, 6, 88, 88, 20, vgrad(top, bottom, 6, 94), kInk, 4);
  p.roundRect(12, 10, 76, 36, 15, solid(Color{1, 1, 1, open ? 0.3f : 0.08f}));
  p.stroke(p.roundRectPoints(11, 11, 78, 78, 16), true, 2, Color{1, 1, 1, open ? 0.35f : 0.1f});
}

void portrait(Painter& p, bool boss) {
  // The fighter keeps the defaults of PortraitLook, and only the boss replaces its colours.
  PortraitLook look;
  look.boss = boss;
  if (boss) {
    look.skin = Color::rgb(150, 110, 190);
    look.outfit = Color::rgb(96, 34, 120);
    look.hair = Color::rgb(40, 20, 50);
  }
  paintPortrait(p, look);
}
}  // namespace

// Builds the figure from back to front: horns, then body, neck, head and hair as one silhouette,
// then the face and finally the aura over everything. The face has to follow the silhouette's
// paint call, or the head would cover it.
void paintPortrait(Painter& p, const PortraitLook& look) {
  const bool boss = look.boss;
  const Color skin = look.skin;
  const Color outfit = look.outfit;
  const Color hair = look.hair;
  if (boss) {
    // Horns behind the head, sweeping up and out.
    for (float side : {-1.f, 1.f}) {
      // `side` is -1 or 1 and mirrors the points about x = 50, so the horn tips land at x = 10 and
      // 90.
      Pts horn{{50 + side * 10, 30},
               {50 + side * 22, 32},
               {50 + side * 34, 16},
               {50 + side * 40, 0},
               {50 + side * 28, 20}};
      p.shape(horn, vgrad(Color::rgb(250, 240, 210), Color::rgb(190, 170, 130), 0, 32), kInk, 4);
    }
  }
  kit::Silhouette s;
  // Half the shoulder width. With the extra 4 units the boss spans the whole square from 0 to 100,
  // and a fighter 10 to 90.
  const float sw = boss ? 46 : 36;
  s.add(Pts{{50 - sw - 4, 100},
            {50 - sw, 80},
            {50 - sw * 0.55f, 68},
            {50 + sw * 0.55f, 68},
            {50 + sw, 80},
            {50 + sw + 4, 100}},
        vgrad(lighten(outfit, 0.15f), darken(outfit, 0.75f), 68, 100));
  // The neck reaches up behind the chin, which ends at y = 64, and down past the top of the torso
  // at 68, so no gap opens between them.
  s.add(Pts{{43, 54}, {57, 54}, {58, 72}, {42, 72}}, solid(darken(skin, 0.85f)));
  s.add(kit::circlePts(p, {50, 44}, 17, 20),
        Paint::radial(lighten(skin, 0.2f), {44, 36}, 26, skin));
  const Paint hairPaint = vgrad(lighten(hair, 0.2f), hair, 6, 44);
  // The boss test comes first, so a boss gets this narrow hairline whatever its hairShape says.
  if (boss) {
    s.add(Pts{{33, 36}, {40, 26}, {60, 26}, {67, 36}, {58, 32}, {42, 32}}, solid(hair));
  } else if (look.hairShape == 1) {
    // Taller spikes, swept up.
    s.add(Pts{{30, 44},
              {24, 18},
              {36, 26},
              {36, 2},
              {48, 20},
              {56, 0},
              {60, 20},
              {74, 4},
              {68, 28},
              {78, 26},
              {70, 44},
              {62, 32},
              {40, 32}},
          hairPaint);
  } else if (look.hairShape == 2) {
    // Long and smooth, down to the shoulders.
    s.add(Pts{{28, 66},
              {28, 34},
              {36, 24},
              {50, 20},
              {64, 24},
              {72, 34},
              {72, 66},
              {64, 50},
              {62, 32},
              {40, 32},
              {36, 50}},
          hairPaint);
  } else if (look.hairShape == 3) {
    // A crest down the middle.
    s.add(Pts{{38, 34}, {42, 14}, {50, 4}, {58, 14}, {62, 34}, {54, 28}, {46, 28}}, hairPaint);
  } else {
    // The fallback: 0 and any other value outside 1 to 3 give these spikes, so an unknown
    // hairShape still has hair.
    s.add(Pts{{30, 44},
              {26, 22},
              {36, 28},
              {38, 10},
              {48, 22},
              {56, 6},
              {60, 22},
              {72, 12},
              {68, 28},
              {76, 30},
              {70, 44},
              {62, 32},
              {40, 32}},
          hairPaint);
  }
  s.paint(p);
  if (boss) {
    // Spiked shoulder guards.
    for (float side : {-1.f, 1.f}) {
      // The guards are separate shapes drawn after the silhouette, so their own outlines stay
      // visible on the torso. They reach the very edge of the square, at x = 0 and 100.
      p.shape(Pts{{50 + side * 22, 74},
                  {50 + side * 50, 70},
                  {50 + side * 44, 86},
                  {50 + side * 24, 88}},
              vgrad(lighten(outfit, 0.35f), darken(outfit, 0.7f), 70, 88), kInk, 3);
      p.shape(Pts{{50 + side * 38, 72}, {50 + side * 46, 56}, {50 + side * 46, 72}},
              solid(Color::rgb(230, 220, 200)), kInk, 2);
    }
    // Red glow first, then the bright slits on top, so the eyes keep sharp edges.
    p.glow({43, 46}, 8, 5, Color::rgb(255, 60, 40, 230));
    p.glow({57, 46}, 8, 5, Color::rgb(255, 60, 40, 230));
    p.fill(Pts{{37, 42}, {47, 45}, {47, 48}, {38, 46}}, solid(Color::rgb(255, 230, 120)));
    p.fill(Pts{{63, 42}, {53, 45}, {53, 48}, {62, 46}}, solid(Color::rgb(255, 230, 120)));
    p.capsule({44, 57}, {56, 57}, 1.5f, solid(kInk));
  } else {
    p.ellipse({43, 46}, 2.6f, 3.6f, solid(kInk));
    p.ellipse({57, 46}, 2.6f, 3.6f, solid(kInk));
    p.capsule({38, 39}, {46, 41}, 1.6f, solid(kInk));
    p.capsule({62, 39}, {54, 41}, 1.6f, solid(kInk));
    p.capsule({46, 56}, {53, 55}, 1.3f, solid(darken(skin, 0.55f)));
    p.fill(Pts{{44, 74}, {50, 86}, {56, 74}}, solid(darken(outfit, 0.55f)));
  }
  // A form's glow round the head.
  if (look.aura > 0) p.glow({50, 42}, 36, 36, look.auraColour.withAlpha(0.4f));
}

namespace {
using PaintFn = void (*)(Painter&);

// The painters take no size, as they work in the fixed square. Lambdas without captures convert to
// this pointer type, which lets one function with a flag fill two rows.
struct Icon {
  std::string_view name;
  PaintFn paint;
};

// clang-format off
constexpr Icon kIcons[] = {
    {sprites::kLock,            lock},
    {sprites::kStar,            [](Painter& p) { star(p, true); }},
    {sprites::kStarEmpty,       [](Painter& p) { star(p, false); }},
    {sprites::kBall,            ball},
    {sprites::kPoint,           gem},
    {sprites::kDp,              crystal},
    {sprites::kMusicOn,         [](Painter& p) { note(p, symbol()); }},
    {sprites::kMusicOff,        musicOff},
    {sprites::kQuest,           scroll},
    {sprites::kBack,            arrowBack},
    {sprites::kNext,            [](Painter& p) { chevron(p, true); }},
    {sprites::kPrev,            [](Painter& p) { chevron(p, false); }},
    {sprites::kHome,            home},
    {sprites::kReplay,          replay},
    {sprites::kPlay,            play},
    {sprites::kPause,           pause},
    {sprites::kClose,           closeX},
    {sprites::kCheck,           check},
    {sprites::kHelp,            help},
    {sprites::kShop,            shop},
    {sprites::kTrophy,          trophy},
    {sprites::kPlanet,          planet},
    {sprites::kGear,            gear},
    {sprites::kPlus,            plus},
    {sprites::kSword,           sword},
    {sprites::kDash,            dash},
    {sprites::kSkill1,          kiBlast},
    {sprites::kSkill2,          beam},
    {sprites::kSkill3,          nova},
    {sprites::kGuard,           shield},
    {sprites::kCharge,          flame},
    {sprites::kTransform,       bolt},
    {sprites::kCombo,           burst},
    {sprites::kLevelOpen,       [](Painter& p) { badge(p, true); }},
    {sprites::kLevelLocked,     [](Painter& p) { badge(p, false); }},
    {sprites::kFighterPortrait, [](Painter& p) { portrait(p, false); }},
    {sprites::kBossPortrait,    [](Painter& p) { portrait(p, true); }},
};
// clang-format on
// Every small picture but the spinner, which the renderer draws itself.
static_assert(std::size(kIcons) == kIconCount);

}  // namespace

// Wraps each painter to match the sprite callback and drops the width and height it gets. The
// function pointer is copied into the lambda, so nothing refers back to the loop variable.
void registerSpriteIcons() {
  for (const Icon& icon : kIcons)
    registerSprite(std::string(icon.name), SpriteFit::Square,
                   [paint = icon.paint](Painter& p, float, float) { paint(p); });
}

std::string nameColour(Color c) {
  char out[8];
  std::snprintf(out, sizeof out, "%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
  return out;
}

std::string nameNumber(float v, int decimals) {
  char out[32];
  std::snprintf(out, sizeof out, "%.*f", decimals, static_cast<double>(v));
  return out;
}

std::string portraitSprite(const PortraitLook& look) {
  // Named by everything it shows, so each fighter, form and boss gets its picture once.
  const auto hex = nameColour;
  std::string name = std::string(look.boss ? "portrait_boss_" : "portrait_fighter_") +
                     hex(look.skin) + hex(look.outfit) + hex(look.hair) + "_" +
                     std::to_string(look.hairShape);
  if (look.aura > 0) name += "_" + hex(look.auraColour);
  if (!isSpriteName(name))
    registerSprite(name, SpriteFit::Square,
                   [look](Painter& p, float, float) { paintPortrait(p, look); });
  return name;
}

}  // namespace sky
