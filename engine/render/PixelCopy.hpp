#pragma once
// Copies between ARGB8888 pictures (straight alpha) for the software canvas, which composes
// its frames in pixels of its own. Each mode gives exactly what SDL's software renderer gives
// for the same texture blend mode and modulation, so a picture does not change with who drew
// it; but these run several pixels at a time and never branch on the settings per pixel.

#include <cstdint>

namespace sky {

enum class PixelMode : std::uint8_t {
  Replace,  // the source as it is, alpha included (no blending)
  Blend,    // over the destination by the source's alpha
  Add,      // the source's colour, weighted by its alpha, added and clamped; alpha kept
};

// A colour and alpha modulation: each source channel is scaled by (value / 255) first.
struct PixelTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool none() const { return (r & g & b & a) == 255; }
};

// `w` x `h` pixels from `src` (rows `srcPitch` pixels apart) onto `dst` (`dstPitch`).
// Replace takes no tint (SDL's modulated copy is left to SDL).
void copyPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int w,
                int h, PixelMode mode, PixelTint tint);

// `src` (`sw` x `sh` pixels) stretched over a `dw` x `dh` rectangle with bilinear filtering
// (pixel centres on pixel centres, the edges held), then put as copyPixels puts it. Only the
// part [x0, x1) x [y0, y1) of that rectangle is written; `dst` is where its pixel (x0, y0) goes.
// `showing`, if given, holds for each source row the columns from its first to its last pixel
// with any alpha (from << 16 | to): blended or added, what lies wholly outside them is skipped.
void stretchPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int sw,
                   int sh, int dw, int dh, int x0, int y0, int x1, int y1, PixelMode mode,
                   PixelTint tint, const std::uint32_t* showing = nullptr);

// Whether the rows may use the processor's widest vectors, where it has them (so by default);
// the tests turn it off to see that the narrower rows give the same pixels.
void setWidePixelRows(bool on);

void fillPixels(std::uint32_t* dst, int dstPitch, int w, int h, std::uint32_t value);

}  // namespace sky
