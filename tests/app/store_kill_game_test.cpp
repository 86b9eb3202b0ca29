// The real game killed with SIGKILL at random moments while a player changes progress through
// its screens: exchanges, quest claims and story wins, one command at a time through
// `--script -`. The game reports every save the moment it is on disk (--log-saves, with the
// checksum of everything saved). After each kill the file must open clean (integrity check, no
// damage notice), and hold exactly the last save reported - or one newer save that was on disk
// before its report could be written. Anything older is a lost save; anything torn fails the
// store's own checksum and shows as damage.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.hpp"
#include "engine/store/SqliteStore.hpp"
#include "support/LongRun.hpp"
#include "support/RunApp.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::Clock;
using test::GameProcess;
using test::holdsAnswer;
using test::quote;
using test::runSkyclash;
using test::TempDir;

constexpr const char* kSavedPrefix = "skyclash: saved ";

// What one player session can do, each ending with an answer the driver waits for.
enum class Action { Exchange, Claim, StoryWin };
// Shop purchases join this list when the shop screen lands: open it, buy one item, close it.
constexpr Action kActions[] = {Action::Exchange, Action::Exchange, Action::Claim, Action::StoryWin};

// A story fight on level 1 with the strong fighter the store starts with: walk in and attack.
std::string storyFightStart() {
  return "click Load_Level_Game\nwait 60\nclick OnClickButton#1\nwait 150\n";
}
std::string attacks(int blocks) {
  std::string s;
  for (int block = 0; block < blocks; ++block) {
    s += "axis 1 0\nwait 20\naxis 0 0\n";
    for (int i = 0; i < 5; ++i) s += "key J down\nkey J up\nwait 8\n";
  }
  return s + "wait 200\n";
}

// The store every series of kills starts from: past the first launch, a strong fighter, balls
// for many exchanges and every quest complete but unclaimed.
void makeStartingStore(const TempDir& d) {
  d.write("accept.txt", "click Accept\nwait 2\n");
  const std::string store = " --store " + quote(d / "progress.db");
  ASSERT_EQ(runSkyclash("--headless --script " + quote(d / "accept.txt") + store, d.str()).status,
            0);
  std::string sets = "LEVELS=1 ZUVO_DAME=60 ZUVO_HEALTH=40 ZUVO_LEVEL=3 TOTAL_BALL=1000000";
  for (int q = 0; q < 10; ++q) sets += " CompletedQuests" + std::to_string(q) + "=1";
  std::istringstream words(sets);
  for (std::string kv; words >> kv;) {
    const auto eq = kv.find('=');
    ASSERT_EQ(
        runSkyclash("store set " + kv.substr(0, eq) + " " + kv.substr(eq + 1) + store, d.str())
            .status,
        0)
        << kv;
  }
}

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "could not open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return verdict;
}

struct Tally {
  int kills = 0;
  int saves = 0;        // saves reported before the kills
  int unreported = 0;   // kills that caught a save on disk before its report
  int afterSave = 0;    // kills sent the moment a save was reported
  int actions[3] = {};  // finished actions, by kind
  std::vector<std::string> failures;
};

class KillSeries {
 public:
  KillSeries(const TempDir& start, unsigned seed, int maxMs) : rng_(seed), maxMs_(maxMs) {
    for (const char* f : {"progress.db", "progress.db.good"})
      if (fs::exists(start / f)) fs::copy_file(start / f, dir_ / f);
    std::string notice;
    auto s = SqliteStore::open(dir_ / "progress.db", notice);
    if (s) last_ = s->checksum();
  }

