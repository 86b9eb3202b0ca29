// The real game killed with SIGKILL at random moments while a player changes progress through
// its screens: the menu's exchanges, quest claims, story wins and every kind of purchase the shop
// makes (stat, skill and combo levels, form levels, fighter unlocks, fusions and its exchanges),
// one command at a time through `--script -`. The game reports every save the moment it is on
// disk (--log-saves, with the checksum of everything saved). After each kill the file must open
// clean (integrity check, no damage notice), and hold exactly the last save reported - or one
// newer save that was on disk before its report could be written. Anything older is a lost save;
// anything torn fails the store's own checksum and shows as damage.
//
// Each kill also checks the ledger of what was saved: for balls, points and DP the balance plus
// everything bought at its price, and for the quests that count purchases their counter less
// what was bought. A purchase moves none of these, so a save holding goods without their payment
// (or a payment or quest step without its goods) shows at once. The driver reads the whole store
// after every finished action (`dump-store`), so the income of story wins and claims is known; an
// exchange cut off by the kill may or may not have landed, and a story fight cut off may have
// paid anything. A finished purchase must have made at most one save.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/core/Buy_Ball_Text.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/quests/QuestTable.hpp"
#include "game/shop/ShopTables.hpp"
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

// What one player session can do, each ending with an answer the driver waits for: the menu's
// own exchange, a visit to the quest panel, a story fight, and the shop's purchases.
enum class Action {
  Exchange,
  Claim,
  StoryWin,
  StatLevel,
  SkillLevel,
  ComboLevel,
  FormLevel,
  FighterUnlock,
  Fusion,
  ShopExchange,
  None
};
constexpr int kActionKinds = static_cast<int>(Action::None);
constexpr const char* kActionNames[kActionKinds] = {
    "exchanges",    "quest-panel visits", "story fights",    "stat levels", "skill levels",
    "combo levels", "form levels",        "fighter unlocks", "fusions",     "shop exchanges"};
bool isPurchase(Action a) {
  return a >= Action::StatLevel && a < Action::None;
}

// ---- The ledger of a save ----

using Snapshot = std::map<std::string, long long>;

long long at(const Snapshot& s, const std::string& key) {
  const auto it = s.find(key);
  return it == s.end() ? 0 : it->second;
}
long long fighterValue(const Snapshot& s, int fighter, keys::FighterKey k) {
  return at(s, *keys::fighter(fighter, k));
}
bool unlocked(const Snapshot& s, int fighter) {
  return fighterValue(s, fighter, keys::FighterKey::UNLOCK) == 1;
}

Snapshot snapshotOf(const std::vector<StoreEntry>& entries) {
  Snapshot s;
  for (const auto& e : entries)
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) s[e.key] = *i;
  return s;
}
Snapshot snapshotOf(const nlohmann::json& dump) {
  Snapshot s;
  for (const auto& [k, v] : dump.items())
    if (v.is_number_integer()) s[k] = v.get<long long>();
  return s;
}

// What reaching `level` on a track cost, from the bottom of the track.
long long paidOnTrack(std::span<const shop::TrackStep> steps, long long level) {
  long long sum = 0;
  for (const auto& step : steps)
    if (step.level < level && step.price < shop::kMaxPrice) sum += step.price;
  return sum;
}
long long paidForForms(int fighter, long long level) {
  long long sum = 0;
  for (const auto& row : shop::formLadderOf(fighter))
    if (row.level < level && row.price < shop::kMaxPrice) sum += row.price;
  return sum;
}

// Balls, points and DP: the balance plus what was bought with it (less the claimed quest bonuses,
// which the save holds too); then the quests that count purchases: the spending quest less the
// prices it was told, the technique quest less the skill and combo levels, and the four form
// quests less the forms of fighters 1 to 4. No purchase changes any of them.
constexpr int kLedgerLines = 9;
constexpr int kCurrencyLines = 3;
constexpr const char* kLedgerNames[kLedgerLines] = {
    "balls",        "points",       "DP",           "spending quest", "technique quest",
    "form quest 1", "form quest 2", "form quest 3", "form quest 4"};
using Ledger = std::array<long long, kLedgerLines>;

