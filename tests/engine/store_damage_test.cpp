// Damaged save files: what counts as damage, how the damaged file is kept, and how the last good
// copy comes back.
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

namespace sky {
namespace {

namespace fs = std::filesystem;

using namespace test;  // the store file helpers and the SqliteFile fixture

// The tests put broken or altered files where a store belongs, open them with SqliteStore::open()
// and check the notice, the file kept aside and the entries the store then holds. A good copy made
// earlier by keepGoodCopy() decides the outcome: with a readable one the entries come back,
// without one the store starts empty. Two cases mark the limits of damage, an empty file with no
// good copy and the journal of a killed session, and both must open with their data in use. A
// store is closed, by reset() or by leaving its scope, before a test changes its file.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  // GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
  // failure would show the struct's raw bytes.
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// The cases run from bytes that are not SQLite at all to sound SQLite databases with the wrong
// contents, so checking the file format alone would not pass them.
const DamageCase kDamageCases[] = {
    {"RandomGarbage",
     [](const std::string& path) {
       // A fixed seed gives the same garbage on each run, so a failure can be repeated.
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
       // SQLite's header is 100 bytes long, so this cut goes through the header itself.
       fs::resize_file(path, 60);
     }},
    {"ScribbledPage",
     [](const std::string& path) {
       writeRealStore(path);
       std::string bytes = readBytes(path);
       // Overwrites 384 bytes, offsets 12304 to 12687, and leaves the start of the file intact, so
       // the damage lies well behind a good header. The real store must be at least 12688 bytes
       // long for these indexes to exist.
       for (std::size_t i = 3 * 4096 + 16; i < 3 * 4096 + 400; ++i) bytes[i] = static_cast<char>(i);
       writeBytes(path, bytes);
     }},
    {"SomeoneElsesDatabase",
     [](const std::string& path) {
       RawDb raw(path);
       // A healthy database that lacks our stamp. It counts as damage here, yet must be kept whole
       // like the rest, since it holds someone's data.
       raw.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
     }},
    {"OurStampButNoTable",
     [](const std::string& path) {
       RawDb raw(path);
       raw.exec("CREATE TABLE other(x)");
       // The stamp on its own must not be enough: the file claims to be ours but has no kv table.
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
       // The value is 2 to the power of 40. SQLite stores 64-bit integers and takes it, but it
       // does not fit an int32, and cutting it to 32 bits would quietly give 0.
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
  // Listed in key order, capital Q before small n, because entries() is compared as a sequence.
  const std::vector<StoreEntry> good = {{"QuestProgresses0", 4}, {"name", std::string("Ada")}};
  damage.make(path_);
  // Read before the open, which moves the damaged file away and puts a new one at this path.
  const std::string damagedBytes = readBytes(path_);
  if (withGoodCopy) {
    // Made beside the damage and moved into place, as a store that was fine until now had it.
    const std::string other = dir_.file("other.db");
    auto s = openClean(other);
    ASSERT_TRUE(s->replaceAll(good));
    ASSERT_TRUE(s->keepGoodCopy());
    // Closes the store before its good copy is moved out from under it.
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
  // Both sides are booleans: the word must appear when there was a good copy and must be absent
  // when there was none.
  EXPECT_EQ(notice.find("restored") != std::string::npos, withGoodCopy) << notice;
  EXPECT_EQ(store->entries(), withGoodCopy ? good : std::vector<StoreEntry>{});
  EXPECT_EQ(store->quickCheck(), "ok");

  // The new file is a working store.
  store->setInt("after", 1);
  // Flushed, closed and opened again, so the value has to come from the file and not from memory.
  ASSERT_TRUE(store->flush());
  store.reset();
  auto again = openClean(path_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("after"), 1);
}

// Nine kinds of damage, each with and without a good copy, make 18 tests with names such as
// TextFile_NoGoodCopy.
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
  // SQLite looks for a journal under the database's name plus "-wal", so the kept pair must share
  // one name to stay usable together.
  EXPECT_EQ(readBytes(kept[0] + "-wal"), "leftover journal");
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(SqliteFile, DamageTwiceInOneSecondKeepsBothFiles) {
  for (int i = 0; i < 2; ++i) {
    writeBytes(path_, "not a database " + std::to_string(i));
    std::string notice;
    // The store is a temporary that closes at the end of this statement, so the next round
    // overwrites a file nobody has open.
    ASSERT_TRUE(SqliteStore::open(path_, notice)) << notice;
  }
  const auto kept = filesStartingWith(dir_.str(), "progress.db.damaged-");
  ASSERT_EQ(kept.size(), 2u);
  // The two texts differ in their last digit, so equal contents would mean that one damaged file
  // was lost and the other kept twice.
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
  // Refused while an unreadable copy is in the way, even though the store itself is healthy by
  // now.
  EXPECT_FALSE(store->keepGoodCopy());
  EXPECT_TRUE(holdsBytes(SqliteStore::goodCopyPath(path_), "this copy is garbage too"));
}

TEST_F(SqliteFile, ZeroLengthFileIsANewStoreUnlessAGoodCopyExists) {
  // With no good copy there is nothing to lose, and an empty file is a valid empty database to
  // SQLite, so this first open counts as a new store.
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
  // Moving the leftover link into place would also bring a readable store back, but path_ would
  // then lead into the other file.
  EXPECT_FALSE(fs::is_symlink(path_));
  // symlink_status() looks at the link itself; plain exists() follows it and would miss a link
  // whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(restoring)));

  // A half-made copy from a restore that was cut short is cleared on the next clean open.
  writeBytes(restoring, "half a copy");
  // The store is dropped at once, because opening it is what clears the leftover.
  openClean(path_).reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(restoring)));
}

TEST_F(SqliteFile, NoStoreBesideAGoodCopyMeansLostProgressAndTheCopyComesBack) {
  const std::vector<StoreEntry> good = {{"LEVELS", 12}, {"pp", std::string("yes")}};
  const std::string empty = dir_.file("empty.db");
  {
    RawDb raw(empty);  // an SQLite file with a header and nothing in it
    // Switching the journal mode makes SQLite write the header though there are no tables. The
    // scope closes the database before its bytes are read.
    raw.exec("PRAGMA journal_mode=WAL");
  }
  const std::string bareHeader = readBytes(empty);
  // With no bytes, the "bare header" case would turn into an empty file and test something else.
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
    // A restore must leave the good copy byte for byte as it was, so that it can serve again.
    EXPECT_TRUE(holdsBytes(SqliteStore::goodCopyPath(path_), copyBytes));
    store.reset();
    // Clears the kept files so they do not pile up from one case to the next in the shared
    // directory.
    for (const auto& f : filesStartingWith(dir_.str(), "progress.db.damaged-")) fs::remove(f);
  }
}

// Each change leaves a file that SQLite can still read, so it takes the stored checksum to notice
// it. A missing checksum row counts as damage too; otherwise deleting the row would switch the
// check off.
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
         // Turns "Ada" into "Adb": the length stays the same and only the value is wrong.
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
    // A directory for each case, so the count of one kept file below belongs to this case alone.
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
  // entries() is compared in key order, which is by character: "QuestProgresses10" comes before
  // "QuestProgresses2", and the Name keys come before both.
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
    // Flips a single bit, a different one in each of eight successive runs. XOR with a nonzero
    // mask always changes the byte, so no run tests an unchanged file.
    changed[at] = static_cast<char>(changed[at] ^ (1 << (run % 8)));
    TempDir dir;
    const std::string path = dir.file("progress.db");
    writeBytes(path, changed);
    std::string notice;
    auto store = SqliteStore::open(path, notice);
    // No store or any notice means the change was noticed. A silent open is allowed too, since a
    // byte may lie in unused space, but then the entries must be exactly the old ones.
    if (!store || !notice.empty()) {
      ++damaged;
      continue;
    }
    EXPECT_EQ(store->entries(), entries) << "byte " << at << " changed a value unnoticed";
  }
  // Guards against a test that passes because no change was ever noticed.
  EXPECT_GT(damaged, 0);
}

