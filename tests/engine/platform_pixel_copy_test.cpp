// The software canvas's own copies against SDL's software renderer: for every blend mode and
// tint it draws with, the same pixels come out, to the last bit; stretched, the same smooth
// picture to within rounding.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/PixelCopy.hpp"

namespace sky {
namespace {

struct Case {
  const char* name;
  PixelMode mode;
  PixelTint tint;
};

SDL_BlendMode sdlMode(PixelMode m) {
  return m == PixelMode::Replace ? SDL_BLENDMODE_NONE
         : m == PixelMode::Blend ? SDL_BLENDMODE_BLEND
                                 : SDL_BLENDMODE_ADD;
}

TEST(PixelCopy, GivesWhatSdlsSoftwareRendererGives) {
  const Case cases[] = {
      {"replace", PixelMode::Replace, {}},
      {"blend", PixelMode::Blend, {}},
      {"blend, faded", PixelMode::Blend, {255, 255, 255, 128}},
      {"blend, tinted", PixelMode::Blend, {200, 100, 50, 255}},
      {"blend, tinted and faded", PixelMode::Blend, {200, 100, 50, 77}},
      {"add", PixelMode::Add, {}},
      {"add, faded", PixelMode::Add, {255, 255, 255, 90}},
      {"add, tinted", PixelMode::Add, {30, 60, 90, 255}},
  };
  // Widths that leave every remainder of a group of four, and a source wider than the copy.
  constexpr int kSrcW = 77, kH = 40;
  std::mt19937 rng(7);
  std::vector<std::uint32_t> src(kSrcW * kH), dst(kSrcW * kH);
  for (auto& p : src) p = rng();
  for (std::size_t i = 0; i < src.size(); i += 5) src[i] |= 0xff000000u;  // opaque
  for (std::size_t i = 2; i < src.size(); i += 9) src[i] &= 0x00ffffffu;  // clear
  for (std::size_t i = 4; i < src.size(); i += 13) src[i] = 0x80ffffffu;  // bright, half
  // The last rows as a picture's: clear margins, an opaque inside, one soft pixel between.
  for (int y = kH - 8; y < kH; ++y)
    for (int x = 0; x < kSrcW; ++x) {
      std::uint32_t& p = src[y * kSrcW + x];
      p = x < 20 || x >= 60 ? p & 0x00ffffffu : p | 0xff000000u;
      if (x == 20 + y % 5) p = (p & 0x00ffffffu) | 0x7f000000u;
    }
  for (auto& p : dst) p = rng();

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kSrcW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(out, nullptr) << SDL_GetError();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSrcW, kH);
  ASSERT_NE(t, nullptr) << SDL_GetError();
  SDL_UpdateTexture(t, nullptr, src.data(), kSrcW * 4);

  // Each case with the widest rows this processor has, and with the narrower ones.
  for (bool wide : {true, false})
    for (const Case& c : cases)
      for (int w : {1, 2, 3, 4, 5, 8, 13, 31, kSrcW}) {
        setWidePixelRows(wide);
        SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(w) +
                     (wide ? "" : ", narrow rows"));
        for (int y = 0; y < kH; ++y)
          std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch, &dst[y * kSrcW],
                      kSrcW * 4);
        SDL_SetTextureBlendMode(t, sdlMode(c.mode));
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        const SDL_Rect part{0, 0, w, kH};
        SDL_RenderCopy(r, t, &part, &part);
        SDL_RenderFlush(r);

        std::vector<std::uint32_t> mine = dst;
        copyPixels(mine.data(), kSrcW, src.data(), kSrcW, w, kH, c.mode, c.tint);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kSrcW; ++x) {
            const auto sdl = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(out->pixels) + y * out->pitch)[x];
            if (sdl != mine[y * kSrcW + x] && differ++ < 3)
              ADD_FAILURE() << "at " << x << "," << y << ": SDL " << std::hex << sdl << ", ours "
                            << mine[y * kSrcW + x] << " (source " << src[y * kSrcW + x]
                            << ", under it " << dst[y * kSrcW + x] << ")";
          }
        EXPECT_EQ(differ, 0);
      }
  setWidePixelRows(true);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}

// A soft round glow of `w` x `h`: colour and alpha both fall off smoothly from the middle.
std::vector<std::uint32_t> softGlow(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      const float k = std::max(0.f, 1 - dx * dx - dy * dy);
      const auto a = static_cast<std::uint32_t>(255 * k * k);
      const auto r = static_cast<std::uint32_t>(255 * k), g = static_cast<std::uint32_t>(180 * k);
      px[static_cast<std::size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | 90;
    }
  return px;
}

int largestChannelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(
        gap, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return gap;
}

