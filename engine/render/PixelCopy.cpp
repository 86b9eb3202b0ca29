#include "engine/render/PixelCopy.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/PixelRowsWide.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sky {

namespace {

using u32 = std::uint32_t;

// x / 255 rounded down, exact for every product of two bytes.
constexpr u32 div255(u32 x) {
  return (x + 1 + (x >> 8)) >> 8;
}

constexpr u32 channel(u32 p, int shift) {
  return (p >> shift) & 255;
}

// An untinted blend. SDL's blitter for it weighs the source by alpha / 256 and the
// destination by (255 - alpha) / 256, and leaves a clear or an opaque source pixel exact.
u32 blendOne(u32 s, u32 d) {
  const u32 a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const u32 na = 255 - a;
  u32 out = ((a * 255) >> 8) + ((channel(d, 24) * na) >> 8);
  for (int shift = 16; shift >= 0; shift -= 8)
    out = out << 8 | (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * na) >> 8));
  return out;
}

// A tinted blend: the source tinted, then weighed by its (tinted) alpha.
u32 blendTintedOne(u32 s, u32 d, PixelTint t) {
  const u32 a = div255(channel(s, 24) * t.a), na = 255 - a;
  const u32 tint[3] = {t.r, t.g, t.b};
  u32 out = a + div255(na * channel(d, 24));
  for (int k = 0, shift = 16; k < 3; ++k, shift -= 8) {
    const u32 c = div255(div255(channel(s, shift) * tint[k]) * a);
    out = out << 8 | (c + div255(na * channel(d, shift)));
  }
  return out;
}

u32 addOne(u32 s, u32 d, PixelTint t) {
  const u32 a = div255(channel(s, 24) * t.a);
  const u32 tint[3] = {t.r, t.g, t.b};
  u32 out = channel(d, 24);
  for (int k = 0, shift = 16; k < 3; ++k, shift -= 8) {
    const u32 c = div255(div255(channel(s, shift) * tint[k]) * a);
    out = out << 8 | std::min<u32>(255, c + channel(d, shift));
  }
  return out;
}

#if defined(__x86_64__) || defined(__i386__)
bool processorHasWideRows() {
  return __builtin_cpu_supports("avx2");
}
#else
bool processorHasWideRows() {
  return false;
}
#endif

std::atomic<bool>& wideRows() {
  static std::atomic<bool> on{processorHasWideRows()};
  return on;
}

#if defined(__SSE2__)
// Four pixels at a time, as two halves of two pixels in 16-bit lanes: b, g, r, a, b, g, r, a.
struct Lanes {
  __m128i zero = _mm_setzero_si128();
  __m128i ff = _mm_set1_epi16(255);
  __m128i one = _mm_set1_epi16(1);
  __m128i half = _mm_set1_epi16(128);
  __m128i alphaOnly = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  __m128i colourOnly = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);

  __m128i div(__m128i x) const {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  }
  static __m128i alphas(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
  }
  // Pixels 0-1 (h = 0) or 2-3 (h = 1) of four, a channel to a lane.
  __m128i widen(__m128i four, int h) const {
    return h ? _mm_unpackhi_epi8(four, zero) : _mm_unpacklo_epi8(four, zero);
  }
  // From a towards b, a channel a lane: (a * wa + b * wb + 128) / 256 with wa + wb = 256 (each
  // sum stays below 65536).
  __m128i lerp(__m128i a, __m128i b, __m128i wa, __m128i wb) const {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb));
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
  }
  static __m128i pick(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
  }
};

void blendRow(u32* d, const u32* s, int n) {
  const Lanes k;
  const __m128i opaque = _mm_set1_epi32(255);
  __m128i isClear, isOpaque;  // of the four source pixels at hand
  auto four = [&](__m128i sp, __m128i dp) {
    __m128i half[2];
    for (int h = 0; h < 2; ++h) {
      const __m128i sv = k.widen(sp, h), dv = k.widen(dp, h);
      const __m128i a = Lanes::alphas(sv);
      const __m128i src = _mm_srli_epi16(_mm_mullo_epi16(sv, _mm_or_si128(a, k.alphaOnly)), 8);
      const __m128i dst = _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(k.ff, a)), 8);
      half[h] = _mm_add_epi16(src, dst);
    }
    const __m128i out = _mm_packus_epi16(half[0], half[1]);
    return Lanes::pick(isOpaque, sp, Lanes::pick(isClear, dp, out));
  };
  // Most runs of four are all clear or all opaque (the margins and the insides of figures):
  // those are left or copied without any arithmetic.
  int i = wideRows().load(std::memory_order_relaxed) ? wide::blendRow(d, s, n) : 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i a = _mm_srli_epi32(sp, 24);
    isClear = _mm_cmpeq_epi32(a, k.zero);
    isOpaque = _mm_cmpeq_epi32(a, opaque);
    if (_mm_movemask_epi8(isClear) == 0xffff) continue;
    auto* at = reinterpret_cast<__m128i*>(d + i);
    if (_mm_movemask_epi8(isOpaque) == 0xffff)
      _mm_storeu_si128(at, sp);
    else
      _mm_storeu_si128(at, four(sp, _mm_loadu_si128(at)));
  }
  for (; i < n; ++i) d[i] = blendOne(s[i], d[i]);
}

