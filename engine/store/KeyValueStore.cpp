#include "engine/store/KeyValueStore.hpp"

namespace sky {

std::int32_t MemoryStore::getInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

void MemoryStore::setInt(const std::string& key, std::int32_t value) {
  // Replaces the type along with the value: after setInt on a key that held text, getString gives
  // an empty string.
  values_[key] = value;
}

std::string MemoryStore::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

void MemoryStore::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool MemoryStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

bool MemoryStore::flush() {
  // Nothing to make durable; the count lets tests check that the game flushes when it should.
  ++flushes_;
  return true;
}

std::vector<StoreEntry> MemoryStore::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  // Walking the map yields the key order the interface promises, without a separate sort.
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

bool MemoryStore::replaceAll(const std::vector<StoreEntry>& entries) {
  std::map<std::string, StoreValue> next;
  for (const auto& e : entries) next.insert_or_assign(e.key, e.value);
  values_ = std::move(next);
  ++flushes_;
  return true;
}

}  // namespace sky
