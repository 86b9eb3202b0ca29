#include "app/Sim.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>

#include "app/Product.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WorkGang.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/StoreJson.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/match/LevelTable.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/Campaign.hpp"
#include "game/sim/FightRun.hpp"
#include "game/sim/SimReport.hpp"

namespace sky {

namespace {

using keys::FighterKey;

// The whole text must be one number: "12x", " 12" and "+12" fail, and so does a value too big for
// long long. A minus sign is accepted, so callers check the range themselves. `out` may have been
// written even when this returns false ("12x" leaves 12 there), so it counts only after true.
bool parseInt(std::string_view s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "1-200", "5", "1,3,10-12": every number in lo..hi, in the order given, each once.
bool parseList(const std::string& text, int lo, int hi, std::vector<int>& out, std::string& why) {
  out.clear();
  if (!text.empty() && text.back() == ',') {
    why = "'" + text + "' ends with ','";
    return false;
  }
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const auto dash = part.find('-', 1);
    long long a = 0, b = 0;
    bool ok = false;
    if (dash == std::string::npos) {
      ok = parseInt(part, a);
      b = a;
    } else {
      ok = parseInt(std::string_view(part).substr(0, dash), a) &&
           parseInt(std::string_view(part).substr(dash + 1), b);
    }
    if (!ok || a > b) {
      why = "'" + part + "' is not a number or a range like 1-20";
      return false;
    }
    if (a < lo || b > hi) {
      why = "'" + part + "' is outside " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    for (long long v = a; v <= b; ++v)
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(static_cast<int>(v));
  }
  if (out.empty()) why = "nothing to play in '" + text + "'";
  return !out.empty();
}

// "2" (every level of ladder 2), "1:1-10", "4:3", several with ';' between them: ladder and
// level pairs, each once, in the order given.
bool parseChallenges(const std::string& text, std::vector<std::pair<int, int>>& out,
                     std::string& why) {
  out.clear();
  // "1:1-10;" or "1;;2": a slip, not a list with nothing in its last place.
  if (!text.empty() && (text.back() == ';' || text.find(";;") != std::string::npos)) {
    why = "'" + text + "' has an empty part between its ';'";
    return false;
  }
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ';');) {
    const auto colon = item.find(':');
    long long ladder = 0;
    if (!parseInt(std::string_view(item).substr(0, colon), ladder) || ladder < 1 ||
        ladder > kChallengeLadders) {
      why = "'" + item + "' does not start with a ladder 1.." + std::to_string(kChallengeLadders);
      return false;
    }
    const int top = ladderLevels(static_cast<int>(ladder));
    std::vector<int> levels;
    if (colon == std::string::npos) {
      for (int l = 1; l <= top; ++l) levels.push_back(l);
    } else if (!parseList(item.substr(colon + 1), 1, top, levels, why)) {
      why = "ladder " + std::to_string(ladder) + ": " + why;
      return false;
    }
    for (int l : levels) {
      const std::pair<int, int> c{static_cast<int>(ladder), l};
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }
  if (out.empty()) why = "nothing to play in '" + text + "'";
  return !out.empty();
}

// Ties a name accepted by --levels-of to the store key it sets.
struct LevelName {
  const char* name;
  FighterKey key;
};
// "energy" and "mana" are two names for the same key. When both are given, the later one on the
// command line wins, because the entries are applied in order.
constexpr LevelName kLevelNames[] = {
    {"health", FighterKey::HEALTH},   {"energy", FighterKey::MANA},
    {"mana", FighterKey::MANA},       {"damage", FighterKey::DAME},
    {"skill1", FighterKey::SKILL_1},  {"skill2", FighterKey::SKILL_2},
    {"skill3", FighterKey::SKILL_3},  {"combo", FighterKey::COMBO},
    {"form", FighterKey::KIVA_LEVEL}, {"level", FighterKey::LEVEL},
    {"exp", FighterKey::EXP},
};

// Built from the table itself, so the error message keeps up with any name added there.
std::string levelNames() {
  std::string s;
  for (const LevelName& n : kLevelNames) s += (s.empty() ? "" : ", ") + std::string(n.name);
  return s;
}

// Matches the exact spelling, case included, and returns null for an unknown name. The pointer
// leads into the constant table and stays valid for the whole run.
const LevelName* levelByName(const std::string& name) {
  for (const LevelName& n : kLevelNames)
    if (name == n.name) return &n;
  return nullptr;
}

// Derives a seed from three numbers by taking the first draw of a generator started on their
// mixture. Shifting b by 20 bits keeps it clear of c as long as c is below 1048576; runSim passes
// at most 2 * 9999 + 1 = 19999. The same three numbers give the same seed, which is what makes a
// fight repeatable.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  Random r(a * 0x9E3779B97F4A7C15ull ^ (b << 20) ^ c);
  return r.next();
}

// Counts the fights played, from whichever thread played one, and shows the count.
class Progress {
 public:
  Progress(std::ostream& err, bool quiet, int total) : err_(err), quiet_(quiet), total_(total) {}
  // One more fight played.
  void oneMore() {
    std::lock_guard<std::mutex> hold(mutex_);
    done(++count_);
  }
  void done(int n) {
    if (quiet_) return;
    const int percent = total_ > 0 ? n * 100 / total_ : 100;
    if (percent == shown_ && n != total_) return;
    shown_ = percent;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char buf[96];
    std::snprintf(buf, sizeof buf, "\rsim: %d/%d fights (%d%%), %.1f s", n, total_, percent, s);
    err_ << buf << std::flush;
  }
  void finish() {
    if (!quiet_) err_ << "\n";
  }

