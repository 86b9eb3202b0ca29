// The frame as a whole: which rectangles changed since the picture the canvas keeps, drawing
// only those again, and handing the picture to the renderer's target.

#include <algorithm>
#include <cmath>
#include <cstring>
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
constexpr std::size_t kMaxRects = 10;
// A command found again further than this many commands on is treated as new rather than
// letting everything between count as gone (counting only those between that this frame has
// too: the ones it has not, a burst's sparks that went, are gone all the same).
constexpr std::size_t kMaxSkip = 24;
// When the changed rectangles cover more than this share of the picture, one full redraw is
// cheaper than several passes.
constexpr double kFullShare = 0.6;
constexpr double kFullShareMoved = 0.85;
// The kept picture is moved only for an area of at least this share of the screen.
constexpr long long kMinShiftShare = 8;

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
      const SDL_Point d = shiftOf(c);
      r.x += d.x;
      r.y += d.y;
      // Shown at its own size, only its pixels that show count (a strip of ground clear above
      // its hills, a glow's clear corners), with a pixel to spare.
      const SDL_Rect seen = clipTo(r, outW, outH);
      if (Entry* e = software_ && seen.w > 0 && seen.h > 0 ? picture(c.picture, s) : nullptr) {
        const SDL_Rect dst = pictureDst(c, *e, box);
        const SDL_Rect ink = inkBox(*e);
        if (dst.w == e->w && dst.h == e->h && ink.w >= 0) {
          const SDL_Rect shows{dst.x + ink.x - 1, dst.y + ink.y - 1, ink.w + 2, ink.h + 2};
          if (!SDL_IntersectRect(&shows, &r, &r)) r = {0, 0, 0, 0};
        }
      }
      break;
    }
    case DrawCommand::Kind::Text: {
      const TextPlace place = placeText(c, box);
      if (place.main) r = place.mainDst;
      if (place.shadow) r = r.w > 0 ? unite(r, place.shadowDst) : place.shadowDst;
      break;
    }
  }
  SDL_Rect seen{0, 0, 0, 0};  // only the logical screen is drawn in
  const SDL_Rect out = clipTo(r, outW, outH);
  SDL_IntersectRect(&out, &screen_, &seen);
  return seen;
}

std::vector<std::ptrdiff_t> SdlCanvas::matchKept(const std::vector<std::uint64_t>& hashes) const {
  // Match this frame's commands against the kept ones in order: a command is kept when the
  // same content comes next (within a few) in the old list. Matched commands keep their order,
  // so every pixel outside the changed rectangles is covered by the same commands in the same
  // order as before (moved alike, where the picture is moved).
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> oldAt;
  oldAt.reserve(keptHashes_.size());
  for (std::size_t j = 0; j < keptHashes_.size(); ++j) oldAt[keptHashes_[j]].push_back(j);
  // How many of the kept commands before each one this frame has as well.
  std::unordered_map<std::uint64_t, char> now;
  now.reserve(hashes.size());
  for (std::uint64_t h : hashes) now.emplace(h, 1);
  std::vector<std::size_t> shared(keptHashes_.size() + 1, 0);
  for (std::size_t j = 0; j < keptHashes_.size(); ++j)
    shared[j + 1] = shared[j] + (now.count(keptHashes_[j]) ? 1 : 0);
  std::vector<std::ptrdiff_t> match(hashes.size(), -1);
  std::size_t next = 0;  // old commands before this one can no longer match
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    if (auto it = oldAt.find(hashes[i]); it != oldAt.end()) {
      const auto& at = it->second;
      const auto k = std::lower_bound(at.begin(), at.end(), next);
      if (k != at.end() && shared[*k] - shared[next] <= kMaxSkip) {
        match[i] = static_cast<std::ptrdiff_t>(*k);
        next = *k + 1;
      }
    }
  }
  return match;
}

