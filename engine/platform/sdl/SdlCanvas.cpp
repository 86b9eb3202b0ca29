#include "engine/platform/sdl/SdlCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/platform/sdl/SdlFonts.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

namespace {

constexpr float kMaxPictureSide = 4096;
// Pictures this big are kept on disk between runs, when there is somewhere to keep them.
constexpr long long kDiskPictureArea = 256 * 256;
// The text shadow: offset in logical pixels and strength.
constexpr float kShadowOffset = 2;
constexpr Color kShadowColour{0.02f, 0.02f, 0.06f, 0.55f};

// The font size in output pixels, which is also part of the cache key: size 20 at scale 1.5 is 30,
// and sizes that round alike share an entry.
int textPixels(const TextRun& run, const Letterbox& box) {
  return static_cast<int>(std::lround(run.size * box.scale));
}

// Out-of-range values are clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::lround(clampf(v, 0, 1) * 255));
}

// The picture at the pixel size it will be shown at.
PictureSpec atScale(const PictureSpec& s, float scale) {
  // A scale this close to 1 leaves the spec untouched, so its hash stays that of the unscaled
  // picture.
  if (std::fabs(scale - 1) < 1e-4f) return s;
  PictureSpec o = s;
  // At least one pixel each way, however small the scale.
  o.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * scale)));
  o.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * scale)));
  o.radius = s.radius * scale;
  // Just for a ring is param scaled along with the size; for the other kinds it is passed on as it
  // is.
  if (s.kind == PictureSpec::Kind::Ring) o.param = s.param * scale;
  return o;
}

// Rounds the two edges rather than the width, so rectangles that share an edge still meet without
// a gap or overlap. With x 0.4 and w 10.3 the edges round to 0 and 11, giving width 11, and a
// neighbour starting at 10.7 starts at 11 too.
SDL_Rect snap(float x, float y, float w, float h) {
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  return {x0, y0, static_cast<int>(std::lround(x + w)) - x0,
          static_cast<int>(std::lround(y + h)) - y0};
}