void tintedRow(u32* d, const u32* s, int n, PixelTint t, bool add) {
  const Lanes k;
  const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
  auto four = [&](__m128i sp, __m128i dp) {
    __m128i half[2];
    for (int h = 0; h < 2; ++h) {
      const __m128i tinted = k.div(_mm_mullo_epi16(k.widen(sp, h), tint));
      const __m128i a = Lanes::alphas(tinted);
      if (add) {
        half[h] = _mm_and_si128(k.div(_mm_mullo_epi16(tinted, a)), k.colourOnly);
        continue;
      }
      const __m128i src = k.div(_mm_mullo_epi16(tinted, _mm_or_si128(a, k.alphaOnly)));
      half[h] = _mm_add_epi16(src, k.div(_mm_mullo_epi16(k.widen(dp, h), _mm_sub_epi16(k.ff, a))));
    }
    const __m128i out = _mm_packus_epi16(half[0], half[1]);
    return add ? _mm_adds_epu8(out, dp) : out;
  };
  if (wideRows().load(std::memory_order_relaxed)) {
    const u32 packed = static_cast<u32>(t.a) << 24 | static_cast<u32>(t.r) << 16 |
                       static_cast<u32>(t.g) << 8 | t.b;
    const int done = wide::tintedRow(d, s, n, packed, add);
    d += done, s += done, n -= done;
  }
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Four clear pixels leave the destination as it is, tinted or not.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), k.zero)) == 0xffff) continue;
    auto* at = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(at, four(sp, _mm_loadu_si128(at)));
  }
  for (; i < n; ++i) d[i] = add ? addOne(s[i], d[i], t) : blendTintedOne(s[i], d[i], t);
}
#else
void blendRow(u32* d, const u32* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = blendOne(s[i], d[i]);
}

void tintedRow(u32* d, const u32* s, int n, PixelTint t, bool add) {
  for (int i = 0; i < n; ++i) d[i] = add ? addOne(s[i], d[i], t) : blendTintedOne(s[i], d[i], t);
}
#endif

}  // namespace

void setWidePixelRows(bool on) {
  wideRows() = on && processorHasWideRows();
}

void copyPixels(u32* dst, int dstPitch, const u32* src, int srcPitch, int w, int h, PixelMode mode,
                PixelTint tint) {
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y, dst += dstPitch, src += srcPitch) {
    switch (mode) {
      case PixelMode::Replace:
        std::memcpy(dst, src, static_cast<std::size_t>(w) * sizeof(u32));
        break;
      case PixelMode::Blend:
        if (tint.none())
          blendRow(dst, src, w);
        else
          tintedRow(dst, src, w, tint, false);
        break;
      case PixelMode::Add:
        tintedRow(dst, src, w, tint, true);
        break;
    }
  }
}

namespace {
// From `a` towards `b` by f / 256, two channels a lane, rounded.
u32 lerp(u32 a, u32 b, u32 f) {
  const u32 g = 256 - f;
  const u32 rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f + 0x800080u) >> 8) & 0xff00ffu;
  const u32 ag = ((a >> 8 & 0xff00ffu) * g + (b >> 8 & 0xff00ffu) * f + 0x800080u) & 0xff00ff00u;
  return rb | ag;
}

// Where the centre of pixel `i` of `d` falls among the `s` source pixels, in 1/256 of a pixel,
// held inside the first and last source pixel's centres.
int sourceAt(int i, int s, int d) {
  const long long p = ((2LL * i + 1) * s - d) * 128 / d;
  return static_cast<int>(std::clamp<long long>(p, 0, (s - 1) * 256LL));
}
}  // namespace

