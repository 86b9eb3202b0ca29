/*
 * Turns outlines, strokes, arcs, glows and ridges into coloured triangles, appended to out_ as
 * pixel vertices and index triples. A closed outline is mapped through xf_, put in positive-area
 * order, then fanned or ear-clipped, with its paint sampled at the unmapped points. Circles,
 * rounded rectangles and capsules build point lists and hand them to shape, which fills first and
 * strokes over the fill. Soft edges come from an extra rim of zero-alpha vertices feather_ pixels
 * out. Transform, filter and feather are read while vertices are added, so they must be set before
 * a shape is drawn and leave earlier vertices as they were.
 */
#include "engine/render/Geometry.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Curves are cut finely enough that no chord strays more than this far from the true curve.
constexpr float kMaxChordErrorPx = 0.2f;
// Sharp corners would make mitred offsets shoot far out; past this they are clipped.
constexpr float kMitreLimit = 2.5f;

// Positive when b turns from a the way +y lies from +x: (1,0) and (0,1) give 1. The winding,
// convexity and ear tests below all rest on this sign.
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 normalised(Vec2 v) {
  const float l = v.length();
  // A vector with almost no length becomes zero instead of being divided by nearly nothing; mitre
  // checks for that result.
  return l > 1e-12f ? v * (1.f / l) : Vec2{0, 0};
}
// Outward normal of edge p -> q of a polygon with positive signed area.
Vec2 edgeNormal(Vec2 p, Vec2 q) {
  // The edge (0,0) to (1,0) of a positive-area square gives (0,-1), away from the square. With the
  // opposite winding it would point inwards.
  return normalised(Vec2{q.y - p.y, -(q.x - p.x)});
}

// Mitred offset direction at a corner, already scaled by 1/cos(half angle).
Vec2 mitre(Vec2 nPrev, Vec2 nNext) {
  // The sum of two unit normals points along the corner's bisector. Where the outline doubles back
  // they cancel, and the next edge's normal stands in.
  Vec2 m = normalised(nPrev + nNext);
  if (m.x == 0 && m.y == 0) m = nNext;
  // c is the cosine of the half angle. A square corner has 0.707, so the offset is 1.41 long; the
  // floor of 0.4 keeps it from exceeding 2.5.
  const float c = std::max(dot(m, nNext), 1.f / kMitreLimit);
  return m * (1.f / c);
}

// Expects a, b, c in positive order. Points on an edge count as inside, so an ear touching another
// corner is refused.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  return d1 >= -1e-6f && d2 >= -1e-6f && d3 >= -1e-6f;
}

}  // namespace

// ---------------------------------------------------------------- colours