 private:
  std::mutex mutex_;
  std::ostream& err_;
  bool quiet_;
  int total_, shown_ = -1, count_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Plays every fight, on `jobs` threads. Each fight has an engine, a store and cross-scene values
// of its own, so nothing one fight writes is seen by another. Results are kept by index, so the
// table does not depend on which thread finished first.
std::vector<sim::FightOutcome> playAll(const std::vector<sim::FightSetup>& fights, int jobs,
                                       Progress& progress) {
  std::vector<sim::FightOutcome> results(fights.size());
  const int n = static_cast<int>(fights.size());
  jobs = std::clamp(jobs, 1, std::max(1, n));
  auto play = [&](int i) {
    const auto at = static_cast<std::size_t>(i);
    results[at] = sim::playFight(fights[at]);
    results[at].storeAfter.clear();  // the table does not read it; a long run need not keep it
    progress.oneMore();
  };
  if (jobs == 1) {
    for (int i = 0; i < n; ++i) play(i);
    return results;
  }
#if defined(__GLIBC__)
  // The game keeps its threads to two malloc arenas (see main); fights allocate all the time,
  // so on two arenas the threads would mostly wait for each other. The simulator is a program
  // of its own: one arena per thread. (The limit is read when a thread first allocates.)
  mallopt(M_ARENA_MAX, jobs);
#endif
  // The fights go to the program's one gang, made here to the size asked for unless it is made
  // already or SKYCLASH_HELPERS chose its size; the table is the same on any number of threads.
  WorkGang::setSharedHelpers(static_cast<unsigned>(jobs - 1));
  WorkGang::shared().run(n, play);
  return results;
}

bool writeFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  // Closed before the test so that buffered text reaches the file and a full disk is noticed. The
  // same test catches a file that could not be opened.
  f.close();
  if (!f) {
    err << "skyclash sim: cannot write '" << path << "'\n";
    return false;
  }
  return true;
}

int runCampaignCommand(const SimOptions& o, std::ostream& out, std::ostream& err) {
  sim::CampaignSetup c;
  c.fighter = o.fighter.value_or(1);
  c.style = o.style;
  c.seed = o.seed;
  c.maxFights = o.maxFights;
  c.maxSeconds = o.maxSeconds;
  c.registerScenes = registerGameScenes;
  if (!o.levels.empty()) c.lastLevel = *std::max_element(o.levels.begin(), o.levels.end());
  const auto start = std::chrono::steady_clock::now();
  const sim::CampaignReport r = sim::runCampaign(c, [&](int fights, int frontier) {
    if (o.quiet) return;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char buf[96];
    std::snprintf(buf, sizeof buf, "\rsim: campaign at level %d, %d fights, %.1f s", frontier,
                  fights, s);
    err << buf << std::flush;
  });
  if (!o.quiet) err << "\n";

  std::ostringstream table, csv;
  table << " level  tries  undec  fights  win s  level min  balls  earned  points  lv     exp  "
           "health  damage  energy  form  skills\n";
  csv << "level,tries,undecided,fights,cleared,win_seconds,level_seconds,balls,balls_earned,"
         "points,fighter_level,exp,health,damage,energy,form,skill1,skill2,skill3\n";
  for (const sim::CampaignLevel& l : r.levels) {
    char line[240];
    std::snprintf(line, sizeof line,
                  "%6d %6d %6d %7d %6.1f %10.1f %6d %7d %7d %3d %7d %7d %7d %7d %5d  %d/%d/%d%s\n",
                  l.level, l.tries, l.undecided, l.fights, l.winSeconds, l.seconds / 60, l.balls,
                  l.ballsEarned, l.points, l.fighterLevel, l.exp, l.health, l.damage, l.mana,
                  l.form, l.skills[0], l.skills[1], l.skills[2],
                  l.cleared ? "" : "  (not cleared)");
    table << line;
    csv << l.level << "," << l.tries << "," << l.undecided << "," << l.fights << ","
        << (l.cleared ? 1 : 0) << "," << l.winSeconds << "," << l.seconds << "," << l.balls << ","
        << l.ballsEarned << "," << l.points << "," << l.fighterLevel << "," << l.exp << ","
        << l.health << "," << l.damage << "," << l.mana << "," << l.form << "," << l.skills[0]
        << "," << l.skills[1] << "," << l.skills[2] << "\n";
  }
  out << table.str();
  out << "fights: " << r.fights << " (" << r.undecided << " undecided, cut at " << c.maxSeconds
      << " s), game time " << static_cast<int>(r.seconds / 60) << " min; bought " << r.formsBought
      << " forms and " << r.skillsBought << " skill steps\n";
  out << "walls (levels that took " << c.wallTries << " or more tries):";
  if (r.walls.empty()) out << " none";
  for (int w : r.walls) {
    const auto it = std::find_if(r.levels.begin(), r.levels.end(),
                                 [&](const sim::CampaignLevel& l) { return l.level == w; });
    out << " " << w << " (" << (it != r.levels.end() ? it->tries : 0) << ")";
  }
  out << "\n";
  if (r.finished)
    out << "the ladder was cleared up to level " << c.lastLevel << "\n";
  else if (r.stoppedAt > 0)
    out << "stuck at level " << r.stoppedAt << " after " << c.stuckAfter << " tries in a row\n";
  else
    out << "stopped after " << r.fights << " fights (--max-fights)\n";

  if (!o.csvPath.empty() && !writeFile(o.csvPath, csv.str(), err)) return 1;
  if (!o.svgPath.empty()) {
    std::vector<int> xs;
    sim::ChartSeries win{"first-try win rate (%)", "#2a9d4a", {}, false};
    sim::ChartSeries len{"game time the level cost (min)", "#d2542a", {}, true};
    for (const sim::CampaignLevel& l : r.levels) {
      xs.push_back(l.level);
      win.values.push_back(l.cleared && l.tries > 0 ? 100.0 / l.tries : 0);
      len.values.push_back(l.seconds / 60);
    }
    const std::string title = "Story ladder, fighter " + std::to_string(c.fighter) +
                              " upgraded by the campaign policy (" +
                              std::string(sim::botStyleName(c.style)) + " bot)";
    if (!writeFile(o.svgPath,
                   sim::svgChart(title, "level", xs, {win, len}, "win rate at the frontier (%)",
                                 "game time (min)", 100),
                   err))
      return 1;
  }
  if (!o.curveSvgPath.empty()) {
    std::vector<int> xs;
    sim::ChartSeries balls{"balls earned (thousands)", "#c98a10", {}, false};
    sim::ChartSeries exp{"fighter EXP (thousands)", "#3a6fd8", {}, false};
    sim::ChartSeries lv{"fighter level", "#8a3ad8", {}, true};
    for (const sim::CampaignLevel& l : r.levels) {
      if (!l.cleared) continue;
      xs.push_back(l.level);
      balls.values.push_back(l.ballsEarned / 1000.0);
      exp.values.push_back(l.exp / 1000.0);
      lv.values.push_back(l.fighterLevel);
    }
    const std::string title =
        "Campaign of fighter " + std::to_string(c.fighter) + ": balls and EXP by level cleared";
    if (!writeFile(o.curveSvgPath,
                   sim::svgChart(title, "level cleared", xs, {balls, exp, lv}, "thousands",
                                 "fighter level"),
                   err))
      return 1;
  }
  return 0;
}

}  // namespace