void stretchPixels(u32* dst, int dstPitch, const u32* src, int srcPitch, int sw, int sh, int dw,
                   int dh, int x0, int y0, int x1, int y1, PixelMode mode, PixelTint tint,
                   const u32* showing) {
  // Blended or added, a pixel whose four sources are all clear leaves the destination as it is.
  if (mode == PixelMode::Replace) showing = nullptr;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, dw), y1 = std::min(y1, dh);
  if (sw <= 0 || sh <= 0 || x0 >= x1 || y0 >= y1) return;
  // A row at a time into a scratch line, the columns' sources worked out once.
  constexpr int kChunk = 256;
  int column[kChunk];
  u32 weight[kChunk], line[kChunk];
  for (int cx = x0; cx < x1; cx += kChunk) {
    const int n = std::min(kChunk, x1 - cx);
    for (int i = 0; i < n; ++i) {
      const int p = sourceAt(cx + i, sw, dw);
      column[i] = p >> 8;
      weight[i] = static_cast<u32>(p & 255);
    }
    for (int y = y0; y < y1; ++y) {
      const int p = sourceAt(y, sh, dh);
      const u32* top = src + static_cast<std::ptrdiff_t>(p >> 8) * srcPitch;
      const u32* bottom = (p >> 8) + 1 < sh ? top + srcPitch : top;
      const auto fy = static_cast<u32>(p & 255);
      int i = 0, end = n;
      if (showing) {  // only the columns whose sources show in either row
        u32 a = showing[p >> 8], b = showing[bottom == top ? p >> 8 : (p >> 8) + 1];
        const bool clearA = (a >> 16) >= (a & 0xffff), clearB = (b >> 16) >= (b & 0xffff);
        if (clearA && clearB) continue;
        if (clearA) a = b;
        if (clearB) b = a;
        const int s0 = static_cast<int>(std::min(a >> 16, b >> 16));
        const int s1 = static_cast<int>(std::max(a & 0xffff, b & 0xffff));
        while (i < end && std::min(column[i] + 1, sw - 1) < s0) ++i;
        while (end > i && column[end - 1] >= s1) --end;
        if (i >= end) continue;
      }
      const int first = i;
      u32* const out = dst + static_cast<std::ptrdiff_t>(y - y0) * dstPitch + (cx - x0);
#if defined(__SSE2__)
      const Lanes k;
      const __m128i wy = _mm_set1_epi16(static_cast<short>(fy));
      const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy));
      if (wideRows().load(std::memory_order_relaxed))
        i += wide::stretchRow(line + i, top, bottom, column + i, weight + i, end - i, sw, fy);
      for (; i + 4 <= end; i += 4) {
        const int* c = column + i;
        auto next = [&](int j) { return c[j] + 1 < sw ? c[j] + 1 : c[j]; };
        auto four = [&](const u32* from, bool right) {
          auto at = [&](int j) { return static_cast<int>(from[right ? next(j) : c[j]]); };
          return _mm_set_epi32(at(3), at(2), at(1), at(0));
        };
        const __m128i tl = four(top, false), tr = four(top, true);
        const __m128i bl = four(bottom, false), br = four(bottom, true);
        __m128i half[2];
        for (int h = 0; h < 2; ++h) {
          const auto f0 = static_cast<short>(weight[i + 2 * h]);
          const auto f1 = static_cast<short>(weight[i + 2 * h + 1]);
          const __m128i wx = _mm_set_epi16(f1, f1, f1, f1, f0, f0, f0, f0);
          const __m128i wx0 = _mm_sub_epi16(_mm_set1_epi16(256), wx);
          const __m128i upper = k.lerp(k.widen(tl, h), k.widen(tr, h), wx0, wx);
          const __m128i lower = k.lerp(k.widen(bl, h), k.widen(br, h), wx0, wx);
          half[h] = k.lerp(upper, lower, wy0, wy);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), _mm_packus_epi16(half[0], half[1]));
      }
#endif
      for (; i < end; ++i) {
        const int c = column[i], next = c + 1 < sw ? c + 1 : c;
        line[i] =
            lerp(lerp(top[c], top[next], weight[i]), lerp(bottom[c], bottom[next], weight[i]), fy);
      }
      copyPixels(out + first, 0, line + first, 0, end - first, 1, mode, tint);
    }
  }
}

void fillPixels(u32* dst, int dstPitch, int w, int h, u32 value) {
  if (w <= 0) return;
  for (int y = 0; y < h; ++y, dst += dstPitch) std::fill_n(dst, w, value);
}

}  // namespace sky
