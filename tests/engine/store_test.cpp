// The progress store: what the game reads and writes, what survives a reopen, and how a damaged
// or unusable save file is handled.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares file contents without printing them: the files are binary and large.
::testing::AssertionResult holdsBytes(const std::string& file, const std::string& expected) {
  const std::string actual = readBytes(file);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << file << " holds " << actual.size() << " bytes that differ from the " << expected.size()
         << " expected";
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Database files (not their -wal/-shm companions) in `dir` whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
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
std::unique_ptr<SqliteStore> openClean(const std::string& path) {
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

// ---- What the game sees, the same from both stores ----------------------------------------

struct MemoryMaker {
  static std::unique_ptr<KeyValueStore> make(const TempDir&) {
    return std::make_unique<MemoryStore>();
  }
};
struct SqliteMaker {
  static std::unique_ptr<KeyValueStore> make(const TempDir& dir) {
    return openClean(dir.file("progress.db"));
  }
};

template <class Maker>
class StoreSemantics : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<KeyValueStore> store_ = Maker::make(dir_);
};
using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreSemantics, Makers);

TYPED_TEST(StoreSemantics, AbsentKeysReadAsDefaults) {
  auto& s = *this->store_;
  EXPECT_EQ(s.getInt("QuestProgresses0"), 0);
  EXPECT_EQ(s.getInt("QuestProgresses0", 7), 7);
  EXPECT_EQ(s.getInt("QuestProgresses0", -1), -1);
  EXPECT_EQ(s.getString("PlayerName"), "");
  EXPECT_FALSE(s.hasKey("QuestProgresses0"));
  EXPECT_TRUE(s.entries().empty());
  EXPECT_TRUE(s.flush());
}

TYPED_TEST(StoreSemantics, WritesAreVisibleAtOnceAndOverwrite) {
  auto& s = *this->store_;
  s.setInt("Coins", 5);
  EXPECT_EQ(s.getInt("Coins"), 5);
  EXPECT_EQ(s.getInt("Coins", 99), 5);  // a present key ignores the reader's default
  s.setInt("Coins", std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.getInt("Coins", 1), std::numeric_limits<std::int32_t>::min());
  s.setInt("Zero", 0);
  EXPECT_EQ(s.getInt("Zero", 42), 0);
  // An empty string is a value, not an absence.
  s.setString("Name", "");
  EXPECT_TRUE(s.hasKey("Name"));
  EXPECT_EQ(s.getString("Name"), "");
  s.setString("Name", "Ada");
  EXPECT_EQ(s.getString("Name"), "Ada");
}

TYPED_TEST(StoreSemantics, SettingTheOtherTypeReplacesTheValue) {
  auto& s = *this->store_;
  s.setString("Slot", "sword");
  s.setInt("Slot", 3);
  EXPECT_EQ(s.getInt("Slot", -1), 3);
  EXPECT_EQ(s.getString("Slot"), "");
  s.setString("Slot", "shield");
  EXPECT_EQ(s.getString("Slot"), "shield");
  EXPECT_EQ(s.getInt("Slot"), 0);
  EXPECT_EQ(s.getInt("Slot", -1), -1);
  EXPECT_TRUE(s.hasKey("Slot"));
  EXPECT_EQ(s.entries(), (std::vector<StoreEntry>{{"Slot", std::string("shield")}}));
}

TYPED_TEST(StoreSemantics, KeysAreCaseSensitiveAndListedInOrder) {
  auto& s = *this->store_;
  s.setInt("MUTE", 1);
  s.setInt("mute", 0);
  s.setString("Mute", "yes");
  EXPECT_EQ(s.getInt("MUTE"), 1);
  EXPECT_EQ(s.getInt("mute", 5), 0);
  EXPECT_EQ(s.getString("Mute"), "yes");
  EXPECT_FALSE(s.hasKey("mUTE"));
  EXPECT_EQ(s.entries(),
            (std::vector<StoreEntry>{{"MUTE", 1}, {"Mute", std::string("yes")}, {"mute", 0}}));
}

// ---- The file -------------------------------------------------------------------------------

