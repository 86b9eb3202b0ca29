#include "engine/render/Raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sky {

namespace {
// std::ceil and std::floor to an int, for values well inside the int range; without SSE4.1
// the library's own are calls.
int ceilToInt(float v) {
  const int i = static_cast<int>(v);
  return static_cast<float>(i) < v ? i + 1 : i;
}
int floorToInt(float v) {
  const int i = static_cast<int>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}
}  // namespace

Raster::Raster(int w, int h, Vec2 origin) : Raster(w, h, origin, 0, h) {}

Raster::Raster(int w, int h, Vec2 origin, int firstRow, int rows)
    : w_(std::max(0, w)),
      h_(std::max(0, h)),
      origin_(origin),
      row0_(std::clamp(firstRow, 0, h_)),
      rows_(std::clamp(rows, 0, h_ - row0_)),
      px_(new float[static_cast<std::size_t>(w_) * rows_ * 4]),
      from_(static_cast<std::size_t>(rows_), 0),
      to_(static_cast<std::size_t>(rows_), 0) {}

void Raster::clear(Color c) {
  const std::size_t n = static_cast<std::size_t>(w_) * rows_ * 4;
  for (std::size_t i = 0; i < n; i += 4) {
    px_[i] = c.r * c.a;
    px_[i + 1] = c.g * c.a;
    px_[i + 2] = c.b * c.a;
    px_[i + 3] = c.a;
  }
  std::fill(from_.begin(), from_.end(), 0);
  std::fill(to_.begin(), to_.end(), w_);
}

float* Raster::span(int row, int c0, int c1) {
  float* const line = px_.get() + static_cast<std::size_t>(row) * w_ * 4;
  int& from = from_[static_cast<std::size_t>(row)];
  int& to = to_[static_cast<std::size_t>(row)];
  if (c0 >= from && c1 <= to) return line + static_cast<std::ptrdiff_t>(c0) * 4;  // drawn before
  auto zero = [&](int a, int b) {
    std::memset(line + static_cast<std::ptrdiff_t>(a) * 4, 0,
                static_cast<std::size_t>(b - a) * 4 * sizeof(float));
  };
  if (from >= to) {
    zero(c0, c1);
    from = c0, to = c1;
  } else {
    if (c0 < from) zero(c0, from), from = c0;
    if (c1 > to) zero(to, c1), to = c1;
  }
  return line + static_cast<std::ptrdiff_t>(c0) * 4;
}

void Raster::draw(const Mesh& mesh, int first, int count, Blend blend) {
  const int end = std::min(first + count, static_cast<int>(mesh.indices.size()));
  const int nv = static_cast<int>(mesh.vertices.size());
  // Pixel centres of the band's rows lie between these, with a row's margin either side.
  const auto top = static_cast<float>(row0_) - 1, bottom = static_cast<float>(row0_ + rows_) + 1;
  for (int i = std::max(first, 0); i + 2 < end; i += 3) {
    const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Negative ones are past the end as unsigned: one test each.
    const auto n = static_cast<unsigned>(nv);
    if (static_cast<unsigned>(a) >= n || static_cast<unsigned>(b) >= n ||
        static_cast<unsigned>(c) >= n)
      continue;
    // A band passes over most triangles: those wholly above or below it are left at once.
    const float ya = mesh.vertices[a].y, yb = mesh.vertices[b].y, yc = mesh.vertices[c].y;
    if (std::max({ya, yb, yc}) - origin_.y < top || std::min({ya, yb, yc}) - origin_.y > bottom)
      continue;
    triangle(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c], blend);
  }
}