Ledger ledgerOf(const Snapshot& s) {
  using K = keys::FighterKey;
  Ledger l{};
  long long& balls = l[0];
  long long& points = l[1];
  long long& dp = l[2];
  long long& spending = l[3];
  long long& technique = l[4];
  balls = at(s, keys::TOTAL_BALL);
  points = at(s, keys::TOTAL_POINT);
  dp = at(s, keys::TOTAL_DP);
  spending = at(s, *keys::questProgress(kSpendingQuest));
  technique = at(s, *keys::questProgress(9));
  for (int f = 1; f <= shop::kFighters; ++f) {
    const long long values = (fighterValue(s, f, K::HEALTH) / shop::kValueStep +
                              fighterValue(s, f, K::MANA) / shop::kValueStep +
                              fighterValue(s, f, K::DAME) / shop::kValueStep) *
                             shop::kValuePrice;
    const long long skills = paidOnTrack(shop::kSkill1Steps, fighterValue(s, f, K::SKILL_1)) +
                             paidOnTrack(shop::kSkill2Steps, fighterValue(s, f, K::SKILL_2)) +
                             paidOnTrack(shop::kSkill3Steps, fighterValue(s, f, K::SKILL_3));
    const long long combo = paidOnTrack(shop::kComboSteps, fighterValue(s, f, K::COMBO));
    const long long forms = paidForForms(f, fighterValue(s, f, K::KIVA_LEVEL));
    points += values + combo;
    balls += skills + forms;
    spending -= values + skills + combo + (shop::formQuest(f) >= 0 ? forms : 0);
    technique -= fighterValue(s, f, K::SKILL_1) + fighterValue(s, f, K::SKILL_2) +
                 fighterValue(s, f, K::SKILL_3) + fighterValue(s, f, K::COMBO);
    if (const int q = shop::formQuest(f); q >= 0)
      l[static_cast<std::size_t>(5 + f - 1)] =
          at(s, *keys::questProgress(q)) - fighterValue(s, f, K::KIVA_LEVEL);
  }
  for (const auto& fusion : shop::kFusions)
    if (unlocked(s, fusion.target)) {
      balls += fusion.balls;
      dp += fusion.dp;
    }
  for (int q = 0; q < kQuestCount; ++q)
    if (at(s, *keys::claimedBonus(q)) != 0) balls -= kQuestBonusBalls;
  return l;
}

std::string differences(const Ledger& want, const Ledger& got, int from = 0) {
  std::string d;
  for (int i = from; i < kLedgerLines; ++i)
    if (want[static_cast<std::size_t>(i)] != got[static_cast<std::size_t>(i)])
      d += std::string(d.empty() ? "" : ", ") + kLedgerNames[i] + " off by " +
           std::to_string(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]);
  return d;
}

// The shop's fighter page of `fighter`, one purchase button pressed on its stats or skills tab,
// and the shop closed again.
std::string onPage(int fighter, const char* tab, const std::string& button) {
  return std::string("click Open_Shop\nwait 2\nclick Open_Upgrades_Character\nwait 1\nclick ") +
         shop::kRoster[fighter - 1].pageOp + "\nwait 1\nclick " + tab + "\nwait 1\nclick " +
         button + "\nwait 2\nclick Close_Shop\nwait 3\n";
}
// A tab of the shop, what `first` does there, one button pressed, and the shop closed again.
std::string onTab(const char* tab, const std::string& first, const std::string& button) {
  return std::string("click Open_Shop\nwait 2\nclick ") + tab + "\nwait 1\n" + first + "click " +
         button + "\nwait 2\nclick Close_Shop\nwait 3\n";
}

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

// The store every series of kills starts from: past the first launch, a strong fighter, the
// fusions' sources at level 25, currency for many purchases and exchanges and every quest
// complete but unclaimed.
void makeStartingStore(const TempDir& d) {
  d.write("accept.txt", "click Accept\nwait 2\n");
  const std::string store = " --store " + quote(d / "progress.db");
  ASSERT_EQ(runSkyclash("--headless --script " + quote(d / "accept.txt") + store, d.str()).status,
            0);
  std::string sets =
      "LEVELS=1 ZUVO_DAME=60 ZUVO_HEALTH=40 TOTAL_BALL=50000000 TOTAL_POINT=200000 "
      "TOTAL_DP=200000";
  for (int f : {1, 2, 3, 4, 5, 6, 8})
    sets += " " + *keys::fighter(f, keys::FighterKey::LEVEL) + "=25";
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
  int saves = 0;                   // saves reported before the kills
  int unreported = 0;              // kills that caught a save on disk before its report
  int afterSave = 0;               // kills sent the moment a save was reported
  int actions[kActionKinds] = {};  // finished actions, by kind
  int purchases = 0;               // finished purchases that made their save
  int purchaseKills = 0;           // kills that came during a purchase
  std::vector<std::string> failures;
};