class SqliteFile : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("progress.db");
};

TEST_F(SqliteFile, ThirtyQuestKeysStayDistinctAcrossReopen) {
  {
    auto s = openClean(path_);
    for (int i = 0; i < 10; ++i) {
      s->setInt("QuestProgresses" + std::to_string(i), i + 1);
      s->setInt("CompletedQuests" + std::to_string(i), 100 + i);
      s->setInt("ClaimedBonus" + std::to_string(i), 200 + i);
    }
    ASSERT_TRUE(s->flush());
  }
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries().size(), 30u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s->getInt("QuestProgresses" + std::to_string(i)), i + 1);
    EXPECT_EQ(s->getInt("CompletedQuests" + std::to_string(i)), 100 + i);
    EXPECT_EQ(s->getInt("ClaimedBonus" + std::to_string(i)), 200 + i);
  }
}

TEST_F(SqliteFile, AwkwardKeysAndValuesComeBackExactly) {
  using namespace std::string_literals;
  const std::vector<StoreEntry> written = {
      {"", 1},
      {"'); DROP TABLE kv; --", "'); DROP TABLE kv; --"s},
      {"Max", std::numeric_limits<std::int32_t>::max()},
      {"Min", std::numeric_limits<std::int32_t>::min()},
      {"empty", ""s},
      {"long", std::string(200000, 'z')},
      {"nul\0inside"s, "a\0b"s},
      {"ключ ✓", "значение ✓"s},
  };
  {
    auto s = openClean(path_);
    for (const auto& e : written) {
      if (const auto* i = std::get_if<std::int32_t>(&e.value))
        s->setInt(e.key, *i);
      else
        s->setString(e.key, std::get<std::string>(e.value));
    }
    ASSERT_TRUE(s->flush());
  }
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries(), written);
}

TEST_F(SqliteFile, ReplacedTypesAreStoredAsOneValue) {
  {
    auto s = openClean(path_);
    s->setString("a", "text");
    s->setInt("b", 4);
    ASSERT_TRUE(s->flush());
    s->setInt("a", 9);
    s->setString("b", "four");
    ASSERT_TRUE(s->flush());
  }
  {
    // Exactly one of the two columns is set, so the file never holds two answers for a key.
    RawDb raw(path_);
    EXPECT_EQ(raw.text("SELECT ival || '|' || coalesce(sval, 'NULL') FROM kv WHERE key = 'a'"),
              "9|NULL");
    EXPECT_EQ(raw.text("SELECT coalesce(ival, 'NULL') || '|' || sval FROM kv WHERE key = 'b'"),
              "NULL|four");
  }
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries(), (std::vector<StoreEntry>{{"a", 9}, {"b", std::string("four")}}));
}

TEST_F(SqliteFile, NewFileIsStampedAndWritesAhead) {
  openClean(path_).reset();
  RawDb raw(path_);
  EXPECT_EQ(raw.text("PRAGMA application_id"), std::to_string(SqliteStore::kApplicationId));
  EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteFile, RefusedFlushKeepsWritesPendingForTheNext) {
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  s->setInt("kept", 1);
  ASSERT_TRUE(s->flush());
  {
    RawDb other(path_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // holds the write lock: our commits are refused
    // With nothing pending a flush must not even ask for the lock.
    EXPECT_TRUE(s->flush());
    // Re-setting a value it already has is not a change either.
    s->setInt("kept", 1);
    EXPECT_TRUE(s->flush());

    s->setInt("late", 2);
    s->setString("kept", "now a string");
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->pendingCount(), 2u);
    EXPECT_EQ(s->getInt("late"), 2);  // still readable while it waits
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(s->pendingCount(), 0u);
  s.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("late"), 2);
  EXPECT_EQ(again->getString("kept"), "now a string");
}

TEST_F(SqliteFile, ClosingWritesWhatIsPending) {
  openClean(path_)->setInt("unflushed", 5);
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getInt("unflushed"), 5);
}

