#pragma once
// Looking at and making store files for the store tests: raw bytes, a second connection, and
// stores of a known shape.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "support/TempDir.hpp"

namespace sky::test {

namespace fs = std::filesystem;

inline std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares file contents without printing them: the files are binary and large.
inline ::testing::AssertionResult holdsBytes(const std::string& file, const std::string& expected) {
  const std::string actual = readBytes(file);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << file << " holds " << actual.size() << " bytes that differ from the " << expected.size()
         << " expected";
}

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Database files (not their -wal/-shm companions) in `dir` whose names start with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::string& dir,
                                                  const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && !endsWith(name, "-wal") && !endsWith(name, "-shm"))
      found.push_back(e.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Opens a store the test expects to open cleanly.
inline std::unique_ptr<SqliteStore> openClean(const std::string& path) {
  std::string notice;
  auto store = SqliteStore::open(path, notice);
  EXPECT_TRUE(store) << notice;
  EXPECT_EQ(notice, "");
  return store;
}

// A second connection to the file, the way another program would see it.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  bool exec(const std::string& sql) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) ADD_FAILURE() << sql << ": " << (msg ? msg : "?");
    sqlite3_free(msg);
    return rc == SQLITE_OK;
  }
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = t ? t : "NULL";
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Writes a real store with enough rows to span many pages.
inline void writeRealStore(const std::string& path) {
  auto s = openClean(path);
  for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(100, 'x'));
  ASSERT_TRUE(s->flush());
}

inline void stampLikeOurs(RawDb& raw, int version = 1) {
  raw.exec("PRAGMA application_id=" + std::to_string(SqliteStore::kApplicationId));
  raw.exec("PRAGMA user_version=" + std::to_string(version));
}

// Makes a good copy holding `entries`, then leaves no store beside it.
inline void makeGoodCopyOnly(const std::string& path, const std::vector<StoreEntry>& entries) {
  auto s = openClean(path);
  ASSERT_TRUE(s->replaceAll(entries));
  ASSERT_TRUE(s->keepGoodCopy());
  s.reset();
  for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
}
// A closed store (its journal folded in) that the changes below edit behind the game's back.
inline std::vector<StoreEntry> writeSmallStore(const std::string& path) {
  const std::vector<StoreEntry> entries = {
      {"LEVELS", 31}, {"TOTAL_BALL", 123456}, {"name", std::string("Ada-the-player")}};
  auto s = openClean(path);
  EXPECT_TRUE(s->replaceAll(entries));
  return entries;
}
class SqliteFile : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("progress.db");
};
}  // namespace sky::test
