#include "engine/render/Pictures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/WorkGang.hpp"
#include "engine/render/SpriteKit.hpp"
#include "engine/render/SpriteRegistry.hpp"

namespace sky {

namespace {
// Pictures of at least this many pixels are drawn in strips of kStripRows rows, shared out by
// the program's work gang.
constexpr std::size_t kBandedArea = 128 * 128;
// With threads at hand, pictures of this many pixels or more are drawn in strips on them, of
// fewer rows (they start at once and each takes the next strip left).
constexpr std::size_t kSharedArea = 64 * 64;
constexpr int kSharedStripRows = 16;
constexpr int kStripRows = 16;
}  // namespace

namespace {

// The part of a polygon above the line y = cut.
std::vector<Vec2> clipBelow(const std::vector<Vec2>& pts, float cut) {
  std::vector<Vec2> out;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    if (a.y <= cut) out.push_back(a);
    if ((a.y <= cut) != (b.y <= cut)) {
      const float t = (cut - a.y) / (b.y - a.y);
      out.push_back({a.x + (b.x - a.x) * t, cut});
    }
  }
  return out;
}

void buttonFace(Painter& p, float w, float h, float r, Color c) {
  const float ow = std::clamp(std::min(w, h) * 0.04f, 1.5f, 3.f);
  const float in = ow / 2 + 0.5f;
  r = std::min(r, std::min(w, h) / 2);
  // A darker lip along the bottom gives the button a little thickness.
  p.roundRect(in, in, w - 2 * in, h - 2 * in, r, Paint::solid(darken(c, 0.62f)), darken(c, 0.32f),
              ow);
  const float lip = std::max(2.f, h * 0.07f);
  p.roundRect(in + ow / 2, in + ow / 2, w - 2 * in - ow, h - 2 * in - ow - lip,
              std::max(0.f, r - ow / 2),
              Paint::vertical(lighten(c, 0.14f), 0, darken(c, 0.92f), h));
  // The soft shine: the upper part of the face's own shape, so round buttons get a round one.
  const float hx = in + ow, hy = in + ow;
  const float cut = hy + (h - 2 * hy) * 0.42f;
  p.fill(clipBelow(p.roundRectPoints(hx, hy, w - 2 * hx, h - 2 * hy - lip, std::max(0.f, r - ow)),
                   cut),
         Paint::vertical(Color{1, 1, 1, 0.26f}, hy, Color{1, 1, 1, 0.06f}, cut));
}

void disc(Painter& p, float w, float h, const Color* c) {
  const Vec2 centre{w / 2, h / 2};
  const float r = std::min(w, h) / 2 - 1.5f;
  const float ow = std::clamp(r * 0.05f, 1.f, 3.f);
  p.circle(centre, r,
           Paint::radial(lighten(c[0], 0.15f), {centre.x - r * 0.35f, centre.y - r * 0.35f},
                         r * 1.6f, c[0]),
           kit::kInk, ow);
  // Craters, then the shadowed rim on the lower right and a highlight on the upper left.
  kit::Lcg rng(static_cast<std::uint32_t>(r));
  for (int i = 0; i < 4; ++i) {
    const float a = rng.range(0, 2 * kPi), d = rng.range(0.1f, 0.6f) * r;
    const float cr = rng.range(0.08f, 0.16f) * r;
    p.circle({centre.x + d * std::cos(a), centre.y + d * std::sin(a)}, cr,
             Paint::solid(darken(c[0], 0.78f).withAlpha(0.7f)));
  }
  p.arc(centre, r * 0.72f, r - ow / 2, -0.1f * kPi, 0.85f * kPi, c[1].withAlpha(c[1].a * 0.55f));
  p.ellipse({centre.x - r * 0.38f, centre.y - r * 0.4f}, r * 0.22f, r * 0.15f,
            Paint::solid(c[2].withAlpha(c[2].a * 0.7f)));
}

void missing(Painter& p, float w, float h) {
  const Color magenta = Color::rgb(255, 0, 220);
  const float t = std::max(2.f, std::min(w, h) * 0.06f);
  p.stroke(
      std::vector<Vec2>{
          {t / 2, t / 2}, {w - t / 2, t / 2}, {w - t / 2, h - t / 2}, {t / 2, h - t / 2}},
      true, t, magenta);
  p.capsule({t, t}, {w - t, h - t}, t / 3, Paint::solid(magenta.withAlpha(0.6f)));
  p.capsule({w - t, t}, {t, h - t}, t / 3, Paint::solid(magenta.withAlpha(0.6f)));
}

}  // namespace

