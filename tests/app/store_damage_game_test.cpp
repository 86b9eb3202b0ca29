// The game started on a damaged or unusable save file, one case a row: it still starts, keeps
// the damaged file aside, brings back the last good copy where there is one, and tells the
// player in plain words on the first menu (not only in the log).
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.hpp"
#include "support/RunApp.hpp"
#include "support/StoreFiles.hpp"
#include "support/Unprivileged.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::Clock;
using test::GameProcess;
using test::holdsAnswer;
using test::quote;
using test::readBytes;
using test::runSkyclash;
using test::TempDir;
using test::writeBytes;

constexpr int kSavedBalls = 777;  // what the good copy and the store hold before the damage
constexpr int kFreshBalls = 50;   // what a first launch gives

// What the player sees and what is on disk after the start.
struct Seen {
  int status = -1;
  std::string err;
  bool noticeShown = false;
  std::string notice;
  int balls = -1;  // TOTAL_BALL in the running game
};

Seen startGame(const TempDir& d) {
  d.write("look.txt", "wait 2\nlist-buttons\ndump-objects\ndump-store\n");
  const auto r = runSkyclash(
      "--headless --script " + quote(d / "look.txt") + " --store " + quote(d / "progress.db"),
      d.str());
  Seen seen;
  seen.status = r.status;
  seen.err = r.err;
  std::vector<nlohmann::json> docs;
  std::istringstream in(r.out);
  while ((in >> std::ws).peek() != EOF) {
    nlohmann::json j;
    in >> j;
    docs.push_back(std::move(j));
  }
  if (docs.size() != 3) {
    ADD_FAILURE() << "expected three answers, got " << docs.size() << "\n" << r.err;
    return seen;
  }
  for (const auto& b : docs[0])
    if (b["name"] == "Close_Save_Notice") seen.noticeShown = true;
  for (const auto& o : docs[1]["objects"])
    if (o.value("parent", "") == "Save_Notice_Frame_Body" && o.contains("text"))
      seen.notice += o["text"].get<std::string>() + " ";
  if (docs[2].contains("TOTAL_BALL")) seen.balls = docs[2]["TOTAL_BALL"];
  return seen;
}

// A store past its first launch holding kSavedBalls, with a good copy of it from a clean start.
void makeSave(const TempDir& d) {
  const std::string store = " --store " + quote(d / "progress.db");
  d.write("accept.txt", "click Accept\nwait 2\n");
  ASSERT_EQ(runSkyclash("--headless --script " + quote(d / "accept.txt") + store, d.str()).status,
            0);
  ASSERT_EQ(
      runSkyclash("store set TOTAL_BALL " + std::to_string(kSavedBalls) + store, d.str()).status,
      0);
  ASSERT_EQ(runSkyclash("--headless" + store, d.str()).status, 0);  // refreshes the good copy
  ASSERT_FALSE(fs::exists(d / "progress.db-wal")) << "a clean end folds the journal in";
}

// A session killed after it saved, so its journal still holds the save.
std::string killedSessionJournal(const TempDir& d) {
  GameProcess game({"--headless", "--store", d / "progress.db", "--script", "-", "--log-saves"});
  const std::size_t from = game.out.size();
  game.send("wait 1\nclick Open_Exchange\nwait 3\nclick Like_30_Point\nwait 2\nlist-buttons\n");
  game.readUntil(Clock::now() + std::chrono::seconds(30),
                 [&] { return holdsAnswer(game.out, from); });
  game.kill();
  return readBytes(d / "progress.db-wal");
}

enum class Outcome {
  Restored,  // kept aside, the good copy back, said on screen
  Fresh,     // kept aside, no good copy: a new store, said on screen
  NotSaved,  // nothing moved; the game runs without saving, said on screen
  Untouched  // nothing was wrong: no notice, the progress there
};

struct DamageRow {
  std::string name;
  std::function<void(const TempDir&, const std::string& path)> damage;
  Outcome outcome;
  std::string says;  // words the notice holds (besides the outcome's own)
  bool withGoodCopy = true;
  bool rootReadsAnyway = false;  // the damage is a permission root does not feel: as root, the
                                 // game runs as an ordinary user who owns the folder
  int goodBalls = kSavedBalls;   // what the good copy holds
};