TEST_F(SqliteFile, ReplaceAllSwapsEverythingAndDropsPendingWrites) {
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  s->setInt("old", 1);
  s->setString("both", "before");
  ASSERT_TRUE(s->flush());
  s->setInt("pending", 7);

  const std::vector<StoreEntry> next = {{"both", 2}, {"new", std::string("n")}};
  ASSERT_TRUE(s->replaceAll(next));
  EXPECT_EQ(s->entries(), next);
  EXPECT_EQ(s->pendingCount(), 0u);
  EXPECT_FALSE(s->hasKey("pending"));
  s.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->entries(), next);
}

TEST_F(SqliteFile, FailedReplaceAllChangesNothing) {
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  s->setInt("a", 1);
  ASSERT_TRUE(s->flush());
  s->setInt("pending", 2);
  const auto before = s->entries();
  {
    RawDb other(path_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    EXPECT_FALSE(s->replaceAll({{"b", 3}}));
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  EXPECT_EQ(s->entries(), before);
  EXPECT_EQ(s->pendingCount(), 1u);
  ASSERT_TRUE(s->flush());
  s.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->entries(), before);
}

TEST_F(SqliteFile, GoodCopyHoldsWhatWasFlushedAndReplacesTheOldOne) {
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  s->setInt("round", 1);
  ASSERT_TRUE(s->flush());
  ASSERT_TRUE(s->keepGoodCopy());
  s->setInt("round", 2);
  s->setString("extra", "x");
  ASSERT_TRUE(s->flush());
  s->setInt("round", 3);  // not flushed: not part of the copy
  ASSERT_TRUE(s->keepGoodCopy());

  // Only the open store and its copy are left: no temporary files.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.str()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"progress.db", "progress.db-shm", "progress.db-wal",
                                             "progress.db.good"}));

  // Look at a copy of the copy, so opening it cannot change the real one.
  const std::string look = dir_.file("look.db");
  fs::copy_file(SqliteStore::goodCopyPath(path_), look);
  auto copy = openClean(look);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->entries(), (std::vector<StoreEntry>{{"extra", std::string("x")}, {"round", 2}}));
  EXPECT_EQ(copy->quickCheck(), "ok");
}

// ---- Damaged files --------------------------------------------------------------------------

// Writes a real store with enough rows to span many pages.
void writeRealStore(const std::string& path) {
  auto s = openClean(path);
  for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(100, 'x'));
  ASSERT_TRUE(s->flush());
}