  // One start of the game, driven until a random moment, killed and checked.
  void killOnce(Tally& t) {
    const int run = t.kills++;
    const std::string where = "kill " + std::to_string(run) + ": ";
    GameProcess game({"--headless", "--store", dir_ / "progress.db", "--script", "-", "--log-saves",
                      "--seed", std::to_string(rng_())});
    if (!game.started()) return t.failures.push_back(where + "the game did not start");
    const auto killAt = Clock::now() + std::chrono::milliseconds(
                                           std::uniform_int_distribution<int>(0, maxMs_)(rng_));
    // One run in five is killed the moment a save of one of its first actions is reported: the
    // tightest window there is.
    const bool afterSave = rng_() % 5 == 0;
    const int afterAction = static_cast<int>(rng_() % 3);
    int actionNo = 0;
    auto savesSeen = [&] {
      return std::count_if(game.errLines.begin(), game.errLines.end(),
                           [](const auto& l) { return l.rfind(kSavedPrefix, 0) == 0; });
    };
    bool claimsLeft = true;
    while (Clock::now() < killAt) {
      const Action a = kActions[rng_() % std::size(kActions)];
      std::string chunk;
      if (a == Action::Exchange) {
        const char* buys[] = {"Buy_10_Point", "Buy_50_Point", "Buy_100_Point"};
        chunk = "click Open_Exchange\nwait 5\nclick " + std::string(buys[rng_() % 3]) +
                "\nwait 2\nclick Close_Exchange\nwait 3\n";
      } else if (a == Action::Claim) {
        if (!claimsLeft) continue;
        chunk = claimChunk(game, killAt, claimsLeft);
        if (chunk.empty()) break;
      } else {
        chunk = storyFight(game, killAt);
        if (chunk.empty()) break;
      }
      const std::size_t from = game.out.size();
      const auto savesBefore = savesSeen();
      const bool waitForSave = afterSave && actionNo++ >= afterAction;
      if (!game.send(chunk + "list-buttons\n")) break;
      const bool done =
          game.readUntil(waitForSave ? Clock::now() + std::chrono::seconds(30) : killAt, [&] {
            return holdsAnswer(game.out, from) || (waitForSave && savesSeen() > savesBefore);
          });
      if (waitForSave && savesSeen() > savesBefore) {
        ++t.afterSave;
        break;
      }
      if (!done) break;
      ++t.actions[static_cast<int>(a)];
    }
    const int status = game.kill();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      return t.failures.push_back(where + "the game ended by itself (" + std::to_string(status) +
                                  "): " + game.err.substr(0, 400));
    check(game, where, t);
  }

 private:
  // Sends `chunk` (ending with a query) and waits for its answer until `killAt`.
  static std::optional<nlohmann::json> ask(GameProcess& game, const std::string& chunk,
                                           Clock::time_point killAt) {
    const std::size_t from = game.out.size();
    if (!game.send(chunk)) return std::nullopt;
    if (!game.readUntil(killAt, [&] { return holdsAnswer(game.out, from); })) return std::nullopt;
    return nlohmann::json::parse(game.out.substr(from));
  }
  static bool shows(const nlohmann::json& buttons, const std::string& name) {
    for (const auto& b : buttons)
      if (b["name"] == name) return true;
    return false;
  }

  // Fights until the result panel offers the way home (the boss does not always fall to the
  // same blows), then the rest of the chunk goes home.
  std::string storyFight(GameProcess& game, Clock::time_point killAt) {
    auto buttons = ask(game, storyFightStart() + attacks(20) + "list-buttons\n", killAt);
    for (int more = 0; buttons && !shows(*buttons, "ReturnHome") && more < 8; ++more)
      buttons = ask(game, attacks(6) + "list-buttons\n", killAt);
    if (!buttons || !shows(*buttons, "ReturnHome")) return {};
    return "click ReturnHome\nwait 30\nexpect-scene Menu\n";
  }

  // Opens the quest panel, claims the first claimable bonus, closes it again.
  std::string claimChunk(GameProcess& game, Clock::time_point killAt, bool& claimsLeft) {
    const auto buttons = ask(game, "click QuesPanelOnOff\nwait 5\nlist-buttons\n", killAt);
    if (!buttons) return {};
    std::string claim;
    for (const auto& b : *buttons)
      if (b["interactable"] == true && b["name"].get<std::string>().rfind("ClaimBonus#", 0) == 0 &&
          claim.empty())
        claim = b["name"];
    claimsLeft = !claim.empty();
    return (claim.empty() ? "" : "click " + claim + "\nwait 2\n") +
           "click QuesPanelOnOff#2\nwait 3\n";
  }