// How PixelCopy does what SDL's blend mode asks.
PixelMode pixelMode(SDL_BlendMode blend) {
  return blend == SDL_BLENDMODE_NONE    ? PixelMode::Replace
         : blend == SDL_BLENDMODE_BLEND ? PixelMode::Blend
                                        : PixelMode::Add;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts,
                     std::function<void(const std::string&)> note)
    : output_(renderer), renderer_(renderer), fonts_(fonts), note_(std::move(note)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(output_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
  finishShapes();  // no helper may still be drawing into a pose
  dropTextures();
  dropComposer();
}

bool SdlCanvas::makeComposer(int w, int h) {
  // Straight into the kept texture's own pixels where they stay put (SDL's software textures
  // are plain memory): no second picture to keep, nothing to copy across each frame.
  void* px = nullptr;
  int pitch = 0;
  if (!shareRefused_ && SDL_LockTexture(kept_.get(), nullptr, &px, &pitch) == 0) {
    composed_ = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockTexture(kept_.get());
    shared_ = composed_ ? px : nullptr;
  }
  if (!composed_) composed_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (composed_) composer_ = SDL_CreateSoftwareRenderer(composed_);
  if (!composer_) {
    note_(std::string("could not make the picture to draw in: ") + SDL_GetError());
    dropComposer();
    return false;
  }
  renderer_ = composer_;
  return true;
}

// Can be called at any stage, even with nothing made. The renderer goes before the surface it
// draws in; freeing a surface made over the kept texture's pixels leaves those pixels alone.
void SdlCanvas::dropComposer() {
  if (composer_) SDL_DestroyRenderer(composer_);
  if (composed_) SDL_FreeSurface(composed_);
  composer_ = nullptr;
  composed_ = nullptr;
  shared_ = nullptr;
  renderer_ = output_;
  rendererBehind_ = false;
}

// Needs a composer. SDL queues its drawing, so whatever is still queued must land before pixels
// are touched directly, or it would later be painted over them out of order. Clearing the flag
// means a run of direct writes pays for one flush.
std::uint32_t* SdlCanvas::composedAt(int x, int y) {
  if (rendererBehind_) SDL_RenderFlush(composer_);
  rendererBehind_ = false;
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(composed_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * composed_->pitch) +
         x;
}

void SdlCanvas::put(Entry& e, const SDL_Rect* part, const SDL_Rect& dst, SDL_BlendMode blend,
                    PixelTint tint) {
  if (e.rows) {  // only made while composing in pixels of our own, shown at their size
    if (composer_ && !part && dst.w == e.w && dst.h == e.h && tint.none())
      putRows(*e.rows, dst, blend == SDL_BLENDMODE_ADD ? PixelMode::Add : PixelMode::Blend);
    return;
  }
  const SDL_Rect src = part ? *part : SDL_Rect{0, 0, e.w, e.h};
  const bool sameSize = src.w == dst.w && src.h == dst.h;
  const bool own = composer_ && (sameSize || !part) &&
                   (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD ||
                    (blend == SDL_BLENDMODE_NONE && tint.none()));
  if (!own) {
    SDL_Texture* t = e.texture.get();
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, blend);
    SDL_RenderCopy(renderer_, t, part, &dst);
    rendererBehind_ = composer_ != nullptr;
    return;
  }
  SDL_Rect in;
  if (!SDL_IntersectRect(&dst, &clip_, &in)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0) return;
  const PixelMode mode = pixelMode(blend);
  auto texel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch) +
           x;
  };
  if (mode == PixelMode::Replace) {
    if (sameSize)
      copyPixels(composedAt(in.x, in.y), composed_->pitch / 4,
                 texel(src.x + in.x - dst.x, src.y + in.y - dst.y), pitch / 4, in.w, in.h, mode,
                 tint);
    else
      stretchPixels(composedAt(in.x, in.y), composed_->pitch / 4, texel(0, 0), pitch / 4, e.w, e.h,
                    dst.w, dst.h, in.x - dst.x, in.y - dst.y, in.x + in.w - dst.x,
                    in.y + in.h - dst.y, mode, tint);
    SDL_UnlockTexture(e.texture.get());
    return;
  }
  if (e.showing.empty()) {
    e.showing.resize(static_cast<std::size_t>(e.h));
    for (int y = 0; y < e.h; ++y) {
      const std::uint32_t* row = texel(0, y);
      int x0 = 0, x1 = e.w;
      while (x0 < x1 && !(row[x0] >> 24)) ++x0;
      while (x1 > x0 && !(row[x1 - 1] >> 24)) --x1;
      e.showing[static_cast<std::size_t>(y)] =
          static_cast<std::uint32_t>(x0) << 16 | static_cast<std::uint32_t>(x1);
    }
  }
  if (!sameSize) {  // the whole picture stretched, smoothly, where it shows
    stretchPixels(composedAt(in.x, in.y), composed_->pitch / 4, texel(0, 0), pitch / 4, e.w, e.h,
                  dst.w, dst.h, in.x - dst.x, in.y - dst.y, in.x + in.w - dst.x,
                  in.y + in.h - dst.y, mode, tint, e.showing.data());
    SDL_UnlockTexture(e.texture.get());
    return;
  }
  // A row at a time, only between its first and last pixel that shows.
  const int shift = dst.x - src.x;  // output column of texture column 0
  for (int y = in.y; y < in.y + in.h; ++y) {
    const int row = src.y + y - dst.y;
    const std::uint32_t cols = e.showing[static_cast<std::size_t>(row)];
    const int x0 = std::max(in.x, shift + static_cast<int>(cols >> 16));
    const int x1 = std::min(in.x + in.w, shift + static_cast<int>(cols & 0xffff));
    if (x0 < x1)
      copyPixels(composedAt(x0, y), 0, texel(x0 - shift, row), 0, x1 - x0, 1, mode, tint);
  }
  SDL_UnlockTexture(e.texture.get());
}

