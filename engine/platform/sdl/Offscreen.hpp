#pragma once
// An off-screen picture of the logical screen on SDL's software renderer, for benchmarks,
// tests and tools that want real pixels without a window. (The platform's headless mode uses
// the same machinery for its screenshots.) No SDL types here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.hpp"

namespace sky {

class Engine;

struct OffscreenStats {
  std::uint64_t picturesMade = 0, textsMade = 0, shapesMade = 0;
  std::uint64_t commandsSkipped = 0;  // not drawn: their pixels were kept from the last frame
  std::uint64_t framesKept = 0;       // nothing changed: nothing drawn at all
  std::uint64_t pixelsDrawn = 0;
  std::size_t textureBytes = 0;
  // Pictures made again after having been let go, and of those the steady ones (used in many
  // frames: none in a steady scene); the bytes of the scene's full-screen layers kept for its
  // whole life.
  std::uint64_t picturesRebuilt = 0, steadyPicturesRebuilt = 0;
  std::size_t pinnedBytes = 0;
  // Frames in which the kept picture was moved rather than drawn again, and the area moved.
  std::uint64_t framesMoved = 0, pixelsMoved = 0;
};

class Offscreen {
 public:
  virtual ~Offscreen() = default;
  // Builds what the scene shows now and rasterises it. `reuse` lets unchanged parts of the
  // frame come from the last one (what a running game's window does); off, every command is
  // drawn.
  virtual void draw(Engine& engine, bool reuse = true) = 0;
  // Only clears to a colour and presents: the cost floor of a frame.
  virtual void clearOnly(Color color) = 0;
  virtual bool savePng(const std::string& path) = 0;
  virtual std::uint32_t pixel(int x, int y) const = 0;    // 0xAARRGGBB
  virtual std::vector<std::uint32_t> pixels() const = 0;  // row by row
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool hasFonts() const = 0;
  // The size in logical pixels of the picture the canvas makes of `text` at `size` (its em, as
  // Text::size), one line per '\n': what a layout check measures a widget's words with. Zero
  // without fonts.
  virtual Vec2 textSize(const std::string& text, float size, bool bold) = 0;
  virtual OffscreenStats stats() const = 0;
};

// A software picture of `width` x `height` pixels (by default the logical size), the logical
// screen letterboxed into it as in a window of that size. nullptr with `error` set if SDL
// refuses.
std::unique_ptr<Offscreen> createOffscreen(std::string& error, int width = 1280, int height = 768);

}  // namespace sky