std::string simUsage() {
  return R"(usage: skyclash sim [--levels LIST] [--challenges LIST] [options]
       skyclash sim --campaign [options]

  --levels LIST        story levels to play: 1-200, 5, 1,10,20-30 (default 1-200)
  --challenges LIST    challenge levels: a ladder (1..4 bosses in a row) for all its levels, or
                       LADDER:LEVELS (1:1-90, 2:5), several with ';' between them
  --fighter N          play with fighter N (1..12; default: the store's chosen fighter)
  --levels-of K=V,...  stored levels of that fighter: health, energy, damage, skill1, skill2,
                       skill3, combo, form, level, exp
  --store FILE         start from this progress file (or a JSON export; default a fresh store)
  --runs K             fights per level (default 3)
  --style S            the bot: newcomer, skilled or idle (default newcomer)
  --jobs N             threads to play on (default: one per processor this program may use;
                       SKYCLASH_HELPERS, when set, fixes the threads beside the first)
  --seed N             first seed of the fights' seeds (default 1)
  --max-seconds N      a fight still on after N seconds is cut and reported undecided, neither
                       won nor lost (default 600)
  --csv FILE           the table as CSV
  --svg FILE           the difficulty chart: win rate and fight length by level
  --record FILE        write the fight as a recording (one level, --runs 1)
  --quiet              no progress line
  --campaign           a bot plays the ladder from a fresh store, spending its earnings
  --max-fights N       the campaign stops after N fights (default 3000)
  --curve-svg FILE     the campaign's balls earned and EXP by level, as a chart
)";
}

