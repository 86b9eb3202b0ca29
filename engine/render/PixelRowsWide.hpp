#pragma once
// The canvas's busiest rows, eight pixels at a time, for processors with 256-bit integer
// vectors (AVX2). Built apart with those instructions enabled; called only where the processor
// has them. Each does the longest run of whole groups of eight from the start and returns how
// many pixels that was, leaving the rest to the caller; the pixels are exactly those the
// narrower rows give.

#include <cstdint>

namespace sky::wide {

int blendRow(std::uint32_t* d, const std::uint32_t* s, int n);
// The tint as four channels, blue in the lowest byte (the pixels' order).
int tintedRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t tint, bool add);

}  // namespace sky::wide