// SQLite keeps user_version big-endian in bytes 60 to 63, so 0x01 in byte 60 makes it at least
// 16,777,216. Read alone, that looks like a file from a newer game; the notice must speak of
// damage instead, and the good copy must be used if there is one.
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
        // The copy is taken before the header byte is changed, so it holds the sound entries.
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

TEST_F(SqliteFile, AJournalFromAnEarlierSessionIsDamageNotARollback) {
  // What a session's journal holds on disk at a moment a kill could come.
  std::string oldJournal;
  {
    auto s = openClean(path_);
    s->setInt("LEVELS", 3);
    ASSERT_TRUE(s->flush());
    ASSERT_TRUE(s->keepGoodCopy());
    s->setInt("LEVELS", 4);
    ASSERT_TRUE(s->flush());
    // Read while the store is open: when the last connection closes cleanly, SQLite normally moves
    // the journal's contents into the database and deletes the file.
    oldJournal = readBytes(path_ + "-wal");
  }
  ASSERT_FALSE(oldJournal.empty());
  {
    // Later sessions save more and end cleanly; the last one refreshes the good copy.
    auto s = openClean(path_);
    s->setInt("LEVELS", 9);
    ASSERT_TRUE(s->flush());
    // Closed first, so that the good copy is made by a session that finds LEVELS 9 already saved
    // in the file.
    s.reset();
    ASSERT_TRUE(openClean(path_)->keepGoodCopy());
  }

  // The old journal put back beside the newer file would replay LEVELS 4 over 9.
  writeBytes(path_ + "-wal", oldJournal);
  std::string notice;
  auto store = SqliteStore::open(path_, notice);
  ASSERT_TRUE(store) << notice;
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
  EXPECT_NE(notice.find("restored"), std::string::npos) << notice;
  // The file's own latest value, 9, comes back from the good copy; 4 would mean that the old
  // journal had been replayed.
  EXPECT_EQ(store->getInt("LEVELS"), 9);
  const auto kept = filesStartingWith(dir_.str(), "progress.db.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(holdsBytes(kept[0] + "-wal", oldJournal)) << "kept with its journal, as found";
  // No read of the good copy leaves files beside it.
  EXPECT_FALSE(fs::exists(SqliteStore::goodCopyPath(path_) + "-wal"));
  EXPECT_FALSE(fs::exists(SqliteStore::goodCopyPath(path_) + "-shm"));
}

// The counterpart to the test before: this journal belongs to the file beside it, so it must be
// replayed and not taken for damage, although the good copy still says 3.
TEST_F(SqliteFile, TheJournalOfAKilledSessionIsKeptBesideAnOlderGoodCopy) {
  // A kill leaves saves in the journal that are newer than the good copy: they are the player's.
  std::string journal, file;
  {
    auto s = openClean(path_);
    s->setInt("LEVELS", 3);
    ASSERT_TRUE(s->flush());
    ASSERT_TRUE(s->keepGoodCopy());
    for (int level = 4; level <= 7; ++level) {
      s->setInt("LEVELS", level);
      ASSERT_TRUE(s->flush());
    }
    // Journal and database are read at the same moment of an open session, so the two fit each
    // other.
    journal = readBytes(path_ + "-wal");
    file = readBytes(path_);
  }
  ASSERT_FALSE(journal.empty());
  // Leaving the scope closed the store cleanly, which a kill would not do, so both files are put
  // back as they were in mid-session.
  writeBytes(path_, file);
  writeBytes(path_ + "-wal", journal);
  // The -shm file is only an index into the journal, and SQLite rebuilds it from the -wal, so none
  // from another moment may stay.
  fs::remove(path_ + "-shm");
  auto store = openClean(path_);
  ASSERT_TRUE(store);
  // Levels 4 to 7 were saved after the good copy was made, so 7 shows that the player's last save
  // survived.
  EXPECT_EQ(store->getInt("LEVELS"), 7);
}

}  // namespace
}  // namespace sky