// Scan-line fill sampling pixel centres. Coverage is half-open (a centre on a shared edge
// belongs to exactly one of the two triangles), so fans and strips of translucent colour show
// no seams.
void Raster::triangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, Blend blend) {
  const float x0 = v0.x - origin_.x, y0 = v0.y - origin_.y;
  const float x1 = v1.x - origin_.x, y1 = v1.y - origin_.y;
  const float x2 = v2.x - origin_.x, y2 = v2.y - origin_.y;
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-6f) return;
  const float minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  const int rowStart = std::max(row0_, ceilToInt(minY - 0.5f));
  const int rowEnd = std::min(row0_ + rows_, floorToInt(maxY - 0.5f) + 1);
  if (rowStart >= rowEnd) return;  // no pixel centre's row, or none kept

  // Premultiplied colours at the corners and their planes over the triangle.
  auto pm = [](const Vertex& v, float out[4]) {
    const float a = v.color.a / 255.f;
    out[0] = v.color.r / 255.f * a;
    out[1] = v.color.g / 255.f * a;
    out[2] = v.color.b / 255.f * a;
    out[3] = a;
  };
  float c0[4], c1[4], c2[4];
  pm(v0, c0);
  pm(v1, c1);
  pm(v2, c2);
  if (c0[3] <= 0 && c1[3] <= 0 && c2[3] <= 0) return;
  float dx[4], dy[4];
  for (int k = 0; k < 4; ++k) {
    dx[k] = ((c1[k] - c0[k]) * (y2 - y0) - (c2[k] - c0[k]) * (y1 - y0)) / area;
    dy[k] = ((c2[k] - c0[k]) * (x1 - x0) - (c1[k] - c0[k]) * (x2 - x0)) / area;
  }
  const bool flat = v0.color == v1.color && v1.color == v2.color;

  // Each edge is evaluated with its end points in one fixed order, whichever triangle asks,
  // so the two triangles sharing an edge compute bit-identical values there: a pixel centre
  // on the edge goes to exactly one of them (the one on the edge's positive side).
  struct Edge {
    float ax, ay, bx, by, sign;
    float run = 0;  // x change per unit of y
    bool flatY = false;
    float at(float x, float y) const { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); }
    bool inside(float x, float y) const {
      const float v = at(x, y) * sign;
      return v > 0 || (v == 0 && sign > 0);
    }
  };
  const float vx[3] = {x0, x1, x2}, vy[3] = {y0, y1, y2};
  Edge edges[3];
  for (int e = 0; e < 3; ++e) {
    int i = e, j = (e + 1) % 3;
    if (vy[j] < vy[i] || (vy[j] == vy[i] && vx[j] < vx[i])) std::swap(i, j);
    Edge& ed = edges[e];
    ed = {vx[i], vy[i], vx[j], vy[j], 1};
    ed.sign = ed.at(vx[(e + 2) % 3], vy[(e + 2) % 3]) > 0 ? 1.f : -1.f;
    ed.flatY = std::fabs(ed.by - ed.ay) < 1e-12f;
    if (!ed.flatY) ed.run = (ed.bx - ed.ax) / (ed.by - ed.ay);
  }
  auto inside = [&](int col, float yc) {
    const float xc = static_cast<float>(col) + 0.5f;
    return edges[0].inside(xc, yc) && edges[1].inside(xc, yc) && edges[2].inside(xc, yc);
  };

  for (int row = rowStart; row < rowEnd; ++row) {
    const float yc = static_cast<float>(row) + 0.5f;
    // A first guess of the span from the edge crossings, then settled exactly at both ends.
    float lo = -1e30f, hi = 1e30f;
    bool empty = false;
    for (const Edge& ed : edges) {
      if (ed.flatY) {
        if (!ed.inside(0, yc)) empty = true;
        continue;
      }
      // sign * (dx (yc - ay) - dy (x - ax)) >= 0; end points are ordered, so dy > 0.
      const float bound = ed.ax + ed.run * (yc - ed.ay);
      if (ed.sign > 0)
        hi = std::min(hi, bound);
      else
        lo = std::max(lo, bound);
    }
    if (empty || hi < lo - 1) continue;
    int colStart = std::clamp(ceilToInt(std::max(lo, -1.f) - 0.5f), 0, w_);
    int colEnd = std::clamp(ceilToInt(std::min(hi, static_cast<float>(w_) + 1) - 0.5f), 0, w_);
    // Only a pixel centre within rounding distance of an edge needs the exact test.
    constexpr float kNear = 1e-3f;
    auto nearEdge = [&](int col, float bound) {
      return std::fabs(static_cast<float>(col) + 0.5f - bound) < kNear ||
             std::fabs(static_cast<float>(col) - 0.5f - bound) < kNear;
    };
    if (lo > -1e29f && nearEdge(colStart, lo)) {
      while (colStart > 0 && inside(colStart - 1, yc)) --colStart;
      while (colStart < colEnd && !inside(colStart, yc)) ++colStart;
    }
    if (hi < 1e29f && nearEdge(colEnd, hi)) {
      while (colEnd < w_ && inside(colEnd, yc)) ++colEnd;
      while (colEnd > colStart && !inside(colEnd - 1, yc)) --colEnd;
    }
    if (colStart >= colEnd) continue;

    float* p = span(row - row0_, colStart, colEnd);
    float* const end = p + static_cast<std::ptrdiff_t>(colEnd - colStart) * 4;
    if (flat) {
      // One colour over the whole triangle (most fills): no interpolation per pixel.
      if (blend == Blend::Add) {
        for (; p < end; p += 4)
          for (int k = 0; k < 4; ++k) p[k] = std::min(1.f, p[k] + c0[k]);
      } else if (c0[3] >= 1) {
        for (; p < end; p += 4)
          for (int k = 0; k < 4; ++k) p[k] = c0[k];
      } else {
        const float keep = 1 - c0[3];
        for (; p < end; p += 4)
          for (int k = 0; k < 4; ++k) p[k] = c0[k] + p[k] * keep;
      }
      continue;
    }
    const float fx = static_cast<float>(colStart) + 0.5f - x0, fy = yc - y0;
    float c[4];
    for (int k = 0; k < 4; ++k) c[k] = c0[k] + dx[k] * fx + dy[k] * fy;
    for (; p < end; p += 4) {
      const float sa = std::clamp(c[3], 0.f, 1.f);
      const float sr = std::clamp(c[0], 0.f, sa), sg = std::clamp(c[1], 0.f, sa),
                  sb = std::clamp(c[2], 0.f, sa);
      if (blend == Blend::Alpha) {
        const float k = 1 - sa;
        p[0] = sr + p[0] * k;
        p[1] = sg + p[1] * k;
        p[2] = sb + p[2] * k;
        p[3] = sa + p[3] * k;
      } else {
        p[0] = std::min(1.f, p[0] + sr);
        p[1] = std::min(1.f, p[1] + sg);
        p[2] = std::min(1.f, p[2] + sb);
        p[3] = std::min(1.f, p[3] + sa);
      }
      for (int k = 0; k < 4; ++k) c[k] += dx[k];
    }
  }
}

