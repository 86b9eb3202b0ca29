#pragma once
// The game's view of saved progress: one flat namespace of string keys, each holding a 32-bit
// integer or a string. Writes are visible to readers at once; flush() makes them durable.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sky {

using StoreValue = std::variant<std::int32_t, std::string>;

struct StoreEntry {
  std::string key;
  StoreValue value;
  bool operator==(const StoreEntry&) const = default;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // An absent key (or one that holds a string) reads as `fallback`.
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  // An absent key (or one that holds an integer) reads as the empty string.
  virtual std::string getString(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // Makes every write so far durable. Returns false if the disk refused it (the writes stay
  // pending and the next flush tries again).
  virtual bool flush() = 0;

  // Every entry, sorted by key: for dumps, the store tool and tests.
  virtual std::vector<StoreEntry> entries() const = 0;

  // Replaces the whole contents with `entries` and makes them durable at once; pending writes
  // are dropped. False (and nothing changed) if it could not be written, or if this kind of
  // store cannot be replaced whole. If a key appears twice the later entry wins.
  virtual bool replaceAll(const std::vector<StoreEntry>& entries) {
    (void)entries;
    return false;
  }
};

// A store that lives in memory only: for tests, and for running without a data folder.
class MemoryStore final : public KeyValueStore {
 public:
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  bool flush() override;
  std::vector<StoreEntry> entries() const override;
  bool replaceAll(const std::vector<StoreEntry>& entries) override;

  int flushCount() const { return flushes_; }

 private:
  std::map<std::string, StoreValue> values_;
  int flushes_ = 0;
};

}  // namespace sky
