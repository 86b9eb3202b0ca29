// The software canvas's own copies against SDL's software renderer: for every blend mode and
// tint it draws with, the same pixels come out, to the last bit.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/platform/sdl/PixelCopy.hpp"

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
  for (auto& p : dst) p = rng();

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kSrcW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(out, nullptr) << SDL_GetError();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSrcW, kH);
  ASSERT_NE(t, nullptr) << SDL_GetError();
  SDL_UpdateTexture(t, nullptr, src.data(), kSrcW * 4);

  for (const Case& c : cases)
    for (int w : {1, 2, 3, 4, 5, 8, 31, kSrcW}) {
      SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(w));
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
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}

}  // namespace
}  // namespace sky