namespace {
std::uint32_t pack(float a, float r, float g, float b) {
  auto q = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
  };
  return q(a) << 24 | q(r) << 16 | q(g) << 8 | q(b);
}
}  // namespace

Picture Raster::picture() const {
  Picture out{w_, rows_, std::vector<std::uint32_t>(static_cast<std::size_t>(w_) * rows_), true};
  out.opaque = pictureInto(out.pixels.data(), w_);
  return out;
}

bool Raster::pictureInto(std::uint32_t* dst, std::ptrdiff_t pitch) const {
  bool opaque = true;
  for (int y = 0; y < rows_; ++y) {
    std::uint32_t* out = dst + y * pitch;
    const int from = from_[static_cast<std::size_t>(y)],
              to = std::max(from, to_[static_cast<std::size_t>(y)]);
    if (from > 0 || to < w_) opaque = false;  // clear pixels
    std::fill(out, out + from, 0u);
    std::fill(out + to, out + w_, 0u);
    const float* p = px_.get() + (static_cast<std::size_t>(y) * w_ + from) * 4;
    for (int x = from; x < to; ++x, p += 4) {
      const float a = p[3];
      if (a < 0.998f) opaque = false;
      if (a <= 1e-6f) {
        out[x] = 0;
        continue;
      }
      const float unmix = 1 / a;
      out[x] = pack(a, p[0] * unmix, p[1] * unmix, p[2] * unmix);
    }
  }
  return opaque;
}

Picture Raster::additivePicture() const {
  Picture out{w_, rows_, std::vector<std::uint32_t>(static_cast<std::size_t>(w_) * rows_), true};
  additivePicture(out.pixels.data());
  return out;
}

void Raster::additivePicture(std::uint32_t* out) const {
  const std::uint32_t dark = pack(1, 0, 0, 0);
  for (int y = 0; y < rows_; ++y, out += w_) {
    const int from = from_[static_cast<std::size_t>(y)],
              to = std::max(from, to_[static_cast<std::size_t>(y)]);
    std::fill(out, out + from, dark);
    std::fill(out + to, out + w_, dark);
    const float* p = px_.get() + (static_cast<std::size_t>(y) * w_ + from) * 4;
    for (int x = from; x < to; ++x, p += 4) out[x] = pack(1, p[0], p[1], p[2]);
  }
}

}  // namespace sky
