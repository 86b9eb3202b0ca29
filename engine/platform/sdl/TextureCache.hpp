#pragma once
// What the canvas keeps of what it rasterised or rendered, by a hash of it: textures (or a
// software shape's rows) within a budget of bytes and a count, least recently used going first,
// and never what the frame being drawn uses.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sky {

// A texture owned: destroyed with its handle. Only moved, never copied.
class Texture {
 public:
  Texture() = default;
  explicit Texture(SDL_Texture* t) : t_(t) {}
  ~Texture() { reset(); }
  Texture(Texture&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
  Texture& operator=(Texture&& o) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* get() const { return t_; }
  explicit operator bool() const { return t_ != nullptr; }
  void reset(SDL_Texture* t = nullptr);

 private:
  SDL_Texture* t_ = nullptr;
};

class TextureCache {
 public:
  // A shape kept in the canvas's own memory when it composes in pixels of its own: each row
  // only from its first to its last pixel that shows, so a pose takes about half its box and
  // its transparent margins cost nothing to draw.
  struct Rows {
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> start;     // per row: where its first kept pixel is in `pixels`
    std::vector<std::uint16_t> from, to;  // per row: the columns kept, [from, to)
  };
  struct Entry {
    Texture texture;  // null when the pixels are `rows`
    std::shared_ptr<const Rows> rows;
    int w = 0, h = 0;
    int x0 = 0, y0 = 0;  // a shape's: its top-left corner from its anchor, in output pixels
    // Per row, the columns from the first to the last pixel with any alpha (from << 16 | to):
    // found the first time the canvas blends the texture itself, so clear margins cost nothing.
    std::vector<std::uint32_t> showing;
    bool opaque = false;
    std::size_t bytes = 0;

   private:
    friend class TextureCache;
    std::uint64_t lastUse = 0;
    std::list<std::uint64_t>::iterator lru;
  };

  TextureCache(std::size_t budgetBytes, std::size_t maxCount)
      : budget_(budgetBytes), maxCount_(maxCount) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The entry by `key`, marked used in `frame`; null when there is none.
  Entry* use(std::uint64_t key, std::uint64_t frame);
  // The entry by `key`, as it is; null when there is none.
  Entry* find(std::uint64_t key);
  bool contains(std::uint64_t key) const { return entries_.count(key) != 0; }
  void touch(Entry& e, std::uint64_t frame);
  // Keeps `e` (its bytes counted) as used in `frame`.
  Entry* store(std::uint64_t key, Entry e, std::uint64_t frame);
  // Evicts so that `adding` more bytes fit the budget.
  void makeRoom(std::size_t adding, std::uint64_t frame);
  // Evicts down to the budget and count; with `trim`, everything `frame` did not use.
  void evict(std::uint64_t frame, bool trim = false);
  void clear();  // before the renderer that made the textures goes

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t budget() const { return budget_; }

 private:
  void evictTo(std::size_t budget, std::size_t maxCount, std::uint64_t frame);

  std::unordered_map<std::uint64_t, Entry> entries_;
  std::list<std::uint64_t> lru_;  // most recently used first
  std::size_t bytes_ = 0;
  const std::size_t budget_, maxCount_;
};

}  // namespace sky
