// Shapes on the software path: rasterised once, kept row by row, and copied to where they
// are shown; on a renderer of the graphics card, triangles.

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlCanvas.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

namespace {
// A new shape is split into bands of at least this many rows, a few for each of the gang's
// threads: the calling thread starts at once, the others as they wake, and each takes the next
// band left.
constexpr int kMinBandRows = 16;
constexpr int kBandsPerThread = 2;
// Past this many threads the bands are too thin to gain: each band walks all the triangles.
constexpr unsigned kMaxBandThreads = 4;
// Sharing a new shape with the gang's helpers costs their waking. Measured (bench_render's
// BM_NewShape), a shape the frame waits for gains from it only from about 10 000 pixels (two
// processors) to 20 000 (four, on a busy machine). A frame's new shapes are started on the
// helpers before the rest of the frame is drawn, which hides most of the waking: they are shared
// when together they come to kMinSharedPixels, and rasterised at once on the drawing thread
// when not (a turned shot, a small figure). A shape found new only when drawn is shared from
// kMinWaitedPixels.
constexpr long long kMinSharedPixels = 8192;
constexpr long long kMinWaitedPixels = 16384;

long long pixels(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}
}  // namespace

std::shared_ptr<const SdlCanvas::Rows> SdlCanvas::keptRows(const Picture& pic, Blend blend) {
  // What shows: any alpha where it is blended, any colour where it is added (alpha is full).
  const std::uint32_t mask = blend == Blend::Add ? 0x00ffffffu : 0xff000000u;
  auto rows = std::make_shared<Rows>();
  const auto h = static_cast<std::size_t>(pic.height);
  rows->start.resize(h);
  rows->from.resize(h);
  rows->to.resize(h);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint32_t* row = pic.pixels.data() + y * static_cast<std::size_t>(pic.width);
    int x0 = 0, x1 = pic.width;
    while (x0 < x1 && !(row[x0] & mask)) ++x0;
    while (x1 > x0 && !(row[x1 - 1] & mask)) --x1;
    rows->start[y] = static_cast<std::uint32_t>(rows->pixels.size());
    rows->from[y] = static_cast<std::uint16_t>(x0);
    rows->to[y] = static_cast<std::uint16_t>(x1);
    rows->pixels.insert(rows->pixels.end(), row + x0, row + x1);
  }
  rows->pixels.shrink_to_fit();
  return rows;
}

void SdlCanvas::putRows(const Rows& rows, const SDL_Rect& dst, PixelMode mode) {
  SDL_Rect in;
  if (!SDL_IntersectRect(&dst, &clip_, &in)) return;
  for (int y = in.y; y < in.y + in.h; ++y) {
    const auto row = static_cast<std::size_t>(y - dst.y);
    const int x0 = std::max(in.x, dst.x + rows.from[row]);
    const int x1 = std::min(in.x + in.w, dst.x + rows.to[row]);
    if (x0 < x1)
      copyPixels(composedAt(x0, y), 0,
                 rows.pixels.data() + rows.start[row] + (x0 - dst.x - rows.from[row]), 0, x1 - x0,
                 1, mode, {});
  }
}

int SdlCanvas::shapeBands(int h) const {
  return std::clamp(h / kMinBandRows, 1,
                    static_cast<int>(std::min(gang_.threads(), kMaxBandThreads)) * kBandsPerThread);
}

void SdlCanvas::rasterBand(const Mesh& mesh, int first, int count, Blend blend, const SDL_Rect& at,
                           int bands, int band, Picture& into) {
  const int w = at.w, h = at.h;
  const int from = h * band / bands, rows = h * (band + 1) / bands - from;
  Raster raster(w, h, {static_cast<float>(at.x), static_cast<float>(at.y)}, from, rows);
  raster.draw(mesh, first, count, blend);
  std::uint32_t* const out = into.pixels.data() + static_cast<std::ptrdiff_t>(from) * w;
  if (blend == Blend::Add)
    raster.additivePicture(out);
  else
    raster.pictureInto(out, raster.width());
}

