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
  e.lastUse = frame;
  lru_.splice(lru_.begin(), lru_, e.lru);
}

TextureCache::Entry* TextureCache::store(std::uint64_t key, Entry e, std::uint64_t frame) {
  if (auto old = entries_.find(key); old != entries_.end()) {  // replaced: the old one goes
    bytes_ -= old->second.bytes;
    lru_.erase(old->second.lru);
    entries_.erase(old);
  }
  lru_.push_front(key);
  e.lru = lru_.begin();
  e.lastUse = frame;
  bytes_ += e.bytes;
  return &entries_.insert_or_assign(key, std::move(e)).first->second;
}

void TextureCache::makeRoom(std::size_t adding, std::uint64_t frame) {
  evictTo(budget_ > adding ? budget_ - adding : 0, entries_.size() + 1, frame);
}

void TextureCache::evict(std::uint64_t frame, bool trim) {
  evictTo(trim ? 0 : budget_, maxCount_, frame);
}

void TextureCache::evictTo(std::size_t budget, std::size_t maxCount, std::uint64_t frame) {
  while ((bytes_ > budget || entries_.size() > maxCount) && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    if (it == entries_.end()) {
      lru_.pop_back();
      continue;
    }
    if (it->second.lastUse == frame) break;  // everything left is in use this frame
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    lru_.pop_back();
  }
}

void TextureCache::clear() {
  entries_.clear();
  lru_.clear();
  bytes_ = 0;
}

}  // namespace sky
