#pragma once
// What a screenshot looks like to a player with one of the three strong colour-vision
// deficiencies, and how bright each pixel is: for checking that a cue reads without telling
// colours apart.
//
// The simulation is Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), at severity 1: one 3 x 3 matrix
// per deficiency, applied to linear RGB (sRGB decoded, the matrix applied, clamped and encoded
// again). Luminance is the relative luminance of sRGB (ITU-R BT.709 weights on linear RGB).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sky::test {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                      Vision::Tritanopia};

inline std::string visionName(Vision v) {
  switch (v) {
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
    default:
      return "typical vision";
  }
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, table of severity 1.0.
inline const Matrix3& visionMatrix(Vision v) {
  static const Matrix3 kTypical = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static const Matrix3 kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}}};
  static const Matrix3 kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                         {0.280085, 0.672501, 0.047413},
                                         {-0.011820, 0.042940, 0.968881}}};
  static const Matrix3 kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                       {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}}};
  switch (v) {
    case Vision::Protanopia:
      return kProtanopia;
    case Vision::Deuteranopia:
      return kDeuteranopia;
    case Vision::Tritanopia:
      return kTritanopia;
    default:
      return kTypical;
  }
}

inline double decodeSrgb(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The linear RGB a pixel (0xAARRGGBB) shows as under `v`.
inline std::array<double, 3> seen(std::uint32_t argb, Vision v) {
  const double rgb[3] = {decodeSrgb(((argb >> 16) & 0xff) / 255.0),
                         decodeSrgb(((argb >> 8) & 0xff) / 255.0),
                         decodeSrgb((argb & 0xff) / 255.0)};
  const Matrix3& m = visionMatrix(v);
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

// Relative luminance, 0 (black) .. 1 (white), as the pixel looks under `v`.
inline double luminance(std::uint32_t argb, Vision v) {
  const auto c = seen(argb, v);
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// The WCAG contrast ratio of two luminances (1 .. 21).
inline double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A screenshot and the view of it one player has.
class SeenPicture {
 public:
  SeenPicture(std::vector<std::uint32_t> pixels, int width, int height, Vision v)
      : width_(width), height_(height) {
    lum_.reserve(pixels.size());
    for (std::uint32_t p : pixels) lum_.push_back(luminance(p, v));
  }
  double at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return lum_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)];
  }
  // How often the brightness along row y, from x0 to x1, crosses between dark and light parts
  // differing by at least the contrast `ratio` (a pattern's stripes or ticks).
  int alternations(int y, int x0, int x1, double ratio) const {
    double lo = 1, hi = 0;
    for (int x = x0; x <= x1; ++x) lo = std::min(lo, at(x, y)), hi = std::max(hi, at(x, y));
    if (contrast(lo, hi) < ratio) return 0;
    const double mid = std::sqrt((lo + 0.05) * (hi + 0.05)) - 0.05;  // the middle in contrast
    int flips = 0;
    bool dark = at(x0, y) < mid;
    for (int x = x0 + 1; x <= x1; ++x) {
      const bool d = at(x, y) < mid;
      if (d != dark) ++flips, dark = d;
    }
    return flips;
  }

 private:
  int width_, height_;
  std::vector<double> lum_;
};

}  // namespace sky::test
