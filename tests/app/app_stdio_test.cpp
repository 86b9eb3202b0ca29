// What the program writes where: standard output carries only what was asked for (answers of
// scripts, store exports, the usage), every log line goes to standard error; and a script on
// standard input is run a line at a time, each answer out before the next line is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/GameProcess.hpp"
#include "engine/core/SafeText.hpp"
#include "support/RunApp.hpp"

namespace sky {
namespace {

using test::Clock;
using test::GameProcess;
using test::holdsAnswer;
using test::quote;
using test::runSkyclash;
using test::TempDir;

// Splits standard output into the JSON documents it holds; fails on anything else in it.
::testing::AssertionResult onlyJson(const std::string& out, std::vector<nlohmann::json>& docs) {
  docs.clear();
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t start = out.find_first_not_of(" \n", at);
    if (start == std::string::npos) break;
    // Each answer ends with its closing bracket alone on a line.
    const char close = out[start] == '[' ? ']' : '}';
    if (out[start] != '[' && out[start] != '{')
      return ::testing::AssertionFailure()
             << "not an answer at byte " << start << ": " << out.substr(start, 80);
    std::size_t end = out.find(std::string("\n") + close + "\n", start);
    if (out.compare(start, 3, std::string(1, out[start]) + close + "\n") == 0) end = start + 1;
    if (end == std::string::npos)
      return ::testing::AssertionFailure() << "an unfinished answer at byte " << start;
    end = out.find('\n', end + 1);
    try {
      docs.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    } catch (const std::exception& e) {
      return ::testing::AssertionFailure() << "not JSON at byte " << start << ": " << e.what();
    }
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

std::string storeArg(const TempDir& d) {
  return "--store " + quote(d / "progress.db");
}

TEST(AppOutput, StandardOutputHoldsOnlyWhatWasAskedFor) {
  TempDir d;
  // A fight that logs as it goes, on a store that is first damaged (the notice is logged too).
  ASSERT_EQ(runSkyclash("--headless " + storeArg(d), d.str()).status, 0);
  d.write("progress.db", std::string(3000, 'x'));
  std::filesystem::remove(d / "progress.db-wal");
  std::string fight =
      "click Accept\nwait 2\nclick Load_Level_Game\nwait 30\nclick OnClickButton#1\n";
  for (int i = 0; i < 40; ++i) fight += "axis 1 0\nwait 10\nkey J down\nwait 2\nkey J up\nwait 6\n";
  fight += "dump-store\nclick Open_Settings_NoSuchButton\n";
  d.write("fight.txt", fight);

  const struct {
    const char* name;
    std::string args;
    int status;
    int answers;      // JSON documents on standard output; -1: not JSON (see `out`)
    std::string out;  // for -1: the whole of standard output
    bool logs;        // standard error holds something
  } cases[] = {
      {"a damaged store, a fight, a failing click", "--headless --script " + quote(d / "fight.txt"),
       2, 1, "", true},
      {"frames only", "--headless --frames 20", 0, 0, "", false},
      {"the store at the end", "--headless --frames 5 --dump-store", 0, 1, "", false},
      {"help", "--help", 0, -1, appUsage(), false},
      {"version", "--version", 0, -1, "skyclash " SKY_VERSION "\n", false},
      {"a bad option", "--headless --bogus", 2, -1, "", true},
      {"store export", "store export", 0, 1, "", false},
      {"store get", "store get LEVELS", 0, -1, "1\n", false},
      {"store set refused", "store set NO_SUCH_KEY 3", 2, -1, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = runSkyclash(c.args + " " + storeArg(d), d.str());
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.answers >= 0) {
      std::vector<nlohmann::json> docs;
      EXPECT_TRUE(onlyJson(r.out, docs));
      EXPECT_EQ(static_cast<int>(docs.size()), c.answers) << r.out.substr(0, 300);
    } else {
      EXPECT_EQ(r.out, c.out);
    }
    EXPECT_EQ(!r.err.empty(), c.logs) << r.err;
  }
}

// Runs `send` (chunks sent one after another, each waiting for its answer) and returns what the
// game printed.
struct Piped {
  GameProcess game;
  explicit Piped(const TempDir& d, const std::string& seed = "5")
      : game({"--headless", "--seed", seed, "--store", d / "progress.db", "--script", "-"}) {}
  // Sends one chunk that ends with a query and waits for its answer.
  nlohmann::json ask(const std::string& chunk) {
    const std::size_t from = game.out.size();
    EXPECT_TRUE(game.send(chunk));
    const bool answered = game.readUntil(Clock::now() + std::chrono::seconds(60),
                                         [&] { return holdsAnswer(game.out, from); });
    EXPECT_TRUE(answered) << "no answer to: " << chunk << "\nstderr: " << game.err;
    if (!answered) return {};
    return nlohmann::json::parse(game.out.substr(from));
  }
};

// A store past its privacy notice with balls enough to exchange.
void prepareStore(const TempDir& d) {
  d.write("accept.txt", "click Accept\nwait 2\n");
  ASSERT_EQ(
      runSkyclash("--headless --script " + quote(d / "accept.txt") + " " + storeArg(d), d.str())
          .status,
      0);
  ASSERT_EQ(runSkyclash("store set TOTAL_BALL 5000 " + storeArg(d), d.str()).status, 0);
}

bool hasButton(const nlohmann::json& list, const std::string& name) {
  for (const auto& b : list)
    if (b["name"] == name) return true;
  return false;
}

// Odd bytes from outside (a settings file that starts with 0xFF, a progress file whose path
// holds 0xFF and is damaged, a script word with a terminal escape) reach the screen, the answers
// and the log as valid UTF-8, with no raw control characters.
TEST(AppOutput, OddBytesFromOutsideAreShownDumpedAndLoggedSafely) {
  TempDir d;
  const std::string store = d / "save\xFF.db";
  ASSERT_EQ(runSkyclash("--headless --store " + quote(store), d.str()).status, 0);
  d.write("save\xFF.db", std::string(3000, 'x'));
  std::filesystem::remove(store + "-wal");
  d.write("save\xFF.settings.json", "\xFF{\"version\": 1}");
  d.write("look.txt", "dump-objects\nlist-buttons\nclick \x1B[2Jgone\n");

  const auto r = runSkyclash(
      "--headless --store " + quote(store) + " --script " + quote(d / "look.txt"), d.str());
  EXPECT_EQ(r.status, 2) << r.err;  // the unknown button stops the script, not an abort
  std::vector<nlohmann::json> docs;
  ASSERT_TRUE(onlyJson(r.out, docs));
  ASSERT_EQ(docs.size(), 2u);
  const std::string dumped = docs[0].dump();
  EXPECT_NE(dumped.find("\xEF\xBF\xBD"), std::string::npos) << "the notice quotes the odd byte";
  EXPECT_EQ(validUtf8(r.err), r.err);
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\\x1B[2Jgone"), std::string::npos) << r.err;
}

TEST(AppStdinScript, AnOutsideProgramDrivesTheGameAStepAtATime) {
  TempDir d;
  prepareStore(d);
  const std::vector<std::string> chunks = {
      "wait 2\nlist-buttons\n",
      "click Open_Exchange\nwait 5\ndump-store\n",
      "click Buy_10_Point\nwait 2\n# a comment line, then the answer\ndump-store\n",
  };
  std::string transcript;
  {
    Piped p(d);
    ASSERT_TRUE(p.game.started());
    // Each answer arrives while the input is still open: the game did not wait for the end.
    const auto menu = p.ask(chunks[0]);
    EXPECT_TRUE(hasButton(menu, "Open_Exchange")) << menu.dump();
    const auto before = p.ask(chunks[1]);
    const auto after = p.ask(chunks[2]);
    ASSERT_TRUE(before.contains("TOTAL_BALL") && after.contains("TOTAL_BALL"));
    EXPECT_LT(after["TOTAL_BALL"].get<int>(), before["TOTAL_BALL"].get<int>());
    EXPECT_GT(after["TOTAL_POINT"].get<int>(), before["TOTAL_POINT"].get<int>());
    // `quit` ends the run there: what follows it is never run.
    ASSERT_TRUE(p.game.send("quit\nwait 5\ndump-store\n"));
    EXPECT_EQ(p.game.finish(), 0) << p.game.err;
    transcript = p.game.out;
  }
  std::vector<nlohmann::json> docs;
  EXPECT_TRUE(onlyJson(transcript, docs));
  EXPECT_EQ(docs.size(), 3u);

  // The same commands from a file, on the same starting store, print the same bytes.
  TempDir again;
  prepareStore(again);
  std::string all;
  for (const auto& c : chunks) all += c;
  again.write("s.txt", all + "quit\nwait 5\ndump-store\n");
  const auto r =
      runSkyclash("--headless --seed 5 --script " + quote(again / "s.txt") + " " + storeArg(again),
                  again.str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, transcript);
}

TEST(AppStdinScript, QuitEndsARunWithAWindowWhileTheInputIsStillOpen) {
  // With a window the end of a script goes on into the game, so only `quit` ends this run.
  TempDir d;
  GameProcess game({"--store", d / "progress.db", "--script", "-"});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.send("wait 2\nlist-buttons\n"));
  EXPECT_TRUE(game.readUntil(Clock::now() + std::chrono::seconds(60), [&] {
    return holdsAnswer(game.out, 0);
  })) << game.err;
  ASSERT_TRUE(game.send("quit\n"));
  EXPECT_EQ(game.waitForExit(Clock::now() + std::chrono::seconds(60)), 0) << game.err;
}

TEST(AppStdinScript, ABadLineStopsTheRunNamingItsLine) {
  const struct {
    const char* input;
    int status;
    const char* message;
  } cases[] = {
      {"wait 1\n\njump 3\nwait 1\n", 2, "stdin:3: unknown command 'jump'"},
      {"click NoSuchButton\n", 2, "stdin:1: no button named 'NoSuchButton'"},
      {"expect-scene Level\n", 3, "stdin:1: expected scene 'Level'"},
      {"wait 1\nlist-buttons", 0, ""},  // a last line without its end still runs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir d;
    Piped p(d);
    ASSERT_TRUE(p.game.send(c.input));
    EXPECT_EQ(p.game.finish(), c.status) << p.game.err;
    EXPECT_NE(p.game.err.find(c.message), std::string::npos) << p.game.err;
    if (c.status == 0) {
      EXPECT_TRUE(holdsAnswer(p.game.out, 0)) << p.game.out;
    }
  }
}

}  // namespace
}  // namespace sky
