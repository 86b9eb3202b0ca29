/*
 * Builds the icon as one triangle mesh and turns it into either pixels or SVG paths, so both
 * outputs share the same geometry. iconMesh paints the tile, then the portrait into a mesh of its
 * own, and append joins the two; iconPicture rasterises the result and iconSvg writes it triangle
 * by triangle. pngBytes works on a finished Picture and wraps its pixels in PNG chunks, with
 * chunk, be32 and crc32 supplying the framing.
 */
#include "IconPicture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/render/SpriteRegistry.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

namespace {

constexpr Color kSkyTop = Color::rgb(70, 130, 236);
constexpr Color kSkyLow = Color::rgb(26, 30, 84);
constexpr Color kRim = Color::rgb(255, 206, 70);

void append(Mesh& to, const Mesh& from, Vec2 offset) {
  // Read before the copy below grows the list. Indices in `from` count from its own first vertex,
  // so with 100 vertices already in `to`, index 2 becomes 102.
  const int base = static_cast<int>(to.vertices.size());
  for (Vertex v : from.vertices) {
    v.x += offset.x;
    v.y += offset.y;
    to.vertices.push_back(v);
  }
  for (int i : from.indices) to.indices.push_back(base + i);
}

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i)
    c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void be32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  be32(out, static_cast<std::uint32_t>(data.size()));
  // Marked after the length is written, because a PNG chunk's CRC covers the type and the data but
  // not the length.
  const std::size_t start = out.size();
  out += type;
  out += data;
  be32(out, crc32(out, start));
}

}  // namespace

Mesh iconMesh(float size) {
  Mesh mesh;
  Painter p(mesh);
  const float r = size * 0.2f;
  p.roundRect(0, 0, size, size, r, Paint::vertical(kSkyTop, 0, kSkyLow, size), kRim, size * 0.035f);
  p.glow({size * 0.5f, size * 0.55f}, size * 0.42f, size * 0.42f, Color::rgb(255, 220, 120, 150));
  Mesh face;
  Painter fp(face);
  const float inner = size * 0.84f;
  paintSprite(sprites::kFighterPortrait, fp, inner, inner);
  // At size 100 the portrait is 84 wide and moves 8 across and 10 down, which is 2 below centre.
  append(mesh, face, {(size - inner) / 2, (size - inner) / 2 + size * 0.02f});
  return mesh;
}

Picture iconPicture(int size) {
  Raster raster(size, size);
  raster.draw(iconMesh(static_cast<float>(size)), Blend::Alpha);
  return raster.picture();
}

std::string iconSvg(int size) {
  const Mesh m = iconMesh(static_cast<float>(size));
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) +
         "\" height=\"" + std::to_string(size) + "\" viewBox=\"0 0 " + std::to_string(size) + " " +
         std::to_string(size) + "\">\n";
  char buf[256];
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[static_cast<std::size_t>(m.indices[i])];
    const Vertex& b = m.vertices[static_cast<std::size_t>(m.indices[i + 1])];
    const Vertex& c = m.vertices[static_cast<std::size_t>(m.indices[i + 2])];
    // A path takes one flat fill, so the corners are averaged: alphas 255, 255 and 0 give 170,
    // written as opacity 0.667.
    const int alpha = (a.color.a + b.color.a + c.color.a) / 3;
    if (alpha == 0) continue;  // the soft rims' outer edge: nothing to draw
    const int red = (a.color.r + b.color.r + c.color.r) / 3;
    const int green = (a.color.g + b.color.g + c.color.g) / 3;
    const int blue = (a.color.b + b.color.b + c.color.b) / 3;
    // Opaque triangles get a hairline of their own colour so no seam shows between them.
    std::snprintf(buf, sizeof buf,
                  "<path d=\"M%.2f %.2fL%.2f %.2fL%.2f %.2fZ\" fill=\"#%02x%02x%02x\"",
                  static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                  static_cast<double>(b.y), static_cast<double>(c.x), static_cast<double>(c.y), red,
                  green, blue);
    out += buf;
    if (alpha == 255)
      std::snprintf(buf, sizeof buf, " stroke=\"#%02x%02x%02x\" stroke-width=\"0.4\"/>\n", red,
                    green, blue);
    else
      std::snprintf(buf, sizeof buf, " fill-opacity=\"%.3f\"/>\n", alpha / 255.0);
    out += buf;
  }
  out += "</svg>\n";
  return out;
}

std::string pngBytes(const Picture& pic) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string head;
  be32(head, static_cast<std::uint32_t>(pic.width));
  be32(head, static_cast<std::uint32_t>(pic.height));
  // The explicit length keeps the zero bytes, which would otherwise end the string after the
  // second byte.
  head += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(png, "IHDR", head);

  std::string raw;
  raw.reserve(static_cast<std::size_t>(pic.height) * (1 + 4 * static_cast<std::size_t>(pic.width)));
  for (int y = 0; y < pic.height; ++y) {
    raw += '\0';  // no filter on this row
    for (int x = 0; x < pic.width; ++x) {
      // The picture packs alpha in the top byte while PNG wants it last, so 0x80FF0000 is written
      // as FF 00 00 80.
      const std::uint32_t argb = pic.at(x, y);
      raw += static_cast<char>((argb >> 16) & 0xFF);
      raw += static_cast<char>((argb >> 8) & 0xFF);
      raw += static_cast<char>(argb & 0xFF);
      raw += static_cast<char>((argb >> 24) & 0xFF);
    }
  }
  // zlib: a header, the data in stored blocks of at most 65535 bytes, and its Adler-32.
  std::string z = "\x78\x01";
  std::uint32_t s1 = 1, s2 = 0;
  for (unsigned char ch : raw) {
    s1 = (s1 + ch) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  // The `at == 0` test lets empty data still produce one final block. A 256 by 256 picture has
  // 262400 raw bytes, giving four full blocks and a last one of 260.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z += static_cast<char>(last ? 1 : 0);
    // Block lengths are little-endian, unlike the big-endian fields of be32, and are followed by
    // their complement: 260 becomes 04 01 FB FE.
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>((n >> 8) & 0xFF);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
    if (last) break;
  }
  be32(z, (s2 << 16) | s1);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace sky
