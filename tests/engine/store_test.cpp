// The progress store: what the game reads and writes, what survives a reopen, the checksum, and
// how an unusable or write-protected save file is handled. Damaged files: store_damage_test.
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
#include "support/StoreFiles.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

using namespace test;  // the store file helpers and the SqliteFile fixture

// ---- What the game sees, the same from both stores ----------------------------------------

struct MemoryMaker {
  // Takes the folder only to match the other maker; the fixture calls both in the same way.
  static std::unique_ptr<KeyValueStore> make(const TempDir&) {
    return std::make_unique<MemoryStore>();
  }
};
struct SqliteMaker {
  static std::unique_ptr<KeyValueStore> make(const TempDir& dir) {
    return openClean(dir.file("progress.db"));
  }
};

// Runs the same tests against both stores, so a difference in behavior between them shows up as a
// failure for one type only. The store is declared after the folder and so is destroyed first,
// while its file still has a place to be written.
template <class Maker>
class StoreSemantics : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<KeyValueStore> store_ = Maker::make(dir_);
};
using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreSemantics, Makers);

TYPED_TEST(StoreSemantics, AbsentKeysReadAsDefaults) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  auto& s = *this->store_;
  EXPECT_EQ(s.getInt("QuestProgresses0"), 0);
  EXPECT_EQ(s.getInt("QuestProgresses0", 7), 7);
  EXPECT_EQ(s.getInt("QuestProgresses0", -1), -1);
  EXPECT_EQ(s.getString("PlayerName"), "");
  EXPECT_FALSE(s.hasKey("QuestProgresses0"));
  EXPECT_TRUE(s.entries().empty());
  // A flush with nothing to write counts as a success.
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
  // A stored zero must win over the default of 42; otherwise it could not be told from a missing
  // key.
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
  // Reading a key as the other type acts as if it were absent and gives the default, with no
  // conversion. The same holds in the other direction below, where the integer read gives 0 or the
  // caller's -1, although hasKey still says the key is there.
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
  // Byte order: "MUTE" comes before "Mute" because "U" (0x55) is below "u" (0x75), and "mute" is
  // last because "m" is above "M".
  EXPECT_EQ(s.entries(),
            (std::vector<StoreEntry>{{"MUTE", 1}, {"Mute", std::string("yes")}, {"mute", 0}}));
}

// ---- The file -------------------------------------------------------------------------------

TEST_F(SqliteFile, ThirtyQuestKeysStayDistinctAcrossReopen) {
  {
    auto s = openClean(path_);
    // The three groups use separate ranges, 1 to 10, 100 to 109 and 200 to 209, so keys that got
    // mixed up would show as a wrong value and not only as a wrong count.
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
  // Has to stay sorted by the bytes of the keys, because it is compared directly with entries().
  // The s suffix matters for the values with a NUL inside: a plain literal would be cut at the NUL
  // when turned into a string.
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
    // Both rows are already in the file, so the second flush has to clear the old column as well
    // as fill the new one.
    s->setInt("a", 9);
    s->setString("b", "four");
    ASSERT_TRUE(s->flush());
  }
  {
    // Exactly one of the two columns is set, so the file never holds two answers for a key.
    RawDb raw(path_);
    // In SQL, joining text with NULL gives NULL, so this matches only if ival is set. The coalesce
    // turns the empty column into a visible word.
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
  // Opens and closes without setting a value: the marks have to come from creating the file, not
  // from the first write. WAL mode is kept in the file itself, which is why a separate connection
  // can see it.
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
    // A refused commit must not drop anything. Two keys stay pending, the new "late" and the
    // changed "kept", and the flush after the rollback writes both.
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->pendingCount(), 2u);
    EXPECT_EQ(s->getInt("late"), 2);  // still readable while it waits
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(s->pendingCount(), 0u);
  // Closes the store before the file is opened again, so the values below are read from disk.
  s.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("late"), 2);
  EXPECT_EQ(again->getString("kept"), "now a string");
}

// The program learns of each write that reached the disk, once, and of nothing else: not a
// flush with nothing to write, not a refused one, not a refused replacement.
TEST_F(SqliteFile, TheSavedHookHearsEachWriteThatReachedTheDiskOnce) {
  auto s = openClean(path_);
  ASSERT_TRUE(s);
  int saves = 0;
  std::int64_t lastSum = 0;
  s->setOnSaved([&](std::int64_t sum) {
    ++saves;
    lastSum = sum;
  });
  s->setInt("a", 1);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(lastSum, s->checksum());
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(saves, 1) << "nothing was written";
  {
    RawDb other(path_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // our commits are refused while it holds this
    s->setInt("b", 2);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->replaceAll({{"c", 3}}));
    EXPECT_EQ(saves, 1) << "refused writes are not saves";
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(saves, 2);
  ASSERT_TRUE(s->replaceAll({{"c", 3}}));
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(saves, 3) << "a replacement is one save, and leaves nothing for the flush after it";
  const std::int64_t told = lastSum;
  s.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->checksum(), told) << "the last save told is what the file holds";
}