  void check(const GameProcess& game, const std::string& where, Tally& t) {
    std::vector<std::int64_t> reported;
    for (const auto& l : game.errLines)
      if (l.rfind(kSavedPrefix, 0) == 0) reported.push_back(std::stoll(l.substr(16)));
    t.saves += static_cast<int>(reported.size());

    const std::string path = dir_ / "progress.db";
    const std::string verdict = integrityCheck(path);
    if (verdict != "ok") return t.failures.push_back(where + "integrity check: " + verdict);
    std::string notice;
    auto store = SqliteStore::open(path, notice);
    if (!store) return t.failures.push_back(where + "the store does not open: " + notice);
    if (!notice.empty()) return t.failures.push_back(where + "opened with: " + notice);
    if (store->quickCheck() != "ok") return t.failures.push_back(where + "quick check failed");
    const std::int64_t now = store->checksum();

    // The state before this run, and every save it reported: only the newest may be there, or
    // one newer still that never got reported.
    std::vector<std::int64_t> known = {last_};
    known.insert(known.end(), reported.begin(), reported.end());
    if (now != known.back()) {
      if (std::find(known.begin(), known.end() - 1, now) != known.end() - 1)
        t.failures.push_back(
            where + "an older save is on disk: the last " +
            std::to_string(known.end() - 1 - std::find(known.begin(), known.end() - 1, now)) +
            " reported save(s) are lost");
      else
        ++t.unreported;
    }
    last_ = now;
  }

  TempDir dir_;
  std::mt19937 rng_;
  int maxMs_;
  std::int64_t last_ = 0;
};

void runKills(int kills, int workers, int perSeries, int maxMs) {
  TempDir start;
  makeStartingStore(start);
  if (::testing::Test::HasFatalFailure()) return;
  std::vector<Tally> tallies(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      Tally& t = tallies[static_cast<std::size_t>(w)];
      const int mine = kills / workers + (w < kills % workers ? 1 : 0);
      for (int series = 0; t.kills < mine && t.failures.size() < 20; ++series) {
        KillSeries s(start, static_cast<unsigned>(20261223 + 1000 * w + series), maxMs);
        for (int k = 0; k < perSeries && t.kills < mine && t.failures.size() < 20; ++k)
          s.killOnce(t);
      }
    });
  }
  for (auto& th : threads) th.join();

  Tally all;
  for (const auto& t : tallies) {
    all.kills += t.kills;
    all.saves += t.saves;
    all.unreported += t.unreported;
    all.afterSave += t.afterSave;
    for (int i = 0; i < 3; ++i) all.actions[i] += t.actions[i];
    all.failures.insert(all.failures.end(), t.failures.begin(), t.failures.end());
  }
  for (const auto& f : all.failures) ADD_FAILURE() << f;
  std::printf(
      "%d kills: %d saves reported, %d kills caught an unreported save, %d right after "
      "a save; finished %d exchanges, %d quest visits, %d story fights\n",
      all.kills, all.saves, all.unreported, all.afterSave, all.actions[0], all.actions[1],
      all.actions[2]);
  EXPECT_EQ(all.kills, kills);
  // The kills must have caught the game at work, not only starting.
  EXPECT_GT(all.saves, kills);
  for (int i = 0; i < 3; ++i) EXPECT_GT(all.actions[i], 0) << "action " << i << " never finished";
}

TEST(StoreKillGame, EverySaveOfTheRunningGameSurvivesSigkill) {
  SKY_SKIP_UNLESS_ASKED();
  if (test::longRun())
    runKills(1000, 4, 25, 2500);
  else
    runKills(24, 2, 12, 1500);
}

}  // namespace
}  // namespace sky
