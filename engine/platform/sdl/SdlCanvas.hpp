#pragma once
// Draws a frame's draw list with an SDL renderer and keeps the textures it needs: pictures
// rasterised once per size and colour, text rendered once per string, size and colour, and the
// software path's rasterised shapes (all bounded, least recently used go first).
//
// A running game's frames are composed in a texture the canvas keeps (the window's back buffer
// is undefined after a present, so it cannot hold anything between frames). Each frame only
// the rectangles where the draw list changed are drawn again: the old and new bounds of every
// command that appeared, went or changed. A frame in which nothing changed draws nothing and
// needs no present at all.
//
// On a software renderer the canvas composes straight in the kept texture's pixels, drawn by a
// software renderer of its own that holds every texture (should those pixels ever move, in a
// picture of its own whose changed rectangles are copied across): the common copies (a
// picture, shape or text at its own size, blended, added or replacing) are done by PixelCopy
// straight from the textures' pixels, several at a time.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorkGang.hpp"
#include "engine/platform/sdl/TextureCache.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/PictureDiskCache.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/PixelCopy.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

class SdlFonts;

struct CanvasStats {
  std::uint64_t frames = 0;
  std::uint64_t picturesMade = 0;  // textures rasterised
  // Of those, pictures made again after the budget (or a new scene) let them go; and of these
  // the steady ones (a scene's own, used in many frames): none in a steady scene. The others
  // are a fade's passing steps met again.
  std::uint64_t picturesRebuilt = 0, steadyPicturesRebuilt = 0;
  std::size_t pinnedBytes = 0;  // the current scene's full-screen layers
  std::uint64_t textsMade = 0;
  std::uint64_t shapesMade = 0;       // software shapes rasterised (not found in their cache)
  std::uint64_t commandsSkipped = 0;  // commands not drawn because their pixels were kept
  std::uint64_t framesKept = 0;       // frames in which nothing changed: nothing drawn
  std::uint64_t pixelsDrawn = 0;      // area of the redrawn rectangles, output pixels
  // Frames in which the kept picture was moved (a scrolling or shaking world), and the area
  // moved instead of drawn, output pixels.
  std::uint64_t framesMoved = 0, pixelsMoved = 0;
  std::size_t textureBytes = 0;
  std::size_t pictureCount = 0, textCount = 0;
};

class SdlCanvas {
 public:
  // Texture budgets, for the whole game to stay within a phone's means: pictures other than
  // the scene's full-screen layers (a busy fight's or strike run's glows, buttons, clouds and
  // planets, with room for a fade's passing steps), text strings, and software shapes (a
  // fighter's pose is about 100 x 170 pixels, 70 KB; a boss's up to four times that). These
  // are the budgets with the logical screen shown at 1280 x 768 output pixels; everything is
  // rasterised at the size it is shown, so each budget grows with the area the screen takes
  // in output pixels (the window's drawable, so a high-density display's scale is in it, less
  // any bars) and never shrinks below these. See budgetFor().
  static constexpr std::size_t kPictureBudgetBytes = 12u << 20;
  static constexpr std::size_t kMaxPictures = 1024;
  static constexpr std::size_t kTextBudgetBytes = 6u << 20;
  static constexpr std::size_t kMaxTexts = 256;
  static constexpr std::size_t kShapeBudgetBytes = 6u << 20;
  static constexpr std::size_t kMaxShapes = 512;
  // Software shapes of the frame's own mesh (a turned picture, a bar's fill): kept apart from
  // the poses, as most are seen once (a spinning shot is a new shape every frame) and would
  // otherwise push a fight's poses out.
  static constexpr std::size_t kMeshBudgetBytes = 1u << 20;
  static constexpr std::size_t kMaxMeshes = 128;
  // A picture covering at least half the screen at full strength (not a step of a fade) is
  // one of the scene's full-screen layers (its backdrop, a sky, a strike run's backgrounds and
  // ground tiles): pinned, never evicted until the scene changes, up to this many screens'
  // worth (3 x 4 bytes a screen pixel: a strike run's backdrop and sky at any size; a pause's
  // shade or a cinematic's further skies beyond that go within the budget), beside the picture
  // budget. So the pictures may take
  // budgetFor(kPictureBudgetBytes, A) + kPinnedLayers x 4 x A bytes for a screen of A pixels:
  // 12 + 11.8 MB at 1280 x 768, 23.7 + 23.3 MB at 1920 x 1080 (1800 x 1080 shown).
  static constexpr int kPinnedLayers = 3;
  // A picture neither pinned nor steady (a fade's step, a flash) goes once unused for this many
  // frames, so the budget holds bursts of them only while they last.
  static constexpr std::uint64_t kIdlePictureFrames = 120;
  // The budget `base` (the figure at 1280 x 768) scaled to a screen of `screenPixels` output
  // pixels: base x max(1, screenPixels / (1280 x 768)).
  static std::size_t budgetFor(std::size_t base, double screenPixels);

  SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts, std::function<void(const std::string&)> note);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Draws the list into the renderer's target of `outW` x `outH` pixels, the logical screen
  // scaled into `box`; the bars around it are black. With `reuse`, the picture is composed in
  // the kept texture, only where it changed, and copied to the target; without, every command
  // is drawn straight into the target. Returns false when nothing had to be drawn: the target
  // still shows this very picture from the last present, so there is nothing to present.
  bool draw(const DrawList& list, const Letterbox& box, int outW, int outH, bool reuse);

  // The render device lost its textures (or only its render targets).
  void dropTextures();
  void dropTargets();
  // The shown picture is gone (the window was exposed, resized or presented behind the
  // canvas's back): the next draw copies the kept picture out again even if nothing changed.
  void forgetShown() { shown_ = false; }
  // A new scene: the next frame is drawn in full, and every texture it does not use (the last
  // scene's) is freed after it, so restarting a fight never grows the caches.
  void sceneChanged() {
    keptValid_ = false;
    trimPending_ = true;
    pictures_.unpinAll();
  }

  bool software() const { return software_; }
  // Where big pictures are kept between runs (null: nowhere). Not owned; outlives the canvas.
  void keepPicturesIn(PictureDiskCache* disk) { disk_ = disk; }
  const CanvasStats& stats() const { return stats_; }

 private:
  using Rows = TextureCache::Rows;
  using Entry = TextureCache::Entry;

  static PictureSpec fitted(const PictureSpec& wanted, float scale);
  Entry* picture(const PictureSpec& wanted, float scale);
  // The picture from disk, or rasterised (`fresh`), its strips shared out by `share` if given.
  // Safe to call from several threads without it.
  Picture makePicture(std::uint64_t key, const PictureSpec& s, bool& fresh,
                      const ShareParts* share = nullptr) const;
  static bool worthKeeping(const PictureSpec& s);
  Entry* keepPicture(std::uint64_t key, const Picture& pic, bool layer);
  // Its pixels still to be filled; `layer`: it may be one of the scene's full-screen layers.
  Entry* newPicture(std::uint64_t key, int w, int h, bool layer);
  static bool maybeLayer(const PictureSpec& s) { return s.colors[0].a >= 1; }
  // A layer of `bytes` is pinned when it covers half the screen or more and the pinned ones
  // stay within kPinnedLayers screens.
  bool pinsAsLayer(std::size_t bytes) const {
    return bytes * 2 >= screenBytes_ &&
           pictures_.pinnedBytes() + bytes <= kPinnedLayers * screenBytes_;
  }
  bool pinsAsLayer(const PictureSpec& s, std::size_t bytes) const {
    return maybeLayer(s) && pinsAsLayer(bytes);
  }
  void setBudgets(const Letterbox& box);
  void preparePictures(const DrawList& list, const Letterbox& box);
  Entry* text(const TextRun& run, Color color, int pixels);
  Entry* keepText(std::uint64_t key, SDL_Surface* surf);  // takes the surface
  void prepareTexts(const DrawList& list, const Letterbox& box);

  using Rects = std::vector<SDL_Rect>;
  void drawRange(const DrawList& list, std::size_t from, std::size_t to, const Letterbox& box,
                 int outW, int outH);
  void drawPicture(const DrawCommand& c, const Letterbox& box);
  // Copies `e` (all of it, or `part`) to `dst` with the blend and tint, by PixelCopy where
  // it can, otherwise by the renderer.
  void put(Entry& e, const SDL_Rect* part, const SDL_Rect& dst, SDL_BlendMode blend,
           PixelTint tint = {});
  // `e` shown at its size in `dst` only within the sector swept clockwise from twelve o'clock
  // by `amount` of a turn, by PixelCopy; false where that cannot be (the renderer draws it).
  bool putSwept(Entry& e, const SDL_Rect& dst, float amount, SDL_BlendMode blend, PixelTint tint);
  // The software path's own pixels at (x, y), once what the renderer was asked to draw is in.
  std::uint32_t* composedAt(int x, int y);
  SDL_TextureAccess access() const {
    return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  }
  bool makeComposer(int w, int h);  // for the kept texture just made
  void dropCached();                // every cached texture
  void dropComposer();
  // The first command from which rectangle `r` must be drawn: the last one that covers it with
  // an opaque picture (nothing under it shows), or none (-1): drawn from the background.
  std::ptrdiff_t coveringPicture(const DrawList& list, const Rects& boxes, const SDL_Rect& r,
                                 const Letterbox& box);
  SDL_Rect pictureDst(const DrawCommand& c, const Entry& e, const Letterbox& box) const;
  void drawText(const DrawCommand& c, const Letterbox& box);
  void drawMesh(const DrawList& list, const DrawCommand& c, std::uint64_t hash, int outW, int outH);
  void geometry(const Vertex* vertices, int count, const int* indices, int indexCount, Blend blend);
  static SDL_BlendMode sdlBlend(Blend b) {
    return b == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  }
  // Where a placed shape (DrawCommand::shape) lands in the output, whole pixels, and its
  // raster's key and entry (null while not kept). Its triangles are painted only when the
  // raster is not kept.
  struct Placement {
    SDL_Rect dst{};
    std::uint64_t key = 0;
    Entry* entry = nullptr;
  };
  Placement placement(const DrawList& list, const DrawCommand& c, const Letterbox& box);
  SDL_Rect anchorBox(const Placement& p, const DrawCommand& c, const Letterbox& box) const;
  // On the software path rasterised once per shape and scale, shown at a whole output pixel;
  // elsewhere drawn as triangles.
  void drawPlacedShape(const DrawList& list, const DrawCommand& c, const Letterbox& box);
  static std::shared_ptr<const Rows> keptRows(const Picture& pic, Blend blend);
  void putRows(const Rows& rows, const SDL_Rect& dst, PixelMode mode);
  // The raster of indices [first, first + count) of `mesh` in the output rectangle `at`, kept
  // in `cache` (shapes_ or meshes_).
  Entry* shape(TextureCache& cache, std::uint64_t key, const Mesh& mesh, int first, int count,
               Blend blend, const SDL_Rect& at);
  // The bands a new shape of `h` rows is rasterised in, and band `band` of it into `into`.
  int shapeBands(int h) const;
  static void rasterBand(const Mesh& mesh, int first, int count, Blend blend, const SDL_Rect& at,
                         int bands, int band, Picture& into);
  Entry* keepShape(TextureCache& cache, std::uint64_t key, const Picture& pic, Blend blend);
  // The placed shapes of this frame not yet kept, rasterised by the gang's helpers while the
  // frame's other rectangles are drawn; finished (kept) when one is first drawn, or at the end.
  // A new shape of the frame's own mesh (indices [first, first + count) of scaled_, kept in
  // meshes_) is one too.
  struct PendingShape {
    std::uint64_t key = 0;
    const Mesh* mesh = nullptr;
    Mesh scaled;     // the shape at the output's scale, when that is not 1
    SDL_Rect at{};   // the raster's box about the anchor, in output pixels
    SDL_Rect dst{};  // where it is shown
    Blend blend = Blend::Alpha;
    int first = 0, count = 0;
    bool ownMesh = false;  // of the frame's mesh
    int bands = 1, firstPart = 0;
    Picture pic;
  };
  void startShapes(const DrawList& list, const Letterbox& box, const Rects& boxes, int outW,
                   int outH);
  void rasterPending(PendingShape& s, int band);
  void finishShapes();
  // Where a shape of the frame's mesh is rasterised (its box in the output) and its raster's key.
  SDL_Rect meshBox(const DrawCommand& c, int outW, int outH) const;
  static std::uint64_t meshKey(std::uint64_t hash, const SDL_Rect& at);
  void clearTo(Color background, const Letterbox& box, int outW, int outH);
  void prepareVertices(const DrawList& list, const Letterbox& box);
  // Each group's offset in whole output pixels (shifts_), and that of a command's group.
  void prepareShifts(const DrawList& list, const Letterbox& box);
  SDL_Point shiftOf(const DrawCommand& c) const {
    return c.group < shifts_.size() ? shifts_[c.group] : SDL_Point{0, 0};
  }

  // Where a text run goes: its texture and shadow (either may be null) and their rectangles.
  struct TextPlace {
    Entry *main = nullptr, *shadow = nullptr;
    SDL_Rect mainDst{}, shadowDst{};
    std::uint8_t alpha = 255;
  };
  TextPlace placeText(const DrawCommand& c, const Letterbox& box);
  // Output pixels command `c` may touch (empty when it draws nothing), clipped to the output.
  SDL_Rect bounds(const DrawList& list, const DrawCommand& c, const Letterbox& box, int outW,
                  int outH);
  // For each command of this frame, the kept one it is the same as (in the same order), or -1.
  std::vector<std::ptrdiff_t> matchKept(const std::vector<std::uint64_t>& hashes) const;
  // How far a command's group moved since the kept picture, in output pixels.
  SDL_Point moved(const DrawCommand& c) const;
  // A move of the kept picture: the pixels of `area` come from `area` less `d`; `area` is made
  // by opaque pictures that moved by `d`, the first of them this frame's command `cover` and
  // the kept picture's `keptCover`.
  struct Shift {
    SDL_Point d{0, 0};
    SDL_Rect area{0, 0, 0, 0};
    std::size_t cover = 0, keptCover = 0;
  };
  Shift findShift(const DrawList& list, const std::vector<std::ptrdiff_t>& match,
                  const Letterbox& box, const SDL_Rect& screen);
  void moveKept(const Shift& shift);
  // The rows of `e` from which it is wholly opaque down to its bottom (its height: none).
  static int solidRows(Entry& e);
  // The part of `e` that has any pixel showing (x, y, w, h; all of it where that is not known).
  static SDL_Rect inkBox(Entry& e);
  // The rectangles to draw again: the bounds of every command of the last frame that has no
  // equal in this one, and of every command of this one that has none there or moved; with a
  // shift, what the moved pixels cannot give.
  Rects changedRects(const DrawList& list, const std::vector<std::ptrdiff_t>& match,
                     const Rects& boxes, int outW, int outH, const Shift& shift) const;
  bool composeFrame(const DrawList& list, const Letterbox& box, int outW, int outH, bool reuse);
  void fillRect(const SDL_Rect& r, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void drawAll(const DrawList& list, const Letterbox& box, int outW, int outH);

  SDL_Renderer* output_;    // the target handed in
  SDL_Renderer* renderer_;  // what draws and owns the textures: output_, or composer_
  SdlFonts& fonts_;
  std::function<void(const std::string&)> note_;
  bool software_ = false;
  std::uint64_t frame_ = 0;
  std::size_t screenBytes_ = 0;  // the logical screen in output pixels, 4 bytes each

  TextureCache pictures_{kPictureBudgetBytes, kMaxPictures};
  TextureCache texts_{kTextBudgetBytes, kMaxTexts};

  // Per-frame scratch: the mesh in output pixels, each command's hash (the mesh cache's key).
  Mesh scaled_;
  std::vector<Vertex> placedVertices_;  // a placed shape moved into place (not software)
  std::vector<std::uint64_t> hashes_;
  std::vector<SDL_Point> shifts_;
  SDL_Rect screen_{0, 0, 0, 0};  // where the logical screen lands in the output

  // Software shapes rasterised, by content hash (exact positions, so a copy is exactly what a
  // fresh raster gives): still shapes inside a changed rectangle cost a copy, not a raster.
  TextureCache shapes_{kShapeBudgetBytes, kMaxShapes};
  TextureCache meshes_{kMeshBudgetBytes, kMaxMeshes};  // the frame mesh's, by content and place
  WorkGang& gang_ = WorkGang::shared();                // rasterises a big new shape in bands
  WorkGang::Batch shapesBatch_;                        // the pending shapes' bands
  std::vector<PendingShape> pending_;
  // The boxes of the last few placed shapes found not kept, by key, the newest last.
  static constexpr std::size_t kNewBoxes = 16;
  std::vector<std::pair<std::uint64_t, SDL_Rect>> newBoxes_;
  PictureDiskCache* disk_ = nullptr;

  // The software path's picture and its renderer; what copies may touch (the rectangle being
  // drawn); whether the renderer has been asked to draw something not yet in the pixels.
  SDL_Surface* composed_ = nullptr;
  SDL_Renderer* composer_ = nullptr;
  void* shared_ = nullptr;     // the kept texture's pixels, when composed_ is drawn in them
  bool shareRefused_ = false;  // they moved once: composed_ is a picture of its own since
  SDL_Rect clip_{};
  bool rendererBehind_ = false;

  // The kept picture and what it shows: each command's hash and bounds, the background and
  // where the logical screen sat. On the software path kept_ is a streaming texture of the
  // output, its pixels drawn in by the composer.
  Texture kept_;
  int keptW_ = 0, keptH_ = 0;
  bool keptValid_ = false;
  std::vector<std::uint64_t> keptHashes_;
  std::vector<SDL_Point> keptShifts_;  // the groups' offsets it shows them at
  Rects keptBounds_;
  std::uint64_t keptBackground_ = 0;
  Letterbox keptBox_;
  bool shown_ = false;  // the target shows the kept picture (nothing presented since)
  bool trimPending_ = false;

  CanvasStats stats_;
};

}  // namespace sky
