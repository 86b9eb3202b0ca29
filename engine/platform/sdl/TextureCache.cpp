#include "engine/platform/sdl/TextureCache.hpp"

#include <utility>

namespace sky {

Texture& Texture::operator=(Texture&& o) noexcept {
  if (this != &o) reset(std::exchange(o.t_, nullptr));
  return *this;
}

void Texture::reset(SDL_Texture* t) {
  if (t_) SDL_DestroyTexture(t_);
  t_ = t;
}

TextureCache::Entry* TextureCache::find(std::uint64_t key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

TextureCache::Entry* TextureCache::use(std::uint64_t key, std::uint64_t frame) {
  Entry* e = find(key);
  if (e) touch(*e, frame);
  return e;
}

void TextureCache::touch(Entry& e, std::uint64_t frame) {
  if (e.lastUse != frame) ++e.frames;
  e.lastUse = frame;
  lru_.splice(lru_.begin(), lru_, e.lru);
}

TextureCache::Entry* TextureCache::store(std::uint64_t key, Entry e, std::uint64_t frame,
                                         bool pin) {
  if (auto old = entries_.find(key); old != entries_.end()) {  // replaced: the old one goes
    erase(old);
  } else if (auto gone = gone_.find(key); gone != gone_.end()) {
    ++remade_;
    if (gone->second >= kSteadyFrames) ++remadeSteady_;
    gone_.erase(gone);
  }
  lru_.push_front(key);
  e.lru = lru_.begin();
  e.lastUse = frame;
  e.pinned = pin;
  bytes_ += e.bytes;
  if (pin) pinnedBytes_ += e.bytes, ++pinnedCount_;
  return &entries_.insert_or_assign(key, std::move(e)).first->second;
}

void TextureCache::erase(std::unordered_map<std::uint64_t, Entry>::iterator it) {
  bytes_ -= it->second.bytes;
  if (it->second.pinned) pinnedBytes_ -= it->second.bytes, --pinnedCount_;
  lru_.erase(it->second.lru);
  entries_.erase(it);
}

void TextureCache::makeRoom(std::size_t adding, std::uint64_t frame) {
  evictTo(budget_ > adding ? budget_ - adding : 0, entries_.size() + 1, frame);
}

void TextureCache::evict(std::uint64_t frame, bool trim) {
  evictIdle(frame);
  evictTo(trim ? 0 : budget_, maxCount_, frame);
}

void TextureCache::evictIdle(std::uint64_t frame) {
  if (idleFrames_ == 0 || frame <= idleFrames_) return;
  // Oldest first, up to the first one used lately: everything after it was used later still.
  for (auto at = lru_.end(); at != lru_.begin();) {
    --at;
    auto it = entries_.find(*at);
    if (it->second.lastUse + idleFrames_ >= frame) break;
    if (it->second.pinned || it->second.frames >= kSteadyFrames) continue;
    if (gone_.size() >= kMaxGone) gone_.clear();
    gone_[*at] = it->second.frames;
    at = std::next(at);
    erase(it);
  }
}

void TextureCache::evictTo(std::size_t budget, std::size_t maxCount, std::uint64_t frame) {
  // The short-lived first, then (if that was not enough) the steady ones too.
  if (!evictPass(budget, maxCount, frame, false)) evictPass(budget, maxCount, frame, true);
}

bool TextureCache::evictPass(std::size_t budget, std::size_t maxCount, std::uint64_t frame,
                             bool steadyToo) {
  // The budget and count are for what is not pinned; the least recently used go first.
  auto within = [&] {
    return bytes_ - pinnedBytes_ <= budget && entries_.size() - pinnedCount_ <= maxCount;
  };
  for (auto at = lru_.end(); at != lru_.begin();) {
    if (within()) return true;
    --at;
    auto it = entries_.find(*at);
    if (it->second.lastUse == frame) break;  // everything left is in use this frame
    if (it->second.pinned || (!steadyToo && it->second.frames >= kSteadyFrames)) continue;
    if (gone_.size() >= kMaxGone) gone_.clear();
    gone_[*at] = it->second.frames;
    at = std::next(at);  // erase() takes the node `at` stood on
    erase(it);
  }
  return within();
}

void TextureCache::unpinAll() {
  for (auto& [key, e] : entries_) e.pinned = false;
  pinnedBytes_ = pinnedCount_ = 0;
}

void TextureCache::pin(Entry& e) {
  if (e.pinned) return;
  e.pinned = true;
  pinnedBytes_ += e.bytes;
  ++pinnedCount_;
}

void TextureCache::clear() {
  entries_.clear();
  lru_.clear();
  gone_.clear();
  bytes_ = pinnedBytes_ = pinnedCount_ = 0;
}

}  // namespace sky