void overwrite(const std::string& path, std::size_t at, std::size_t count, unsigned seed) {
  std::string bytes = readBytes(path);
  std::mt19937 r(seed);
  for (std::size_t i = at; i < at + count && i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(r());
  writeBytes(path, bytes);
}

std::vector<DamageRow> damageRows() {
  std::vector<DamageRow> rows;
  // Cut short at many places: inside the header, at and around page edges, halfway, a byte off.
  for (const double at : {0.0001, 0.004, 0.0245, 0.1, 0.25, 1.0 / 3, 0.5, 0.6667, 0.75, 0.999}) {
    rows.push_back({"cut at " + std::to_string(at),
                    [at](const TempDir&, const std::string& p) {
                      const auto size = fs::file_size(p);
                      fs::resize_file(
                          p, std::max<std::uintmax_t>(1, static_cast<std::uintmax_t>(size * at)));
                    },
                    Outcome::Restored, "damaged"});
  }
  for (const std::uintmax_t at : {100u, 4095u, 4096u, 4097u, 8192u}) {
    rows.push_back({"cut at byte " + std::to_string(at),
                    [at](const TempDir&, const std::string& p) { fs::resize_file(p, at); },
                    Outcome::Restored, "damaged"});
  }
  rows.push_back({"cut short, no good copy",
                  [](const TempDir&, const std::string& p) { fs::resize_file(p, 5000); },
                  Outcome::Fresh, "damaged", false});
  // Whole pages overwritten: the header page, the table pages, the last one.
  for (const int page : {0, 1, 2, -1}) {
    rows.push_back({"page " + std::to_string(page) + " overwritten",
                    [page](const TempDir&, const std::string& p) {
                      const auto size = fs::file_size(p);
                      const std::size_t at = page >= 0 ? 4096u * static_cast<std::size_t>(page)
                                                       : static_cast<std::size_t>(size) - 4096;
                      overwrite(p, at, 4096, 11u + static_cast<unsigned>(page));
                    },
                    Outcome::Restored, "damaged"});
  }
  rows.push_back({"a page of zeros",
                  [](const TempDir&, const std::string& p) {
                    std::string bytes = readBytes(p);
                    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
                    writeBytes(p, bytes);
                  },
                  Outcome::Restored, "damaged"});
  rows.push_back({"zero length", [](const TempDir&, const std::string& p) { writeBytes(p, ""); },
                  Outcome::Restored, "damaged"});
  rows.push_back({"missing", [](const TempDir&, const std::string& p) { fs::remove(p); },
                  Outcome::Restored, "could not be found"});
  rows.push_back({"someone else's database",
                  [](const TempDir&, const std::string& p) {
                    fs::remove(p);
                    test::RawDb raw(p);
                    raw.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
                  },
                  Outcome::Restored, "damaged"});
  rows.push_back({"made by a newer game",
                  [](const TempDir&, const std::string& p) {
                    test::RawDb raw(p);
                    raw.exec(
                        "PRAGMA user_version=2; UPDATE meta SET value = 2 WHERE name = "
                        "'format'");
                  },
                  Outcome::NotSaved, "newer version"});
  rows.push_back({"a newer layout number in the header only",
                  [](const TempDir&, const std::string& p) {
                    std::string bytes = readBytes(p);
                    bytes[63] = 2;  // user_version, lowest byte
                    writeBytes(p, bytes);
                  },
                  Outcome::Restored, "damaged"});
  rows.push_back(
      {"the journal of an earlier session put back",
       [](const TempDir& d, const std::string& p) {
         const std::string old = killedSessionJournal(d);
         ASSERT_FALSE(old.empty());
         // The session after it ends cleanly and saves more.
         ASSERT_EQ(runSkyclash("--headless --store " + quote(p), d.str()).status, 0);
         ASSERT_EQ(runSkyclash("store set TOTAL_BALL 900 --store " + quote(p), d.str()).status, 0);
         ASSERT_EQ(runSkyclash("--headless --store " + quote(p), d.str()).status, 0);
         writeBytes(p + "-wal", old);
       },
       Outcome::Restored, "damaged", true, false, 900});
  rows.push_back(
      {"the journal of a session killed after its save",
       [](const TempDir& d, const std::string&) { ASSERT_FALSE(killedSessionJournal(d).empty()); },
       Outcome::Untouched, ""});
  rows.push_back(
      {"a scribbled journal",
       [](const TempDir&, const std::string& p) { writeBytes(p + "-wal", std::string(9000, 'w')); },
       Outcome::Untouched, ""});
  rows.push_back({"a folder at the path",
                  [](const TempDir&, const std::string& p) {
                    fs::remove(p);
                    fs::create_directory(p);
                  },
                  Outcome::NotSaved, "folder"});
  rows.push_back({"a named pipe at the path",
                  [](const TempDir&, const std::string& p) {
                    fs::remove(p);
                    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
                  },
                  Outcome::NotSaved, "not a regular file"});
  rows.push_back({"unreadable",
                  [](const TempDir&, const std::string& p) { fs::permissions(p, fs::perms::none); },
                  Outcome::NotSaved, "could not be opened", true, true});
  return rows;
}

TEST(StoreDamageGame, EachDamageIsKeptAsideRestoredAndToldOnScreen) {
  for (const auto& row : damageRows()) {
    SCOPED_TRACE(row.name);
    TempDir d;
    makeSave(d);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string path = d / "progress.db";
    if (!row.withGoodCopy) fs::remove(path + ".good");
    row.damage(d, path);
    if (::testing::Test::HasFatalFailure()) return;
    const bool regular = fs::is_regular_file(fs::symlink_status(path));
    const std::string damagedBytes = regular ? readBytes(path) : "";
    const bool asNobody = row.rootReadsAnyway && geteuid() == 0;
    if (asNobody) {
      // The folder and all in it become the ordinary user's, whose permissions the damage took.
      ASSERT_EQ(::chown(d.str().c_str(), test::kNobody, test::kNobody), 0);
      for (const auto& e : fs::recursive_directory_iterator(d.path))
        ASSERT_EQ(::lchown(e.path().c_str(), test::kNobody, test::kNobody), 0) << e.path();
    }
    auto check = [&] {
      const Seen seen = startGame(d);
      EXPECT_EQ(seen.status, 0) << seen.err;
      const auto kept = test::filesStartingWith(d.str(), "progress.db.damaged-");
      switch (row.outcome) {
        case Outcome::Restored:
        case Outcome::Fresh:
          EXPECT_TRUE(seen.noticeShown) << seen.err;
          EXPECT_EQ(seen.balls, row.outcome == Outcome::Restored ? row.goodBalls : kFreshBalls);
          EXPECT_NE(seen.notice.find(row.outcome == Outcome::Restored ? "restored" : "fresh"),
                    std::string::npos)
              << seen.notice;
          if (row.says != "could not be found") {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(test::holdsBytes(kept[0], damagedBytes));
            // The notice names where the damaged file was kept.
            EXPECT_NE(seen.notice.find(fs::path(kept[0]).filename().string()), std::string::npos)
                << seen.notice;
          }
          break;
        case Outcome::NotSaved:
          EXPECT_TRUE(seen.noticeShown);
          EXPECT_NE(seen.notice.find("will not be saved"), std::string::npos) << seen.notice;
          EXPECT_TRUE(kept.empty());
          if (regular) {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_TRUE(test::holdsBytes(path, damagedBytes)) << "the file was left as it is";
          }
          break;
        case Outcome::Untouched:
          EXPECT_FALSE(seen.noticeShown) << seen.notice;
          EXPECT_TRUE(kept.empty());
          EXPECT_GE(seen.balls, kSavedBalls);
          break;
      }
      if (!row.says.empty()) {
        EXPECT_NE(seen.notice.find(row.says), std::string::npos) << seen.notice;
      }
      // The message reaches the log too, for whoever reads it.
      if (row.outcome != Outcome::Untouched) {
        EXPECT_NE(seen.err.find(row.says), std::string::npos) << seen.err;
      }
    };
    if (asNobody)
      test::runUnprivileged(check);
    else
      check();
  }
}

}  // namespace
}  // namespace sky
