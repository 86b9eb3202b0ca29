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
// A row of a smooth stretch into `line`: pixel i from source columns column[i] and the next
// (the last held) of rows `top` and `bottom`, weighed weight[i] / 256 across and fy / 256 down.
int stretchRow(std::uint32_t* line, const std::uint32_t* top, const std::uint32_t* bottom,
               const int* column, const std::uint32_t* weight, int n, int sw, std::uint32_t fy);

}  // namespace sky::wide