// Pictures shown larger or smaller than they were rasterised (soft glows, mostly) come out as
// SDL's smooth stretch gives them, within rounding; and a part of the stretch clipped to a
// rectangle is exactly that part of the whole.
TEST(PixelCopy, StretchesSmoothlyAsSdlDoesAndClipsExactly) {
  struct Stretch {
    int sw, sh, dw, dh;
    Case how;
  };
  const Stretch cases[] = {
      {32, 32, 13, 13, {"smaller, added", PixelMode::Add, {}}},
      {32, 32, 35, 35, {"a little larger, added and faded", PixelMode::Add, {255, 255, 255, 140}}},
      {32, 32, 100, 41, {"wider, blended", PixelMode::Blend, {}}},
      {77, 40, 40, 77, {"turned about, blended and tinted", PixelMode::Blend, {200, 90, 255, 200}}},
      {64, 64, 64, 200, {"taller only, replaced", PixelMode::Replace, {}}},
  };
  constexpr int kOutW = 120, kOutH = 100;
  constexpr std::uint32_t kUnder = 0xff203050u;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(out, nullptr) << SDL_GetError();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  for (const Stretch& c : cases) {
    SCOPED_TRACE(c.how.name);
    const std::vector<std::uint32_t> src = softGlow(c.sw, c.sh);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.sw, c.sh);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_UpdateTexture(t, nullptr, src.data(), c.sw * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, sdlMode(c.how.mode));
    SDL_SetTextureColorMod(t, c.how.tint.r, c.how.tint.g, c.how.tint.b);
    SDL_SetTextureAlphaMod(t, c.how.tint.a);
    SDL_FillRect(out, nullptr, kUnder);
    const SDL_Rect at{3, 2, c.dw, c.dh};
    SDL_RenderCopy(r, t, nullptr, &at);
    SDL_RenderFlush(r);

    std::vector<std::uint32_t> mine(kOutW * kOutH, kUnder);
    const int w = std::min(c.dw, kOutW - at.x), h = std::min(c.dh, kOutH - at.y);
    stretchPixels(&mine[at.y * kOutW + at.x], kOutW, src.data(), c.sw, c.sw, c.sh, c.dw, c.dh, 0, 0,
                  w, h, c.how.mode, c.how.tint);
    int gap = 0;
    for (int y = 0; y < kOutH; ++y)
      for (int x = 0; x < kOutW; ++x)
        gap = std::max(gap, largestChannelGap(mine[y * kOutW + x],
                                              reinterpret_cast<const std::uint32_t*>(
                                                  static_cast<const std::uint8_t*>(out->pixels) +
                                                  y * out->pitch)[x]));
    EXPECT_LE(gap, 3);
    // The narrower rows stretch to the same pixels as the widest this processor has.
    setWidePixelRows(false);
    std::vector<std::uint32_t> narrow(kOutW * kOutH, kUnder);
    stretchPixels(&narrow[at.y * kOutW + at.x], kOutW, src.data(), c.sw, c.sw, c.sh, c.dw, c.dh, 0,
                  0, w, h, c.how.mode, c.how.tint);
    setWidePixelRows(true);
    EXPECT_TRUE(narrow == mine);

    // The same stretch, only a middle part of it written.
    std::vector<std::uint32_t> part(kOutW * kOutH, kUnder);
    const int x0 = w / 3, y0 = h / 4, x1 = w - w / 5, y1 = h - 1;
    stretchPixels(&part[(at.y + y0) * kOutW + at.x + x0], kOutW, src.data(), c.sw, c.sw, c.sh, c.dw,
                  c.dh, x0, y0, x1, y1, c.how.mode, c.how.tint);
    for (int y = 0; y < kOutH; ++y)
      for (int x = 0; x < kOutW; ++x) {
        const bool inside = x >= at.x + x0 && x < at.x + x1 && y >= at.y + y0 && y < at.y + y1;
        ASSERT_EQ(part[y * kOutW + x], inside ? mine[y * kOutW + x] : kUnder)
            << "at " << x << "," << y;
      }

    // Told where each source row shows, the stretch skips only what leaves the destination as
    // it is: the same pixels, whole or clipped, also with clear rows and columns (of some
    // colour) about the glow.
    std::vector<std::uint32_t> framed = src;
    for (int y = 0; y < c.sh; ++y)
      for (int x = 0; x < c.sw; ++x)
        if (y < 3 || y >= c.sh - 2 || x < 4 || x == c.sw / 2)
          framed[static_cast<std::size_t>(y) * c.sw + x] = 0x00ff00ffu;
    const std::vector<std::uint32_t>* pictures[] = {&src, &framed};
    for (const std::vector<std::uint32_t>* pic : pictures) {
      std::vector<std::uint32_t> showing(static_cast<std::size_t>(c.sh));
      for (int y = 0; y < c.sh; ++y) {
        const std::uint32_t* row = pic->data() + static_cast<std::size_t>(y) * c.sw;
        int from = 0, to = c.sw;
        while (from < to && !(row[from] >> 24)) ++from;
        while (to > from && !(row[to - 1] >> 24)) --to;
        showing[static_cast<std::size_t>(y)] =
            static_cast<std::uint32_t>(from) << 16 | static_cast<std::uint32_t>(to);
      }
      for (const auto& [a, b, e, f] : {std::array{0, 0, w, h}, std::array{x0, y0, x1, y1}}) {
        std::vector<std::uint32_t> all(kOutW * kOutH), skipped(kOutW * kOutH);
        for (std::size_t i = 0; i < all.size(); ++i)
          all[i] = skipped[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        const std::ptrdiff_t at0 = (at.y + b) * kOutW + at.x + a;
        stretchPixels(&all[at0], kOutW, pic->data(), c.sw, c.sw, c.sh, c.dw, c.dh, a, b, e, f,
                      c.how.mode, c.how.tint);
        stretchPixels(&skipped[at0], kOutW, pic->data(), c.sw, c.sw, c.sh, c.dw, c.dh, a, b, e, f,
                      c.how.mode, c.how.tint, showing.data());
        ASSERT_TRUE(all == skipped)
            << (pic == &src ? "glow" : "framed glow") << ", from " << a << "," << b;
      }
    }
    SDL_DestroyTexture(t);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}

}  // namespace
}  // namespace sky
