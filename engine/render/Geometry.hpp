#pragma once
// Shapes as coloured triangles. Every picture of the game - icons, panels, backgrounds, the
// fighters - is built from these, in pixel space, with a thin transparent rim along each outer
// edge so edges come out smooth whatever rasterises the triangles.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vec.hpp"

namespace sky {

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
};

Rgba8 toRgba8(Color c);
Color darken(Color c, float factor);   // factor 0..1 of the colour kept; alpha unchanged
Color lighten(Color c, float amount);  // amount 0..1 of the way to white
Color mixColor(Color a, Color b, float t);

// Laid out so the platform can hand the array straight to the GPU (position, then colour).
struct Vertex {
  float x = 0, y = 0;
  Rgba8 color;
};
static_assert(sizeof(Vertex) == 12);

enum class Blend : std::uint8_t { Alpha, Add };

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const;  // this after o
  float scale() const;                      // mean length scale
  static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(float radians);
};

// How a shape is coloured at a point of shape space.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Color a, b;
  Vec2 p0, p1;  // linear: a at p0 to b at p1; radial: a at the centre p0, b at radius p1.x
  Color at(Vec2 p) const;
  static Paint solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
  static Paint linear(Color from, Vec2 p0, Color to, Vec2 p1) {
    return {Kind::Linear, from, to, p0, p1};
  }
  static Paint vertical(Color top, float y0, Color bottom, float y1) {
    return linear(top, {0, y0}, bottom, {0, y1});
  }
  static Paint radial(Color inner, Vec2 centre, float radius, Color outer) {
    return {Kind::Radial, inner, outer, centre, {radius, 0}};
  }
};

// Writes shapes into a mesh. Points are given in shape space and mapped through the current
// transform to pixels; curve smoothness and edge softness are worked out in pixels.
class Painter {
 public:
  explicit Painter(Mesh& out) : out_(out) {}

  void setTransform(const Affine& t) { xf_ = t; }
  const Affine& transform() const { return xf_; }
  // Width of the soft rim in pixels (0 turns it off).
  void setFeather(float px) { feather_ = px; }
  // Colour filter applied to everything painted: multiply by `tint`, then move `toWhite` of the
  // way to white (hit flashes), then `grey` of the way to grey (disabled buttons).
  void setFilter(Color tint, float toWhite = 0, float grey = 0);

  // A simple polygon (either winding, convex or not).
  void fill(std::span<const Vec2> pts, const Paint& paint);
  // A line along the points, `width` in shape units (at least a pixel), centred on the path.
  void stroke(std::span<const Vec2> pts, bool closed, float width, Color color);
  // Filled polygon with a dark outline; outlineWidth 0 leaves it unlined.
  void shape(std::span<const Vec2> pts, const Paint& paint, Color outline, float outlineWidth);

  // Common shapes, each with an optional outline (width 0: none).
  void circle(Vec2 c, float r, const Paint& paint, Color outline = {}, float ow = 0);
  void ellipse(Vec2 c, float rx, float ry, const Paint& paint, Color outline = {}, float ow = 0);
  void roundRect(float x, float y, float w, float h, float r, const Paint& paint,
                 Color outline = {}, float ow = 0);
  // A limb: a rod with round ends from a to b.
  void capsule(Vec2 a, Vec2 b, float r, const Paint& paint, Color outline = {}, float ow = 0);
  // A ring segment between radii r0 < r1 from angle a0 to a1 (radians, 0 = +x, growing
  // towards +y).
  void arc(Vec2 c, float r0, float r1, float a0, float a1, Color color);
  // A pie slice (a0 to a1) of a disc.
  void pie(Vec2 c, float r, float a0, float a1, const Paint& paint);
  // A soft additive-looking glow: colour at the centre fading to nothing at radius r.
  void glow(Vec2 c, float rx, float ry, Color color);
  // A band under a ridge line: the points are the ridge (x increasing), filled down to `bottom`.
  void ridge(std::span<const Vec2> ridge, float bottom, const Paint& paint);

  // Point lists for the shapes above (shape space), `segments` from the pixel size.
  int segmentsFor(float radius, float sweepRadians) const;
  void appendArc(std::vector<Vec2>& pts, Vec2 c, float rx, float ry, float a0, float a1) const;
  std::vector<Vec2> roundRectPoints(float x, float y, float w, float h, float r) const;
  std::vector<Vec2> capsulePoints(Vec2 a, Vec2 b, float r) const;

 private:
  int addVertex(Vec2 px, Color c);
  Color filtered(Color c) const;
  void featherEdge(const std::vector<Vec2>& px, const std::vector<int>& ids, bool outward);
  void triangulate(const std::vector<Vec2>& px, const std::vector<int>& ids);

  Mesh& out_;
  Affine xf_;
  float feather_ = 1.1f;
  Color tint_{1, 1, 1, 1};
  float toWhite_ = 0, grey_ = 0;
  bool filtering_ = false;
};

// Signed area in the usual maths sense (positive = counter-clockwise with y up).
float signedArea(std::span<const Vec2> pts);

}  // namespace sky