// Reads the options one by one, then checks the combinations, which cannot be judged until all are
// known. On false, `error` holds the message and `o` may be partly filled. --help does not stop
// the reading, so a bad argument beside it is still an error.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
  bool levelsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value whatever it looks like, even if it starts with dashes,
    // and moves i past it so that the loop does not read it as an option.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    // A value that must be a whole number from lo to hi, both included. Each caller picks limits
    // that fit the field it casts to.
    auto number = [&](long long lo, long long hi, long long& n) {
      std::string v;
      if (!value(v)) return false;
      if (!parseInt(v, n) || n < lo || n > hi) {
        error = "bad number for " + a + ": '" + v + "' (" + std::to_string(lo) + ".." +
                std::to_string(hi) + ")";
        return false;
      }
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--campaign") {
      o.campaign = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--levels") {
      if (!value(v)) return false;
      std::string why;
      if (!parseList(v, 1, kLevelCount, o.levels, why)) {
        error = "bad --levels: " + why;
        return false;
      }
      levelsGiven = true;
    } else if (a == "--challenges") {
      if (!value(v)) return false;
      std::string why;
      if (!parseChallenges(v, o.challenges, why)) {
        error = "bad --challenges: " + why;
        return false;
      }
    } else if (a == "--fighter") {
      if (!number(1, keys::kFighterCount, n)) return false;
      o.fighter = static_cast<int>(n);
    } else if (a == "--levels-of") {
      if (!value(v)) return false;
      std::stringstream in(v);
      for (std::string part; std::getline(in, part, ',');) {
        const auto eq = part.find('=');
        const std::string name = part.substr(0, eq);
        long long level = 0;
        // Unknown names are refused here, and simStartStore relies on that when it uses the result
        // of levelByName without a null test.
        if (eq == std::string::npos || !levelByName(name)) {
          error = "bad --levels-of entry '" + part + "': name=value, names " + levelNames();
          return false;
        }
        if (!parseInt(std::string_view(part).substr(eq + 1), level) || level < 0 ||
            level > 1000000) {
          error = "bad --levels-of value in '" + part + "' (a whole number 0..1000000)";
          return false;
        }
        // Kept as a list of names for now, because the fighter they apply to may come from the
        // store, which has not been read yet. A repeated --levels-of adds to the list.
        o.levelsOf.emplace_back(name, static_cast<int>(level));
      }
    } else if (a == "--store") {
      if (!value(o.storePath)) return false;
      if (o.storePath.empty()) {
        error = "--store needs a file name, not ''";
        return false;
      }
    } else if (a == "--runs") {
      if (!number(1, 10000, n)) return false;
      o.runs = static_cast<int>(n);
    } else if (a == "--style") {
      if (!value(v)) return false;
      const auto style = sim::botStyleByName(v);
      if (!style) {
        error = "no bot style '" + v + "' (newcomer, skilled, idle)";
        return false;
      }
      o.style = *style;
    } else if (a == "--jobs") {
      if (!number(1, 256, n)) return false;
      o.jobs = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!number(0, 1LL << 62, n)) return false;
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--max-seconds") {
      if (!number(1, 3600, n)) return false;
      o.maxSeconds = static_cast<int>(n);
    } else if (a == "--max-fights") {
      if (!number(1, 1000000, n)) return false;
      o.maxFights = static_cast<int>(n);
    } else if (a == "--csv") {
      if (!value(o.csvPath)) return false;
    } else if (a == "--svg") {
      if (!value(o.svgPath)) return false;
    } else if (a == "--curve-svg") {
      if (!value(o.curveSvgPath)) return false;
    } else if (a == "--record") {
      if (!value(o.recordPath)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.campaign && (!o.challenges.empty() || !o.storePath.empty() || !o.levelsOf.empty())) {
    error =
        "--campaign starts from a fresh store and plays the story ladder: it takes no "
        "--challenges, --store or --levels-of";
    return false;
  }
  if (!o.curveSvgPath.empty() && !o.campaign) {
    error = "--curve-svg charts a campaign: give --campaign";
    return false;
  }
  // The whole ladder is the default only when nothing else was chosen: --challenges alone plays no
  // story levels. A campaign keeps the list empty, which runCampaignCommand reads as no limit
  // given.
  if (!levelsGiven && o.challenges.empty() && !o.campaign)
    for (int l = 1; l <= kLevelCount; ++l) o.levels.push_back(l);
  // Story levels and line-ups are counted together, so one of each makes 2 and is refused. runSim
  // depends on this check when it attaches the recording to the first fight.
  if (!o.recordPath.empty() &&
      (o.campaign || o.runs != 1 || o.levels.size() + o.challenges.size() != 1)) {
    error = "--record writes one fight: give one level (or line-up) and --runs 1";
    return false;
  }
  return true;
}