void stampLikeOurs(RawDb& raw, int version = 1) {
  raw.exec("PRAGMA application_id=" + std::to_string(SqliteStore::kApplicationId));
  raw.exec("PRAGMA user_version=" + std::to_string(version));
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

const DamageCase kDamageCases[] = {
    {"RandomGarbage",
     [](const std::string& path) {
       std::mt19937 rng(7);
       std::string bytes(8192, '\0');
       for (auto& c : bytes) c = static_cast<char>(rng());
       writeBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { writeBytes(path, "QuestProgresses0=3\nhello\n"); }},
    {"TruncatedStore",
     [](const std::string& path) {
       writeRealStore(path);
       fs::resize_file(path, fs::file_size(path) / 3);
     }},
    {"HeaderOnly",
     [](const std::string& path) {
       writeRealStore(path);
       fs::resize_file(path, 60);
     }},
    {"ScribbledPage",
     [](const std::string& path) {
       writeRealStore(path);
       std::string bytes = readBytes(path);
       for (std::size_t i = 3 * 4096 + 16; i < 3 * 4096 + 400; ++i) bytes[i] = static_cast<char>(i);
       writeBytes(path, bytes);
     }},
    {"SomeoneElsesDatabase",
     [](const std::string& path) {
       RawDb raw(path);
       raw.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
     }},
    {"OurStampButNoTable",
     [](const std::string& path) {
       RawDb raw(path);
       raw.exec("CREATE TABLE other(x)");
       stampLikeOurs(raw);
     }},
    {"OurStampWrongColumns",
     [](const std::string& path) {
       RawDb raw(path);
       raw.exec("CREATE TABLE kv(name TEXT, value)");
       stampLikeOurs(raw);
     }},
    {"ValueTooWideForInt32",
     [](const std::string& path) {
       writeRealStore(path);
       RawDb raw(path);
       raw.exec("UPDATE kv SET ival = 1099511627776, sval = NULL WHERE key = 'key1'");
     }},
};

class DamagedFile : public ::testing::TestWithParam<std::tuple<DamageCase, bool>> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("progress.db");
};

TEST_P(DamagedFile, IsKeptAsideAndTheStoreStartsOverOrFromTheGoodCopy) {
  const auto& [damage, withGoodCopy] = GetParam();
  const std::vector<StoreEntry> good = {{"QuestProgresses0", 4}, {"name", std::string("Ada")}};
  damage.make(path_);
  const std::string damagedBytes = readBytes(path_);
  if (withGoodCopy) {
    // Made beside the damage and moved into place, as a store that was fine until now had it.
    const std::string other = dir_.file("other.db");
    auto s = openClean(other);
    ASSERT_TRUE(s->replaceAll(good));
    ASSERT_TRUE(s->keepGoodCopy());
    s.reset();
    fs::rename(SqliteStore::goodCopyPath(other), SqliteStore::goodCopyPath(path_));
  }

  std::string notice;
  auto store = SqliteStore::open(path_, notice);
  ASSERT_TRUE(store) << notice;

  const auto kept = filesStartingWith(dir_.str(), "progress.db.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(holdsBytes(kept[0], damagedBytes));
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
  EXPECT_NE(notice.find(kept[0]), std::string::npos) << notice;
  EXPECT_EQ(notice.find("restored") != std::string::npos, withGoodCopy) << notice;
  EXPECT_EQ(store->entries(), withGoodCopy ? good : std::vector<StoreEntry>{});
  EXPECT_EQ(store->quickCheck(), "ok");

  // The new file is a working store.
  store->setInt("after", 1);
  ASSERT_TRUE(store->flush());
  store.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         ::testing::Combine(::testing::ValuesIn(kDamageCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_WithGoodCopy" : "_NoGoodCopy");
                         });

TEST_F(SqliteFile, DamageWithItsJournalKeepsBothUnderOneName) {
  // A store killed mid-session leaves its -wal beside it; the pair must move together, and the
  // old -wal must never be replayed onto the new file.
  writeBytes(path_ + "-wal", "leftover journal");
  writeBytes(path_, "garbage that is not a database at all");
  std::string notice;
  auto store = SqliteStore::open(path_, notice);
  ASSERT_TRUE(store) << notice;
  const auto kept = filesStartingWith(dir_.str(), "progress.db.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(kept[0] + "-wal"), "leftover journal");
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(SqliteFile, DamageTwiceInOneSecondKeepsBothFiles) {
  for (int i = 0; i < 2; ++i) {
    writeBytes(path_, "not a database " + std::to_string(i));
    std::string notice;
    ASSERT_TRUE(SqliteStore::open(path_, notice)) << notice;
  }
  const auto kept = filesStartingWith(dir_.str(), "progress.db.damaged-");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NE(readBytes(kept[0]), readBytes(kept[1]));
}

TEST_F(SqliteFile, DamagedGoodCopyMeansAFreshStart) {
  writeBytes(SqliteStore::goodCopyPath(path_), "this copy is garbage too");
  writeBytes(path_, "and so is the store");
  std::string notice;
  auto store = SqliteStore::open(path_, notice);
  ASSERT_TRUE(store) << notice;
  EXPECT_TRUE(store->entries().empty());
  EXPECT_NE(notice.find("could not be read either"), std::string::npos) << notice;

  // The fresh store never takes the place of the copy: it may still be saved by hand.
  store->setInt("LEVELS", 1);
  ASSERT_TRUE(store->flush());
  EXPECT_FALSE(store->keepGoodCopy());
  EXPECT_TRUE(holdsBytes(SqliteStore::goodCopyPath(path_), "this copy is garbage too"));
}

TEST_F(SqliteFile, ZeroLengthFileIsANewStoreUnlessAGoodCopyExists) {
  writeBytes(path_, "");
  {
    auto store = openClean(path_);  // what a kill during the very first open leaves behind
    ASSERT_TRUE(store);
    store->setInt("QuestProgresses0", 2);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->keepGoodCopy());
  }
  // Once a good copy exists, an emptied store file means lost progress: bring the copy back.
  writeBytes(path_, "");
  std::string notice;
  auto store = SqliteStore::open(path_, notice);
  ASSERT_TRUE(store) << notice;
  EXPECT_NE(notice.find("restored"), std::string::npos) << notice;
  EXPECT_EQ(store->getInt("QuestProgresses0"), 2);
}

// Makes a good copy holding `entries`, then leaves no store beside it.
void makeGoodCopyOnly(const std::string& path, const std::vector<StoreEntry>& entries) {
  auto s = openClean(path);
  ASSERT_TRUE(s->replaceAll(entries));
  ASSERT_TRUE(s->keepGoodCopy());
  s.reset();
  for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
}

TEST_F(SqliteFile, LeftoverRestoringFileIsNeverWrittenThroughAndIsCleared) {
  const std::vector<StoreEntry> good = {{"LEVELS", 9}};
  makeGoodCopyOnly(path_, good);
  const std::string restoring = path_ + ".restoring";
  const std::string victim = dir_.file("someone-elses-file");
  writeBytes(victim, "not ours to overwrite");

  // A link left at the temporary name, then a damaged store: the restore must not follow it.
  fs::create_symlink(victim, restoring);
  writeBytes(path_, "garbage where the store was");
  {
    std::string notice;
    auto store = SqliteStore::open(path_, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_EQ(store->entries(), good);
  }
  EXPECT_TRUE(holdsBytes(victim, "not ours to overwrite"));
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_FALSE(fs::exists(fs::symlink_status(restoring)));

  // A half-made copy from a restore that was cut short is cleared on the next clean open.
  writeBytes(restoring, "half a copy");
  openClean(path_).reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(restoring)));
}

TEST_F(SqliteFile, NoStoreBesideAGoodCopyMeansLostProgressAndTheCopyComesBack) {
  const std::vector<StoreEntry> good = {{"LEVELS", 12}, {"pp", std::string("yes")}};
  const std::string empty = dir_.file("empty.db");
  {
    RawDb raw(empty);  // an SQLite file with a header and nothing in it
    raw.exec("PRAGMA journal_mode=WAL");
  }
  const std::string bareHeader = readBytes(empty);
  ASSERT_GT(bareHeader.size(), 0u);
  const struct {
    const char* name;
    const char* says;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"missing", "could not be found", [](const std::string&) {}},
      {"one byte", "damaged", [](const std::string& p) { writeBytes(p, "x"); }},
      {"a few bytes", "damaged", [](const std::string& p) { writeBytes(p, "SQLite"); }},
      {"bare header", "damaged", [&](const std::string& p) { writeBytes(p, bareHeader); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeGoodCopyOnly(path_, good);
    const std::string copyBytes = readBytes(SqliteStore::goodCopyPath(path_));
    c.make(path_);
    std::string notice;
    auto store = SqliteStore::open(path_, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
    EXPECT_NE(notice.find("restored"), std::string::npos) << notice;
    EXPECT_EQ(store->entries(), good);
    EXPECT_TRUE(holdsBytes(SqliteStore::goodCopyPath(path_), copyBytes));
    store.reset();
    for (const auto& f : filesStartingWith(dir_.str(), "progress.db.damaged-")) fs::remove(f);
  }
}

// A closed store (its journal folded in) that the changes below edit behind the game's back.
std::vector<StoreEntry> writeSmallStore(const std::string& path) {
  const std::vector<StoreEntry> entries = {
      {"LEVELS", 31}, {"TOTAL_BALL", 123456}, {"name", std::string("Ada-the-player")}};
  auto s = openClean(path);
  EXPECT_TRUE(s->replaceAll(entries));
  return entries;
}

TEST_F(SqliteFile, ValuesChangedBehindTheGamesBackAreDamage) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"one byte of a text value",
       [](const std::string& p) {
         std::string bytes = readBytes(p);
         const auto at = bytes.find("Ada-the-player");
         ASSERT_NE(at, std::string::npos);
         bytes[at + 2] = 'b';
         writeBytes(p, bytes);
       }},
      {"an integer",
       [](const std::string& p) {
         RawDb(p).exec("UPDATE kv SET ival = 999999 WHERE key = 'TOTAL_BALL'");
       }},
      {"a row more",
       [](const std::string& p) { RawDb(p).exec("INSERT INTO kv VALUES('TOTAL_DP', 5, NULL)"); }},
      {"a row less",
       [](const std::string& p) { RawDb(p).exec("DELETE FROM kv WHERE key = 'LEVELS'"); }},
      {"the checksum",
       [](const std::string& p) {
         RawDb(p).exec("UPDATE meta SET value = value + 1 WHERE name = 'checksum'");
       }},
      {"no checksum row",
       [](const std::string& p) { RawDb(p).exec("DELETE FROM meta WHERE name = 'checksum'"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("progress.db");
    const auto entries = writeSmallStore(path);
    c.change(path);
    std::string notice;
    auto store = SqliteStore::open(path, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
    EXPECT_EQ(filesStartingWith(dir.str(), "progress.db.damaged-").size(), 1u);
  }
}

TEST_F(SqliteFile, ARandomChangedByteIsDamageOrChangesNothing) {
  std::vector<StoreEntry> entries;
  for (int i = 0; i < 30; ++i) {
    entries.push_back({"QuestProgresses" + std::to_string(i), i * 1000 + 7});
    entries.push_back({"Name" + std::to_string(i), "player number " + std::to_string(i)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  const std::string source = dir_.file("source.db");
  {
    auto s = openClean(source);
    ASSERT_TRUE(s->replaceAll(entries));
  }
  const std::string bytes = readBytes(source);
  std::mt19937 rng(400);
  int damaged = 0;
  for (int run = 0; run < 300; ++run) {
    std::string changed = bytes;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
    changed[at] = static_cast<char>(changed[at] ^ (1 << (run % 8)));
    TempDir dir;
    const std::string path = dir.file("progress.db");
    writeBytes(path, changed);
    std::string notice;
    auto store = SqliteStore::open(path, notice);
    if (!store || !notice.empty()) {
      ++damaged;
      continue;
    }
    EXPECT_EQ(store->entries(), entries) << "byte " << at << " changed a value unnoticed";
  }
  EXPECT_GT(damaged, 0);
}

TEST_F(SqliteFile, FileWithoutAChecksumIsTakenAndGivenOne) {
  const auto entries = writeSmallStore(path_);
  RawDb(path_).exec("DROP TABLE meta");  // what every store file looked like before
  {
    auto s = openClean(path_);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->entries(), entries);
  }
  EXPECT_NE(RawDb(path_).text("SELECT value FROM meta WHERE name = 'checksum'"), "<error>");
  // From now on the checksum guards it.
  RawDb(path_).exec("UPDATE kv SET ival = 1 WHERE key = 'LEVELS'");
  std::string notice;
  auto s = SqliteStore::open(path_, notice);
  ASSERT_TRUE(s) << notice;
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
}

TEST_F(SqliteFile, ChecksumFollowsEveryKindOfWrite) {
  {
    auto s = openClean(path_);
    s->setInt("a", 1);
    s->setString("b", "two");
    ASSERT_TRUE(s->flush());
    s->setInt("b", 2);  // a key that changes its type
    ASSERT_TRUE(s->flush());
    ASSERT_TRUE(s->replaceAll({{"c", 3}}));
    s->setString("", "empty key");
  }  // closing flushes what is pending
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries(), (std::vector<StoreEntry>{{"", std::string("empty key")}, {"c", 3}}));
}

TEST_F(SqliteFile, OneChangedHeaderByteIsDamageNotANewerGame) {
  const struct {
    const char* name;
    std::size_t at;
    char value;
  } cases[] = {
      {"schema format", 47, 0x41},
      {"user_version, high byte", 60, 0x01},
      {"user_version, low byte", 63, 0x07},
  };
  for (const bool withGoodCopy : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withGoodCopy ? ", with a good copy" : ""));
      TempDir dir;
      const std::string path = dir.file("progress.db");
      const auto entries = writeSmallStore(path);
      if (withGoodCopy) {
        auto s = openClean(path);
        ASSERT_TRUE(s->keepGoodCopy());
      }
      std::string bytes = readBytes(path);
      bytes[c.at] = c.value;
      writeBytes(path, bytes);
      std::string notice;
      auto store = SqliteStore::open(path, notice);
      ASSERT_TRUE(store) << notice;
      EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
      EXPECT_EQ(notice.find("newer"), std::string::npos) << notice;
      EXPECT_EQ(store->entries(), withGoodCopy ? entries : std::vector<StoreEntry>{});
      const auto kept = filesStartingWith(dir.str(), "progress.db.damaged-");
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(holdsBytes(kept[0], bytes));
    }
  }
}

// ---- Files that cannot be used at all -------------------------------------------------------

TEST_F(SqliteFile, UnusablePlacesGiveNoStoreAndChangeNothing) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> make;
    const char* says;
  };
  const std::string blocker = dir_.file("plain-file");
  const std::string newer = dir_.file("newer.db");
  const std::string folder = dir_.file("folder.db");
  const Case cases[] = {
      {"folder at the path", folder, [&] { fs::create_directory(folder); }, "folder"},
      {"parent is a file", blocker + "/progress.db", [&] { writeBytes(blocker, "x"); },
       "could not be opened"},
      {"saved by a newer game", newer,
       [&] {
         RawDb raw(newer);
         raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT, extra)");
         raw.exec("CREATE TABLE meta(name TEXT PRIMARY KEY, value INTEGER)");
         raw.exec("INSERT INTO meta VALUES('format', 2)");
         stampLikeOurs(raw, 2);
       },
       "newer version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    std::error_code ec;
    const bool isFile = fs::is_regular_file(c.path, ec);
    const std::string before = isFile ? readBytes(c.path) : "";
    std::string notice;
    EXPECT_EQ(SqliteStore::open(c.path, notice), nullptr);
    EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
    EXPECT_NE(notice.find("without saving"), std::string::npos) << notice;
    if (isFile) {
      EXPECT_TRUE(holdsBytes(c.path, before));
    }
    EXPECT_TRUE(
        filesStartingWith(dir_.str(), fs::path(c.path).filename().string() + ".damaged").empty());
  }
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SqliteFile, WriteProtectedStoreShowsTheRealProgressAndWritesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write to any file";
  const auto entries = writeSmallStore(path_);
  fs::permissions(path_, fs::perms::owner_read);
  const std::string before = readBytes(path_);
  {
    std::string notice;
    auto store = SqliteStore::open(path_, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_TRUE(store->readOnly());
    EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    EXPECT_EQ(store->entries(), entries);
    store->setInt("LEVELS", 32);
    EXPECT_EQ(store->getInt("LEVELS"), 32);  // the session still plays on
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->replaceAll({}));
  }
  EXPECT_TRUE(holdsBytes(path_, before));
  EXPECT_TRUE(filesStartingWith(dir_.str(), "progress.db.damaged").empty());
}

TEST_F(SqliteFile, UnwritableFolderOrFileGivesNoStore) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write to any folder";
  const std::string locked = dir_.file("locked");
  fs::create_directory(locked);
  writeRealStore(locked + "/progress.db");
  writeBytes(locked + "/damaged.db", "cannot be moved aside in here");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  for (const char* name : {"progress.db", "new.db", "damaged.db"}) {
    SCOPED_TRACE(name);
    std::string notice;
    EXPECT_EQ(SqliteStore::open(locked + "/" + name, notice), nullptr);
    EXPECT_NE(notice.find("without saving"), std::string::npos) << notice;
  }
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(holdsBytes(locked + "/damaged.db", "cannot be moved aside in here"));
  EXPECT_TRUE(openClean(locked + "/progress.db"));  // left as it was
}

}  // namespace
}  // namespace sky
