// The system's fonts, opened per size: a size asked for again is the same open font; one left
// unused for kKeepFrames frames is closed by a later call, while every font handed out in the
// frame going on stays open however many sizes it asks for (its strings may be rendered on
// other threads until the frame is drawn).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/SdlFonts.hpp"

namespace sky {
namespace {

TEST(SdlFonts, SizesLeftUnusedAreClosedButNeverWithinTheFrameThatAskedForThem) {
  SdlFonts fonts{[](const std::string&) {}};
  if (!fonts.available()) GTEST_SKIP() << "no DejaVu font on this machine";
  TTF_Font* title = fonts.get(40, true);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(fonts.get(40, true), title);
  EXPECT_NE(fonts.get(40, false), title);

  // A growing title: a new size each frame, each used once.
  for (int size = 41; size < 41 + 2 * static_cast<int>(SdlFonts::kKeepFrames); ++size) {
    fonts.nextFrame();
    ASSERT_NE(fonts.get(size, true), nullptr);
    EXPECT_EQ(fonts.get(40, true), title);  // asked for every frame: stays the same font
  }
  // Only the sizes of the last kKeepFrames frames are still open, and the one asked every frame.
  EXPECT_LE(fonts.openCount(), SdlFonts::kKeepFrames + 2);

  // Many sizes in one frame, as a new screen's strings are gathered: all stay open and usable.
  for (std::uint64_t i = 0; i < 3 * SdlFonts::kKeepFrames; ++i) fonts.nextFrame();
  std::vector<TTF_Font*> batch;
  for (int size = 10; size < 90; ++size) batch.push_back(fonts.get(size, false));
  for (int size = 10; size < 90; ++size) {
    ASSERT_NE(batch[static_cast<std::size_t>(size - 10)], nullptr);
    EXPECT_EQ(fonts.get(size, false), batch[static_cast<std::size_t>(size - 10)]);
    EXPECT_GT(TTF_FontHeight(batch[static_cast<std::size_t>(size - 10)]), 0);
  }
  EXPECT_EQ(fonts.openCount(), 80u);  // the earlier sizes went, unused for long enough
}

}  // namespace
}  // namespace sky