class KillSeries {
 public:
  KillSeries(const TempDir& start, unsigned seed, int maxMs) : rng_(seed), maxMs_(maxMs) {
    for (const char* f : {"progress.db", "progress.db.good"})
      if (fs::exists(start / f)) fs::copy_file(start / f, dir_ / f);
    std::string notice;
    auto s = SqliteStore::open(dir_ / "progress.db", notice);
    if (s) {
      last_ = s->checksum();
      state_ = snapshotOf(s->entries());
    }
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
    inFlight_ = Action::None;
    inFlightChange_ = {};
    while (Clock::now() < killAt) {
      const Action a = static_cast<Action>(rng_() % kActionKinds);
      if (a == Action::Claim && !claimsLeft) continue;
      inFlight_ = a;
      inFlightChange_ = {};
      std::string chunk;
      if (a == Action::Claim) {
        chunk = claimChunk(game, killAt, claimsLeft);
        if (chunk.empty()) break;
      } else if (a == Action::StoryWin) {
        chunk = storyFight(game, killAt);
        if (chunk.empty()) break;
      } else {
        chunk = simpleChunk(a);
        if (chunk.empty()) continue;  // nothing of that kind left to buy
      }
      const std::size_t from = game.out.size();
      const auto savesBefore = savesSeen();
      const bool waitForSave = afterSave && actionNo++ >= afterAction;
      if (!game.send(chunk + "dump-store\n")) break;
      const bool done =
          game.readUntil(waitForSave ? Clock::now() + std::chrono::seconds(30) : killAt, [&] {
            return holdsAnswer(game.out, from) || (waitForSave && savesSeen() > savesBefore);
          });
      if (waitForSave && savesSeen() > savesBefore) {
        ++t.afterSave;
        break;
      }
      if (!done) break;
      finished(a, game.out.substr(from), savesSeen() - savesBefore, where, t);
      inFlight_ = Action::None;
    }
    if (isPurchase(inFlight_)) ++t.purchaseKills;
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
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  template <class Fit>
  int pickFighter(Fit fits) {
    std::vector<int> ok;
    for (int f = 1; f <= shop::kFighters; ++f)
      if (fits(f)) ok.push_back(f);
    return ok.empty() ? 0 : ok[static_cast<std::size_t>(pick(static_cast<int>(ok.size())))];
  }

  // The commands of an exchange or a purchase, chosen among what the last known save still
  // offers; empty when it offers nothing of that kind.
  std::string simpleChunk(Action a) {
    using K = keys::FighterKey;
    const Snapshot& s = state_;
    auto openTrack = [&](int f, int track) {
      const K key[] = {K::SKILL_1, K::SKILL_2, K::SKILL_3};
      const std::span<const shop::TrackStep> steps[] = {shop::kSkill1Steps, shop::kSkill2Steps,
                                                        shop::kSkill3Steps};
      const long long level = fighterValue(s, f, key[track]);
      return level < steps[track].back().level;
    };
    auto formOpen = [&](int f) {
      const long long level = fighterValue(s, f, K::KIVA_LEVEL);
      const auto ladder = shop::formLadderOf(f);
      return level >= 0 && level < static_cast<long long>(ladder.size()) - 1 &&
             ladder[static_cast<std::size_t>(level)].price < shop::kMaxPrice;
    };
    switch (a) {
      case Action::Exchange: {
        const auto& row = kPointExchanges[pick(kPointExchangeCount)];
        inFlightChange_[0] = -row.ballCost;
        inFlightChange_[1] = row.pointGain;
        return std::string("click Open_Exchange\nwait 5\nclick ") + row.button +
               "\nwait 2\nclick Close_Exchange\nwait 3\n";
      }
      case Action::ShopExchange: {
        const auto& row = shop::kExchanges[pick(shop::kExchangeCount)];
        inFlightChange_[0] = -row.ballCost;
        inFlightChange_[row.currency == shop::Currency::Dp ? 2 : 1] = row.gain;
        return onTab("Open_Shop_Game", "", row.op);
      }
      case Action::StatLevel: {
        const int f = pickFighter([&](int) { return true; });
        const char* buttons[] = {"Health", "Mana", "Dame"};
        return onPage(f, "Add_Stats_Object", buttons[pick(3)]);
      }
      case Action::SkillLevel: {
        const int f = pickFighter([&](int f) {
          return unlocked(s, f) && (openTrack(f, 0) || openTrack(f, 1) || openTrack(f, 2));
        });
        if (f == 0) return {};
        int track = pick(3);
        while (!openTrack(f, track)) track = (track + 1) % 3;
        return onPage(f, "Add_Skill_Object", "Skill_" + std::to_string(track + 1));
      }
      case Action::ComboLevel: {
        const int f = pickFighter([&](int f) {
          return unlocked(s, f) &&
                 fighterValue(s, f, K::COMBO) < std::span(shop::kComboSteps).back().level;
        });
        return f == 0 ? std::string() : onPage(f, "Add_Skill_Object", "Com_Bo");
      }
      case Action::FormLevel:
      case Action::FighterUnlock: {
        // The first step of a locked fighter's ladder buys the fighter itself.
        const bool unlock = a == Action::FighterUnlock;
        const int f = pickFighter([&](int f) { return unlocked(s, f) != unlock && formOpen(f); });
        return f == 0 ? std::string() : onPage(f, "Add_Stats_Object", "Kiva_Level");
      }
      case Action::Fusion: {
        std::vector<const shop::FusionRow*> open;
        for (const auto& row : shop::kFusions)
          if (!unlocked(s, row.target)) open.push_back(&row);
        if (open.empty()) return {};
        const auto* row = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
        return onTab("Open_Fusion", std::string("click ") + row->choiceOp + "\nwait 1\n",
                     "Active_Fusion");
      }
      default:
        return {};
    }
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

  // An action's answer: the whole store as the game holds it after the action. A purchase or a
  // claim moves nothing in the ledger and a purchase makes at most one save.
  void finished(Action a, const std::string& answer, long saves, const std::string& where,
                Tally& t) {
    ++t.actions[static_cast<int>(a)];
    const Snapshot now = snapshotOf(nlohmann::json::parse(answer));
    const Ledger before = ledgerOf(state_), after = ledgerOf(now);
    const std::string what = kActionNames[static_cast<int>(a)];
    if (isPurchase(a) && saves > 1)
      t.failures.push_back(where + "a purchase (" + what + ") made " + std::to_string(saves) +
                           " saves");
    if (isPurchase(a) && saves == 1) ++t.purchases;
    const int from = a == Action::Exchange || a == Action::ShopExchange || a == Action::StoryWin
                         ? kCurrencyLines
                         : 0;
    if (const std::string d = differences(before, after, from); !d.empty())
      t.failures.push_back(where + "after one of the " + what + ": " + d);
    state_ = now;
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

    // The ledger on disk is that of the last finished action, whatever the kill cut off: an
    // exchange may have landed whole, a story fight may have paid its reward.
    const Snapshot disk = snapshotOf(store->entries());
    const Ledger want = ledgerOf(state_), got = ledgerOf(disk);
    Ledger exchanged = want;
    for (int i = 0; i < kLedgerLines; ++i)
      exchanged[static_cast<std::size_t>(i)] += inFlightChange_[static_cast<std::size_t>(i)];
    const int from = inFlight_ == Action::StoryWin ? kCurrencyLines : 0;
    const std::string d = differences(want, got, from);
    if (!d.empty() && (inFlightChange_ == Ledger{} || !differences(exchanged, got, from).empty()))
      t.failures.push_back(
          where + "the save holds " + d + " (the kill came during " +
          (inFlight_ == Action::None
               ? std::string("no action")
               : "one of the " + std::string(kActionNames[static_cast<int>(inFlight_)])) +
          ")");
    state_ = disk;
  }

  TempDir dir_;
  std::mt19937 rng_;
  int maxMs_;
  std::int64_t last_ = 0;
  Snapshot state_;  // the store after the last finished action, or as the kill left it
  Action inFlight_ = Action::None;  // the action the kill cut off
  Ledger inFlightChange_{};         // what that action moves in the ledger if it is an exchange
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
    all.purchases += t.purchases;
    all.purchaseKills += t.purchaseKills;
    for (int i = 0; i < kActionKinds; ++i) all.actions[i] += t.actions[i];
    all.failures.insert(all.failures.end(), t.failures.begin(), t.failures.end());
  }
  for (const auto& f : all.failures) ADD_FAILURE() << f;
  std::string finished;
  for (int i = 0; i < kActionKinds; ++i)
    finished += (i ? ", " : "") + std::to_string(all.actions[i]) + " " + kActionNames[i];
  std::printf(
      "%d kills: %d saves reported, %d kills caught an unreported save, %d right after a save, "
      "%d during a purchase; %d purchases made; finished %s\n",
      all.kills, all.saves, all.unreported, all.afterSave, all.purchaseKills, all.purchases,
      finished.c_str());
  EXPECT_EQ(all.kills, kills);
  // The kills must have caught the game at work, not only starting.
  EXPECT_GT(all.saves, kills);
  EXPECT_GT(all.purchases, 0);
  EXPECT_GT(all.purchaseKills, 0);
  // The everyday run is too short for every kind to finish; the long one must see each.
  for (int i = 0; i < kActionKinds; ++i) {
    if (test::longRun() || i < 3) {
      EXPECT_GT(all.actions[i], 0) << kActionNames[i] << " never finished";
    }
  }
}

TEST(StoreKillGame, EverySaveOfTheRunningGameSurvivesSigkill) {
  SKY_SKIP_UNLESS_ASKED();
  if (test::longRun())
    runKills(1000, 4, 25, 2500);
  else
    runKills(24, 2, 12, 1500);
}

// Each kind of purchase, killed the moment its first save is reported: that save already holds
// the payment, the goods and the quest step together (an exchange: both balances).
TEST(StorePurchaseKill, APurchaseKilledAtItsFirstSaveHoldsAllOfIt) {
  TempDir start;
  makeStartingStore(start);
  if (::testing::Test::HasFatalFailure()) return;
  std::string notice;
  auto first = SqliteStore::open(start / "progress.db", notice);
  ASSERT_TRUE(first) << notice;
  const Snapshot before = snapshotOf(first->entries());
  first.reset();
  const Ledger was = ledgerOf(before);
  auto moved = [&](long long balls, long long points, long long dp) {
    Ledger l = was;
    l[0] += balls, l[1] += points, l[2] += dp;
    return l;
  };
  const auto& fusion = shop::kFusions[3];
  const struct {
    const char* what;
    std::string chunk;
    Ledger after;
  } cases[] = {
      {"a health level", onPage(1, "Add_Stats_Object", "Health"), was},
      {"a damage level", onPage(3, "Add_Stats_Object", "Dame"), was},
      {"a skill level", onPage(2, "Add_Skill_Object", "Skill_2"), was},
      {"a combo level", onPage(4, "Add_Skill_Object", "Com_Bo"), was},
      {"a form level", onPage(1, "Add_Stats_Object", "Kiva_Level"), was},
      {"a fighter", onPage(8, "Add_Stats_Object", "Kiva_Level"), was},
      {"a fusion",
       onTab("Open_Fusion", std::string("click ") + fusion.choiceOp + "\nwait 1\n",
             "Active_Fusion"),
       was},
      {"points for balls", onTab("Open_Shop_Game", "", shop::kExchanges[1].op),
       moved(-shop::kExchanges[1].ballCost, shop::kExchanges[1].gain, 0)},
      {"DP for balls", onTab("Open_Shop_Game", "", shop::kExchanges[3].op),
       moved(-shop::kExchanges[3].ballCost, 0, shop::kExchanges[3].gain)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const char* f : {"progress.db", "progress.db.good"})
      if (fs::exists(start / f)) fs::copy_file(start / f, dir / f);
    GameProcess game(
        {"--headless", "--store", dir / "progress.db", "--script", "-", "--log-saves"});
    ASSERT_TRUE(game.started());
    auto saved = [&] {
      return std::any_of(game.errLines.begin(), game.errLines.end(),
                         [](const auto& l) { return l.rfind(kSavedPrefix, 0) == 0; });
    };
    const std::size_t from = game.out.size();
    ASSERT_TRUE(game.send(c.chunk + "dump-store\n"));
    game.readUntil(Clock::now() + std::chrono::seconds(30),
                   [&] { return saved() || holdsAnswer(game.out, from); });
    game.kill();
    ASSERT_TRUE(saved()) << c.what << " was not saved: " << game.err.substr(0, 400);
    auto store = SqliteStore::open(dir / "progress.db", notice);
    ASSERT_TRUE(store) << notice;
    const Snapshot disk = snapshotOf(store->entries());
    EXPECT_NE(disk, before) << c.what;
    EXPECT_EQ(differences(c.after, ledgerOf(disk)), "") << "buying " << c.what;
  }
}

}  // namespace
}  // namespace sky