Rgba8 toRgba8(Color c) {
  // Rounded half up, as lround does for these (never negative) values, without a library call:
  // the sum is exact in double. Not a number gives 0.
  auto q = [](float v) {
    // The comparison v > 0 comes first because it is false for not-a-number, which then falls to 0
    // along with the negatives.
    const float held = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<std::uint8_t>(static_cast<double>(held * 255.f) + 0.5);
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The factor is the share kept, so 0.8 leaves 80% of each channel, and alpha is untouched. lighten
// counts the other way, as the share of the way to white.
Color darken(Color c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
Color lighten(Color c, float amount) {
  return {lerpf(c.r, 1, amount), lerpf(c.g, 1, amount), lerpf(c.b, 1, amount), c.a};
}
Color mixColor(Color a, Color b, float t) {
  return lerpColor(a, b, clampf(t, 0, 1));
}

Color Paint::at(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return a;
    case Kind::Linear: {
      const Vec2 d = p1 - p0;
      const float dd = dot(d, d);
      // Projects p onto the line from p0 to p1. With p0 (0,0), p1 (0,10) and p (3,5), t is 50/100
      // = 0.5. mixColor clamps t, so points past either end take that end's colour.
      const float t = dd > 0 ? dot(p - p0, d) / dd : 0;
      return mixColor(a, b, t);
    }
    case Kind::Radial: {
      // A radial paint keeps its radius in p1.x, not a second point. A zero radius gives colour a
      // everywhere.
      const float r = p1.x;
      return mixColor(a, b, r > 0 ? (p - p0).length() / r : 0);
    }
  }
  return a;
}

// ---------------------------------------------------------------- transforms

Affine Affine::operator*(const Affine& o) const {
  // The right-hand transform acts first: translation * scaling scales a point and then moves it.
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

float Affine::scale() const {
  // The square root of the area factor, so it stays positive under mirroring. Uneven scaling is
  // averaged: factors 2 and -8 give 4.
  return std::sqrt(std::fabs(a * d - b * c));
}

Affine Affine::rotation(float radians) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

// Shoelace sum over the closed outline. An empty span returns 0, since the loop never reaches the
// modulo.
float signedArea(std::span<const Vec2> pts) {
  float s = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) s += cross(pts[i], pts[(i + 1) % n]);
  return s / 2;
}

// ---------------------------------------------------------------- painter basics

void Painter::setFilter(Color tint, float toWhite, float grey) {
  tint_ = tint;
  toWhite_ = clampf(toWhite, 0, 1);
  grey_ = clampf(grey, 0, 1);
  // Worked out once here so that filtered can return at once for the neutral filter.
  filtering_ = !(tint == Color{1, 1, 1, 1}) || toWhite_ > 0 || grey_ > 0;
}

Color Painter::filtered(Color c) const {
  if (!filtering_) return c;
  // The order matters: tint, then white, then grey. The grey weights add up to 1, so a colour
  // already grey keeps its brightness.
  Color o{c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
  if (toWhite_ > 0) o = lighten(o, toWhite_);
  if (grey_ > 0) {
    const float l = 0.3f * o.r + 0.59f * o.g + 0.11f * o.b;
    o = {lerpf(o.r, l, grey_), lerpf(o.g, l, grey_), lerpf(o.b, l, grey_), o.a};
  }
  return o;
}

// Takes a point already in pixels and applies the filter to the colour. The returned index stays
// good as long as vertices are only appended.
int Painter::addVertex(Vec2 px, Color c) {
  out_.vertices.push_back({px.x, px.y, toRgba8(filtered(c))});
  return static_cast<int>(out_.vertices.size()) - 1;
}

int Painter::segmentsFor(float radius, float sweep) const {
  const float r = std::fabs(radius) * xf_.scale();
  if (r < 0.5f) return 3;
  // A chord spanning angle s strays r(1 - cos(s/2)) from the curve; this solves for s. At 20
  // pixels the step is acos(0.99) * 2 = 0.283, so a full circle takes 23 segments.
  const float step =
      2 * std::acos(std::max(0.f, 1 - kMaxChordErrorPx / std::max(r, kMaxChordErrorPx)));
  const int n = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 0.02f)));
  return std::clamp(n, 3, 256);
}

void Painter::appendArc(std::vector<Vec2>& pts, Vec2 c, float rx, float ry, float a0,
                        float a1) const {
  const int n = segmentsFor(std::max(rx, ry), a1 - a0);
  // Adds n + 1 points, both ends included, so a full turn repeats its first point and the caller
  // has to drop it.
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}

// ---------------------------------------------------------------- filled polygons

void Painter::featherEdge(const std::vector<Vec2>& px, const std::vector<int>& ids, bool outward) {
  // px must be in positive-area order for outward to mean outwards, and ids[i] must be the vertex
  // at px[i].
  if (feather_ <= 0) return;
  const std::size_t n = px.size();
  std::vector<int> rim(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = px[(i + n - 1) % n], cur = px[i], next = px[(i + 1) % n];
    Vec2 m = mitre(edgeNormal(prev, cur), edgeNormal(cur, next)) * feather_;
    if (!outward) m = m * -1.f;
    const Rgba8 rc = out_.vertices[ids[i]].color;
    // Pushed directly, not through addVertex, because the copied colour is already filtered and
    // would be filtered twice.
    out_.vertices.push_back({cur.x + m.x, cur.y + m.y, {rc.r, rc.g, rc.b, 0}});
    rim[i] = static_cast<int>(out_.vertices.size()) - 1;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    out_.indices.insert(out_.indices.end(), {ids[i], ids[j], rim[j], ids[i], rim[j], rim[i]});
  }
}