// Both ways replace what was there with a fully opaque colour; no blending takes place.
void SdlCanvas::fillRect(const SDL_Rect& r, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue) {
  if (composer_) {
    SDL_Rect in;
    if (SDL_IntersectRect(&r, &clip_, &in))
      fillPixels(composedAt(in.x, in.y), composed_->pitch / 4, in.w, in.h,
                 0xff000000u | static_cast<std::uint32_t>(red) << 16 |
                     static_cast<std::uint32_t>(green) << 8 | blue);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, red, green, blue, 255);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlCanvas::dropTextures() {
  dropCached();
  dropTargets();
}

void SdlCanvas::dropCached() {
  pictures_.clear();
  texts_.clear();
  shapes_.clear();
  meshes_.clear();
}

void SdlCanvas::dropTargets() {
  if (composer_) {  // its textures, and the picture it draws in, go with the kept texture
    dropCached();
    dropComposer();
  }
  kept_.reset();
  keptW_ = keptH_ = 0;
  keptValid_ = false;
  keptHashes_.clear();
  keptShifts_.clear();
  keptBounds_.clear();
  shown_ = false;
}

// ---------------------------------------------------------------- caches

PictureSpec SdlCanvas::fitted(const PictureSpec& wanted, float scale) {
  // A widget far larger than the screen gets a picture of a sensible size, stretched.
  const float fit =
      std::min({scale, kMaxPictureSide / static_cast<float>(std::max(1, wanted.width)),
                kMaxPictureSide / static_cast<float>(std::max(1, wanted.height))});
  return atScale(wanted, fit);
}

SdlCanvas::Entry* SdlCanvas::picture(const PictureSpec& wanted, float scale) {
  const PictureSpec s = fitted(wanted, scale);
  const std::uint64_t key = s.hash();
  if (Entry* e = pictures_.use(key, frame_)) {
    // A full-screen layer the last scene made is this scene's to keep as well.
    if (!TextureCache::pinned(*e) && pinsAsLayer(s, e->bytes)) pictures_.pin(*e);
    return e;
  }
  bool fresh = false;
  // The gang draws its strips, unless it is busy with the frame's new poses.
  const ShareParts share = [this](int parts, const std::function<void(int)>& job) {
    gang_.run(parts, job);
  };
  const ShareParts* sharing = shapesBatch_.active() ? nullptr : &share;
  if (software_) {  // straight into the texture's own pixels: one copy of them, not two
    Entry* e = newPicture(key, std::max(1, s.width), std::max(1, s.height), maybeLayer(s));
    if (!e) return nullptr;
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e->texture.get(), nullptr, &px, &pitch) == 0) {
      auto* dst = static_cast<std::uint32_t*>(px);
      const bool keep = disk_ && worthKeeping(s);
      if (!keep || !disk_->loadInto(key, e->w, e->h, dst, pitch / 4, e->opaque)) {
        e->opaque = sharing ? rasterizePictureInto(s, dst, pitch / 4, *sharing)
                            : rasterizePictureInto(s, dst, pitch / 4);
        if (keep) disk_->save(key, e->w, e->h, dst, pitch / 4, e->opaque);
      }
      SDL_UnlockTexture(e->texture.get());
      return e;
    }
  }
  const Picture pic = makePicture(key, s, fresh, sharing);
  if (fresh && disk_ && worthKeeping(s)) disk_->save(key, pic);
  return keepPicture(key, pic, maybeLayer(s));
}

// The product is taken in long long so that it cannot overflow an int. 256 by 256 just qualifies;
// 300 by 200, with 60000 pixels, does not.
bool SdlCanvas::worthKeeping(const PictureSpec& s) {
  return static_cast<long long>(s.width) * s.height >= kDiskPictureArea;
}

// Also runs on preparePictures' threads, so it must not touch the caches or SDL. A disk copy
// counts only if its size matches the spec; otherwise the picture is rasterised again. fresh is
// never reset here: callers pass it in as false.
Picture SdlCanvas::makePicture(std::uint64_t key, const PictureSpec& s, bool& fresh,
                               const ShareParts* share) const {
  if (disk_ && worthKeeping(s))
    if (auto kept = disk_->load(key);
        kept && kept->width == std::max(1, s.width) && kept->height == std::max(1, s.height))
      return std::move(*kept);
  fresh = true;
  return share ? rasterizePicture(s, *share) : rasterizePicture(s);
}

std::size_t SdlCanvas::budgetFor(std::size_t base, double screenPixels) {
  const double grow =
      std::max(1.0, screenPixels / (static_cast<double>(kScreenWidth) * kScreenHeight));
  return static_cast<std::size_t>(static_cast<double>(base) * grow);
}

