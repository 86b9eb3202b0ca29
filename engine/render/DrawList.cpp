#include "engine/render/DrawList.hpp"

#include <cmath>
#include <cstring>

namespace sky {

namespace {

// A multiply-and-rotate hash over whole 8-byte words (FNV-1a byte by byte cost more than the
// rest of a still frame on meshes of thousands of vertices): fast and good enough to tell
// frames apart.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void word(std::uint64_t w) {
    h ^= w * 0x9e3779b97f4a7c15ull;
    h = (h << 29 | h >> 35) * 0xbf58476d1ce4e5b9ull;
  }
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (; n >= 8; n -= 8, b += 8) {
      std::uint64_t w;
      std::memcpy(&w, b, 8);
      word(w);
    }
    // At most 7 bytes remain, so the count ends up above them without overflow: "abc" gives
    // 0x03616263.
    std::uint64_t tail = n;  // the length keeps "ab" + "" apart from "a" + "b"
    for (std::size_t i = 0; i < n; ++i) tail = tail << 8 | b[i];
    word(tail);
  }
  // Hashes the raw bytes of v, so T must hold no padding or pointers; 0.0 and -0.0 hash
  // differently.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void string(const std::string& s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
};

}  // namespace

void DrawList::endMesh(int first, Blend blend) {
  // Indices added since beginMesh: from 300 to 306 is 6, two triangles. Painting nothing adds no
  // command.
  const int count = static_cast<int>(mesh.indices.size()) - first;
  if (count <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Mesh;
  c.blend = blend;
  c.firstIndex = first;
  c.indexCount = count;
  commands.push_back(std::move(c));
}

void DrawList::placed(std::shared_ptr<const PlacedShape> shape, Blend blend, Vec2 at) {
  if (!shape) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Mesh;
  c.blend = blend;
  c.shape = std::move(shape);
  // The vertices already lie around the anchor, so only the difference is kept: an at.x of 700.4
  // gives 188.
  c.offset = {std::round(at.x - kShapeAnchor.x), std::round(at.y - kShapeAnchor.y)};
  commands.push_back(std::move(c));
}

const Mesh& PlacedShape::mesh() const {
  if (paint_) {
    Painter p(mesh_);
    paint_(p);
    // An empty paint_ marks the mesh as painted, and clearing it also frees what the function
    // captured.
    paint_ = nullptr;
  }
  return mesh_;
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

std::uint8_t DrawList::addGroup(Vec2 offset) {
  if (groupOffsets.size() > 255) return 0;
  groupOffsets.push_back(offset);
  return static_cast<std::uint8_t>(groupOffsets.size() - 1);
}

void DrawList::setGroup(std::size_t first, std::uint8_t group) {
  for (std::size_t i = first; i < commands.size(); ++i) commands[i].group = group;
}

namespace {
void hashVertices(Hasher& h, const DrawList& list, const DrawCommand& c) {
  for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
    // Hashes the vertices the indices lead to, not the indices, so a mesh keeps its hash when
    // others painted before it shift its place in the buffer.
    const Vertex& v = list.mesh.vertices[list.mesh.indices[i]];
    std::uint32_t x, y, rgba;
    std::memcpy(&x, &v.x, 4);
    std::memcpy(&y, &v.y, 4);
    std::memcpy(&rgba, &v.color, 4);
    h.word(static_cast<std::uint64_t>(x) << 32 | y);
    h.word(rgba);
  }
}
}  // namespace

std::uint64_t hashBytes(std::uint64_t seed, const void* p, std::size_t n) {
  Hasher h;
  // A result can be the next call's seed, but hashing in two pieces differs from hashing the
  // whole, as each call mixes in its own tail.
  h.h = seed;
  h.bytes(p, n);
  return h.h;
}

std::uint64_t PictureSpec::hash() const {
  // Hashed field by field: building key strings every frame costs more than drawing a still
  // menu. Colours count as the bytes they are drawn with.
  Hasher h;
  h.value(kind);
  h.string(name);
  h.value(width);
  h.value(height);
  for (const Color& c : colors) h.value(toRgba8(c));
  h.value(radius);
  h.value(param);
  h.value(grey);
  return h.h;
}

std::uint64_t hashShape(const DrawList& list, const DrawCommand& c) {
  Hasher h;
  h.value(c.blend);
  if (c.shape)
    h.word(c.shape->key());
  else
    hashVertices(h, list, c);
  return h.h;
}

std::uint64_t hashCommand(const DrawList& list, const DrawCommand& c) {
  Hasher h;
  h.value(c.kind);
  h.value(c.blend);
  h.value(c.group);
  switch (c.kind) {
    case DrawCommand::Kind::Mesh:
      if (c.shape) {
        h.word(c.shape->key());
        h.value(c.offset);
      } else {
        hashVertices(h, list, c);
      }
      break;
    case DrawCommand::Kind::Picture:
      h.word(c.picture.hash());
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
