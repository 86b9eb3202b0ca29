#include "engine/render/DrawList.hpp"

#include <cstdio>

namespace sky {

namespace {

// FNV-1a, 64 bit: fast and good enough to tell frames apart.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void string(const std::string& s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
};

void appendNumber(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g,", static_cast<double>(v));
  out += buf;
}

void appendColor(std::string& out, Color c) {
  const Rgba8 q = toRgba8(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x,", q.r, q.g, q.b, q.a);
  out += buf;
}

}  // namespace

std::string PictureSpec::key() const {
  std::string k;
  k.reserve(64);
  k += std::to_string(static_cast<int>(kind));
  k += ':';
  k += name;
  k += ':';
  k += std::to_string(width) + "x" + std::to_string(height) + ",";
  for (const Color& c : colors) appendColor(k, c);
  appendNumber(k, radius);
  appendNumber(k, param);
  appendNumber(k, grey);
  return k;
}

void DrawList::endMesh(int first, Blend blend) {
  const int count = static_cast<int>(mesh.indices.size()) - first;
  if (count <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Mesh;
  c.blend = blend;
  c.firstIndex = first;
  c.indexCount = count;
  commands.push_back(std::move(c));
}

void DrawList::picture(const PictureSpec& pic, Rect dst, Blend blend, Color modulate) {
  if (dst.w <= 0 || dst.h <= 0 || pic.width <= 0 || pic.height <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Picture;
  c.blend = blend;
  c.picture = pic;
  c.dst = dst;
  c.modulate = modulate;
  commands.push_back(std::move(c));
}

std::uint64_t hashCommand(const DrawList& list, const DrawCommand& c) {
  Hasher h;
  h.value(c.kind);
  h.value(c.blend);
  switch (c.kind) {
    case DrawCommand::Kind::Mesh:
      for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const Vertex& v = list.mesh.vertices[list.mesh.indices[i]];
        h.value(v.x);
        h.value(v.y);
        h.value(v.color);
      }
      break;
    case DrawCommand::Kind::Picture:
      // The fields that make the key, hashed directly: building key strings every frame costs
      // more than drawing a still menu.
      h.value(c.picture.kind);
      h.string(c.picture.name);
      h.value(c.picture.width);
      h.value(c.picture.height);
      for (const Color& col : c.picture.colors) h.value(toRgba8(col));
      h.value(c.picture.radius);
      h.value(c.picture.param);
      h.value(c.picture.grey);
      h.value(c.dst);
      h.value(toRgba8(c.modulate));
      h.value(c.fill);
      h.value(c.fillAmount);
      break;
    case DrawCommand::Kind::Text:
      h.string(c.text.text);
      h.value(c.text.size);
      h.value(c.text.bold);
      h.value(toRgba8(c.text.color));
      h.value(c.text.rect);
      h.value(c.text.align);
      h.value(c.text.shadow);
      break;
  }
  return h.h;
}

}  // namespace sky