void SdlCanvas::setBudgets(const Letterbox& box) {
  const double pixels = static_cast<double>(box.width) * static_cast<double>(box.height);
  screenBytes_ = static_cast<std::size_t>(pixels) * 4;
  const std::size_t pictures = budgetFor(kPictureBudgetBytes, pixels);
  pictures_.setBudget(pictures);
  pictures_.setIdleFrames(kIdlePictureFrames);
  texts_.setBudget(budgetFor(kTextBudgetBytes, pixels));
  shapes_.setBudget(budgetFor(kShapeBudgetBytes, pixels));
  meshes_.setBudget(budgetFor(kMeshBudgetBytes, pixels));
  // Strings shown for a moment (a title growing, a number ticking) go as the fades' steps do.
  texts_.setIdleFrames(kIdlePictureFrames);
}

SdlCanvas::Entry* SdlCanvas::newPicture(std::uint64_t key, int w, int h, bool layer) {
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  // Half the screen or more, at full strength (not a step of a fade): the scene's own, for as
  // long as it lasts, while the pinned layers stay within a few screens' worth.
  const bool pin = layer && pinsAsLayer(bytes);
  // Room first, so a new screen's pictures do not pile up on the last one's before the frame ends.
  if (!pin) pictures_.makeRoom(bytes, frame_);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access(), w, h);
  if (!t) {
    note_(std::string("could not make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  Entry e;
  e.texture = Texture(t);
  e.w = w;
  e.h = h;
  e.bytes = bytes;
  ++stats_.picturesMade;
  Entry* kept = pictures_.store(key, std::move(e), frame_, pin);
  stats_.picturesRebuilt = pictures_.remade();
  stats_.steadyPicturesRebuilt = pictures_.remadeSteady();
  return kept;
}

SdlCanvas::Entry* SdlCanvas::keepPicture(std::uint64_t key, const Picture& pic, bool layer) {
  Entry* e = newPicture(key, pic.width, pic.height, layer);
  if (!e) return nullptr;
  SDL_UpdateTexture(e->texture.get(), nullptr, pic.pixels.data(), pic.width * 4);
  e->opaque = pic.opaque;
  return e;
}

void SdlCanvas::preparePictures(const DrawList& list, const Letterbox& box) {
  // A new screen brings many pictures at once; they do not depend on each other, so they are
  // rasterised side by side (touching nothing shared) and made textures here.
  std::vector<std::pair<std::uint64_t, PictureSpec>> missing;
  std::set<std::uint64_t> seen;
  for (const DrawCommand& c : list.commands) {
    if (c.kind != DrawCommand::Kind::Picture) continue;
    PictureSpec s = fitted(c.picture, box.scale);
    const std::uint64_t key = s.hash();
    if (pictures_.contains(key) || !seen.insert(key).second) continue;
    missing.emplace_back(key, std::move(s));
  }
  if (missing.size() < 2) return;
  struct Job {
    Picture made;
    bool fresh = false;
    // Where its texture is made beforehand (the software renderer's textures are plain
    // memory), the picture goes straight into it: no copy in between to fill first.
    Entry* into = nullptr;
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    bool opaque = false;
  };
  std::vector<Job> jobs(missing.size());
  // On the software renderer every texture is made first and each picture drawn (or read back
  // from disk) straight into its pixels, so no picture is held twice while the others are made.
  for (std::size_t i = 0; i < missing.size() && software_; ++i) {
    const PictureSpec& s = missing[i].second;
    Job& j = jobs[i];
    j.into =
        newPicture(missing[i].first, std::max(1, s.width), std::max(1, s.height), maybeLayer(s));
    void* px = nullptr;
    if (j.into && SDL_LockTexture(j.into->texture.get(), nullptr, &px, &j.pitch) == 0)
      j.pixels = static_cast<std::uint32_t*>(px);
  }
  gang_.run(static_cast<int>(missing.size()), [&](int part) {
    const auto i = static_cast<std::size_t>(part);
    Job& j = jobs[i];
    const auto& [key, wanted] = missing[i];
    const bool keep = disk_ && worthKeeping(wanted);
    if (j.pixels) {
      if (keep && disk_->loadInto(key, j.into->w, j.into->h, j.pixels, j.pitch / 4, j.opaque))
        return;
      j.opaque = rasterizePictureInto(wanted, j.pixels, j.pitch / 4);
      j.fresh = true;
      return;
    }
    j.made = makePicture(key, wanted, j.fresh);
  });
  for (std::size_t i = 0; i < missing.size(); ++i) {
    Job& j = jobs[i];
    const bool keep = j.fresh && disk_ && worthKeeping(missing[i].second);
    if (j.pixels) {
      if (keep)
        disk_->save(missing[i].first, j.into->w, j.into->h, j.pixels, j.pitch / 4, j.opaque);
      SDL_UnlockTexture(j.into->texture.get());
      j.into->opaque = j.opaque;
      continue;
    }
    if (keep) disk_->save(missing[i].first, j.made);
    if (j.into) {  // its texture would not lock: filled the usual way
      SDL_UpdateTexture(j.into->texture.get(), nullptr, j.made.pixels.data(), j.made.width * 4);
      j.into->opaque = j.made.opaque;
    } else {
      keepPicture(missing[i].first, j.made, maybeLayer(missing[i].second));
    }
  }
}

namespace {
// Position and box are left out, so moved text reuses its texture. The colour's alpha is in the
// key, which is why callers ask for the main text at alpha 1 and apply fading when copying: a fade
// then needs one texture, not one per step.
std::uint64_t textKey(const TextRun& run, Rgba8 c, int pixels) {
  const std::int32_t how[4] = {pixels, c.r << 24 | c.g << 16 | c.b << 8 | c.a, run.bold,
                               static_cast<std::int32_t>(run.align)};
  return hashBytes(hashBytes(0x7e47, run.text.data(), run.text.size()), how, sizeof how);
}

// The string in `font`, or null (e.g. only spaces). Touches nothing but the font.
SDL_Surface* renderText(TTF_Font* font, const TextRun& run, Rgba8 c) {
  // The colour's alpha is baked in (shadows): copying with an alpha modifier is several
  // times slower on the software renderer.
  const SDL_Color fg{c.r, c.g, c.b, c.a};
  if (run.text.find('\n') == std::string::npos)
    return TTF_RenderUTF8_Blended(font, run.text.c_str(), fg);
  // The alignment is stored in the font itself, another reason why two threads must not share one.
  TTF_SetFontWrappedAlign(font, run.align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : run.align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
  // A wrap width of 0 breaks lines at newlines alone.
  return TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), fg, 0);
}
}  // namespace

SdlCanvas::Entry* SdlCanvas::text(const TextRun& run, Color color, int pixels) {
  const Rgba8 c = toRgba8(color);
  const std::uint64_t key = textKey(run, c, pixels);
  if (Entry* e = texts_.use(key, frame_)) return e;
  TTF_Font* font = fonts_.get(pixels, run.bold);
  return font ? keepText(key, renderText(font, run, c)) : nullptr;
}

SdlCanvas::Entry* SdlCanvas::keepText(std::uint64_t key, SDL_Surface* surf) {
  if (!surf) return nullptr;
  SDL_Texture* t = nullptr;
  if (software_) {  // its pixels are read straight, so they must be ours to lock
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
      t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access(), argb->w, argb->h);
      if (t) SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
      SDL_FreeSurface(argb);
    }
  } else {
    t = SDL_CreateTextureFromSurface(renderer_, surf);
  }
  Entry e;
  e.w = surf->w;
  e.h = surf->h;
  SDL_FreeSurface(surf);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  e.texture = Texture(t);
  e.bytes = static_cast<std::size_t>(e.w) * e.h * 4;
  ++stats_.textsMade;
  return texts_.store(key, std::move(e), frame_);
}

