#include "game/art/GameIcon.hpp"

#include <cstdio>

#include "engine/render/PngWriter.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

namespace {

constexpr Color kSkyTop = Color::rgb(70, 130, 236);
constexpr Color kSkyLow = Color::rgb(26, 30, 84);
constexpr Color kRim = Color::rgb(255, 206, 70);

void append(Mesh& to, const Mesh& from, Vec2 offset) {
  const int base = static_cast<int>(to.vertices.size());
  for (Vertex v : from.vertices) {
    v.x += offset.x;
    v.y += offset.y;
    to.vertices.push_back(v);
  }
  for (int i : from.indices) to.indices.push_back(base + i);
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

std::vector<std::uint8_t> iconPng(const Picture& picture) {
  return encodePng(picture.width, picture.height, picture.pixels);
}

}  // namespace sky
