#include "engine/store/SqliteStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "engine/store/SqliteStore_Files.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using namespace store_files;

// Long enough to ride out another connection's brief checkpoint, short enough that a stuck
// lock costs the player one hitch rather than a frozen game.
constexpr int kBusyTimeoutMs = 200;

// Constant SQL only: keys and values always travel as bound parameters.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  ival INTEGER,"
    "  sval TEXT,"
    "  CHECK ((ival IS NULL) <> (sval IS NULL))"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval";

// Beside the entries: the layout number again ("format", for a later game to stamp its own) and
// the checksum of all entries ("checksum"), which every write updates in its own transaction.
// Files from before the checksum have no such table; they get one at their first open.
constexpr const char* kCreateMeta =
    "CREATE TABLE IF NOT EXISTS meta("
    "  name TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kSetMeta =
    "INSERT INTO meta(name, value) VALUES(?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value";
constexpr const char* kGetMeta = "SELECT value FROM meta WHERE name = ?1";
constexpr const char* kHasMeta =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'meta'";

enum class Outcome { Ok, Damaged, Unusable };

struct Attempt {
  Outcome outcome = Outcome::Unusable;
  sqlite3* db = nullptr;  // owned by the attempt until handed to a store
  std::map<std::string, StoreValue> values;
  std::string why;        // for Unusable: the reason, worded for the player
  bool created = false;   // for Ok: the file was empty and has just been set up as a new store
  bool readOnly = false;  // for Ok: the file can be read but not written
};

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Attempt damaged(sqlite3* db) {
  sqlite3_close_v2(db);
  Attempt a;
  a.outcome = Outcome::Damaged;
  return a;
}

Attempt unusable(sqlite3* db, std::string why) {
  sqlite3_close_v2(db);
  Attempt a;
  a.outcome = Outcome::Unusable;
  a.why = std::move(why);
  return a;
}

// An SQLite error while opening: damage if SQLite says the bytes are wrong, otherwise a problem
// with the disk or the folder that moving the file would not fix.
Attempt failed(sqlite3* db, int rc, const std::string& path) {
  if (isDamage(rc)) return damaged(db);
  // A schema format number SQLite does not know (byte 44 of the header): every SQLite since
  // 2006 writes one it knows, so this is a changed byte, not a file from the future.
  if ((rc & 0xff) == SQLITE_ERROR && db &&
      std::string(sqlite3_errmsg(db)) == "unsupported file format")
    return damaged(db);
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return unusable(db, "the save file " + path + " could not be opened (" + detail + ").");
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepared() const { return rc_; }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Runs a statement that answers with one integer (the pragmas we read at open).
int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  Statement s(db, sql);
  if (s.prepared() != SQLITE_OK) return s.prepared();
  const int rc = s.step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(s.get(), 0);
  return SQLITE_OK;
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
  Statement s(db, sql);
  if (s.prepared() != SQLITE_OK) return s.prepared();
  const int rc = s.step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
  out = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0))) : "";
  return SQLITE_OK;
}