SDL_Point SdlCanvas::moved(const DrawCommand& c) const {
  const SDL_Point now = shiftOf(c);
  const SDL_Point was = c.group < keptShifts_.size() ? keptShifts_[c.group] : SDL_Point{0, 0};
  return {now.x - was.x, now.y - was.y};
}

int SdlCanvas::solidRows(Entry& e) {
  if (e.opaque) return 0;
  if (e.solidFrom >= 0) return e.solidFrom;
  e.solidFrom = e.h;
  void* pixels = nullptr;
  int pitch = 0;
  if (e.rows || !e.texture || SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0)
    return e.solidFrom;
  for (int y = e.h; y > 0; --y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y - 1) * pitch);
    if (!std::all_of(row, row + e.w, [](std::uint32_t p) { return p >> 24 == 255; })) break;
    e.solidFrom = y - 1;
  }
  SDL_UnlockTexture(e.texture.get());
  return e.solidFrom;
}

SDL_Rect SdlCanvas::inkBox(Entry& e) {
  if (e.ink[2] >= 0) return {e.ink[0], e.ink[1], e.ink[2], e.ink[3]};
  e.ink[0] = e.ink[1] = 0, e.ink[2] = e.w, e.ink[3] = e.h;  // all of it, unless found smaller
  void* pixels = nullptr;
  int pitch = 0;
  if (e.opaque || e.rows || !e.texture ||
      SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0)
    return {e.ink[0], e.ink[1], e.ink[2], e.ink[3]};
  int x0 = e.w, x1 = 0, y0 = e.h, y1 = 0;
  for (int y = 0; y < e.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    int a = 0, b = e.w;
    while (a < b && !(row[a] >> 24)) ++a;
    while (b > a && !(row[b - 1] >> 24)) --b;
    if (a == b) continue;
    x0 = std::min(x0, a), x1 = std::max(x1, b), y0 = std::min(y0, y), y1 = y + 1;
  }
  SDL_UnlockTexture(e.texture.get());
  if (x0 >= x1) x0 = x1 = y0 = y1 = 0;  // nothing shows
  e.ink[0] = x0, e.ink[1] = y0, e.ink[2] = x1 - x0, e.ink[3] = y1 - y0;
  return {e.ink[0], e.ink[1], e.ink[2], e.ink[3]};
}

SdlCanvas::Shift SdlCanvas::findShift(const DrawList& list,
                                      const std::vector<std::ptrdiff_t>& match,
                                      const Letterbox& box, const SDL_Rect& screen) {
  // The kept pixels can be moved where a group that moved by a whole number of pixels covers
  // the screen with opaque pictures (nothing under them shows): of each way a group moved, the
  // largest rectangle its opaque pictures make side by side.
  Shift best;
  if (!composer_) return best;
  std::vector<SDL_Point> tried;
  for (const DrawCommand& first : list.commands) {
    const SDL_Point d = moved(first);
    if ((d.x == 0 && d.y == 0) || std::any_of(tried.begin(), tried.end(), [&](SDL_Point t) {
          return t.x == d.x && t.y == d.y;
        }))
      continue;
    tried.push_back(d);
    const SDL_Rect from{screen.x + d.x, screen.y + d.y, screen.w, screen.h};
    SDL_Rect reach{0, 0, 0, 0};  // where the moved pixels come from inside the screen
    if (!SDL_IntersectRect(&from, &screen, &reach)) continue;
    std::vector<std::pair<SDL_Rect, std::size_t>> covers;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      const SDL_Point m = moved(c);
      if (match[i] < 0 || m.x != d.x || m.y != d.y || c.kind != DrawCommand::Kind::Picture ||
          c.blend == Blend::Add || toRgba8(c.modulate).a < 255 ||
          (c.fill != Image::Fill::None && c.fillAmount < 1))
        continue;
      Entry* e = picture(c.picture, box.scale);
      if (!e) continue;
      const SDL_Rect dst = pictureDst(c, *e, box);
      if (dst.w != e->w || dst.h != e->h) continue;  // stretched: its rows are not its own
      const int top = solidRows(*e);
      SDL_Rect solid{dst.x, dst.y + top, dst.w, dst.h - top}, in;
      if (solid.h > 0 && SDL_IntersectRect(&solid, &reach, &in)) covers.emplace_back(in, i);
    }
    std::sort(covers.begin(), covers.end(),
              [](const auto& a, const auto& b) { return area(a.first) > area(b.first); });
    if (covers.empty() || area(covers[0].first) <= area(best.area)) continue;
    Shift s{d, covers[0].first, covers[0].second};
    for (bool grew = true; grew;) {  // side by side along a row or a column: one rectangle
      grew = false;
      for (const auto& [r, i] : covers) {
        const SDL_Rect u = unite(s.area, r);
        const bool row = r.y == s.area.y && r.h == s.area.h && touches(r, s.area);
        const bool column = r.x == s.area.x && r.w == s.area.w && touches(r, s.area);
        if ((row || column) && area(u) > area(s.area)) {
          s.area = u;
          s.cover = std::min(s.cover, i);
          grew = true;
        }
      }
    }
    s.keptCover = static_cast<std::size_t>(match[s.cover]);
    best = s;
  }
  if (area(best.area) * kMinShiftShare < static_cast<long long>(screen.w) * screen.h) return {};
  return best;
}

