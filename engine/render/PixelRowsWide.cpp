// Compiled with AVX2 enabled (see engine/CMakeLists.txt): nothing here may be shared with the
// rest of the program, lest a copy with those instructions stand in for it, so this file
// includes no header of ours beyond its own and uses no library template.
#include "engine/render/PixelRowsWide.hpp"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace sky::wide {

#if defined(__AVX2__)
namespace {

using u32 = std::uint32_t;

// Eight pixels as two sets of four in 16-bit lanes (b, g, r, a, ...), as the narrow rows
// hold two: the unpacking and packing both work within each 128-bit half, so they meet.
struct Lanes {
  __m256i zero = _mm256_setzero_si256();
  __m256i ff = _mm256_set1_epi16(255);
  __m256i one = _mm256_set1_epi16(1);
  __m256i alphaOnly = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  __m256i colourOnly = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);

  __m256i div(__m256i x) const {  // x / 255, exact for products of two bytes
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)),
                             8);
  }
  static __m256i alphas(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
  }
  __m256i widen(__m256i eight, int h) const {
    return h ? _mm256_unpackhi_epi8(eight, zero) : _mm256_unpacklo_epi8(eight, zero);
  }
  static __m256i pick(__m256i mask, __m256i yes, __m256i no) {
    return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
  }
};

__m256i load(const u32* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void store(u32* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

}  // namespace

int blendRow(u32* d, const u32* s, int n) {
  const Lanes k;
  const __m256i opaque = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = load(s + i);
    const __m256i a = _mm256_srli_epi32(sp, 24);
    const __m256i isClear = _mm256_cmpeq_epi32(a, k.zero);
    const __m256i isOpaque = _mm256_cmpeq_epi32(a, opaque);
    if (_mm256_movemask_epi8(isClear) == -1) continue;
    if (_mm256_movemask_epi8(isOpaque) == -1) {
      store(d + i, sp);
      continue;
    }
    const __m256i dp = load(d + i);
    __m256i half[2];
    for (int h = 0; h < 2; ++h) {
      const __m256i sv = k.widen(sp, h), dv = k.widen(dp, h);
      const __m256i alpha = Lanes::alphas(sv);
      const __m256i src =
          _mm256_srli_epi16(_mm256_mullo_epi16(sv, _mm256_or_si256(alpha, k.alphaOnly)), 8);
      const __m256i dst =
          _mm256_srli_epi16(_mm256_mullo_epi16(dv, _mm256_sub_epi16(k.ff, alpha)), 8);
      half[h] = _mm256_add_epi16(src, dst);
    }
    const __m256i out = _mm256_packus_epi16(half[0], half[1]);
    store(d + i, Lanes::pick(isOpaque, sp, Lanes::pick(isClear, dp, out)));
  }
  return i;
}

int tintedRow(u32* d, const u32* s, int n, u32 tint, bool add) {
  const Lanes k;
  const auto b = static_cast<short>(tint & 255), g = static_cast<short>(tint >> 8 & 255),
             r = static_cast<short>(tint >> 16 & 255), a = static_cast<short>(tint >> 24);
  const __m256i t = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = load(s + i);
    // Eight clear pixels leave the destination as it is, tinted or not.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(sp, 24), k.zero)) == -1) continue;
    const __m256i dp = load(d + i);
    __m256i half[2];
    for (int h = 0; h < 2; ++h) {
      const __m256i tinted = k.div(_mm256_mullo_epi16(k.widen(sp, h), t));
      const __m256i alpha = Lanes::alphas(tinted);
      if (add) {
        half[h] = _mm256_and_si256(k.div(_mm256_mullo_epi16(tinted, alpha)), k.colourOnly);
        continue;
      }
      const __m256i src = k.div(_mm256_mullo_epi16(tinted, _mm256_or_si256(alpha, k.alphaOnly)));
      half[h] = _mm256_add_epi16(
          src, k.div(_mm256_mullo_epi16(k.widen(dp, h), _mm256_sub_epi16(k.ff, alpha))));
    }
    const __m256i out = _mm256_packus_epi16(half[0], half[1]);
    store(d + i, add ? _mm256_adds_epu8(out, dp) : out);
  }
  return i;
}

int stretchRow(u32* line, const u32* top, const u32* bottom, const int* column, const u32* weight,
               int n, int sw, u32 fy) {
  const Lanes k;
  const __m256i last = _mm256_set1_epi32(sw - 1), oneCol = _mm256_set1_epi32(1);
  const __m256i wy = _mm256_set1_epi16(static_cast<short>(fy));
  const __m256i wy0 = _mm256_set1_epi16(static_cast<short>(256 - fy));
  const __m256i full = _mm256_set1_epi16(256), half = _mm256_set1_epi16(128);
  const auto* t = reinterpret_cast<const int*>(top);
  const auto* b = reinterpret_cast<const int*>(bottom);
  // (a * wa + b * wb + 128) / 256 a channel a lane, wa + wb = 256: as the narrow rows do it.
  auto lerp = [&](__m256i x, __m256i y, __m256i wx, __m256i wyy) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(x, wx), _mm256_mullo_epi16(y, wyy));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + i));
    const __m256i right = _mm256_min_epi32(_mm256_add_epi32(left, oneCol), last);
    const __m256i tl = _mm256_i32gather_epi32(t, left, 4), tr = _mm256_i32gather_epi32(t, right, 4);
    const __m256i bl = _mm256_i32gather_epi32(b, left, 4), br = _mm256_i32gather_epi32(b, right, 4);
    // Each pixel's weight in the four lanes of its channels, in the order widen() gives them.
    const __m256i w = load(weight + i);
    const __m256i pairs = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    __m256i out[2];
    for (int h = 0; h < 2; ++h) {
      const __m256i wx =
          h ? _mm256_unpackhi_epi32(pairs, pairs) : _mm256_unpacklo_epi32(pairs, pairs);
      const __m256i wx0 = _mm256_sub_epi16(full, wx);
      const __m256i upper = lerp(k.widen(tl, h), k.widen(tr, h), wx0, wx);
      const __m256i lower = lerp(k.widen(bl, h), k.widen(br, h), wx0, wx);
      out[h] = lerp(upper, lower, wy0, wy);
    }
    store(line + i, _mm256_packus_epi16(out[0], out[1]));
  }
  return i;
}

#else  // no such instructions here: nothing done, all left to the caller

int blendRow(std::uint32_t*, const std::uint32_t*, int) {
  return 0;
}
int tintedRow(std::uint32_t*, const std::uint32_t*, int, std::uint32_t, bool) {
  return 0;
}
int stretchRow(std::uint32_t*, const std::uint32_t*, const std::uint32_t*, const int*,
               const std::uint32_t*, int, int, std::uint32_t) {
  return 0;
}

#endif

}  // namespace sky::wide
