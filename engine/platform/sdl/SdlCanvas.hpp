#pragma once
// Draws a frame's draw list with an SDL renderer and keeps the textures it needs: pictures
// rasterised once per size and colour, text rendered once per string, size and colour (both
// bounded, least recently used go first).
//
// On the software renderer two more things keep frames cheap: shapes that change every frame
// are rasterised by our own rasteriser (smoother and faster there than SDL's triangle path),
// and the longest run of commands at the start of the frame that did not change since the
// last frame is kept composed in a texture, so a still menu costs one copy.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Letterbox.hpp"

namespace sky {

class SdlFonts;

struct CanvasStats {
  std::uint64_t frames = 0;
  std::uint64_t picturesMade = 0;  // textures rasterised
  std::uint64_t textsMade = 0;
  std::uint64_t prefixReused = 0;  // commands skipped thanks to the composed prefix
  std::uint64_t framesKept = 0;    // frames equal to the picture already in the target
  std::size_t textureBytes = 0;
  std::size_t pictureCount = 0, textCount = 0;
};

class SdlCanvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts, std::function<void(const std::string&)> note);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Draws the list into the renderer's target of `outW` x `outH` pixels, the logical screen
  // scaled into `box`; the bars around it are black. `reusePrefix` allows the composed-prefix
  // shortcut (software renderer at scale 1 only).
  void draw(const DrawList& list, const Letterbox& box, int outW, int outH, bool reusePrefix);

  // The render device lost its textures (or only its render targets).
  void dropTextures();
  void dropTargets();
  // For targets that keep their pixels between frames (a surface of our own): a frame equal
  // to the one already there is not drawn again. Call forgetShown() after drawing anything
  // into the target behind the canvas's back.
  void setKeepsPicture(bool keeps) { keepsPicture_ = keeps; }
  void forgetShown() { shownValid_ = false; }

  bool software() const { return software_; }
  const CanvasStats& stats() const { return stats_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    std::list<std::string>::iterator lru;
  };
  using Cache = std::unordered_map<std::string, Entry>;

  Entry* picture(const PictureSpec& wanted, float scale);
  Entry* text(const TextRun& run, Color color, int pixels);
  Entry* store(Cache& cache, std::list<std::string>& lru, const std::string& key, Entry e);
  void touch(std::list<std::string>& lru, Entry& e);
  void evict(Cache& cache, std::list<std::string>& lru, std::size_t budget, std::size_t maxCount);

  void drawRange(const DrawList& list, std::size_t from, std::size_t to, const Letterbox& box,
                 int outW, int outH);
  void drawPicture(const DrawCommand& c, const Letterbox& box);
  void drawText(const DrawCommand& c, const Letterbox& box);
  void drawMesh(const DrawCommand& c, int outW, int outH);
  void clearTo(Color background, const Letterbox& box, int outW, int outH);
  void prepareVertices(const DrawList& list, const Letterbox& box);

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  std::function<void(const std::string&)> note_;
  bool software_ = false;
  std::uint64_t frame_ = 0;

  Cache pictures_, texts_;
  std::list<std::string> pictureLru_, textLru_;
  std::size_t pictureBytes_ = 0, textBytes_ = 0;

  // Per-frame scratch: the mesh in output pixels, and the software path's staging texture.
  Mesh scaled_;
  SDL_Texture* staging_ = nullptr;
  int stagingW_ = 0, stagingH_ = 0;

  // The composed prefix (software renderer).
  SDL_Texture* prefix_ = nullptr;
  std::vector<std::uint64_t> prefixHashes_, lastHashes_;
  bool prefixValid_ = false;
  // What the target shows now, when it keeps its pixels.
  bool keepsPicture_ = false;
  bool shownValid_ = false;
  std::vector<std::uint64_t> shownHashes_;

  CanvasStats stats_;
};

}  // namespace sky