bool simStartStore(const SimOptions& o, std::vector<StoreEntry>& out, std::string& error) {
  if (o.storePath.empty()) {
    out = sim::freshStore();
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.storePath, ec)) {
      error = "no progress file '" + o.storePath + "'";
      return false;
    }
    if (o.storePath.size() > 5 && o.storePath.substr(o.storePath.size() - 5) == ".json") {
      auto text = readPlainFile(o.storePath);
      if (!text || !parseStoreJson(*text, out, error)) {
        error = "'" + o.storePath + "': " + (text ? error : std::string("cannot be read"));
        return false;
      }
    } else {
      std::string notice;
      auto store = SqliteStore::open(o.storePath, notice);
      if (!store || !notice.empty()) {
        error = "'" + o.storePath + "': " + notice;
        return false;
      }
      out = store->entries();
    }
  }
  MemoryStore s;
  sim::loadEntries(s, out);
  int fighter = s.getInt(keys::CHARACTER_SELECT);
  if (o.fighter) {
    fighter = *o.fighter;
    s.setInt(keys::CHARACTER_SELECT, fighter);
    s.setInt(*keys::fighter(fighter, FighterKey::UNLOCK), 1);
    // Fighters 5 and up count their forms from 1 (0 is locked).
    const auto form = keys::fighter(fighter, FighterKey::KIVA_LEVEL);
    if (fighter > 4 && s.getInt(*form) == 0) s.setInt(*form, 1);
  }
  if (!o.levelsOf.empty()) {
    if (fighter < 1 || fighter > keys::kFighterCount) {
      error = "the store's chosen fighter (" + std::to_string(fighter) +
              ") is off the roster; name one with --fighter";
      return false;
    }
    for (const auto& [name, level] : o.levelsOf) {
      const FighterKey key = levelByName(name)->key;
      // A stored form level past the fighter's ladder names a form it does not have.
      const int topForm = fight::storedBaseForm(fighter) + fight::formCount(fighter);
      if (key == FighterKey::KIVA_LEVEL && level > topForm) {
        error = "bad --levels-of form=" + std::to_string(level) + ": fighter " +
                std::to_string(fighter) + "'s forms are stored as 0.." + std::to_string(topForm);
        return false;
      }
      s.setInt(*keys::fighter(fighter, key), level);
    }
  }
  out = s.entries();
  return true;
}