TEST_F(SqliteFile, ClosingWritesWhatIsPending) {
  // The store is a temporary that is destroyed at the end of this statement, so only its
  // destructor can have written the value.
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
  // Left unflushed on purpose: if replaceAll kept pending writes, the next flush would bring this
  // key back into the new contents.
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
  // Holds the saved "a" as well as the pending "pending", since entries() shows both.
  const auto before = s->entries();
  {
    RawDb other(path_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    EXPECT_FALSE(s->replaceAll({{"b", 3}}));
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  EXPECT_EQ(s->entries(), before);
  // The failed call must leave the pending write in place too, so that the flush below can still
  // save it and the reopened file matches the earlier list.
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
  // Traced through: the first copy held round 1, the file now holds round 2 and memory holds 3.
  // The copy is made from what was flushed, so it must say 2 and also contain "extra".
  ASSERT_TRUE(s->keepGoodCopy());

  // Only the open store and its copy are left: no temporary files.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.str()))
    names.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared. The -shm and -wal files belong to the store that is still open.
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

TEST_F(SqliteFile, FileWithoutAChecksumIsTakenAndGivenOne) {
  const auto entries = writeSmallStore(path_);
  RawDb(path_).exec("DROP TABLE meta");  // what every store file looked like before
  {
    auto s = openClean(path_);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->entries(), entries);
  }
  // Nothing was set while the store was open, so opening and closing it must have been enough to
  // add the checksum.
  EXPECT_NE(RawDb(path_).text("SELECT value FROM meta WHERE name = 'checksum'"), "<error>");
  // From now on the checksum guards it.
  RawDb(path_).exec("UPDATE kv SET ival = 1 WHERE key = 'LEVELS'");
  std::string notice;
  auto s = SqliteStore::open(path_, notice);
  // A wrong checksum doesn't make open fail: a store is still returned, and the notice is what
  // tells the caller about the damage.
  ASSERT_TRUE(s) << notice;
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
}

// Goes through new keys, a change of type, a full replacement and the flush on closing. If one of
// these left the checksum behind the contents, the next open would report damage.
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
         // The connection is closed when the lambda ends, so the file is complete before its bytes
         // are read for the comparison. Both the format row and the stamp say 2, while a new store
         // is stamped 1.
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
    // Has to run before the file is examined, since it is what creates the obstacle for this case.
    c.make();
    std::error_code ec;
    // The error_code form doesn't throw when the parent of the path is a plain file. Only the
    // newer store counts as a file here, so it is the one whose bytes are compared.
    const bool isFile = fs::is_regular_file(c.path, ec);
    const std::string before = isFile ? readBytes(c.path) : "";
    std::string notice;
    EXPECT_EQ(SqliteStore::open(c.path, notice), nullptr);
    EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
    EXPECT_NE(notice.find("without saving"), std::string::npos) << notice;
    if (isFile) {
      EXPECT_TRUE(holdsBytes(c.path, before));
    }
    // These places are refused, not treated as damage, so nothing may be moved aside under a
    // .damaged name.
    EXPECT_TRUE(
        filesStartingWith(dir_.str(), fs::path(c.path).filename().string() + ".damaged").empty());
  }
  EXPECT_TRUE(fs::is_directory(folder));
}

// A store the player may not write is still the player's progress: it is read and shown, the
// player is told nothing will be saved, and nothing is written to it or beside it, whether
// only the file is protected or its folder too (then SQLite can make no -shm file to read a
// journalled store through, and the file is read alone).
TEST_F(SqliteFile, WriteProtectedStoreShowsTheRealProgressAndWritesNothing) {
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto kEnter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const struct {
    const char* what;
    fs::perms folder;
  } cases[] = {
      {"the file", fs::perms::all},
      {"the file and its folder", kReadOnly | kEnter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder =
        dir_.file(std::string("protected-") + (c.folder == fs::perms::all ? "file" : "both"));
    fs::create_directory(folder);
    const std::string path = folder + "/progress.db";
    const auto entries = writeSmallStore(path);
    openToEveryone(dir_.path);
    fs::permissions(path, kReadOnly);
    fs::permissions(folder, c.folder);
    const std::string before = readBytes(path);
    runUnprivileged([&] {
      std::string notice;
      auto store = SqliteStore::open(path, notice);
      ASSERT_TRUE(store) << notice;
      EXPECT_TRUE(store->readOnly());
      EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
      EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
      EXPECT_EQ(store->entries(), entries);
      store->setInt("LEVELS", 32);
      EXPECT_EQ(store->getInt("LEVELS"), 32);  // the session still plays on
      EXPECT_FALSE(store->flush());
      EXPECT_FALSE(store->replaceAll({}));
    });
    fs::permissions(folder, fs::perms::all);
    EXPECT_TRUE(holdsBytes(path, before));
    EXPECT_TRUE(filesStartingWith(folder, "progress.db.damaged").empty());
    if (c.folder != fs::perms::all) {
      EXPECT_FALSE(fs::exists(path + "-shm"));
      EXPECT_FALSE(fs::exists(path + "-wal"));
    }
  }
}

// In a folder the game may not write, no new store can be made and a damaged one cannot be
// moved aside: the game runs without saving and says so, and leaves the files as they were.
TEST_F(SqliteFile, UnwritableFolderGivesNoNewOrRepairedStore) {
  const std::string locked = dir_.file("locked");
  fs::create_directory(locked);
  writeRealStore(locked + "/progress.db");
  writeBytes(locked + "/damaged.db", "cannot be moved aside in here");
  openToEveryone(dir_.path);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  runUnprivileged([&] {
    for (const char* name : {"new.db", "damaged.db"}) {
      SCOPED_TRACE(name);
      std::string notice;
      EXPECT_EQ(SqliteStore::open(locked + "/" + name, notice), nullptr);
      EXPECT_NE(notice.find("without saving"), std::string::npos) << notice;
    }
  });
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(locked + "/new.db"));
  EXPECT_TRUE(holdsBytes(locked + "/damaged.db", "cannot be moved aside in here"));
  EXPECT_TRUE(openClean(locked + "/progress.db"));  // left as it was
}

}  // namespace
}  // namespace sky