void SdlCanvas::prepareTexts(const DrawList& list, const Letterbox& box) {
  // A new screen's strings are rendered side by side as well: each thread takes the strings of
  // fonts of its own (a font is only ever used by one thread at a time); the textures are made
  // here afterwards.
  struct Wanted {
    std::uint64_t key;
    const TextRun* run;
    Rgba8 colour;
    SDL_Surface* made = nullptr;
  };
  std::map<TTF_Font*, std::vector<Wanted>> byFont;
  std::set<std::uint64_t> seen;
  std::size_t count = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind != DrawCommand::Kind::Text) continue;
    const TextRun& run = c.text;
    const int pixels = textPixels(run, box);
    const Color colours[2] = {run.color.withAlpha(1), kShadowColour};
    for (int k = 0; k < (run.shadow ? 2 : 1); ++k) {
      const Rgba8 q = toRgba8(colours[k]);
      const std::uint64_t key = textKey(run, q, pixels);
      if (texts_.contains(key) || !seen.insert(key).second) continue;
      if (TTF_Font* font = fonts_.get(pixels, run.bold)) {
        byFont[font].push_back({key, &run, q});
        ++count;
      }
    }
  }
  if (count < 4) return;
  std::vector<std::pair<TTF_Font* const, std::vector<Wanted>>*> groups;
  for (auto& g : byFont) groups.push_back(&g);
  gang_.run(static_cast<int>(groups.size()), [&](int i) {
    for (Wanted& w : groups[static_cast<std::size_t>(i)]->second)
      w.made = renderText(groups[static_cast<std::size_t>(i)]->first, *w.run, w.colour);
  });
  for (auto* g : groups)
    for (Wanted& w : g->second) keepText(w.key, w.made);
}

