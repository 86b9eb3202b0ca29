#pragma once
// What the canvas keeps of what it rasterised or rendered, by a hash of it: textures (or a
// software shape's rows) within a budget of bytes and a count, least recently used going first,
// and never what the frame being drawn uses, nor what is pinned (a scene's backdrop and
// full-screen layers, until they are unpinned): the budget is for the others, the pinned ones
// are bounded by whoever pins them. What has been used in a good
// many frames (a scene's steady pictures) goes only once what has not (a fade's passing steps,
// a number shown for a moment) is gone, so a burst of short-lived pictures never pushes the
// steady ones out; and where asked (setIdleFrames), one not steady and not used for a while
// goes whatever the budget, so the budget is room for such bursts, not memory held for good.
// It counts what it makes again
// after having let it go.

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
    // The first row from which every row is wholly opaque (h: none), found when first asked
    // for (-1: not yet).
    int solidFrom = -1;
    // The smallest box (x, y, w, h) holding every pixel with any alpha, found when first asked
    // for (w < 0: not yet).
    int ink[4] = {0, 0, -1, 0};
    std::size_t bytes = 0;

   private:
    friend class TextureCache;
    std::uint64_t lastUse = 0;
    bool pinned = false;
    std::uint32_t frames = 1;  // distinct frames it was used in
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
  // Keeps `e` (its bytes counted) as used in `frame`; pinned, it is never evicted until
  // unpinAll(). A key kept before and evicted since counts as remade.
  Entry* store(std::uint64_t key, Entry e, std::uint64_t frame, bool pin = false);
  // Evicts so that `adding` more bytes fit the budget.
  void makeRoom(std::size_t adding, std::uint64_t frame);
  // Evicts down to the budget and count (pinned entries aside); with `trim`, everything
  // `frame` did not use that is not pinned.
  void evict(std::uint64_t frame, bool trim = false);
  // Pinned entries become ordinary ones again (a new scene), the oldest to go first as usual.
  void unpinAll();
  // Pins `e` (kept before and met again in a new scene) as store() would have.
  void pin(Entry& e);
  static bool pinned(const Entry& e) { return e.pinned; }
  void clear();  // before the renderer that made the textures goes
  // From now on an entry neither pinned nor steady goes at the first eviction after `frames`
  // frames unused (0: only when the budget needs its room, the default).
  void setIdleFrames(std::uint64_t frames) { idleFrames_ = frames; }
  // The budget (of what is not pinned) from now on: the next eviction keeps to it.
  void setBudget(std::size_t bytes) { budget_ = bytes; }

  std::size_t bytes() const { return bytes_; }
  std::size_t pinnedBytes() const { return pinnedBytes_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t budget() const { return budget_; }
  // Entries stored again under a key that had been evicted (or trimmed) before; of those, the
  // ones that had been steady (used in kSteadyFrames frames or more) when they went.
  std::uint64_t remade() const { return remade_; }
  std::uint64_t remadeSteady() const { return remadeSteady_; }

 private:
  void evictTo(std::size_t budget, std::size_t maxCount, std::uint64_t frame);
  bool evictPass(std::size_t budget, std::size_t maxCount, std::uint64_t frame, bool steadyToo);
  void evictIdle(std::uint64_t frame);
  void erase(std::unordered_map<std::uint64_t, Entry>::iterator it);

 public:
  // Used in this many frames (half a second), an entry is one of the steady ones.
  static constexpr std::uint32_t kSteadyFrames = 30;

 private:
  // Keys evicted, to count them when they come back: forgotten past this many.
  static constexpr std::size_t kMaxGone = 8192;

  std::unordered_map<std::uint64_t, Entry> entries_;
  std::list<std::uint64_t> lru_;                           // most recently used first
  std::unordered_map<std::uint64_t, std::uint32_t> gone_;  // key: the frames it was used in
  std::size_t bytes_ = 0, pinnedBytes_ = 0, pinnedCount_ = 0;
  std::uint64_t remade_ = 0, remadeSteady_ = 0;
  std::size_t budget_;
  std::uint64_t idleFrames_ = 0;
  const std::size_t maxCount_;
};

}  // namespace sky
