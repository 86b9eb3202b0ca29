#pragma once
// The DejaVu fonts of the system, found at run time and opened per pixel size.

#include <SDL_ttf.h>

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
  // open at least until as many other sizes again have been opened after it (a frame gathers
  // the fonts of its strings before it renders them).
  TTF_Font* get(int pixels, bool bold);

  // Where we look, in order (the first that opens wins).
  static std::vector<std::string> candidates(bool bold);

 private:
  std::function<void(const std::string&)> note_;
  bool ttfStarted_ = false;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> open_;
  std::vector<TTF_Font*> retired_;  // set aside when the cache last started over
};

}  // namespace sky