std::string columnString(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

// Reads every row. A row that breaks the one-of-ival-or-sval rule means the file is not what we
// wrote, which is damage like any other.
int loadValues(sqlite3* db, std::map<std::string, StoreValue>& values, bool& malformed) {
  malformed = false;
  Statement s(db, "SELECT key, ival, sval FROM kv");
  if (s.prepared() != SQLITE_OK) {
    malformed = true;  // no kv table, or not the columns we expect
    return s.prepared();
  }
  int rc;
  while ((rc = s.step()) == SQLITE_ROW) {
    sqlite3_stmt* st = s.get();
    const int keyType = sqlite3_column_type(st, 0);
    const int intType = sqlite3_column_type(st, 1);
    const int strType = sqlite3_column_type(st, 2);
    if (keyType != SQLITE_TEXT) {
      malformed = true;
      return SQLITE_OK;
    }
    std::string key = columnString(st, 0);
    if (intType == SQLITE_INTEGER && strType == SQLITE_NULL) {
      const std::int64_t v = sqlite3_column_int64(st, 1);
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        malformed = true;
        return SQLITE_OK;
      }
      values.emplace(std::move(key), static_cast<std::int32_t>(v));
    } else if (intType == SQLITE_NULL && strType == SQLITE_TEXT) {
      values.emplace(std::move(key), columnString(st, 2));
    } else {
      malformed = true;
      return SQLITE_OK;
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// FNV-1a over one entry, with lengths in front so no two entries read alike, then a final mix
// so that adding the hashes of all entries up spreads every changed bit.
std::uint64_t entryHash(const std::string& key, const StoreValue& value) {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  auto addNumber = [&add](std::uint64_t n, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const unsigned char b = static_cast<unsigned char>(n >> (8 * i));
      add(&b, 1);
    }
  };
  addNumber(key.size(), 8);
  add(key.data(), key.size());
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    add("i", 1);
    addNumber(static_cast<std::uint32_t>(*i), 4);
  } else {
    const auto& text = std::get<std::string>(value);
    add("s", 1);
    addNumber(text.size(), 8);
    add(text.data(), text.size());
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// The sum does not depend on the order the rows come in.
std::int64_t checksumOf(const std::map<std::string, StoreValue>& values) {
  std::uint64_t sum = 0;
  for (const auto& [key, value] : values) sum += entryHash(key, value);
  return static_cast<std::int64_t>(sum);
}

int setMeta(sqlite3* db, const char* name, std::int64_t value) {
  Statement s(db, kSetMeta);
  if (s.prepared() != SQLITE_OK) return s.prepared();
  sqlite3_bind_text(s.get(), 1, name, -1, SQLITE_STATIC);
  sqlite3_bind_int64(s.get(), 2, value);
  const int rc = s.step();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads one meta value; `found` says whether the row is there.
int getMeta(sqlite3* db, const char* name, std::int64_t& value, bool& found) {
  found = false;
  Statement s(db, kGetMeta);
  if (s.prepared() != SQLITE_OK) return s.prepared();
  sqlite3_bind_text(s.get(), 1, name, -1, SQLITE_STATIC);
  const int rc = s.step();
  if (rc == SQLITE_DONE) return SQLITE_OK;
  if (rc != SQLITE_ROW) return rc;
  if (sqlite3_column_type(s.get(), 0) != SQLITE_INTEGER) return SQLITE_CORRUPT;
  value = sqlite3_column_int64(s.get(), 0);
  found = true;
  return SQLITE_OK;
}

// Inside an open write transaction: brings the stamps and the checksum up to date with what the
// file holds now (which is what counts, should another program have written too).
int stampChecksum(sqlite3* db, std::int64_t* stamped = nullptr) {
  int rc = sqlite3_exec(db, kCreateMeta, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::map<std::string, StoreValue> values;
  bool malformed = false;
  rc = loadValues(db, values, malformed);
  if (rc != SQLITE_OK) return rc;
  if (malformed) return SQLITE_CORRUPT;
  if ((rc = setMeta(db, "format", SqliteStore::kFormatVersion)) != SQLITE_OK) return rc;
  // Every write counts up the generation, so a file can tell a newer save from an older one.
  std::int64_t generation = 0;
  bool found = false;
  if ((rc = getMeta(db, "generation", generation, found)) != SQLITE_OK) return rc;
  if ((rc = setMeta(db, "generation", generation + 1)) != SQLITE_OK) return rc;
  const std::int64_t sum = checksumOf(values);
  if (stamped) *stamped = sum;
  return setMeta(db, "checksum", sum);
}

// The generation a store file not open elsewhere (the good copy) was written at, if it says.
// Opened as immutable: a plain read-only open of a file in WAL mode would leave -wal and -shm
// files beside it.
// Opens `file` to read only, as immutable: SQLite then makes no -wal or -shm file beside it,
// takes no lock and reads the file alone.
int openImmutable(const std::string& file, sqlite3** db, int extraFlags = 0) {
  std::string uri = "file:";
  for (const unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  uri += "?immutable=1";
  return sqlite3_open_v2(uri.c_str(), db,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI | extraFlags,
                         nullptr);
}

std::optional<std::int64_t> fileGeneration(const std::string& file) {
  sqlite3* db = nullptr;
  std::optional<std::int64_t> out;
  if (openImmutable(file, &db) == SQLITE_OK) {
    std::int64_t hasMeta = 0, generation = 0;
    bool found = false;
    if (queryInt(db, kHasMeta, hasMeta) == SQLITE_OK && hasMeta &&
        getMeta(db, "generation", generation, found) == SQLITE_OK && found)
      out = generation;
  }
  sqlite3_close_v2(db);
  return out;
}

// One try at opening `path` as a store, with every check. Never changes a file that turns out
// damaged or unusable: the checks and the reading all come before the first write.
//
// With `emptyMeansDamage` (a good copy exists) a missing file, or one that holds no store yet
// (empty, a byte or two, a bare header), is damage too: the player had progress, and starting
// over would throw it away.
//
// `goodGeneration` is the generation of the good copy when a journal (-wal) with something in it
// lies beside the file: see below.
Attempt tryOpen(const std::string& path, bool emptyMeansDamage,
                std::optional<std::int64_t> goodGeneration = std::nullopt) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (fs::is_directory(status))
    return unusable(nullptr, "there is a folder at " + path + " where the save file should be.");
  if (fs::exists(status) && !fs::is_regular_file(status))
    return unusable(nullptr, path + " is not a regular file.");
  if (!fs::exists(status) && emptyMeansDamage) return damaged(nullptr);

  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  bool readOnly = false;
  std::int64_t appId = 0, version = 0, objects = 0;
  for (const bool immutable : {false, true}) {
    rc = immutable ? openImmutable(path, &db, SQLITE_OPEN_EXRESCODE)
                   : sqlite3_open_v2(path.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                         SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                     nullptr);
    if (rc == SQLITE_OK) {
      // SQLite quietly falls back to reading only when the file is write-protected. The
      // progress in it is still the player's: it is read and shown, and nothing is ever
      // written to it.
      readOnly = immutable || sqlite3_db_readonly(db, "main") == 1;
      // Closing the last connection would fold the -wal into the file and delete it. Until the
      // file has passed every check, closing must leave both exactly as they were found.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      // Every commit waits for the disk; the game flushes rarely, so the cost is small.
      rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK && (rc = queryInt(db, "PRAGMA application_id", appId)) == SQLITE_OK &&
          (rc = queryInt(db, "PRAGMA user_version", version)) == SQLITE_OK)
        rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    }
    // A write-protected file in a write-protected folder: SQLite cannot make the -shm file it
    // reads a WAL store through, so it refuses to read at all. With no journal beside it the
    // file holds all there is, and reading it alone shows the player's real progress.
    const bool cannotShare = (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN;
    if (rc == SQLITE_OK || immutable || !cannotShare || !fs::is_regular_file(path, ec) ||
        (exists(path + "-wal") && !isZeroLength(path + "-wal")))
      break;
    sqlite3_close_v2(db);
    db = nullptr;
  }
  if (rc != SQLITE_OK) return failed(db, rc, path);

  const bool fresh = appId == 0 && version == 0 && objects == 0;
  if (fresh && emptyMeansDamage) return damaged(db);
  if (!fresh) {
    if (appId != SqliteStore::kApplicationId) return damaged(db);
    if (version > SqliteStore::kFormatVersion) {
      // A newer game stamps its layout number twice, in the header and in the meta table; a
      // header alone saying so is one changed byte, which is damage like any other.
      std::int64_t hasMeta = 0, stamped = 0;
      bool found = false;
      if (queryInt(db, kHasMeta, hasMeta) == SQLITE_OK && hasMeta &&
          getMeta(db, "format", stamped, found) == SQLITE_OK && found && stamped == version)
        return unusable(db, "the save file " + path +
                                " was made by a newer version of the game and was left as it "
                                "is.");
      return damaged(db);
    }
    if (version < 1) return damaged(db);
    std::string verdict;
    if ((rc = queryText(db, "PRAGMA quick_check", verdict)) != SQLITE_OK)
      return failed(db, rc, path);
    if (verdict != "ok") return damaged(db);
  }

  // Read everything before the first write, so a file that turns out damaged is kept as found.
  Attempt a;
  std::int64_t hasMeta = 0;
  if (!fresh) {
    bool malformed = false;
    rc = loadValues(db, a.values, malformed);
    if (malformed) return damaged(db);
    if (rc != SQLITE_OK) return failed(db, rc, path);
    // SQLite checks the file's structure, not the values in it: a changed byte inside a record
    // reads back as a different value. The checksum catches that.
    if ((rc = queryInt(db, kHasMeta, hasMeta)) != SQLITE_OK) return failed(db, rc, path);
    if (hasMeta) {
      std::int64_t sum = 0;
      bool found = false;
      rc = getMeta(db, "checksum", sum, found);
      if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) return damaged(db);
      if (rc != SQLITE_OK) return failed(db, rc, path);
      if (!found || sum != checksumOf(a.values)) return damaged(db);
      // A journal left from an earlier session (put back by a backup or sync tool, say) replays
      // its old pages over newer ones: SQLite cannot tell, and the file reads as an older but
      // consistent save - progress lost without a word. The good copy, made at the last clean
      // start, is never newer than the store it came from; a store older than it was rolled
      // back.
      std::int64_t generation = 0;
      if (goodGeneration && getMeta(db, "generation", generation, found) == SQLITE_OK && found &&
          generation < *goodGeneration)
        return damaged(db);
    }
  }

  if (readOnly) {
    a.readOnly = true;
    a.outcome = Outcome::Ok;
    a.db = db;
    return a;
  }

  std::string mode;
  if ((rc = queryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
    return failed(db, rc, path);
  if (mode != "wal")
    return unusable(db, "the save file " + path + " could not be set up for safe writing.");

  if (fresh) {
    // Table and stamps in one transaction: a kill halfway leaves a file that still looks fresh.
    // "IF NOT EXISTS": a second copy of the game starting at the same moment may have made the
    // table since the file was read as fresh.
    const std::string create =
        std::string("BEGIN IMMEDIATE;") + kCreateSchema +
        ";PRAGMA application_id=" + std::to_string(SqliteStore::kApplicationId) +
        ";PRAGMA user_version=" + std::to_string(SqliteStore::kFormatVersion) + ";";
    rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = stampChecksum(db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, path);  // closing the connection rolls back
  } else if (!hasMeta) {
    // A file from before the checksum: take it as it is and give it one. Should that fail (a
    // busy or full disk), the next flush tries again.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
      const bool stamped = stampChecksum(db) == SQLITE_OK &&
                           sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (!stamped && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.created = fresh;
  a.outcome = Outcome::Ok;
  a.db = db;
  return a;
}

std::string cannotSave(const std::string& why) {
  return "Your progress cannot be saved: " + why + " The game will run without saving.";
}

std::string damagedAndKept(const std::string& kept) {
  return "Your saved progress was damaged and could not be read. It was kept as " + kept + "; ";
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& notice) {
  notice.clear();
  const std::string good = goodCopyPath(path);
  std::error_code ec;
  const bool haveGood = fs::is_regular_file(good, ec);
  const bool missing = !exists(path);
  // A restore that was cut short leaves its half-made copy; it is never used, so clear it away.
  fs::remove(restoringPath(path), ec);

  // A good copy with something in it must never give way to a store made from nothing: that
  // would turn a damage the player can still recover from into lost progress.
  const bool goodHasData = haveGood && !isZeroLength(good);
  auto adopt = [&](Attempt& a) -> std::unique_ptr<SqliteStore> {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, a.db, std::move(a.values)));
    a.db = nullptr;
    store->keepsGoodCopy_ = !(a.created && goodHasData);
    store->readOnly_ = a.readOnly;
    if (!store->prepareStatements()) return nullptr;
    return store;
  };
  auto prepareFailed = [&path] {
    return cannotSave("the save file " + path + " could not be prepared for writing.");
  };

  std::optional<std::int64_t> goodGeneration;
  if (haveGood && exists(path + "-wal") && !isZeroLength(path + "-wal"))
    goodGeneration = fileGeneration(good);
  Attempt first = tryOpen(path, haveGood, goodGeneration);
  if (first.outcome == Outcome::Unusable) {
    notice = cannotSave(first.why);
    return nullptr;
  }
  if (first.outcome == Outcome::Ok) {
    const bool readOnly = first.readOnly;
    auto store = adopt(first);
    if (!store)
      notice = prepareFailed();
    else if (readOnly)
      notice = "The save file " + path +
               " cannot be written to: your saved progress is shown, but progress made now "
               "will not be saved.";
    return store;
  }

  // The good copy (not live: no connection has it open, so copying its bytes is safe) is copied
  // and synced under a temporary name first; only then does the damaged file give way to it.
  const std::string restoring = restoringPath(path);
  const bool copied = haveGood && copyFile(good, restoring);
  std::string kept;
  if (!moveAside(path, kept, copied)) {
    fs::remove(restoring, ec);
    notice = "Your saved progress is damaged and could not be moved out of the way (" + path +
             "). The game will run without saving.";
    return nullptr;
  }

  const std::string lead =
      missing ? std::string("Your saved progress could not be found; ") : damagedAndKept(kept);
  std::string outcome = "your progress starts fresh.";
  if (haveGood) {
    bool placed = false;
    if (copied) {
      fs::rename(restoring, path, ec);
      placed = !ec;
    }
    if (placed) {
      syncDir(parentDir(path));
      Attempt restored = tryOpen(path, true);
      if (restored.outcome == Outcome::Ok) {
        auto store = adopt(restored);
        notice = lead + "your last good save was restored.";
        if (!store) notice = prepareFailed();
        return store;
      }
      if (restored.outcome == Outcome::Unusable) {
        notice = cannotSave(restored.why);
        return nullptr;
      }
    }
    // The good copy is no better; drop what came from it (the copy itself stays for a look,
    // and the fresh store will not take its place).
    fs::remove(restoring, ec);
    removeStoreFiles(path);
    outcome = "your last good save could not be read either, so your progress starts fresh.";
  }

  Attempt fresh = tryOpen(path, false);
  if (fresh.outcome != Outcome::Ok) {
    notice = lead + "a new save file could not be made, so the game will run without saving.";
    return nullptr;
  }
  auto store = adopt(fresh);
  notice = store ? lead + outcome : prepareFailed();
  return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, std::map<std::string, StoreValue> values)
    : path_(std::move(path)), db_(db), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  if (begin_) flush();
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, deleteAll_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

bool SqliteStore::prepareStatements() {
  if (readOnly_) return true;  // nothing is ever written
  auto prep = [this](const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  };
  return prep("BEGIN IMMEDIATE", begin_) && prep("COMMIT", commit_) &&
         prep("ROLLBACK", rollback_) && prep(kUpsert, upsert_) &&
         prep("DELETE FROM kv", deleteAll_);
}

std::int32_t SqliteStore::getInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

std::string SqliteStore::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

bool SqliteStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SqliteStore::setValue(const std::string& key, StoreValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Games write the same value every frame; an unchanged key needs no disk work. (If it was
    // dirty already it stays dirty.)
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(key, std::move(value));
  }
  dirty_.insert(key);
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) {
  setValue(key, value);
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
  setValue(key, value);
}

std::vector<StoreEntry> SqliteStore::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

bool SqliteStore::run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

void SqliteStore::rollback() {
  // SQLite rolls back by itself after some errors (a full disk, say); only undo what is open.
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
}

bool SqliteStore::writeEntry(const std::string& key, const StoreValue& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, *i);
    sqlite3_bind_null(upsert_, 3);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_null(upsert_, 2);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const bool ok = run(upsert_);
  // The bound texts point into our strings; drop them before those can change.
  sqlite3_clear_bindings(upsert_);
  return ok;
}

bool SqliteStore::flush() {
  if (dirty_.empty()) return true;
  if (readOnly_) return false;
  if (!run(begin_)) return false;
  for (const auto& key : dirty_) {
    if (!writeEntry(key, values_.at(key))) {
      rollback();
      return false;
    }
  }
  std::int64_t sum = 0;
  if (stampChecksum(db_, &sum) != SQLITE_OK || !run(commit_)) {
    rollback();
    return false;
  }
  dirty_.clear();
  if (onSaved_) onSaved_(sum);
  return true;
}

bool SqliteStore::replaceAll(const std::vector<StoreEntry>& entries) {
  std::map<std::string, StoreValue> next;
  for (const auto& e : entries) next.insert_or_assign(e.key, e.value);
  if (readOnly_ || !run(begin_)) return false;
  bool ok = run(deleteAll_);
  for (auto it = next.begin(); ok && it != next.end(); ++it) ok = writeEntry(it->first, it->second);
  std::int64_t sum = 0;
  if (!ok || stampChecksum(db_, &sum) != SQLITE_OK || !run(commit_)) {
    rollback();
    return false;
  }
  values_ = std::move(next);
  dirty_.clear();
  if (onSaved_) onSaved_(sum);
  return true;
}

std::int64_t SqliteStore::checksum() const {
  return checksumOf(values_);
}

std::string SqliteStore::quickCheck() const {
  std::string verdict;
  const int rc = queryText(db_, "PRAGMA quick_check", verdict);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
  return verdict;
}

bool SqliteStore::keepGoodCopy() {
  if (!keepsGoodCopy_) return false;
  const std::string good = goodCopyPath(path_);
  const std::string tmp = good + ".tmp";
  // A leftover from a copy that was cut short: never build on it.
  removeStoreFiles(tmp);

  sqlite3* dest = nullptr;
  int rc =
      sqlite3_open_v2(tmp.c_str(), &dest,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  bool ok = rc == SQLITE_OK;
  if (ok)
    ok = sqlite3_exec(dest, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
    ok = backup != nullptr;
    if (ok) {
      rc = sqlite3_backup_step(backup, -1);
      ok = rc == SQLITE_DONE;
      ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
  }
  ok = sqlite3_close(dest) == SQLITE_OK && ok;
  std::error_code ec;
  if (ok) {
    // SQLite synced its own commit; this also covers any page it left to the OS.
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  if (ok) fs::rename(tmp, good, ec);
  if (!ok || ec) {
    removeStoreFiles(tmp);
    return false;
  }
  syncDir(parentDir(good));
  return true;
}

}  // namespace sky
