// The font cache: a font handed out stays usable while the cache starts over for other sizes.
// A frame gathers the fonts of all its strings first and renders with them after; a screen
// with many sizes (the settings' text size) once made the cache close fonts still held.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/SdlFonts.hpp"

namespace sky {
namespace {

TEST(SdlFonts, AFontHandedOutStaysOpenHoweverManySizesFollow) {
  SdlFonts fonts{[](const std::string&) {}};
  ASSERT_TRUE(fonts.available()) << "the DejaVu fonts must be installed";
  TTF_Font* held = fonts.get(20, true);
  ASSERT_NE(held, nullptr);
  int w0 = 0, h0 = 0;
  ASSERT_EQ(TTF_SizeUTF8(held, "Skyclash", &w0, &h0), 0);
  // Far more other sizes than the cache keeps at once, as a frame of many sizes asks for them.
  std::vector<TTF_Font*> more;
  for (int px = 21; px < 21 + 60; ++px) more.push_back(fonts.get(px, px % 2 == 0));
  for (TTF_Font* f : more) ASSERT_NE(f, nullptr);
  // Still open (ASan reports a closed one): it measures as it did.
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(held, "Skyclash", &w, &h), 0);
  EXPECT_EQ(w, w0);
  EXPECT_EQ(h, h0);
  // The lately opened ones too.
  for (TTF_Font* f : more) EXPECT_EQ(TTF_SizeUTF8(f, "Skyclash", &w, &h), 0);
  // And asking again gives a working font of that size.
  TTF_Font* again = fonts.get(20, true);
  ASSERT_EQ(TTF_SizeUTF8(again, "Skyclash", &w, &h), 0);
  EXPECT_EQ(w, w0);
}

}  // namespace
}  // namespace sky
