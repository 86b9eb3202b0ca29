// The frame as a whole: which rectangles changed since the picture the canvas keeps, drawing
// only those again, and handing the picture to the renderer's target.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/sdl/SdlCanvas.hpp"
#include "engine/platform/sdl/SdlFonts.hpp"

namespace sky {

namespace {

// Beyond this many separate rectangles the cheapest pairs are merged: every rectangle costs a
// pass over the command list and a fill.
constexpr std::size_t kMaxRects = 6;
// A command found again further than this many commands on is treated as new rather than
// letting everything between count as gone.
constexpr std::size_t kMaxSkip = 24;
// When the changed rectangles cover more than this share of the picture, one full redraw is
// cheaper than several passes.
constexpr double kFullShare = 0.6;
// Texture bytes freed in one frame beyond which the allocator is asked to give pages back.
constexpr std::size_t kTrimBytes = 1u << 20;
// And every this many frames whatever went: the heap's small blocks come and go all the time.
constexpr std::uint64_t kTrimFrames = 60;

long long area(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool touches(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect clipTo(const SDL_Rect& r, int outW, int outH) {
  const int x0 = std::clamp(r.x, 0, outW), y0 = std::clamp(r.y, 0, outH);
  const int x1 = std::clamp(r.x + r.w, 0, outW), y1 = std::clamp(r.y + r.h, 0, outH);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whole output pixels covering [x0, x1) x [y0, y1), with a pixel to spare for smoothing.
SDL_Rect cover(float x0, float y0, float x1, float y1) {
  const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
  const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

std::uint64_t backgroundHash(const DrawList& list) {
  DrawCommand bg;
  bg.kind = DrawCommand::Kind::Picture;
  bg.modulate = list.background;
  return hashCommand(list, bg);
}

bool sameBox(const Letterbox& a, const Letterbox& b) {
  return a.scale == b.scale && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height;
}

}  // namespace

SDL_Rect SdlCanvas::bounds(const DrawList& list, const DrawCommand& c, const Letterbox& box,
                           int outW, int outH) {
  SDL_Rect r{0, 0, 0, 0};
  switch (c.kind) {
    case DrawCommand::Kind::Mesh: {
      if (c.shape) {
        // Shown at a whole pixel: a pixel to spare for smoothing.
        const SDL_Rect at = placement(list, c, box).dst;
        if (at.w > 0) r = {at.x - 1, at.y - 1, at.w + 2, at.h + 2};
        break;
      }
      if (c.indexCount <= 0 || scaled_.vertices.empty()) return r;
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const Vertex& v = scaled_.vertices[scaled_.indices[i]];
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
      r = cover(x0, y0, x1, y1);
      break;
    }
    case DrawCommand::Kind::Picture: {
      const float s = box.scale;
      const float x = box.x + c.dst.x * s, y = box.y + c.dst.y * s;
      r = cover(x, y, x + c.dst.w * s, y + c.dst.h * s);
      break;
    }
    case DrawCommand::Kind::Text: {
      const TextPlace place = placeText(c, box);
      if (place.main) r = place.mainDst;
      if (place.shadow) r = r.w > 0 ? unite(r, place.shadowDst) : place.shadowDst;
      break;
    }
  }
  return clipTo(r, outW, outH);
}

SdlCanvas::Rects SdlCanvas::changedRects(const std::vector<std::uint64_t>& hashes,
                                         const Rects& boxes, int outW, int outH) const {
  // Match this frame's commands against the kept ones in order: a command is kept when the
  // same content comes next (within a few) in the old list. Whatever is not matched on either
  // side is redrawn. Matched commands keep their order, so every pixel outside the changed
  // rectangles is covered by the same commands in the same order as before.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> oldAt;
  oldAt.reserve(keptHashes_.size());
  for (std::size_t j = 0; j < keptHashes_.size(); ++j) oldAt[keptHashes_[j]].push_back(j);
  std::vector<char> oldMatched(keptHashes_.size(), 0);
  Rects dirty;
  auto add = [&](const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) dirty.push_back(r);
  };
  std::size_t next = 0;  // old commands before this one can no longer match
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    bool matched = false;
    if (auto it = oldAt.find(hashes[i]); it != oldAt.end()) {
      const auto& at = it->second;
      const auto k = std::lower_bound(at.begin(), at.end(), next);
      if (k != at.end() && *k - next <= kMaxSkip) {
        oldMatched[*k] = 1;
        next = *k + 1;
        matched = true;
      }
    }
    if (!matched) add(boxes[i]);
  }
  for (std::size_t j = 0; j < keptHashes_.size(); ++j)
    if (!oldMatched[j]) add(keptBounds_[j]);
  if (dirty.empty()) return dirty;

  // Merge what touches, then the pairs that waste least, down to a few rectangles.
  Rects merged;
  for (SDL_Rect r : dirty) {
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t k = 0; k < merged.size(); ++k) {
        if (touches(r, merged[k])) {
          r = unite(r, merged[k]);
          merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k));
          grew = true;
          break;
        }
      }
    }
    merged.push_back(r);
  }
  while (merged.size() > kMaxRects) {
    std::size_t bestA = 0, bestB = 1;
    long long bestWaste = -1;
    for (std::size_t a = 0; a < merged.size(); ++a)
      for (std::size_t b = a + 1; b < merged.size(); ++b) {
        const long long waste =
            area(unite(merged[a], merged[b])) - area(merged[a]) - area(merged[b]);
        if (bestWaste < 0 || waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
      }
    merged[bestA] = unite(merged[bestA], merged[bestB]);
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  long long total = 0;
  for (const SDL_Rect& r : merged) total += area(r);
  if (static_cast<double>(total) > kFullShare * static_cast<double>(outW) * outH)
    return {SDL_Rect{0, 0, outW, outH}};
  return merged;
}

void SdlCanvas::drawAll(const DrawList& list, const Letterbox& box, int outW, int outH) {
  clip_ = {0, 0, outW, outH};
  clearTo(list.background, box, outW, outH);
  drawRange(list, 0, list.commands.size(), box, outW, outH);
  stats_.pixelsDrawn += static_cast<std::uint64_t>(outW) * static_cast<std::uint64_t>(outH);
}

std::ptrdiff_t SdlCanvas::coveringPicture(const DrawList& list, const Rects& boxes,
                                          const SDL_Rect& r, const Letterbox& box) {
  for (std::size_t i = list.commands.size(); i-- > 0;) {
    const DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Picture || c.blend == Blend::Add || c.modulate.a < 1 ||
        (c.fill != Image::Fill::None && c.fillAmount < 1) || !overlaps(boxes[i], r))
      continue;
    const Entry* e = picture(c.picture, box.scale);
    if (!e || !e->opaque) continue;
    SDL_Rect dst = pictureDst(c, *e, box), both;
    if (SDL_IntersectRect(&dst, &r, &both) && both.w == r.w && both.h == r.h)
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

bool SdlCanvas::composeFrame(const DrawList& list, const Letterbox& box, int outW, int outH,
                             bool reuse) {
  if (!kept_ || keptW_ != outW || keptH_ != outH) {
    dropTargets();
    if (software_) {
      kept_.reset(SDL_CreateTexture(output_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    outW, outH));
      if (kept_ && !makeComposer(outW, outH)) dropTargets();
    } else if (SDL_RenderTargetSupported(renderer_)) {
      kept_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    outW, outH));
    }
    if (!kept_) {  // no picture of our own here: every frame drawn in full, straight to the target
      preparePictures(list, box);
      drawAll(list, box, outW, outH);
      return true;
    }
    keptW_ = outW;
    keptH_ = outH;
  }
  const std::uint64_t bg = backgroundHash(list);
  const bool full = !reuse || !keptValid_ || bg != keptBackground_ || !sameBox(box, keptBox_);
  if (full) preparePictures(list, box), prepareTexts(list, box);
  const std::size_t n = list.commands.size();
  Rects boxes(n);
  for (std::size_t i = 0; i < n; ++i) boxes[i] = bounds(list, list.commands[i], box, outW, outH);
  // New poses go to the gang's helpers at once; the rectangles that show them are drawn last,
  // so the others are drawn meanwhile.
  startShapes(list, box, boxes);
  Rects dirty = full ? Rects{SDL_Rect{0, 0, outW, outH}} : changedRects(hashes_, boxes, outW, outH);
  std::stable_partition(dirty.begin(), dirty.end(), [&](const SDL_Rect& r) {
    return std::none_of(pending_.begin(), pending_.end(),
                        [&](const PendingShape& s) { return overlaps(s.dst, r); });
  });

  if (dirty.empty()) {
    ++stats_.framesKept;
    stats_.commandsSkipped += n;
    if (shown_) return false;  // the target shows this picture already
  } else {
    if (shared_) {
      void* px = nullptr;
      int pitch = 0;
      const bool locked = SDL_LockTexture(kept_.get(), nullptr, &px, &pitch) == 0;
      if (!locked || px != shared_) {  // the texture's pixels moved: draw apart from now on
        if (locked) SDL_UnlockTexture(kept_.get());
        note_("the kept picture's pixels moved: composing apart and copying");
        finishShapes();
        shareRefused_ = true;
        dropTargets();
        return composeFrame(list, box, outW, outH, reuse);
      }
    }
    if (!composer_ && SDL_SetRenderTarget(renderer_, kept_.get()) != 0) {
      drawAll(list, box, outW, outH);
      keptValid_ = false;
      return true;
    }
    const SDL_Rect screen = clipTo(
        {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
         static_cast<int>(std::lround(box.x + box.width)) - static_cast<int>(std::lround(box.x)),
         static_cast<int>(std::lround(box.y + box.height)) - static_cast<int>(std::lround(box.y))},
        outW, outH);
    const Rgba8 b = toRgba8(list.background);
    for (const SDL_Rect& r : dirty) {
      // Each rectangle is drawn afresh from the background up (or from the last opaque picture
      // that covers it), so rectangles that overlap only cost time, never blend twice.
      clip_ = r;
      SDL_RenderSetClipRect(renderer_, &r);
      const std::ptrdiff_t from = coveringPicture(list, boxes, r, box);
      if (from < 0) {
        fillRect(r, 0, 0, 0);
        SDL_Rect inside;
        if (SDL_IntersectRect(&r, &screen, &inside)) fillRect(inside, b.r, b.g, b.b);
      }
      for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<std::ptrdiff_t>(i) >= from && overlaps(boxes[i], r))
          drawRange(list, i, i + 1, box, outW, outH);
        else
          ++stats_.commandsSkipped;
      }
      stats_.pixelsDrawn += static_cast<std::uint64_t>(area(r));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (shared_) {
      composedAt(0, 0);  // everything asked of the renderer is in the pixels
      SDL_UnlockTexture(kept_.get());
    } else if (composer_) {
      for (const SDL_Rect& r : dirty)
        SDL_UpdateTexture(kept_.get(), &r, composedAt(r.x, r.y), composed_->pitch);
    } else {
      SDL_SetRenderTarget(renderer_, nullptr);
    }
    keptHashes_ = hashes_;
    keptBounds_ = std::move(boxes);
    keptBackground_ = bg;
    keptBox_ = box;
    keptValid_ = true;
  }
  SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(output_, kept_.get(), nullptr, nullptr);
  shown_ = true;
  return true;
}