SdlCanvas::Entry* SdlCanvas::shape(TextureCache& cache, std::uint64_t key, const Mesh& mesh,
                                   int first, int count, Blend blend, const SDL_Rect& at) {
  if (Entry* e = cache.use(key, frame_)) return e;
  Picture pic{at.w, at.h, std::vector<std::uint32_t>(static_cast<std::size_t>(at.w) * at.h), true};
  if (pixels(at) < kMinWaitedPixels) {
    rasterBand(mesh, first, count, blend, at, 1, 0, pic);
    return keepShape(cache, key, pic, blend);
  }
  finishShapes();  // the gang is free for this one
  // A new pose is most of a fight frame's drawing: a big one is rasterised in bands side by
  // side (each band gets exactly the pixels it would in the whole).
  const int bands = shapeBands(at.h);
  gang_.run(bands, [&](int band) { rasterBand(mesh, first, count, blend, at, bands, band, pic); });
  return keepShape(cache, key, pic, blend);
}

SdlCanvas::Entry* SdlCanvas::keepShape(TextureCache& cache, std::uint64_t key, const Picture& pic,
                                       Blend blend) {
  const int w = pic.width, h = pic.height;
  Entry n;
  n.w = w;
  n.h = h;
  if (composer_ && w <= 0xffff) {
    auto rows = keptRows(pic, blend);
    n.bytes = rows->pixels.size() * 4 + static_cast<std::size_t>(h) * 8;
    n.rows = std::move(rows);
    cache.makeRoom(n.bytes, frame_);
  } else {
    n.bytes = pic.pixels.size() * 4;
    cache.makeRoom(n.bytes, frame_);
    n.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access(), w, h));
    if (!n.texture) return nullptr;
    SDL_UpdateTexture(n.texture.get(), nullptr, pic.pixels.data(), w * 4);
    SDL_SetTextureBlendMode(n.texture.get(), sdlBlend(blend));
  }
  ++stats_.shapesMade;
  return cache.store(key, std::move(n), frame_);
}

namespace {
// The whole pixels the vertices of indices [first, first + count) cover, scaled by `scale`.
SDL_Rect pixelBox(const Mesh& mesh, int first, int count, float scale) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = first; i < first + count; ++i) {
    const Vertex& v = mesh.vertices[mesh.indices[i]];
    x0 = std::min(x0, v.x * scale), y0 = std::min(y0, v.y * scale);
    x1 = std::max(x1, v.x * scale), y1 = std::max(y1, v.y * scale);
  }
  if (x0 > x1) return {0, 0, 0, 0};
  const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
  return {ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

bool unscaled(const Letterbox& box) {
  return std::fabs(box.scale - 1) < 1e-6f;
}

// The shape at the output's scale, still about its anchor.
Mesh scaledMesh(const Mesh& m, float scale) {
  Mesh out = m;
  for (Vertex& v : out.vertices) v.x *= scale, v.y *= scale;
  return out;
}
}  // namespace

// Where a placed shape is rasterised: its box about the anchor, so the same shape lands the same
// wherever it is shown.
SDL_Rect SdlCanvas::anchorBox(const Placement& p, const DrawCommand& c,
                              const Letterbox& box) const {
  const SDL_Point d = shiftOf(c);
  return {p.dst.x - d.x - static_cast<int>(std::lround(box.x + c.offset.x * box.scale)),
          p.dst.y - d.y - static_cast<int>(std::lround(box.y + c.offset.y * box.scale)), p.dst.w,
          p.dst.h};
}

