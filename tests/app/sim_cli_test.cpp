// skyclash sim on the command line: its options, its errors and the tables it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/App.hpp"
#include "app/Sim.hpp"
#include "engine/store/StoreJson.hpp"
#include "game/sim/FightRun.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

// What one run in this process gave: the status returned by runApp and the text written to each
// stream.
struct SimRun {
  int status;
  std::string out, err;
};

// Runs the command inside the test process by calling runApp with string streams, so no program is
// started and no output has to be redirected. The arguments are taken by value because "sim" is
// put in front of them.
SimRun sim(std::vector<std::string> args) {
  args.insert(args.begin(), "sim");
  std::ostringstream out, err;
  const int status = runApp(args, out, err);
  return {status, out.str(), err.str()};
}

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SimCli, BadOptionsGiveAClearMessageAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--levels", "0-3"}, "outside 1..200"},
      {{"--levels", "5-2"}, "not a number or a range"},
      {{"--levels", "abc"}, "not a number or a range"},
      {{"--levels", "1-201"}, "outside 1..200"},
      {{"--challenges", "5"}, "'5' does not start with a ladder 1..4"},
      {{"--challenges", "2:21"}, "ladder 2: '21' is outside 1..20"},
      {{"--challenges", "x:1"}, "does not start with a ladder"},
      {{"--fighter", "13"}, "bad number for --fighter"},
      {{"--levels-of", "speed=3"}, "bad --levels-of entry 'speed=3'"},
      {{"--levels-of", "health=lots"}, "bad --levels-of value in 'health=lots'"},
      {{"--fighter", "1", "--levels-of", "form=99"}, "fighter 1's forms are stored as 0..8"},
      {{"--fighter", "7", "--levels-of", "form=7"}, "fighter 7's forms are stored as 0..6"},
      {{"--challenges", "1:1;"}, "has an empty part"},
      {{"--challenges", "1:1;;2"}, "has an empty part"},
      {{"--levels", "1-3,"}, "ends with ','"},
      {{"--style", "pro"}, "no bot style 'pro'"},
      {{"--jobs", "0"}, "bad number for --jobs"},
      {{"--runs", "0"}, "bad number for --runs"},
      {{"--runs"}, "--runs needs a value"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--campaign", "--store", "x.db"}, "--campaign starts from a fresh store"},
      {{"--levels", "1-2", "--record", "x.rec"}, "--record writes one fight"},
      {{"--levels", "1", "--store", "/nonexistent/progress.db"}, "no progress file"},
  };
  for (const Case& c : cases) {
    const SimRun r = sim(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << line << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

// The file is valid JSON but holds a list where a value belongs. The message has to name the file.
TEST(SimCli, AStoreFileThatIsNotOneIsRefused) {
  test::TempDir dir;
  dir.write("broken.json", "{\"TOTAL_BALL\": [1]}");
  const SimRun r = sim({"--levels", "1", "--store", dir / "broken.json"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("broken.json"), std::string::npos) << r.err;
}

TEST(SimCli, TheSameRunGivesTheSameTableAndWorkersDoNotChangeIt) {
  const std::vector<std::string> args = {"--levels", "1-3", "--runs", "2", "--quiet"};
  // Copies the shared arguments and adds the number of workers, so that is all that differs
  // between the runs.
  auto with = [&](const char* jobs) {
    auto a = args;
    a.insert(a.end(), {"--jobs", jobs});
    return sim(a);
  };
  // The first two runs use one worker each and show that a run can be repeated. The third uses
  // three workers and shows that the order in which fights finish does not reach the table.
  const SimRun a = with("1"), b = with("1"), c = with("3");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.out, c.out);
  // One row per level, then the totals.
  EXPECT_NE(a.out.find("\n      1     2 "), std::string::npos) << a.out;
  // Level 3 with its 2 runs; 3 levels of 2 runs each make the 6 in the total row. The spaces are
  // part of the match, so a change of column width means changing these strings.
  EXPECT_NE(a.out.find("\n      3     2 "), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("\n  total     6 "), std::string::npos) << a.out;
}

TEST(SimCli, FightsOnManyThreadsUnderLoadGiveTheSameReportAsOneAtATime) {
  // Story and sky fights mixed, so that fights of both arenas run at once on different threads.
  const std::vector<std::string> args = {"--levels",    "1-3",           "--challenges",
                                         "1:1;2:1;4:1", "--runs",        "2",
                                         "--quiet",     "--max-seconds", "40"};
  test::TempDir dir;
  auto with = [&](const std::string& jobs) {
    auto a = args;
    a.insert(a.end(), {"--jobs", jobs, "--csv", dir / (jobs + ".csv")});
    return sim(a);
  };
  const SimRun one = with("1");
  // The many threads play while every processor is kept busy besides: nothing in a fight may
  // depend on how fast the machine happens to run it.
  std::atomic<bool> stop{false};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    load.emplace_back([&stop] {
      volatile std::uint64_t x = 0;
      while (!stop.load(std::memory_order_relaxed)) x = x + 1;
    });
  const SimRun many = with("4");
  stop = true;
  for (auto& t : load) t.join();
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(one.out, many.out);
  EXPECT_EQ(slurp(dir / "1.csv"), slurp(dir / "4.csv"));
  EXPECT_NE(one.out.find("\n   C4-1     2 "), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("\n      3     2 "), std::string::npos) << one.out;
}

TEST(SimCli, StoredLevelsAndTheIdleBotShowInTheResults) {
  test::TempDir dir;
  const SimRun idle = sim({"--levels", "1", "--runs", "2", "--style", "idle", "--quiet", "--jobs",
                           "1", "--csv", dir / "idle.csv", "--svg", dir / "idle.svg"});
  ASSERT_EQ(idle.status, 0) << idle.err;
  const std::string csv = slurp(dir / "idle.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "target,runs,wins,win_rate,median_seconds,median_damage_taken,median_energy_spent,"
            "undecided,undecided_seconds,undecided_boss_left_percent");
  EXPECT_NE(csv.find("\n1,2,0,0.0000,"), std::string::npos) << csv;
  const std::string svg = slurp(dir / "idle.svg");
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("win rate (%)"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);

  // A fighter built up far beyond level 40's boss wins it (9 of 10 runs); fresh, the newcomer
  // does not (none of 10, where at levels 12-25 it still wins some by pinning the boss at a wall).
  const SimRun weak = sim({"--levels", "40", "--runs", "2", "--quiet", "--jobs", "1"});
  const SimRun strong = sim({"--levels", "40", "--runs", "2", "--quiet", "--jobs", "1", "--fighter",
                             "1", "--levels-of", "health=300,damage=300,level=10"});
  ASSERT_EQ(strong.status, 0) << strong.err;
  EXPECT_NE(weak.out.find("\n     40     2     0 "), std::string::npos) << weak.out;
  EXPECT_NE(strong.out.find("\n     40     2     2 "), std::string::npos) << strong.out;
}

TEST(SimCli, AProgressFileOrItsExportGivesTheFighterItsLevels) {
  test::TempDir dir;
  // A fresh store with fighter 1 built up, as an export and imported into a progress file.
  MemoryStore strong;
  // Starts from the entries of a fresh store and then overwrites three of them. The numbers are
  // the ones the --levels-of test uses for level 12, so the same 2 wins in 2 runs are expected.
  sim::loadEntries(strong, sim::freshStore());
  strong.setInt("ZUVO_DAME", 300);
  strong.setInt("ZUVO_HEALTH", 300);
  strong.setInt("ZUVO_LEVEL", 10);
  dir.write("strong.json", storeToJson(strong));
  std::ostringstream out, err;
  // The import also creates strong.db, so both files come from the same entries.
  ASSERT_EQ(
      runApp({"store", "import", dir / "strong.json", "--store", dir / "strong.db"}, out, err), 0)
      << err.str();
  // --store takes either kind of file, and both must give the same row.
  for (const std::string& file : {dir / "strong.json", dir / "strong.db"}) {
    const SimRun r =
        sim({"--levels", "12", "--runs", "2", "--quiet", "--jobs", "1", "--store", file});
    ASSERT_EQ(r.status, 0) << file << "\n" << r.err;
    EXPECT_NE(r.out.find("\n     12     2     2 "), std::string::npos) << file << "\n" << r.out;
  }
}

TEST(SimCli, TheCampaignReportsTheLevelsItClearedAndTheWalls) {
  test::TempDir dir;
  const SimRun r = sim({"--campaign", "--levels", "1-2", "--quiet", "--csv", dir / "c.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind(" level  tries  undec  fights", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n     1      1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("walls (levels that took 3 or more tries): none\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("the ladder was cleared up to level 2\n"), std::string::npos) << r.out;
  const std::string csv = slurp(dir / "c.csv");
  EXPECT_NE(csv.find("\n2,1,0,1,1,"), std::string::npos) << csv;
}

TEST(SimCli, TheChallengeLineUpIsPlayedInTheSky) {
  // A built-up fighter wins the sky fight; an idle one is beaten there.
  const SimRun strong = sim({"--challenges", "1:1", "--runs", "2", "--quiet", "--style", "skilled",
                             "--fighter", "1", "--levels-of", "health=300,damage=300,level=10"});
  ASSERT_EQ(strong.status, 0) << strong.err;
  // Challenge rows are labelled by ladder and level: C1-1 is level 1 of ladder 1. The numbers
  // after it are runs and wins, as in the level table.
  EXPECT_NE(strong.out.find("\n   C1-1     2     2 "), std::string::npos) << strong.out;
  const SimRun idle = sim({"--challenges", "1:1", "--runs", "2", "--quiet", "--style", "idle"});
  EXPECT_NE(idle.out.find("\n   C1-1     2     0 "), std::string::npos) << idle.out;
  // The line-up ladders: rows by ladder and level, in the order asked for.
  const SimRun lineUps = sim({"--challenges", "4:1;2:2-3", "--runs", "1", "--quiet", "--style",
                              "idle", "--max-seconds", "60"});
  ASSERT_EQ(lineUps.status, 0) << lineUps.err;
  // find returns npos, the largest possible position, for a missing row. With the C2-3 row found
  // and the three positions rising, all three rows must be there and in the order asked for.
  const auto c4 = lineUps.out.find("\n   C4-1     1 "), c2 = lineUps.out.find("\n   C2-2     1 "),
             c3 = lineUps.out.find("\n   C2-3     1 ");
  EXPECT_NE(c4, std::string::npos) << lineUps.out;
  EXPECT_LT(c4, c2);
  EXPECT_LT(c2, c3);
  EXPECT_NE(c3, std::string::npos) << lineUps.out;
}

TEST(SimCli, ProgressGoesToTheErrorStream) {
  // The other runs pass --quiet; this one leaves it out so that progress is reported.
  const SimRun r = sim({"--levels", "1", "--runs", "1", "--jobs", "1"});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("sim: 1/1 fights (100%)"), std::string::npos) << r.err;
  // Standard output must hold the table alone, so it can be saved or piped without progress lines
  // in it.
  EXPECT_EQ(r.out.find("sim:"), std::string::npos);
}

}  // namespace
}  // namespace sky
