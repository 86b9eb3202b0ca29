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
  std::uint64_t picturesMade = 0, textsMade = 0, prefixReused = 0, framesKept = 0;
  std::size_t textureBytes = 0;
};

class Offscreen {
 public:
  virtual ~Offscreen() = default;
  // Builds what the scene shows now and rasterises it. `reuse` lets unchanged parts of the
  // frame come from the last one (what a running game does); off, every command is drawn.
  virtual void draw(Engine& engine, bool reuse = true) = 0;
  // Only clears to a colour and presents: the cost floor of a frame.
  virtual void clearOnly(Color color) = 0;
  virtual bool savePng(const std::string& path) = 0;
  virtual std::uint32_t pixel(int x, int y) const = 0;    // 0xAARRGGBB
  virtual std::vector<std::uint32_t> pixels() const = 0;  // row by row
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool hasFonts() const = 0;
  virtual OffscreenStats stats() const = 0;
};

// A 1280 x 768 (logical size) software picture. nullptr with `error` set if SDL refuses.
std::unique_ptr<Offscreen> createOffscreen(std::string& error);

}  // namespace sky
