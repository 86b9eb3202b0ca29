// The program as a player or a tester starts it: the command line, automation scripts, the store
// tool and starting on a damaged store.
#include "app/App.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/FirstLaunchValues.hpp"
#include "support/RunApp.hpp"

namespace sky {
namespace {

using test::quote;
using test::runSkyclash;
using test::TempDir;

// Builds the option that points a run at progress.db inside the test's own folder. Runs that pass
// it with the same TempDir share one store, which is how a test sees what an earlier run left
// behind.
std::string storeArg(const TempDir& d) {
  return "--store " + quote(d / "progress.db");
}

TEST(App, NewStoreHoldsTheFirstLaunchValuesAfterOneFrame) {
  TempDir d;
  auto r = runSkyclash("--headless --frames 1 --dump-store " + storeArg(d), d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  // get<std::int32_t> throws on a text value, so a string in a fresh store fails the test too.
  // Comparing whole maps catches missing and extra keys as well as wrong values.
  std::map<std::string, std::int32_t> got;
  for (auto& [k, v] : j.items()) got[k] = v.get<std::int32_t>();
  EXPECT_EQ(got, test::freshInstallValues());
  // ...and they were written to the file, not only held in memory.
  auto again = runSkyclash("store get TOTAL_BALL " + storeArg(d), d.str());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "50\n");
}

// Both runs get the same seed and script, so any difference in the dumps comes from state the seed
// does not cover. The script dumps buttons, objects and the store, with frames played in between.
TEST(App, SameSeedAndScriptGiveIdenticalDumps) {
  TempDir d;
  d.write("s.txt", "wait 30\nlist-buttons\nwait 5\ndump-objects\ndump-store\n");
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // A fresh install each time: no store and no good copy of one (a store missing beside its
    // good copy is lost progress, which the game brings back).
    for (const char* f : {"progress.db", "progress.db-wal", "progress.db-shm", "progress.db.good"})
      std::filesystem::remove(d / f);
    auto r = runSkyclash("--headless --seed 99 --script " + quote(d / "s.txt") + " " + storeArg(d),
                         d.str());
    ASSERT_EQ(r.status, 0) << r.err;
    // Two empty outputs would compare equal and prove nothing, so each run must print something
    // before the comparison counts.
    ASSERT_FALSE(r.out.empty());
    if (run == 0)
      first = r.out;
    else
      EXPECT_EQ(r.out, first);
  }
}

TEST(App, ScriptErrorsNameTheLineAndExitWithTwo) {
  // Status 2 is for a script line that cannot be carried out, status 3 for an expectation that
  // does not hold, as in the last case. Comment and blank lines count in the line numbers: after
  // "# fine" and an empty line, the bad axis is reported at s.txt:3.
  struct Case {
    const char* script;
    int status;
    const char* message;
  } cases[] = {
      {"wait 2\njump 3\n", 2, "s.txt:2: unknown command 'jump'"},
      {"wait lots\n", 2, "s.txt:1: bad number of frames 'lots'"},
      {"# fine\n\naxis 0.5 x\n", 2, "s.txt:3: bad axis value"},
      {"axis 2 0\n", 2, "s.txt:1: axis values lie in -1..1"},
      {"key J sideways\n", 2, "s.txt:1: key state"},
      {"wait 1\nclick NoSuchButton\n", 2, "s.txt:2: no button named 'NoSuchButton'"},
      {"click\n", 2, "s.txt:1: 'click' takes one name"},
      {"expect-scene Level\n", 3, "s.txt:1: expected scene 'Level' but 'Menu' is active"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, so neither the script nor the store of one case reaches the
    // next.
    TempDir d;
    d.write("s.txt", c.script);
    auto r = runSkyclash("--headless --script " + quote(d / "s.txt") + " " + storeArg(d), d.str());
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(App, CommandLineErrors) {
  TempDir d;
  auto missing = runSkyclash("--headless --script " + quote(d / "none.txt"), d.str());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read script"), std::string::npos);
  auto unknown = runSkyclash("--headless --bogus", d.str());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option '--bogus'"), std::string::npos);
  auto scene = runSkyclash("--headless --scene Nowhere " + storeArg(d), d.str());
  EXPECT_EQ(scene.status, 2);
  EXPECT_NE(scene.err.find("no scene named 'Nowhere'"), std::string::npos);
  // The parser is called directly here, without starting the program. A negative frame count and
  // an option without its value are both refused. The same options object goes through all three
  // calls, and its values are read only after the call that must succeed.
  AppOptions o;
  std::string error;
  EXPECT_FALSE(parseAppOptions({"--frames", "-3"}, o, error));
  EXPECT_FALSE(parseAppOptions({"--seed"}, o, error));
  EXPECT_TRUE(parseAppOptions({"--frames", "12", "--seed", "5", "--mute"}, o, error));
  EXPECT_EQ(*o.frames, 12);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_TRUE(o.mute);
}

// Every seed the game can print is taken back, and nothing beyond 64 bits or below 0.
TEST(App, SeedsTakeTheWholeSixtyFourBitRange) {
  const struct {
    const char* given;
    bool ok;
    std::uint64_t seed;
  } cases[] = {
      {"0", true, 0},
      {"9223372036854775807", true, 9223372036854775807u},
      {"9223372036854775808", true, 9223372036854775808u},
      {"18446744073709551615", true, 18446744073709551615u},
      {"18446744073709551616", false, 0},
      {"-1", false, 0},
      {"12x", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    AppOptions o;
    std::string error;
    EXPECT_EQ(parseAppOptions({"--seed", c.given}, o, error), c.ok) << c.given;
    if (c.ok) {
      EXPECT_EQ(o.seed, c.seed) << c.given;
    }
  }
}

// A script is read from whatever file can be read (a pipe, /dev/null), never from a folder.
TEST(App, ScriptsComeFromAnyReadableFile) {
  TempDir d;
  const auto empty = runSkyclash("--headless --script /dev/null " + storeArg(d), d.str());
  EXPECT_EQ(empty.status, 0) << empty.err;
  const std::string fifo = d / "script.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo) << "wait 2\nlist-buttons\n"; });
  const auto piped = runSkyclash("--headless --script " + quote(fifo) + " " + storeArg(d), d.str());
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find("\"name\""), std::string::npos) << piped.out;
  const auto folder =
      runSkyclash("--headless --script " + quote(d.str()) + " " + storeArg(d), d.str());
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("cannot read script"), std::string::npos) << folder.err;
  EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;
}

TEST(App, ToolsShowTheirUsageWhenAsked) {
  TempDir d;
  for (const char* args : {"store --help", "check-data --help"}) {
    SCOPED_TRACE(args);
    const auto r = runSkyclash(args, d.str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("usage: skyclash ", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// With no display and no driver of the player's choosing, a window would open nowhere: the
// game says so and stops instead of running unseen. Headless, or with a chosen driver, it runs.
TEST(App, NoDisplayIsSaidAndStops) {
  TempDir d;
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const struct {
    std::string env, args;
    int status;
    bool says;
  } cases[] = {
      {noDisplay, "--frames 5 --mute", 1, true},
      {noDisplay, "--headless --frames 5", 0, false},
      {"SDL_VIDEODRIVER=dummy", "--frames 5 --mute", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env + " " + c.args);
    const std::string cmd = "env " + c.env + " SDL_AUDIODRIVER=dummy " + SKYCLASH_EXE + " " +
                            c.args + " " + storeArg(d) + " 2>" + quote(d / "err.txt");
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    std::ifstream f(d / "err.txt");
    const std::string err{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(err.find("no display found (set DISPLAY or use --headless)") != std::string::npos,
              c.says)
        << err;
  }
}

// A window on the player's own progress file keeps its pictures in the user's cache folder, not
// beside the saves, and clears away the folder it once kept them in there; a run on a progress
// file of its own keeps them beside that file.
TEST(App, PicturesAreKeptInTheCacheFolderApartFromTheSaves) {
  TempDir d;
  const std::string data = d / "data", cache = d / "cache";
  const std::string saves = data + "/Skyclash/skyclash";
  std::filesystem::create_directories(saves + "/pictures");
  d.write("data/Skyclash/skyclash/pictures/old.pic", "kept by an earlier build");
  const std::string env = "env XDG_DATA_HOME=" + quote(data) + " XDG_CACHE_HOME=" + quote(cache) +
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  auto run = [&](const std::string& args) {
    return std::system(
        (env + SKYCLASH_EXE + " --mute --frames 3 " + args + " 2>/dev/null").c_str());
  };
  ASSERT_EQ(run(""), 0);
  EXPECT_TRUE(std::filesystem::exists(saves + "/progress.db"));
  EXPECT_FALSE(std::filesystem::exists(saves + "/pictures"));
  EXPECT_FALSE(std::filesystem::is_empty(cache + "/skyclash/pictures"));

  ASSERT_EQ(run("--store " + quote(d / "own.db")), 0);
  EXPECT_FALSE(std::filesystem::is_empty(d / "own.pictures"));
}

TEST(App, CommandLineIsCheckedBeforeAnyFileIsMade) {
  TempDir d;
  auto scene = runSkyclash("--headless --scene NoSuch " + storeArg(d), d.str());
  EXPECT_EQ(scene.status, 2);
  EXPECT_NE(scene.err.find("no scene named 'NoSuch'"), std::string::npos) << scene.err;
  EXPECT_NE(scene.err.find("Menu"), std::string::npos) << scene.err;  // the names to pick from
  // The scene name has to be looked up before the store is opened, since opening it first would
  // leave a new progress.db behind after the error.
  EXPECT_FALSE(std::filesystem::exists(d / "progress.db"));

  // An empty store name is refused, never read as "the player's real save" (which would land
  // in the data folder, here pointed into the test's folder).
  setenv("XDG_DATA_HOME", d.str().c_str(), 1);
  // One case for starting the game, one for a store command that reads and one for a command that
  // writes. All must stop with the same message and print nothing on standard output.
  for (const char* args : {"--headless --frames 1 --store ''", "store export --store ''",
                           "store set LEVELS 3 --store ''"}) {
    SCOPED_TRACE(args);
    auto r = runSkyclash(args, d.str());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--store needs a file name"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The variable belongs to the whole test process, so it is cleared before other tests run. The
  // loop above uses EXPECT checks only, which do not leave the function, so a failed one still
  // gets here.
  unsetenv("XDG_DATA_HOME");
  // The data folder was pointed at this same folder, so a save made in either place would show up
  // as an extra entry. A new subfolder counts as an entry too, so the walk need not go deeper.
  for (const auto& e : std::filesystem::directory_iterator(d.path))
    EXPECT_EQ(e.path().filename(), "stderr.txt") << "made " << e.path();
}

// The first run creates the store that the later commands work on. One number and one text are
// set, to show that the export keeps each in its own JSON type.
TEST(App, StoreToolRoundTripsAndRejectsBadImports) {
  TempDir d;
  ASSERT_EQ(runSkyclash("--headless " + storeArg(d), d.str()).status, 0);
  EXPECT_EQ(runSkyclash("store set TOTAL_BALL 1234 " + storeArg(d), d.str()).status, 0);
  EXPECT_EQ(runSkyclash("store set pp accept " + storeArg(d), d.str()).status, 0);
  auto exported = runSkyclash("store export " + storeArg(d), d.str());
  ASSERT_EQ(exported.status, 0);
  auto j = nlohmann::json::parse(exported.out);
  EXPECT_EQ(j["TOTAL_BALL"], 1234);
  EXPECT_EQ(j["pp"], "accept");

  d.write("bad.json", R"({"TOTAL_BALL": [1]})");
  auto bad = runSkyclash("store import " + quote(d / "bad.json") + " " + storeArg(d), d.str());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("TOTAL_BALL"), std::string::npos) << bad.err;
  // The refused import must leave the store as it was: TOTAL_BALL is still the 1234 set above.
  EXPECT_EQ(runSkyclash("store get TOTAL_BALL " + storeArg(d), d.str()).out, "1234\n");

  d.write("good.json", R"({"TOTAL_BALL": 7, "LEVELS": 41})");
  EXPECT_EQ(
      runSkyclash("store import " + quote(d / "good.json") + " " + storeArg(d), d.str()).status, 0);
  // An import replaces the whole store and does not merge into it. The export holds exactly the
  // two imported keys, so pp, set to "accept" earlier, is gone along with the first-launch values.
  auto after = nlohmann::json::parse(runSkyclash("store export " + storeArg(d), d.str()).out);
  EXPECT_EQ(after, nlohmann::json::parse(R"({"TOTAL_BALL": 7, "LEVELS": 41})"));
}

TEST(App, StoreToolRefusesUnknownKeysAndNumbersThatDoNotFit) {
  // No game run comes first, so the folder has no store when the first set is tried. That lets the
  // file check below tell whether a refused command created one.
  TempDir d;
  // 99999999999 is past 2147483647, the most a signed 32-bit integer holds. The message must name
  // --force, the option that overrides the refusal.
  auto wide = runSkyclash("store set TOTAL_BALL 99999999999 " + storeArg(d), d.str());
  EXPECT_EQ(wide.status, 2);
  EXPECT_NE(wide.err.find("--force"), std::string::npos) << wide.err;
  auto unknown = runSkyclash("store set TOTAL_BALLS 5 " + storeArg(d), d.str());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("TOTAL_BALLS"), std::string::npos) << unknown.err;
  // Both refused commands must stop before the store file is created.
  EXPECT_FALSE(std::filesystem::exists(d / "progress.db"));
  // Every key the game forms is known, the per-fighter and quest keys included.
  for (const char* key : {"ZUVO_DAME", "QuestProgresses9", "WyrmWatch3xAdsVal", "pp"})
    EXPECT_EQ(runSkyclash(std::string("store set ") + key + " 3 " + storeArg(d), d.str()).status, 0)
        << key;
  // With --force the same unknown key that was refused above is written, and it can be read back
  // like any other.
  EXPECT_EQ(runSkyclash("store set TOTAL_BALLS 5 --force " + storeArg(d), d.str()).status, 0);
  EXPECT_EQ(runSkyclash("store get TOTAL_BALLS " + storeArg(d), d.str()).out, "5\n");
}

// The texts and shown buttons of the first menu, from a run of `script`.
struct MenuSeen {
  std::string out, err;
  // Whether the notice's close button was listed before and after the click. Both stay false when
  // the output could not be split into its three dumps. If the caller asked for no click, the
  // second is just a later look at the same screen.
  bool noticeShown = false, noticeShownAfterClose = false;
  std::string noticeText;  // every line of the notice panel, joined by spaces
};

// Starts the game on the given store, dumps the first menu, closes the notice if asked and lists
// the buttons again. A click on a button that is not there ends a script with an error, so a
// caller that expects no notice must pass close as false.
MenuSeen startAndLook(const TempDir& d, const std::string& storeArgs, bool close = true) {
  d.write("look.txt", std::string("wait 2\nlist-buttons\ndump-objects\n") +
                          (close ? "click Close_Save_Notice\nwait 2\n" : "") + "list-buttons\n");
  auto r = runSkyclash("--headless --script " + quote(d / "look.txt") + " " + storeArgs, d.str());
  MenuSeen seen;
  seen.out = r.out;
  seen.err = r.err;
  // The output is three JSON documents one after the other: buttons, objects, buttons.
  std::vector<nlohmann::json> docs;
  std::istringstream in(r.out);
  // Whitespace is skipped before looking for the end, so the newline after the last document is
  // not taken for the start of another. Each read of a json value takes one document and leaves
  // the stream at the next.
  while ((in >> std::ws).peek() != EOF) {
    nlohmann::json j;
    in >> j;
    docs.push_back(std::move(j));
  }
  // ASSERT macros return without a value and so cannot be used in a function that returns one;
  // ADD_FAILURE with an explicit return does the same job. Returning here also keeps docs[0] to
  // docs[2] from being read when they do not exist.
  if (docs.size() != 3) {
    ADD_FAILURE() << "expected three dumps, got " << docs.size() << "\n" << r.err;
    return seen;
  }
  auto hasClose = [](const nlohmann::json& buttons) {
    for (const auto& b : buttons)
      if (b["name"] == "Close_Save_Notice") return true;
    return false;
  };
  seen.noticeShown = hasClose(docs[0]);
  seen.noticeShownAfterClose = hasClose(docs[2]);
  // The notice is spread over several text objects under one parent. The space after each keeps
  // words from running together, so a phrase that breaks across two lines can still be found.
  for (const auto& o : docs[1]["objects"])
    if (o.value("parent", "") == "Save_Notice_Frame_Body" && o.contains("text"))
      seen.noticeText += o["text"].get<std::string>() + " ";
  return seen;
}

TEST(App, NoticesAboutTheSaveReachTheScreen) {
  {
    SCOPED_TRACE("a clean start says nothing");
    TempDir d;
    auto seen = startAndLook(d, storeArg(d), false);
    EXPECT_FALSE(seen.noticeShown) << seen.noticeText;
  }
  {
    SCOPED_TRACE("a damaged save brought back from its good copy");
    TempDir d;
    // This clean start leaves the good copy that the next start restores from.
    ASSERT_EQ(runSkyclash("--headless " + storeArg(d), d.str()).status, 0);
    d.write("progress.db", std::string(5000, 'x'));
    // This is SQLite's write-ahead log. Left in place, it could still supply intact pages for the
    // overwritten file, and the damage might not show.
    std::filesystem::remove(d / "progress.db-wal");
    auto seen = startAndLook(d, storeArg(d));
    EXPECT_TRUE(seen.noticeShown) << seen.err;
    EXPECT_NE(seen.noticeText.find("damaged"), std::string::npos) << seen.noticeText;
    EXPECT_NE(seen.noticeText.find("restored."), std::string::npos) << seen.noticeText;
    EXPECT_FALSE(seen.noticeShownAfterClose);
  }
  {
    SCOPED_TRACE("a save that cannot be used");
    TempDir d;
    // A folder stands where the file belongs, so there is nothing to open or restore. The game
    // must still reach the menu and warn that progress will not be kept.
    std::filesystem::create_directory(d / "progress.db");
    auto seen = startAndLook(d, storeArg(d));
    EXPECT_TRUE(seen.noticeShown) << seen.err;
    EXPECT_NE(seen.noticeText.find("folder"), std::string::npos) << seen.noticeText;
    EXPECT_NE(seen.noticeText.find("will not be saved"), std::string::npos) << seen.noticeText;
  }
}

TEST(App, DamagedStoreIsKeptAsideAndTheGameStillStarts) {
  TempDir d;
  ASSERT_EQ(runSkyclash("--headless " + storeArg(d), d.str()).status, 0);
  ASSERT_EQ(runSkyclash("store set TOTAL_BALL 900 " + storeArg(d), d.str()).status, 0);
  // A clean start refreshes the last good copy.
  ASSERT_EQ(runSkyclash("--headless " + storeArg(d), d.str()).status, 0);
  // Overwrites the whole file, header included, so it no longer reads as a database.
  d.write("progress.db", std::string(5000, 'x'));
  std::filesystem::remove(d / "progress.db-wal");
  auto r = runSkyclash("--headless --dump-store " + storeArg(d), d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  // 900 tells the restored copy from a newly made store, which would hold 50. Parsing also shows
  // that the damage message stays on the error stream and does not mix with the JSON.
  EXPECT_EQ(nlohmann::json::parse(r.out)["TOTAL_BALL"], 900) << "the last good copy came back";
  // Counts the files whose name says "damaged". At least one is asked for, so the test does not
  // fix how many files are set aside.
  int asideCount = 0;
  for (auto& e : std::filesystem::directory_iterator(d.path))
    if (e.path().filename().string().find("damaged") != std::string::npos) ++asideCount;
  EXPECT_GE(asideCount, 1);
}

TEST(CheckData, TheShippedDataHasNoProblems) {
  TempDir d;
  auto r = runSkyclash("check-data", d.str());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("no problems"), std::string::npos) << r.out;
  // The count shows that the check really went through the data. It is fixed here, so adding or
  // removing a scene means changing this line.
  EXPECT_NE(r.out.find("8 scenes"), std::string::npos) << r.out;
}

// Breaks one name in the text of a copied asset file, then runs the check on that copy. Both a set
// that still loads and one that is refused must be reported and give status 2.
TEST(CheckData, OneBrokenNameInACopyOfTheDataIsNamedWithItsFile) {
  struct Case {
    const char* from;
    const char* to;
    const char* line;  // what the check must print
  } cases[] = {
      // A hit-box window naming a child the boss does not have: the set still loads.
      {R"("child": "Hit_Kick")", R"("child": "Hit_Kik")",
       "Boss_Animation/Boss_Base_Controller: hit-box child its object lacks 'Hit_Kik'"},
      // A transition on a parameter the set does not declare: the set is refused.
      {R"("param": "Boss_Kivar_Up")", R"("param": "Boss_Kivar_Upp")",
       "Boss_Animation/Boss_Base_Controller: unknown animator parameter 'Boss_Kivar_Upp'"},
  };
  for (const auto& c : cases) {
    TempDir d;
    std::filesystem::copy(SKY_ASSET_DIR, d / "assets", std::filesystem::copy_options::recursive);
    const std::string file = d / "assets/anim/Boss_Animation/Boss_Base_Controller.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Only the first occurrence is changed. If the shipped file no longer holds the name, the
    // assert says so; otherwise the check would run on unbroken data.
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    // The stream is a temporary, closed at the end of this statement, so the new text is on disk
    // before check-data reads it.
    std::ofstream(file, std::ios::trunc) << text;
    auto r = runSkyclash("check-data --assets " + quote(d / "assets"), d.str());
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    // The problem itself goes to standard output and the closing summary to the error stream.
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("check-data found"), std::string::npos) << r.err;
  }
}

// A missing folder and an unknown option give the same status as broken data, so a caller has to
// read the message to tell them apart.
TEST(CheckData, ABadCommandLineOrFolderExitsWithTwo) {
  TempDir d;
  EXPECT_EQ(runSkyclash("check-data --assets " + quote(d / "none"), d.str()).status, 2);
  auto bad = runSkyclash("check-data --bogus", d.str());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--bogus"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace sky