// ---------------------------------------------------------------- drawing

void SdlCanvas::clearTo(Color bg, const Letterbox& box, int outW, int outH) {
  const SDL_Rect all{0, 0, outW, outH};
  // With less than half a pixel to spare on each side the box counts as the whole output and one
  // fill does. A 1440 wide box at x 240 on a 1920 wide output gets a black fill first, then its
  // own colour on top.
  const bool full = box.x <= 0.5f && box.y <= 0.5f &&
                    box.width >= static_cast<float>(outW) - 0.5f &&
                    box.height >= static_cast<float>(outH) - 0.5f;
  if (!full) fillRect(all, 0, 0, 0);
  fillRect(full ? all : snap(box.x, box.y, box.width, box.height), byte(bg.r), byte(bg.g),
           byte(bg.b));
}

void SdlCanvas::prepareShifts(const DrawList& list, const Letterbox& box) {
  shifts_.clear();
  for (const Vec2& o : list.groupOffsets)
    shifts_.push_back({static_cast<int>(std::lround(o.x * box.scale)),
                       static_cast<int>(std::lround(o.y * box.scale))});
}

void SdlCanvas::prepareVertices(const DrawList& list, const Letterbox& box) {
  scaled_.vertices = list.mesh.vertices;
  scaled_.indices = list.mesh.indices;
  if (std::fabs(box.scale - 1) >= 1e-6f || box.x != 0 || box.y != 0)
    for (Vertex& v : scaled_.vertices) {
      v.x = box.x + v.x * box.scale;
      v.y = box.y + v.y * box.scale;
    }
  // A group's triangles moved with it, each vertex once.
  std::vector<char> moved;
  for (const DrawCommand& c : list.commands) {
    const SDL_Point d = shiftOf(c);
    if (c.kind != DrawCommand::Kind::Mesh || c.shape || (d.x == 0 && d.y == 0)) continue;
    moved.resize(scaled_.vertices.size());
    for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const auto k = static_cast<std::size_t>(scaled_.indices[static_cast<std::size_t>(i)]);
      if (moved[k]) continue;
      moved[k] = 1;
      scaled_.vertices[k].x += static_cast<float>(d.x);
      scaled_.vertices[k].y += static_cast<float>(d.y);
    }
  }
}

SDL_Rect SdlCanvas::pictureDst(const DrawCommand& c, const Entry& e, const Letterbox& box) const {
  const float s = box.scale;
  const float x = box.x + c.dst.x * s, y = box.y + c.dst.y * s, w = c.dst.w * s, h = c.dst.h * s;
  // Shown at its own size it is a plain copy, the fast path on every renderer. Its size was
  // rounded twice (to logical pixels, then scaled): within that it is its own (and within a
  // pixel and a half, so it stays inside the bounds the frame gives it).
  const float near = std::clamp(0.5f * (1 + s), 1.f, 1.5f);
  SDL_Rect r =
      std::fabs(w - static_cast<float>(e.w)) < near && std::fabs(h - static_cast<float>(e.h)) < near
          ? SDL_Rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), e.w, e.h}
          : snap(x, y, w, h);
  const SDL_Point d = shiftOf(c);
  r.x += d.x;
  r.y += d.y;
  return r;
}

