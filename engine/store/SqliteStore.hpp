#pragma once
// Saved progress in one SQLite file. All values live in memory; writes mark keys dirty and
// flush() writes the dirty keys in a single transaction that is synced to disk before it
// returns. The file runs in WAL mode with synchronous=FULL, so a crash or a kill at any moment
// leaves either the state before a flush or the state after it, never a mix. Each flush also
// stores a checksum of all entries in the same transaction; a file whose entries do not match
// it was changed behind the game's back (or by a failing disk) and counts as damaged.
//
// Main thread only: nothing here locks.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

class SqliteStore final : public KeyValueStore {
 public:
  // Stamped into every store file so a stray database from elsewhere is never taken for ours.
  static constexpr std::int32_t kApplicationId = 0x534B5943;  // "SKYC"
  // The layout of the file. A file with a higher number came from a newer game and is left alone.
  static constexpr std::int32_t kFormatVersion = 1;

  // Opens the store at `path`, creating an empty one if there is no file yet.
  //
  // - A clean open returns the store and leaves `notice` empty.
  // - A damaged file (not a database, corrupt, not one of ours, unreadable layout, a failed
  //   quick check, or entries that do not match their checksum) is moved aside as
  //   `<path>.damaged-YYYYMMDD-HHMMSS` (with its -wal/-shm beside it under the same name),
  //   `<path>.good` is restored if there is one, otherwise the store starts empty. It returns a
  //   working store and `notice` holds a sentence for the player saying what happened and where the
  //   damaged file was kept.
  // - A journal (-wal) beside the file that would roll the store back to before its good copy
  //   (one put back from an earlier session, say) is damage too: every write counts up a
  //   generation, and no store is older than the good copy made from it.
  // - A zero-length file counts as a store that was never written (a kill during the very first
  //   open leaves one), unless a good copy exists: then something emptied a real save and the
  //   good copy is restored as for any damage.
  // - When the file cannot be used at all (a folder at the path, a folder we cannot write, a
  //   save from a newer version of the game, a damaged file that cannot be moved aside) it
  //   returns nullptr and `notice` says why; the caller shows it and runs without saving.
  //   Nothing on disk is changed in that case.
  static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& notice);

  // Where the last good copy of the store at `path` is kept.
  static std::string goodCopyPath(const std::string& path) { return path + ".good"; }

  // Writes any pending changes (best effort: the app is expected to have flushed already).
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  bool flush() override;
  std::vector<StoreEntry> entries() const override;

  // Writes `<path>.good` from what is on disk now (pending writes are not included), through
  // SQLite's backup API into a temporary file that is then renamed over the old copy, so a
  // crash midway never leaves a half-written good copy. Returns false if it could not be made;
  // the previous good copy, if any, is then untouched. A store that was created empty while a
  // good copy with something in it was there (that copy could not be restored) never replaces
  // it: this returns false for the whole life of such a store.
  bool keepGoodCopy();

  // Replaces the whole contents, in memory and on disk, with `entries` in one transaction.
  // Pending writes are dropped. On failure (false) nothing changes, pending writes included.
  // If a key appears twice the later entry wins.
  bool replaceAll(const std::vector<StoreEntry>& entries) override;

  // Runs SQLite's quick check on the file: "ok", or the first problem it found.
  std::string quickCheck() const;

  // The checksum of every entry held now (pending writes included), as the file stores it beside
  // the entries once they are written. Two stores with the same entries have the same checksum.
  std::int64_t checksum() const;
  // Called after every write that reached the disk (flush() or replaceAll() returning true with
  // something written), with the checksum of what the file holds from then on. Durability tests
  // use it to learn what the game has saved, at the moment it is saved.
  void setOnSaved(std::function<void(std::int64_t checksum)> onSaved) {
    onSaved_ = std::move(onSaved);
  }

  // A write-protected file is read and shown but never written: flush() and replaceAll() then
  // return false (the writes stay pending in memory) and open() says so in its notice.
  bool readOnly() const { return readOnly_; }
  const std::string& path() const { return path_; }
  std::size_t pendingCount() const { return dirty_.size(); }

 private:
  SqliteStore(std::string path, sqlite3* db, std::map<std::string, StoreValue> values);
  bool prepareStatements();
  bool writeEntry(const std::string& key, const StoreValue& value);
  bool run(sqlite3_stmt* stmt);
  void rollback();
  void setValue(const std::string& key, StoreValue value);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::map<std::string, StoreValue> values_;
  std::set<std::string> dirty_;
  bool keepsGoodCopy_ = true;
  bool readOnly_ = false;
  std::function<void(std::int64_t)> onSaved_;
};

}  // namespace sky
