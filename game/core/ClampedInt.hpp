#pragma once
// A sum taken in 64 bits, held to what an int field or a shown figure can carry. The store holds
// 32-bit values, and a damaged or edited one may hold any of them: sums of them are taken wide
// and clamped where they are kept or shown.

#include <algorithm>
#include <climits>

namespace sky {

constexpr int clampedInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace sky
