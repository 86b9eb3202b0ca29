#include "engine/platform/sdl/SdlFonts.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace sky {

namespace {
// Sizes outside this range are clamped: tiny fonts are unreadable, huge ones waste memory.
constexpr int kMinPixels = 6, kMaxPixels = 400;

bool readable(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}
}  // namespace

// The order is the priority: SKY_FONT_DIR, then the asset folder if the build sets one, then the
// system's folders. Paths are only built here; the constructor tests which can be opened.
std::vector<std::string> SdlFonts::candidates(bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("SKY_FONT_DIR")) dirs.emplace_back(env);
#ifdef SKY_ASSET_DIR
  dirs.emplace_back(std::string(SKY_ASSET_DIR) + "/fonts");
#endif
  // Debian and Ubuntu, then the layouts of other distributions.
  for (const char* d :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/share/fonts/truetype", "/usr/share/fonts/dejavu-sans-fonts",
        "/usr/share/fonts/truetype/ttf-dejavu", "/usr/local/share/fonts", "/usr/share/fonts"})
    dirs.emplace_back(d);
  std::vector<std::string> out;
  for (const auto& d : dirs) out.push_back(d + "/" + file);
  return out;
}

SdlFonts::SdlFonts(std::function<void(const std::string&)> note) : note_(std::move(note)) {
  if (TTF_Init() != 0) {
    note_(std::string("text is off: the font library did not start (") + TTF_GetError() + ")");
    return;
  }
  ttfStarted_ = true;
  for (const auto& p : candidates(false))
    if (readable(p)) {
      regularPath_ = p;
      break;
    }
  for (const auto& p : candidates(true))
    if (readable(p)) {
      boldPath_ = p;
      break;
    }
  // A lone bold file serves for regular text too.
  if (regularPath_.empty()) regularPath_ = boldPath_;
  if (regularPath_.empty())
    note_("text is off: no DejaVu font was found (install fonts-dejavu-core or set SKY_FONT_DIR)");
}

SdlFonts::~SdlFonts() {
  for (auto& [k, o] : open_) TTF_CloseFont(o.font);
  if (ttfStarted_) TTF_Quit();
}

void SdlFonts::closeUnused() {
  // Looked over at most once a frame: a sweep walks every open size.
  if (frame_ == lastSweep_) return;
  lastSweep_ = frame_;
  for (auto it = open_.begin(); it != open_.end();) {
    if (frame_ >= it->second.lastUse + kKeepFrames) {
      TTF_CloseFont(it->second.font);
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* SdlFonts::get(int pixels, bool bold) {
  if (regularPath_.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  closeUnused();
  const auto key = std::make_pair(pixels, bold);
  if (auto it = open_.find(key); it != open_.end()) {
    it->second.lastUse = frame_;
    return it->second.font;
  }
  const bool haveBold = !boldPath_.empty();
  const std::string& path = bold && haveBold ? boldPath_ : regularPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
  if (!f) {
    note_("could not open font " + path + ": " + TTF_GetError());
    regularPath_.clear();  // say it once and stop trying
    return nullptr;
  }
  if (bold && !haveBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = Open{f, frame_};
  return f;
}

}  // namespace sky