void SdlCanvas::drawPicture(const DrawCommand& c, const Letterbox& box) {
  Entry* e = picture(c.picture, box.scale);
  if (!e) return;
  SDL_Rect dst = pictureDst(c, *e, box);
  if (dst.w <= 0 || dst.h <= 0) return;
  const Rgba8 m = toRgba8(c.modulate);
  const PixelTint tint{m.r, m.g, m.b, m.a};
  const SDL_BlendMode blend = c.blend == Blend::Add     ? SDL_BLENDMODE_ADD
                              : e->opaque && m.a == 255 ? SDL_BLENDMODE_NONE
                                                        : SDL_BLENDMODE_BLEND;
  if (c.fill == Image::Fill::None || c.fillAmount >= 1) {
    put(*e, nullptr, dst, blend, tint);
    return;
  }
  if (c.fill == Image::Fill::Horizontal) {
    const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(e->w) * c.fillAmount)),
                       e->h};
    dst.w = static_cast<int>(std::lround(static_cast<float>(dst.w) * c.fillAmount));
    if (src.w > 0 && dst.w > 0) put(*e, &src, dst, blend, tint);
    return;
  }
  if (putSwept(*e, dst, c.fillAmount, blend, tint)) return;
  SDL_SetTextureColorMod(e->texture.get(), m.r, m.g, m.b);
  SDL_SetTextureAlphaMod(e->texture.get(), m.a);
  SDL_SetTextureBlendMode(e->texture.get(), blend);
  // Radial: a fan from the centre, clockwise from twelve o'clock, out to the box's edge.
  const float cx = static_cast<float>(dst.x) + static_cast<float>(dst.w) / 2;
  const float cy = static_cast<float>(dst.y) + static_cast<float>(dst.h) / 2;
  const float hw = static_cast<float>(dst.w) / 2, hh = static_cast<float>(dst.h) / 2;
  const float a0 = -kPi / 2, a1 = a0 + 2 * kPi * c.fillAmount;
  auto edge = [&](float a) {
    const float ca = std::cos(a), sa = std::sin(a);
    const float t = std::min(std::fabs(ca) > 1e-6f ? hw / std::fabs(ca) : 1e9f,
                             std::fabs(sa) > 1e-6f ? hh / std::fabs(sa) : 1e9f);
    return SDL_FPoint{cx + ca * t, cy + sa * t};
  };
  std::vector<SDL_FPoint> pts{{cx, cy}, edge(a0)};
  float corners[4] = {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw),
                      std::atan2(-hh, -hw) + 2 * kPi};
  for (float ca : corners)
    if (ca > a0 && ca < a1) pts.push_back(edge(ca));
  pts.push_back(edge(a1));
  std::vector<SDL_Vertex> v;
  const SDL_Color col{m.r, m.g, m.b, m.a};
  for (const SDL_FPoint& p : pts)
    v.push_back({p,
                 col,
                 {(p.x - static_cast<float>(dst.x)) / static_cast<float>(dst.w),
                  (p.y - static_cast<float>(dst.y)) / static_cast<float>(dst.h)}});
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, e->texture.get(), v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
  rendererBehind_ = composer_ != nullptr;
}

bool SdlCanvas::putSwept(Entry& e, const SDL_Rect& dst, float amount, SDL_BlendMode blend,
                         PixelTint tint) {
  const bool own = composer_ && !e.rows && e.w == dst.w && e.h == dst.h &&
                   (blend != SDL_BLENDMODE_NONE || tint.none());
  if (!own) return false;
  SDL_Rect in;
  if (!SDL_IntersectRect(&dst, &clip_, &in)) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0) return false;
  const PixelMode mode = pixelMode(blend);
  // A pixel shows when its centre lies in the sector swept clockwise from twelve o'clock: the
  // cross products with the sector's first and last edges tell, each row in runs.
  const float turn = 2 * kPi * std::clamp(amount, 0.f, 1.f);
  const float ex = std::sin(turn), ey = -std::cos(turn);  // the last edge's direction
  const float cx = static_cast<float>(dst.x) + static_cast<float>(dst.w) / 2;
  const float cy = static_cast<float>(dst.y) + static_cast<float>(dst.h) / 2;
  auto inside = [&](float px, float py) {
    // Clockwise of the first edge (straight up) and short of the last one.
    const bool afterFirst = px > 0 || (px == 0 && py < 0);
    const bool beforeLast = px * ey - py * ex > 0;
    return amount <= 0.5f ? afterFirst && beforeLast : afterFirst || beforeLast;
  };
  for (int y = in.y; y < in.y + in.h; ++y) {
    const float py = static_cast<float>(y) + 0.5f - cy;
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y - dst.y) * pitch);
    for (int x = in.x; x < in.x + in.w;) {
      while (x < in.x + in.w && !inside(static_cast<float>(x) + 0.5f - cx, py)) ++x;
      const int from = x;
      while (x < in.x + in.w && inside(static_cast<float>(x) + 0.5f - cx, py)) ++x;
      if (x > from)
        copyPixels(composedAt(from, y), 0, row + (from - dst.x), 0, x - from, 1, mode, tint);
    }
  }
  SDL_UnlockTexture(e.texture.get());
  return true;
}