SdlCanvas::Placement SdlCanvas::placement(const DrawList& list, const DrawCommand& c,
                                          const Letterbox& box) {
  const float s = box.scale;
  Placement p;
  p.key = hashBytes(hashShape(list, c), &s, sizeof s);
  SDL_Rect b;
  if ((p.entry = shapes_.find(p.key))) {
    b = {p.entry->x0, p.entry->y0, p.entry->w, p.entry->h};
  } else if (auto it = std::find_if(newBoxes_.begin(), newBoxes_.end(),
                                    [&](const auto& k) { return k.first == p.key; });
             it != newBoxes_.end()) {
    b = it->second;
  } else {  // a new shape's box, asked for again until it is kept
    const Mesh& m = c.shape->mesh();
    b = pixelBox(m, 0, static_cast<int>(m.indices.size()), unscaled(box) ? 1.f : s);
    if (newBoxes_.size() >= kNewBoxes) newBoxes_.erase(newBoxes_.begin());
    newBoxes_.emplace_back(p.key, b);
  }
  if (b.w <= 0 || b.h <= 0 || b.w > 4096 || b.h > 4096) return p;
  const SDL_Point d = shiftOf(c);
  p.dst = {static_cast<int>(std::lround(box.x + c.offset.x * s)) + b.x + d.x,
           static_cast<int>(std::lround(box.y + c.offset.y * s)) + b.y + d.y, b.w, b.h};
  return p;
}

void SdlCanvas::drawPlacedShape(const DrawList& list, const DrawCommand& c, const Letterbox& box) {
  if (!software_) {  // as triangles, moved to where the shape is shown
    const Mesh& m = c.shape->mesh();
    placedVertices_ = m.vertices;
    const SDL_Point d = shiftOf(c);
    for (Vertex& v : placedVertices_) {
      v.x = box.x + (v.x + c.offset.x) * box.scale + static_cast<float>(d.x);
      v.y = box.y + (v.y + c.offset.y) * box.scale + static_cast<float>(d.y);
    }
    geometry(placedVertices_.data(), static_cast<int>(placedVertices_.size()), m.indices.data(),
             static_cast<int>(m.indices.size()), c.blend);
    return;
  }
  Placement p = placement(list, c, box);
  if (p.dst.w <= 0) return;
  if (!p.entry && !pending_.empty()) {  // perhaps among those being rasterised
    finishShapes();
    p = placement(list, c, box);
  }
  if (p.entry) {
    shapes_.touch(*p.entry, frame_);
  } else {
    const Mesh& m = c.shape->mesh();
    const int count = static_cast<int>(m.indices.size());
    const SDL_Rect at = anchorBox(p, c, box);
    if (unscaled(box)) {
      p.entry = shape(shapes_, p.key, m, 0, count, c.blend, at);
    } else {
      p.entry = shape(shapes_, p.key, scaledMesh(m, box.scale), 0, count, c.blend, at);
    }
    if (!p.entry) return;
    p.entry->x0 = at.x;
    p.entry->y0 = at.y;
  }
  put(*p.entry, nullptr, p.dst, sdlBlend(c.blend));
}