void SdlCanvas::moveKept(const Shift& s) {
  // Row by row, in the order that reads every row before it is written over.
  const SDL_Rect& a = s.area;
  for (int k = 0; k < a.h; ++k) {
    const int y = s.d.y > 0 ? a.y + a.h - 1 - k : a.y + k;
    std::memmove(composedAt(a.x, y), composedAt(a.x - s.d.x, y - s.d.y),
                 static_cast<std::size_t>(a.w) * 4);
  }
  stats_.pixelsMoved += static_cast<std::uint64_t>(area(a));
  ++stats_.framesMoved;
}

SdlCanvas::Rects SdlCanvas::changedRects(const DrawList& list,
                                         const std::vector<std::ptrdiff_t>& match,
                                         const Rects& boxes, int outW, int outH,
                                         const Shift& shift) const {
  // Whatever is not matched on either side is redrawn, and so is a matched command that moved
  // (at both places). Where the kept picture moves (the shift's area), a command that moved
  // with it is right; one that did not, or is new or gone, is redrawn there where it is and
  // where the move put its old pixels; under the opaque pictures that make the area, nothing
  // counts there.
  const SDL_Rect& zone = shift.area;
  const bool moving = zone.w > 0;
  Rects dirty;
  auto add = [&](const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) dirty.push_back(r);
  };
  auto inArea = [&](SDL_Rect r, SDL_Point by) {  // `r` moved by `by`, within the area
    r.x += by.x;
    r.y += by.y;
    SDL_Rect in;
    if (moving && SDL_IntersectRect(&r, &zone, &in)) add(in);
  };
  auto outside = [&](const SDL_Rect& r) {  // `r` less the area
    SDL_Rect in;
    if (!moving || !SDL_IntersectRect(&r, &zone, &in)) return add(r);
    add({r.x, r.y, r.w, in.y - r.y});
    add({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    add({r.x, in.y, in.x - r.x, in.h});
    add({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
  };
  std::vector<char> oldMatched(keptHashes_.size(), 0);
  for (std::size_t i = 0; i < match.size(); ++i) {
    const bool below = moving && i < shift.cover;
    const SDL_Rect& now = boxes[i];
    if (match[i] < 0) {
      below ? outside(now) : add(now);
      continue;
    }
    oldMatched[static_cast<std::size_t>(match[i])] = 1;
    const SDL_Rect& was = keptBounds_[static_cast<std::size_t>(match[i])];
    const DrawCommand& c = list.commands[i];
    const SDL_Point d = moved(c);
    const bool still = d.x == 0 && d.y == 0;
    const bool along = moving && d.x == shift.d.x && d.y == shift.d.y &&
                       !(c.kind == DrawCommand::Kind::Mesh && !c.shape);
    if (along || (below && !still)) {
      outside(now);
      outside(was);
    } else if (!still) {
      add(now);
      add(was);
      inArea(was, shift.d);
    } else if (!below) {
      inArea(now, {0, 0});
      inArea(was, shift.d);
    }
  }
  for (std::size_t j = 0; j < keptHashes_.size(); ++j) {
    if (oldMatched[j]) continue;
    if (moving && j < shift.keptCover) {
      outside(keptBounds_[j]);
    } else {
      add(keptBounds_[j]);
      inArea(keptBounds_[j], shift.d);
    }
  }
  if (dirty.empty()) return dirty;

  // Merge what touches where little is drawn for nothing (a strip along the top and a panel at
  // the bottom stay apart), then the pairs that waste least, down to a few rectangles.
  auto cheap = [](const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    const long long shared = SDL_IntersectRect(&a, &b, &both) ? area(both) : 0;
    return touches(a, b) && 4 * (area(a) + area(b) - shared) >= 3 * area(unite(a, b));
  };
  Rects merged;
  for (SDL_Rect r : dirty) {
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t k = 0; k < merged.size(); ++k) {
        if (cheap(r, merged[k])) {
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
  // Beside a move of the kept picture a full redraw would draw what the move gives as well.
  const double share = moving ? kFullShareMoved : kFullShare;
  if (static_cast<double>(total) > share * static_cast<double>(outW) * outH)
    return {SDL_Rect{0, 0, outW, outH}};
  return merged;
}

void SdlCanvas::drawAll(const DrawList& list, const Letterbox& box, int outW, int outH) {
  clip_ = {0, 0, outW, outH};
  clearTo(list.background, box, outW, outH);
  clip_ = screen_;  // the bars stay black
  SDL_RenderSetClipRect(renderer_, &clip_);
  drawRange(list, 0, list.commands.size(), box, outW, outH);
  SDL_RenderSetClipRect(renderer_, nullptr);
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
  // A picture is the same as before when it lands on the same output pixels: its place in
  // logical pixels may differ by a float's last bits (a backdrop sized by a zoom that eases).
  for (std::size_t i = 0; i < n && software_; ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Picture || boxes[i].w <= 0) continue;
    if (Entry* e = picture(c.picture, box.scale)) {
      SDL_Rect at = pictureDst(c, *e, box);
      const SDL_Point d = shiftOf(c);
      at.x -= d.x;
      at.y -= d.y;
      const Rgba8 m = toRgba8(c.modulate);
      const std::uint64_t tint = static_cast<std::uint64_t>(m.r) << 24 |
                                 static_cast<std::uint64_t>(m.g) << 16 |
                                 static_cast<std::uint64_t>(m.b) << 8 | m.a;
      const std::uint64_t what[4] = {c.picture.hash(), tint,
                                     static_cast<std::uint64_t>(c.fill) << 32 | c.group,
                                     static_cast<std::uint64_t>(c.blend)};
      hashes_[i] = hashBytes(hashBytes(hashBytes(0x91c7, what, sizeof what), &at, sizeof at),
                             &c.fillAmount, sizeof c.fillAmount);
    }
  }
  // New poses go to the gang's helpers at once; the rectangles that show them are drawn last,
  // so the others are drawn meanwhile.
  startShapes(list, box, boxes, outW, outH);
  const SDL_Rect screen = screen_;
  Shift shift;
  Rects dirty{SDL_Rect{0, 0, outW, outH}};
  if (!full) {
    const std::vector<std::ptrdiff_t> match = matchKept(hashes_);
    shift = findShift(list, match, box, screen);
    dirty = changedRects(list, match, boxes, outW, outH, shift);
    if (shift.area.w > 0 && !dirty.empty() && dirty[0].w == outW && dirty[0].h == outH)
      shift = {};  // drawn in full all the same
  }
  std::stable_partition(dirty.begin(), dirty.end(), [&](const SDL_Rect& r) {
    return std::none_of(pending_.begin(), pending_.end(),
                        [&](const PendingShape& s) { return overlaps(s.dst, r); });
  });

  if (dirty.empty() && shift.area.w <= 0) {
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
    if (shift.area.w > 0) moveKept(shift);
    const Rgba8 b = toRgba8(list.background);
    for (const SDL_Rect& r : dirty) {
      // Each rectangle is drawn afresh from the background up (or from the last opaque picture
      // that covers it), so rectangles that overlap only cost time, never blend twice. The bars
      // beside the logical screen are black: nothing is drawn in them.
      clip_ = r;
      SDL_Rect inside{0, 0, 0, 0};
      SDL_IntersectRect(&r, &screen, &inside);
      if (inside.w != r.w || inside.h != r.h) {
        for (const SDL_Rect& bar :
             {SDL_Rect{r.x, r.y, r.w, inside.y - r.y},
              SDL_Rect{r.x, inside.y + inside.h, r.w, r.y + r.h - inside.y - inside.h},
              SDL_Rect{r.x, inside.y, inside.x - r.x, inside.h},
              SDL_Rect{inside.x + inside.w, inside.y, r.x + r.w - inside.x - inside.w, inside.h}})
          if (bar.w > 0 && bar.h > 0) fillRect(bar, 0, 0, 0);
      }
      stats_.pixelsDrawn += static_cast<std::uint64_t>(area(r));
      if (inside.w <= 0 || inside.h <= 0) continue;
      clip_ = inside;
      SDL_RenderSetClipRect(renderer_, &inside);
      const std::ptrdiff_t from = coveringPicture(list, boxes, inside, box);
      if (from < 0) fillRect(inside, b.r, b.g, b.b);
      for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<std::ptrdiff_t>(i) >= from && overlaps(boxes[i], inside))
          drawRange(list, i, i + 1, box, outW, outH);
        else
          ++stats_.commandsSkipped;
      }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (shared_) {
      composedAt(0, 0);  // everything asked of the renderer is in the pixels
      SDL_UnlockTexture(kept_.get());
    } else if (composer_) {
      if (shift.area.w > 0) dirty.push_back(shift.area);
      for (const SDL_Rect& r : dirty)
        SDL_UpdateTexture(kept_.get(), &r, composedAt(r.x, r.y), composed_->pitch);
    } else {
      SDL_SetRenderTarget(renderer_, nullptr);
    }
    keptHashes_ = hashes_;
    keptShifts_ = shifts_;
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
  screen_ = clipTo(
      {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
       static_cast<int>(std::lround(box.x + box.width)) - static_cast<int>(std::lround(box.x)),
       static_cast<int>(std::lround(box.y + box.height)) - static_cast<int>(std::lround(box.y))},
      outW, outH);
  prepareShifts(list, box);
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
  const auto held = [&] {
    return pictures_.bytes() + texts_.bytes() + shapes_.bytes() + meshes_.bytes();
  };
  [[maybe_unused]] const std::size_t before = held();
  for (TextureCache* cache : {&pictures_, &texts_, &shapes_, &meshes_}) cache->evict(frame_, trim);
  stats_.textureBytes = held();
#if defined(__GLIBC__)
  // Big textures freed leave their pages with the allocator, which would keep them for good
  // between the heap's live blocks: handed back once a megabyte or more went, and once a
  // second all the same (strings, shapes and small pictures come and go every frame).
  constexpr std::size_t kTrimBytes = 1u << 20;
  constexpr std::uint64_t kTrimFrames = 60;
  if (before >= stats_.textureBytes + kTrimBytes || frame_ % kTrimFrames == 0) malloc_trim(0);
#endif
  stats_.pictureCount = pictures_.size();
  stats_.pinnedBytes = pictures_.pinnedBytes();
  stats_.textCount = texts_.size();
  return present;
}

}  // namespace sky