SdlCanvas::TextPlace SdlCanvas::placeText(const DrawCommand& c, const Letterbox& box) {
  TextPlace place;
  const TextRun& run = c.text;
  const int pixels = textPixels(run, box);
  place.main = text(run, run.color.withAlpha(1), pixels);
  if (!place.main) return place;
  const float s = box.scale;
  const float rx = box.x + run.rect.x * s, ry = box.y + run.rect.y * s, rw = run.rect.w * s,
              rh = run.rect.h * s;
  const Entry* e = place.main;
  // Too long for its box: shrink to fit rather than spill over.
  const float k = static_cast<float>(e->w) > rw && rw > 0 ? rw / static_cast<float>(e->w) : 1.f;
  const float w = static_cast<float>(e->w) * k, h = static_cast<float>(e->h) * k;
  const float x = run.align == Text::Align::Left    ? rx
                  : run.align == Text::Align::Right ? rx + rw - w
                                                    : rx + (rw - w) / 2;
  const float y = ry + (rh - h) / 2;
  place.alpha = byte(run.color.a);
  auto at = [&](const Entry* t, float ox, float oy) {
    return k == 1.f ? SDL_Rect{static_cast<int>(std::lround(x + ox)),
                               static_cast<int>(std::lround(y + oy)), t->w, t->h}
                    : snap(x + ox, y + oy, w, h);
  };
  const SDL_Point d = shiftOf(c);
  place.mainDst = at(e, 0, 0);
  place.mainDst.x += d.x;
  place.mainDst.y += d.y;
  if (run.shadow) {
    place.shadow = text(run, kShadowColour, pixels);
    if (place.shadow) {
      place.shadowDst = at(place.shadow, kShadowOffset * s * k, kShadowOffset * s * k);
      place.shadowDst.x += d.x;
      place.shadowDst.y += d.y;
    }
  }
  return place;
}

void SdlCanvas::drawText(const DrawCommand& c, const Letterbox& box) {
  const TextPlace place = placeText(c, box);
  const PixelTint tint{255, 255, 255, place.alpha};
  // The shadow goes first so that the text lies on top of it.
  if (place.shadow) put(*place.shadow, nullptr, place.shadowDst, SDL_BLENDMODE_BLEND, tint);
  if (place.main) put(*place.main, nullptr, place.mainDst, SDL_BLENDMODE_BLEND, tint);
}

// Draws commands from `from` up to but not including `to`, in list order, so later ones cover
// earlier ones; a `to` beyond the end is cut short.
void SdlCanvas::drawRange(const DrawList& list, std::size_t from, std::size_t to,
                          const Letterbox& box, int outW, int outH) {
  for (std::size_t i = from; i < to && i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    switch (c.kind) {
      // A mesh that is not a placed shape is drawn under its command's hash, taken from hashes_ if
      // it reaches that far and computed on the spot otherwise.
      case DrawCommand::Kind::Mesh:
        if (c.shape)
          drawPlacedShape(list, c, box);
        else
          drawMesh(list, c, i < hashes_.size() ? hashes_[i] : hashCommand(list, c), outW, outH);
        break;
      case DrawCommand::Kind::Picture:
        drawPicture(c, box);
        break;
      case DrawCommand::Kind::Text:
        drawText(c, box);
        break;
    }
  }
}

}  // namespace sky