bool SdlCanvas::draw(const DrawList& list, const Letterbox& box, int outW, int outH, bool reuse) {
  ++frame_;
  ++stats_.frames;
  fonts_.nextFrame();
  setBudgets(box);
  prepareVertices(list, box);
  hashes_.clear();
  hashes_.reserve(list.commands.size());
  for (const auto& c : list.commands) hashes_.push_back(hashCommand(list, c));

  bool present = true;
  if (reuse || software_) {  // the software path always composes in its own pixels
    present = composeFrame(list, box, outW, outH, reuse);
    finishShapes();  // any not drawn (covered) are kept all the same
  } else {
    preparePictures(list, box);
    drawAll(list, box, outW, outH);
    shown_ = false;  // the target now holds this picture, not the kept one
  }
  // After a new scene's first frame, only what it used stays.
  const bool trim = trimPending_ && present;
  if (trim) trimPending_ = false;
  const std::size_t before = pictures_.bytes() + texts_.bytes() + shapes_.bytes();
  for (TextureCache* cache : {&pictures_, &texts_, &shapes_}) cache->evict(frame_, trim);
  stats_.textureBytes = pictures_.bytes() + texts_.bytes() + shapes_.bytes();
#if defined(__GLIBC__)
  // Big textures freed leave their pages with the allocator, which would keep them for good
  // between the heap's live blocks: handed back once a megabyte or more went, and once a
  // second all the same (strings, shapes and small pictures come and go every frame).
  if (before >= stats_.textureBytes + kTrimBytes || frame_ % kTrimFrames == 0) malloc_trim(0);
#endif
  stats_.pictureCount = pictures_.size();
  stats_.pinnedBytes = pictures_.pinnedBytes();
  stats_.textCount = texts_.size();
  return present;
}

}  // namespace sky
