#pragma once
// A sum taken in 64 bits, held to what an int field or a shown figure can carry. The store holds
// 32-bit values, and a damaged or edited one may hold any of them: sums of them are taken wide
// and clamped where they are kept or shown, and a balance, level or counter below zero is shown
// as none.

#include <algorithm>
#include <climits>
#include <string>

namespace sky {

constexpr int clampedInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// A balance, level or counter as the player reads it: never below 0.
inline std::string countText(int v) {
  return std::to_string(std::max(0, v));
}

}  // namespace sky