bool paintPicture(const PictureSpec& s, Painter& p) {
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  using K = PictureSpec::Kind;
  switch (s.kind) {
    case K::Sprite:
      p.setFilter(s.colors[0], 0, s.grey);
      return paintSprite(s.name, p, w, h);
    case K::Panel: {
      p.setFilter({1, 1, 1, 1}, 0, s.grey);
      const Paint paint = s.colors[1].a > 0 ? Paint::vertical(s.colors[0], 0, s.colors[1], h)
                                            : Paint::solid(s.colors[0]);
      p.roundRect(0, 0, w, h, s.radius, paint);
      return true;
    }
    case K::ButtonFace:
      p.setFilter({1, 1, 1, 1}, 0, s.grey);
      buttonFace(p, w, h, s.radius, s.colors[0]);
      return true;
    case K::Glow: {
      const Color c = s.colors[0];
      p.glow({w / 2, h / 2}, w / 2, h / 2, c);
      p.glow({w / 2, h / 2}, w * 0.22f, h * 0.22f, lighten(c, 0.7f).withAlpha(c.a * 0.8f));
      return true;
    }
    case K::Disc:
      disc(p, w, h, s.colors);
      return true;
    case K::Box: {
      const float ow = std::clamp(std::min(w, h) * 0.06f, 1.f, 3.f);
      p.roundRect(ow / 2, ow / 2, w - ow, h - ow, s.radius,
                  Paint::vertical(lighten(s.colors[0], 0.12f), 0, darken(s.colors[0], 0.8f), h),
                  darken(s.colors[0], 0.35f), ow);
      return true;
    }
    case K::Sky: {
      p.setFeather(0);
      const std::vector<Vec2> all{{0, 0}, {w, 0}, {w, h}, {0, h}};
      p.fill(all, Paint::vertical(s.colors[0], 0, s.colors[1], h));
      // A light haze above the horizon.
      const std::vector<Vec2> haze{{0, h * 0.55f}, {w, h * 0.55f}, {w, h}, {0, h}};
      p.fill(haze, Paint::vertical(Color{1, 1, 1, 0}, h * 0.55f, Color{1, 1, 1, 0.18f}, h));
      return true;
    }
    case K::Cloud:
      kit::cloud(p, {w / 2, h * 0.55f}, w * 0.92f, s.colors[0],
                 mixColor(s.colors[0], s.colors[1], 0.5f), static_cast<int>(s.param));
      return true;
    case K::Ring: {
      const float r = std::min(w, h) / 2 - 1.5f;
      p.arc({w / 2, h / 2}, std::max(0.f, r - s.param), r, 0, 2 * kPi, s.colors[0]);
      return true;
    }
    case K::Missing:
      missing(p, w, h);
      return true;
  }
  return false;
}

Picture rasterizePicture(const PictureSpec& pic, const ShareParts& share) {
  const int w = std::max(1, pic.width), h = std::max(1, pic.height);
  Picture out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), true};
  out.opaque = rasterizePictureInto(pic, out.pixels.data(), w, share);
  return out;
}

bool rasterizePictureInto(const PictureSpec& pic, std::uint32_t* dst, std::ptrdiff_t pitch,
                          const ShareParts& share) {
  const int w = std::max(1, pic.width), h = std::max(1, pic.height);
  Mesh mesh;
  Painter painter(mesh);
  PictureSpec s = pic;
  s.width = w;
  s.height = h;
  if (!paintPicture(s, painter)) {
    mesh.clear();
    Painter fallback(mesh);
    PictureSpec m = s;
    m.kind = PictureSpec::Kind::Missing;
    paintPicture(m, fallback);
  }
  // A big picture (a backdrop) is drawn in strips side by side: it is most of the time a
  // new screen takes to appear. Each strip gets exactly the pixels it would alone, and only a
  // few strips are in hand at once (a whole-picture raster is four floats a pixel).
  const std::size_t area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  const bool shared = share && area >= kSharedArea;
  if (!shared && area < kBandedArea) {
    Raster raster(w, h);
    raster.draw(mesh, Blend::Alpha);
    return raster.pictureInto(dst, pitch);
  }
  const int rowsPer = shared ? kSharedStripRows : kStripRows;
  const int strips = (h + rowsPer - 1) / rowsPer;
  std::vector<char> opaque(static_cast<std::size_t>(strips), 1);
  auto strip = [&](int k) {
    const int first = k * rowsPer;
    Raster part(w, h, {}, first, std::min(rowsPer, h - first));
    part.draw(mesh, Blend::Alpha);
    opaque[static_cast<std::size_t>(k)] = part.pictureInto(dst + first * pitch, pitch);
  };
  if (shared)
    share(strips, strip);
  else
    WorkGang::shared().run(strips, strip);
  return std::all_of(opaque.begin(), opaque.end(), [](char o) { return o != 0; });
}

}  // namespace sky