void Painter::triangulate(const std::vector<Vec2>& px, const std::vector<int>& ids) {
  const std::size_t n = px.size();
  // Convex here means that no corner turns negatively beyond a small tolerance; a fan from the
  // first corner then covers the outline.
  bool convex = true;
  for (std::size_t i = 0; i < n && convex; ++i)
    if (cross(px[(i + 1) % n] - px[i], px[(i + 2) % n] - px[(i + 1) % n]) < -1e-4f) convex = false;
  if (convex) {
    for (std::size_t i = 1; i + 1 < n; ++i)
      out_.indices.insert(out_.indices.end(), {ids[0], ids[i], ids[i + 1]});
    return;
  }
  // Ear clipping: fine for the few dozen corners our shapes have.
  std::vector<std::size_t> v(n);
  // v lists the corners not yet cut off, as positions into both px and ids.
  for (std::size_t i = 0; i < n; ++i) v[i] = i;
  std::size_t guard = 0;
  while (v.size() > 3 && guard < n * n) {
    bool clipped = false;
    for (std::size_t k = 0; k < v.size(); ++k) {
      const std::size_t ip = v[(k + v.size() - 1) % v.size()], ic = v[k],
                        in = v[(k + 1) % v.size()];
      const Vec2 a = px[ip], b = px[ic], c = px[in];
      // Only a corner that turns positively can be an ear; inward and flat ones are passed over.
      if (cross(b - a, c - b) <= 1e-7f) continue;
      bool empty = true;
      // A triangle holding another remaining corner would cover ground outside the outline, so it
      // is not cut yet.
      for (std::size_t q : v)
        if (q != ip && q != ic && q != in && insideTriangle(px[q], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out_.indices.insert(out_.indices.end(), {ids[ip], ids[ic], ids[in]});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    ++guard;
    if (!clipped) break;  // degenerate outline: fan the rest
  }
  // Normally three corners are left and this adds the last triangle.
  for (std::size_t i = 1; i + 1 < v.size(); ++i)
    out_.indices.insert(out_.indices.end(), {ids[v[0]], ids[v[i]], ids[v[i + 1]]});
}

namespace {
// Maps to pixels and drops repeated points; returns the positive-area order.
void prepare(std::span<const Vec2> pts, const Affine& xf, std::vector<Vec2>& shape,
             std::vector<Vec2>& px) {
  // shape and px stay parallel: shape[i] maps to px[i], so colours can be looked up in shape space
  // after points are dropped or reversed.
  shape.clear();
  px.clear();
  for (Vec2 p : pts) {
    const Vec2 q = xf.apply(p);
    // Points under a hundredth of a pixel apart would make an edge with no usable normal.
    if (!px.empty() && (q - px.back()).length() < 0.01f) continue;
    shape.push_back(p);
    px.push_back(q);
  }
  while (px.size() > 1 && (px.front() - px.back()).length() < 0.01f) {
    px.pop_back();
    shape.pop_back();
  }
  // The sign is tested in pixels because a mirroring transform, such as a negative y scale, turns
  // the winding round.
  if (px.size() >= 3 && signedArea(px) < 0) {
    std::reverse(px.begin(), px.end());
    std::reverse(shape.begin(), shape.end());
  }
}
}  // namespace

void Painter::fill(std::span<const Vec2> pts, const Paint& paint) {
  std::vector<Vec2> shape, px;
  prepare(pts, xf_, shape, px);
  if (px.size() < 3 || std::fabs(signedArea(px)) < 1e-4f) return;
  std::vector<int> ids(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) ids[i] = addVertex(px[i], paint.at(shape[i]));
  if (paint.kind != Paint::Kind::Solid) {
    // A centre point keeps gradients even across wide fans.
    bool convex = true;
    // The average of the corners is sure to lie inside only when the outline is convex, so other
    // shapes go to triangulate.
    for (std::size_t i = 0, n = px.size(); i < n && convex; ++i)
      if (cross(px[(i + 1) % n] - px[i], px[(i + 2) % n] - px[(i + 1) % n]) < -1e-4f)
        convex = false;
    if (convex) {
      Vec2 cs{}, cp{};
      // An affine map keeps averages, so the mean of the shape points is exactly where the mean
      // pixel point came from.
      for (std::size_t i = 0; i < px.size(); ++i) cs = cs + shape[i], cp = cp + px[i];
      const float inv = 1.f / static_cast<float>(px.size());
      const int centre = addVertex(cp * inv, paint.at(cs * inv));
      for (std::size_t i = 0, n = px.size(); i < n; ++i)
        out_.indices.insert(out_.indices.end(), {centre, ids[i], ids[(i + 1) % n]});
      featherEdge(px, ids, true);
      return;
    }
  }
  triangulate(px, ids);
  featherEdge(px, ids, true);
}

void Painter::stroke(std::span<const Vec2> pts, bool closed, float width, Color color) {
  if (!closed) {
    // Each segment is a capsule of its own, so ends and joints are round and neighbours overlap at
    // the shared point.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      capsule(pts[i], pts[i + 1], width / 2, Paint::solid(color));
    return;
  }
  std::vector<Vec2> shape, px;
  prepare(pts, xf_, shape, px);
  const std::size_t n = px.size();
  if (n < 3) return;
  // Lines thinner than a pixel are widened to one: width 0.2 at scale 2 is 0.4 pixels, drawn with
  // half = 0.5.
  const float half = std::max(1.f, width * xf_.scale()) / 2;
  std::vector<Vec2> inner(n), outer(n);
  std::vector<int> in(n), out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 m =
        mitre(edgeNormal(px[(i + n - 1) % n], px[i]), edgeNormal(px[i], px[(i + 1) % n]));
    // The band straddles the outline, half its width to each side, and the mitre keeps that width
    // along the edges up to its limit.
    inner[i] = px[i] - m * half;
    outer[i] = px[i] + m * half;
    in[i] = addVertex(inner[i], color);
    out[i] = addVertex(outer[i], color);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    out_.indices.insert(out_.indices.end(), {in[i], out[i], out[j], in[i], out[j], in[j]});
  }
  featherEdge(outer, out, true);
  featherEdge(inner, in, false);
}

void Painter::shape(std::span<const Vec2> pts, const Paint& paint, Color outline, float ow) {
  if (ow <= 0) {
    fill(pts, paint);
    return;
  }
  const float keep = feather_;
  feather_ = 0;  // the outline covers the edge
  fill(pts, paint);
  // Restored before the stroke, which needs it for the soft rims on both sides of its band.
  feather_ = keep;
  stroke(pts, true, ow, outline);
}

// ---------------------------------------------------------------- common shapes

void Painter::circle(Vec2 c, float r, const Paint& paint, Color outline, float ow) {
  ellipse(c, r, r, paint, outline, ow);
}

void Painter::ellipse(Vec2 c, float rx, float ry, const Paint& paint, Color outline, float ow) {
  std::vector<Vec2> pts;
  appendArc(pts, c, rx, ry, 0, 2 * kPi);
  // The full sweep ends where it began, so the repeated point goes.
  pts.pop_back();
  shape(pts, paint, outline, ow);
}

std::vector<Vec2> Painter::roundRectPoints(float x, float y, float w, float h, float r) const {
  // No corner may take more than half the shorter side, or the arcs would cross: a 40 by 10 box
  // asked for 8 gets 5.
  r = clampf(r, 0, std::min(w, h) / 2);
  std::vector<Vec2> pts;
  if (r <= 0.01f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  appendArc(pts, {x + w - r, y + r}, r, r, -kPi / 2, 0);
  appendArc(pts, {x + w - r, y + h - r}, r, r, 0, kPi / 2);
  appendArc(pts, {x + r, y + h - r}, r, r, kPi / 2, kPi);
  appendArc(pts, {x + r, y + r}, r, r, kPi, 1.5f * kPi);
  return pts;
}

void Painter::roundRect(float x, float y, float w, float h, float r, const Paint& paint,
                        Color outline, float ow) {
  if (w <= 0 || h <= 0) return;
  shape(roundRectPoints(x, y, w, h, r), paint, outline, ow);
}

std::vector<Vec2> Painter::capsulePoints(Vec2 a, Vec2 b, float r) const {
  const Vec2 d = b - a;
  const float ang = std::atan2(d.y, d.x);
  std::vector<Vec2> pts;
  // Half a circle round b, then half round a; the straight sides are the gaps between the arcs.
  // When a equals b, atan2 gives 0 and the halves make a plain circle.
  appendArc(pts, b, r, r, ang - kPi / 2, ang + kPi / 2);
  appendArc(pts, a, r, r, ang + kPi / 2, ang + 1.5f * kPi);
  return pts;
}

void Painter::capsule(Vec2 a, Vec2 b, float r, const Paint& paint, Color outline, float ow) {
  shape(capsulePoints(a, b, r), paint, outline, ow);
}

void Painter::arc(Vec2 c, float r0, float r1, float a0, float a1, Color color) {
  if (r1 <= r0 || a1 <= a0) return;
  const bool full = a1 - a0 >= 2 * kPi - 1e-4f;
  const int n = segmentsFor(r1, a1 - a0);
  std::vector<Vec2> inner, outer;
  std::vector<int> in, out;
  for (int i = 0; i <= n; ++i) {
    // On a whole ring the last sample would land on the first; the quads wrap round to close it
    // instead.
    if (full && i == n) break;
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 dir{std::cos(a), std::sin(a)};
    inner.push_back(xf_.apply(c + dir * r0));
    outer.push_back(xf_.apply(c + dir * r1));
    in.push_back(addVertex(inner.back(), color));
    out.push_back(addVertex(outer.back(), color));
  }
  const std::size_t m = in.size();
  // A whole ring has as many quads as samples, an open band one fewer, since its ends must not be
  // joined.
  const std::size_t quads = full ? m : m - 1;
  for (std::size_t i = 0; i < quads; ++i) {
    const std::size_t j = (i + 1) % m;
    out_.indices.insert(out_.indices.end(), {in[i], out[i], out[j], in[i], out[j], in[j]});
  }
  if (feather_ <= 0) return;
  // Soft rims on both circles (and the cut ends): one closed outline walked around the band.
  std::vector<Vec2> ring;
  std::vector<int> ids;
  if (full) {
    // These rings were not reordered, so their winding depends on the transform. The sign picks
    // the flag that sends the outer rim outwards and, with the test reversed, the inner rim into
    // the hole.
    featherEdge(outer, out, signedArea(outer) > 0);
    featherEdge(inner, in, signedArea(inner) < 0);
    return;
  }
  for (std::size_t i = 0; i < m; ++i) ring.push_back(outer[i]), ids.push_back(out[i]);
  // The inner points are walked backwards so that the outline goes out along one side and back
  // along the other without crossing itself.
  for (std::size_t i = m; i-- > 0;) ring.push_back(inner[i]), ids.push_back(in[i]);
  if (signedArea(ring) < 0) {
    std::reverse(ring.begin(), ring.end());
    std::reverse(ids.begin(), ids.end());
  }
  featherEdge(ring, ids, true);
}

void Painter::pie(Vec2 c, float r, float a0, float a1, const Paint& paint) {
  if (a1 <= a0 || r <= 0) return;
  const bool full = a1 - a0 >= 2 * kPi - 1e-4f;
  std::vector<Vec2> shapePts;
  appendArc(shapePts, c, r, r, a0, a1);
  if (full) shapePts.pop_back();
  std::vector<Vec2> px;
  std::vector<int> ids;
  const int centre = addVertex(xf_.apply(c), paint.at(c));
  for (Vec2 p : shapePts) {
    px.push_back(xf_.apply(p));
    ids.push_back(addVertex(px.back(), paint.at(p)));
  }
  const std::size_t n = ids.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    out_.indices.insert(out_.indices.end(), {centre, ids[i], ids[i + 1]});
  if (full) out_.indices.insert(out_.indices.end(), {centre, ids[n - 1], ids[0]});
  if (!full) {
    // In a wedge the centre is a corner of the outline, so the two straight cuts are softened too.
    // A full pie softens only its circle.
    px.insert(px.begin(), xf_.apply(c));
    ids.insert(ids.begin(), centre);
  }
  if (signedArea(px) < 0) {
    std::reverse(px.begin(), px.end());
    std::reverse(ids.begin(), ids.end());
  }
  featherEdge(px, ids, true);
}

void Painter::glow(Vec2 c, float rx, float ry, Color color) {
  // A smooth fall-off, (1 - t^2)^2, sampled on a few rings.
  constexpr int kRings = 7;
  // Half the segments of a hard-edged circle, but at least 12.
  const int n = std::max(12, segmentsFor(std::max(rx, ry), 2 * kPi) / 2);
  std::vector<int> prev;
  const int centre = addVertex(xf_.apply(c), color);
  for (int ring = 1; ring <= kRings; ++ring) {
    const float t = static_cast<float>(ring) / kRings;
    // Alpha falls to two thirds by the third ring, (40/49)^2, and to 0 at the seventh, so the glow
    // needs no feathered edge.
    const float k = (1 - t * t) * (1 - t * t);
    std::vector<int> cur;
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      cur.push_back(addVertex(xf_.apply({c.x + rx * t * std::cos(a), c.y + ry * t * std::sin(a)}),
                              color.withAlpha(color.a * k)));
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      // The first ring joins the centre with single triangles; later rings join the one before
      // with two triangles per step.
      if (prev.empty())
        out_.indices.insert(out_.indices.end(), {centre, cur[i], cur[j]});
      else
        out_.indices.insert(out_.indices.end(),
                            {prev[i], cur[i], cur[j], prev[i], cur[j], prev[j]});
    }
    prev = std::move(cur);
  }
}

void Painter::ridge(std::span<const Vec2> pts, float bottom, const Paint& paint) {
  if (pts.size() < 2) return;
  std::vector<int> top, low, rim;
  for (Vec2 p : pts) {
    const Vec2 q = xf_.apply(p), b = xf_.apply({p.x, bottom});
    const Color c = paint.at(p);
    top.push_back(addVertex(q, c));
    low.push_back(addVertex(b, paint.at({p.x, bottom})));
    if (feather_ > 0) {
      // Up is towards smaller y in shape space. Mapping a second point makes the direction follow
      // the transform, and normalising makes the rim feather_ pixels wide at any scale.
      const Vec2 up = normalised(xf_.apply({p.x, p.y - 1}) - q) * feather_;
      // The top vertex's colour is already filtered, so it is reused and only its alpha cleared.
      out_.vertices.push_back({q.x + up.x, q.y + up.y, out_.vertices[top.back()].color});
      out_.vertices.back().color.a = 0;
      rim.push_back(static_cast<int>(out_.vertices.size()) - 1);
    }
  }
  for (std::size_t i = 0; i + 1 < top.size(); ++i) {
    out_.indices.insert(out_.indices.end(),
                        {top[i], top[i + 1], low[i + 1], top[i], low[i + 1], low[i]});
    // rim is either empty, with feathering off, or as long as top. Only the top line is softened;
    // the sides and bottom stay hard.
    if (!rim.empty())
      out_.indices.insert(out_.indices.end(),
                          {rim[i], rim[i + 1], top[i + 1], rim[i], top[i + 1], top[i]});
  }
}

}  // namespace sky