void SdlCanvas::startShapes(const DrawList& list, const Letterbox& box, const Rects& boxes,
                            int outW, int outH) {
  if (!software_ || !composer_ || !pending_.empty()) return;
  auto known = [&](std::uint64_t key) {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const PendingShape& s) { return s.key == key; });
  };
  long long total = 0;
  for (std::size_t i = 0; i < list.commands.size() && i < boxes.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Mesh || boxes[i].w <= 0) continue;  // not seen
    if (!c.shape) {  // a turned picture, a bar's fill
      if (c.indexCount <= 0 || scaled_.vertices.empty() || i >= hashes_.size()) continue;
      const SDL_Rect at = meshBox(c, outW, outH);
      if (at.w <= 0 || at.h <= 0) continue;
      const std::uint64_t key = meshKey(hashes_[i], at);
      if (meshes_.contains(key) || known(key)) continue;
      PendingShape& s = pending_.emplace_back();
      s.key = key;
      s.blend = c.blend;
      s.at = s.dst = at;
      s.mesh = &scaled_;
      s.first = c.firstIndex;
      s.count = c.indexCount;
      s.ownMesh = true;
    } else {
      const Placement p = placement(list, c, box);
      if (p.entry || p.dst.w <= 0 || known(p.key)) continue;
      PendingShape& s = pending_.emplace_back();
      s.key = p.key;
      s.blend = c.blend;
      s.at = anchorBox(p, c, box);
      s.dst = p.dst;
      if (unscaled(box))
        s.mesh = &c.shape->mesh();
      else
        s.scaled = scaledMesh(c.shape->mesh(), box.scale);
      s.count = static_cast<int>((s.mesh ? *s.mesh : s.scaled).indices.size());
    }
    PendingShape& s = pending_.back();
    s.pic = {s.at.w, s.at.h, std::vector<std::uint32_t>(static_cast<std::size_t>(s.at.w) * s.at.h),
             true};
    total += pixels(s.at);
  }
  if (pending_.empty()) return;
  if (total < kMinSharedPixels) {  // too little to share: drawn here, now
    for (PendingShape& s : pending_) rasterPending(s, 0);
    finishShapes();
    return;
  }
  int parts = 0;
  for (PendingShape& s : pending_) {
    s.bands = pixels(s.at) < kMinSharedPixels ? 1 : shapeBands(s.at.h);
    s.firstPart = parts;
    parts += s.bands;
  }
  shapesBatch_ = gang_.start(parts, [this](int part) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const PendingShape& s) { return part < s.firstPart + s.bands; });
    rasterPending(*it, part - it->firstPart);
  });
}

void SdlCanvas::rasterPending(PendingShape& s, int band) {
  rasterBand(s.mesh ? *s.mesh : s.scaled, s.first, s.count, s.blend, s.at, s.bands, band, s.pic);
}

void SdlCanvas::finishShapes() {
  if (pending_.empty()) return;
  shapesBatch_.wait();
  for (const PendingShape& s : pending_) {
    Entry* e = keepShape(s.ownMesh ? meshes_ : shapes_, s.key, s.pic, s.blend);
    if (e && !s.ownMesh) {
      e->x0 = s.at.x;
      e->y0 = s.at.y;
    }
  }
  pending_.clear();
}

void SdlCanvas::geometry(const Vertex* v, int count, const int* indices, int indexCount,
                         Blend blend) {
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), nullptr, 0,
                        count, indices, indexCount, sizeof(int));
}

void SdlCanvas::drawMesh(const DrawList& /*list*/, const DrawCommand& c, std::uint64_t hash,
                         int outW, int outH) {
  if (c.indexCount <= 0 || scaled_.vertices.empty()) return;
  if (!software_) {
    geometry(scaled_.vertices.data(), static_cast<int>(scaled_.vertices.size()),
             scaled_.indices.data() + c.firstIndex, c.indexCount, c.blend);
    return;
  }
  // Software: rasterise just the shape's bounding box ourselves and copy it in.
  const SDL_Rect at = meshBox(c, outW, outH);
  if (at.w <= 0 || at.h <= 0) return;
  const std::uint64_t key = meshKey(hash, at);
  if (!meshes_.contains(key) && !pending_.empty()) finishShapes();  // perhaps among those
  Entry* e = shape(meshes_, key, scaled_, c.firstIndex, c.indexCount, c.blend, at);
  if (!e) return;
  put(*e, nullptr, at, sdlBlend(c.blend));
}

SDL_Rect SdlCanvas::meshBox(const DrawCommand& c, int outW, int outH) const {
  const SDL_Rect pb = pixelBox(scaled_, c.firstIndex, c.indexCount, 1);
  const int bx = std::max(0, pb.x), by = std::max(0, pb.y);
  const int ex = std::min(outW, pb.x + pb.w), ey = std::min(outH, pb.y + pb.h);
  return {bx, by, ex - bx, ey - by};
}

// The hash is of logical positions; where the shape lands in the output completes the key.
std::uint64_t SdlCanvas::meshKey(std::uint64_t hash, const SDL_Rect& at) {
  const int where[4] = {at.x, at.y, at.w, at.h};
  return hashBytes(hash, where, sizeof where);
}

}  // namespace sky
