#pragma once
// The DejaVu fonts of the system, found at run time and opened per pixel size. A size not asked
// for in a while is closed: a title that grows or shrinks on the screen asks for a new size
// nearly every frame, and every open size holds its own tables and glyphs.

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sky {

class SdlFonts {
 public:
  // `note` receives a line the first time something is missing.
  explicit SdlFonts(std::function<void(const std::string&)> note);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  bool available() const { return !regularPath_.empty(); }
  // A font of `pixels` size (its em), bold or not; nullptr when no font file exists. It stays
  // open until kKeepFrames frames have passed without it (a frame's strings may be rendered from
  // it on other threads meanwhile): later calls close the sizes left unused that long.
  TTF_Font* get(int pixels, bool bold);
  // A new frame begins: whatever get() handed out before may be closed from now on, once
  // unused for long enough.
  void nextFrame() { ++frame_; }
  std::size_t openCount() const { return open_.size(); }

  // An open size not asked for in this many frames (two seconds) is closed.
  static constexpr std::uint64_t kKeepFrames = 120;

  // Where we look, in order (the first that opens wins).
  static std::vector<std::string> candidates(bool bold);

 private:
  std::function<void(const std::string&)> note_;
  bool ttfStarted_ = false;
  std::string regularPath_, boldPath_;
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;  // frame
  };
  void closeUnused();
  std::map<std::pair<int, bool>, Open> open_;
  std::uint64_t frame_ = 0, lastSweep_ = 0;
};

}  // namespace sky