int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SimOptions o;
  std::string error;
  if (!parseSimOptions(args, o, error)) {
    err << "skyclash sim: " << error << "\n" << simUsage();
    return 2;
  }
  if (o.help) {
    out << simUsage();
    return 0;
  }
  if (o.campaign) return runCampaignCommand(o, out, err);

  std::vector<StoreEntry> start;
  if (!simStartStore(o, start, error)) {
    err << "skyclash sim: " << error << "\n";
    return 2;
  }
  if (o.jobs == 0) o.jobs = static_cast<int>(WorkGang::processors());

  // The targets in order: the story levels, then the line-ups.
  struct Target {
    std::string name;
    int x;
    bool challenge;
    sim::LineUp lineUp;
  };
  std::vector<Target> targets;
  for (int l : o.levels) targets.push_back({std::to_string(l), l, false, {}});
  for (const auto& [ladder, level] : o.challenges) {
    Target t{"C" + std::to_string(ladder) + "-" + std::to_string(level), level, true, {}};
    sim::ladderLineUp(ladder, level, t.lineUp);
    targets.push_back(std::move(t));
  }

  std::vector<sim::FightSetup> fights;
  std::vector<std::size_t> targetOf;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    for (int run = 0; run < o.runs; ++run) {
      sim::FightSetup f;
      f.challenge = targets[t].challenge;
      f.level = targets[t].x;
      f.lineUp = targets[t].lineUp;
      f.store = start;
      f.style = o.style;
      // Each fight's seeds come from what it is, never from where or when it runs.
      const std::uint64_t what =
          f.challenge ? 1000u * static_cast<std::uint64_t>(f.lineUp.ladder) + f.lineUp.level
                      : static_cast<std::uint64_t>(f.level);
      f.gameSeed = mix(o.seed, what, static_cast<std::uint64_t>(run) * 2);
      f.botSeed = mix(o.seed, what, static_cast<std::uint64_t>(run) * 2 + 1);
      f.maxSeconds = o.maxSeconds;
      f.registerScenes = registerGameScenes;
      fights.push_back(std::move(f));
      targetOf.push_back(t);
    }
  }

  std::ofstream recordFile;
  if (!o.recordPath.empty()) {
    recordFile.open(o.recordPath, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      err << "skyclash sim: cannot write the recording '" << o.recordPath << "'\n";
      return 2;
    }
    fights.front().record = &recordFile;
    fights.front().recordAs = kProduct.command;
    o.jobs = 1;
  }
  Progress progress(err, o.quiet, static_cast<int>(fights.size()));
  const auto results = playAll(fights, o.jobs, progress);
  progress.finish();
  std::vector<sim::TargetRow> rows;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    std::vector<sim::FightOutcome> mine;
    for (std::size_t i = 0; i < results.size(); ++i)
      if (targetOf[i] == t) mine.push_back(results[i]);
    rows.push_back(sim::summarize(targets[t].name, targets[t].x, mine));
  }
  out << sim::formatTable(rows);
  if (!o.csvPath.empty() && !writeFile(o.csvPath, sim::formatCsv(rows), err)) return 1;
  if (!o.svgPath.empty()) {
    MemoryStore s;
    sim::loadEntries(s, start);
    const int fighter = s.getInt(keys::CHARACTER_SELECT);
    const std::string title = "Difficulty: fighter " + std::to_string(fighter) + ", " +
                              std::string(sim::botStyleName(o.style)) + " bot, " +
                              std::to_string(o.runs) + " runs per level";
    if (!writeFile(o.svgPath, sim::svgDifficulty(title, rows), err)) return 1;
  }
  return 0;
}

}  // namespace sky
