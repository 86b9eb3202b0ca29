// Recordings and replays: recorded fights replay to their last frame, an edited one is caught
// at the frame of the edit, and files that are not good recordings are refused plainly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.hpp"
#include "app/SimReplay.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/FightRun.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

// The folder of recorded fights kept with the tests. Two tests below also take
// story-1-newcomer.rec from it by name, so that file has to stay.
const std::string kRecordings = std::string(SKY_TEST_DIR) + "/data/recordings";

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

struct AppRun {
  int status;
  std::string out, err;
};

// Calls runApp inside the test process with string streams in place of the real ones. The
// arguments are passed on as given, since these tests both record with the game and replay.
AppRun app(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runApp(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(SimReplay, EveryRecordedFightReplaysToItsLastFrame) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kRecordings)) {
    // Other files may lie in the folder. Each .rec file is picked up by itself, so a new recording
    // is tested without being listed here.
    if (entry.path().extension() != ".rec") continue;
    ++files;
    const AppRun r = app({"--replay", entry.path().string()});
    EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("replay matched all "), std::string::npos) << r.out;
  }
  // Without a least count, an empty folder would pass with nothing replayed.
  EXPECT_GE(files, 3);
}

// A recording with one press of attack after frame `after` turned into a press of pause, which
// stops game time in the very frame it comes before. `frame` is that frame.
std::string pauseInsteadOfOneAttack(const std::string& text, int after, int& frame) {
  std::istringstream in(text);
  std::string out;
  // Matches a whole line such as "in 310 key J down" and captures the frame number. Releases and
  // other keys do not match and are copied as they are.
  const std::regex attack(R"(^in (\d+) key J down$)");
  frame = -1;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // A frame still at -1 means nothing has been changed yet, so only the first fitting press is
    // replaced. With after at 300, a press at 250 is kept and the next one past 300 becomes
    // Escape.
    if (frame < 0 && std::regex_match(line, m, attack) && std::stoi(m[1]) > after) {
      frame = std::stoi(m[1]);
      line = "in " + m[1].str() + " key Escape down";
    }
    out += line + "\n";
  }
  return out;
}

TEST(SimReplay, AnEditedInputIsCaughtAtItsFrameWithTheFieldsThatDiffer) {
  test::TempDir dir;
  int frame = -1;
  dir.write("edited.rec",
            pauseInsteadOfOneAttack(slurp(kRecordings + "/story-1-newcomer.rec"), 300, frame));
  // Guards the rest of the test: a frame of -1 would mean that no press was found and the file was
  // not edited.
  ASSERT_GT(frame, 300);
  const AppRun r = app({"--replay", dir / "edited.rec"});
  // Status 4 means the recording was read but played out differently; a file that is refused gives
  // 2.
  EXPECT_EQ(r.status, 4) << r.out << r.err;
  EXPECT_NE(r.out.find("replay differs at frame " + std::to_string(frame) + " "), std::string::npos)
      << r.out;
  // Pausing sets the time scale to 0, while the recording holds 1 for that frame. This is the
  // field the report has to show.
  EXPECT_NE(r.out.find("  timeScale: recorded 1, replayed 0\n"), std::string::npos) << r.out;

  // The same through the library: every frame before the edit matched.
  Recording rec;
  std::string error;
  ASSERT_TRUE(loadRecording(dir / "edited.rec", rec, error)) << error;
  const ReplayReport report = replayHeadless(rec, error);
  EXPECT_FALSE(report.matched);
  EXPECT_EQ(report.badFrame, frame);
  // Frames count from 0 and the differing one is included. If the edit were at frame 310, frames 0
  // to 309 would match and 310 would fail, which makes 311 checked.
  EXPECT_EQ(report.framesChecked, frame + 1);
}

// Edits that leave the checksums alone, or press what is not there, are caught as surely as
// an edited input, and the report gives both sides.
TEST(SimReplay, EveryLineIsCheckedAsItIsUsed) {
  const std::string good = slurp(kRecordings + "/story-1-newcomer.rec");
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const auto at = t.find(from);
    return at == std::string::npos ? std::string("(no such text)") : t.replace(at, from.size(), to);
  };
  // Frame 5's checksum as recorded, and the same with its last digit changed.
  const std::size_t at5 = good.find("\nat 5 ");
  ASSERT_NE(at5, std::string::npos);
  const std::string sum5 = good.substr(at5 + 6, good.find(' ', at5 + 6) - (at5 + 6));
  ASSERT_EQ(sum5.size(), 16u) << sum5;
  std::string edited5 = sum5;
  edited5.back() = edited5.back() == '0' ? '1' : '0';
  const struct {
    const char* name;
    std::string text;
    std::string said;
  } cases[] = {
      {"a field beside its checksum", replace(" player.x=-4 ", " player.x=-3 "),
       "replay differs at frame 0 (of "},
      {"a field beside its checksum", replace(" player.x=-4 ", " player.x=-3 "),
       "  player.x: recorded -3, replayed -4\n"},
      {"a checksum", replace("\nat 5 " + sum5 + " ", "\nat 5 " + edited5 + " "),
       "  checksum: recorded " + edited5 + ", replayed " + sum5 + "\n"},
      {"a button that is not there", replace("\nat 5 ", "\nin 5 button click NoSuchButton\nat 5 "),
       "replay differs at frame 5 "},
      {"a button that is not there", replace("\nat 5 ", "\nin 5 button click NoSuchButton\nat 5 "),
       "  button: recorded 'NoSuchButton' pressed, replayed no button of that name\n"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("edited.rec", c.text);
    const AppRun r = app({"--replay", dir / "edited.rec"});
    EXPECT_EQ(r.status, 4) << r.out << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
}

TEST(SimReplay, ARecordedRunOfTheProgramReplays) {
  test::TempDir dir;
  // The waits add up to the length of the run: 40 + 2 + 30 + 5 + 1 + 60 = 138 frames, the number
  // the recording must end with.
  dir.write("moves.script",
            "axis 1 0\nwait 40\naxis 0 0\nkey J down\nwait 2\nkey J up\nwait 30\n"
            "click PauseGame\nwait 5\nclick ResumeGame\nkey K down\nwait 1\nkey K up\nwait 60\n");
  const AppRun rec = app({"--headless", "--store", dir / "p.db", "--scene", "Play", "--script",
                          dir / "moves.script", "--record", dir / "run.rec"});
  ASSERT_EQ(rec.status, 0) << rec.err;
  const std::string text = slurp(dir / "run.rec");
  // An input carries the number of the frame it comes before. No wait stands between letting go of
  // the axis and pressing J, so both are written with 40.
  EXPECT_NE(text.find("\nin 40 axis 0 0\n"), std::string::npos);
  EXPECT_NE(text.find("\nin 40 key J down\n"), std::string::npos);
  EXPECT_NE(text.find("button click PauseGame\n"), std::string::npos);
  EXPECT_NE(text.find("\nend 138\n"), std::string::npos);
  const AppRun play = app({"--replay", dir / "run.rec"});
  EXPECT_EQ(play.status, 0) << play.out << play.err;
  EXPECT_EQ(play.out, "replay matched all 138 frames\n");

  // The menus of a run whose save was restored (the first menu says so) with adverts off: what
  // the run was told from outside is part of the recording.
  std::filesystem::remove(dir / "p.db");
  dir.write("menu.script", "click Accept\nwait 20\nclick Load_Level_Game\nwait 20\n");
  // The store file was just removed while its good copy from the run above stayed, so this start
  // restores it and shows the notice.
  const AppRun menus = app({"--headless", "--store", dir / "p.db", "--ads", "off", "--script",
                            dir / "menu.script", "--record", dir / "menus.rec"});
  ASSERT_EQ(menus.status, 0) << menus.err;
  const std::string told = slurp(dir / "menus.rec");
  EXPECT_NE(told.find("\nchoice setting.ads off\n"), std::string::npos);
  EXPECT_NE(told.find("\nchoice notice "), std::string::npos);
  // The replay is given neither --ads nor --store, so the advert setting and the notice can only
  // come from the recording.
  const AppRun again = app({"--replay", dir / "menus.rec"});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
}

TEST(SimReplay, AFightRecordedBeforeOthersReplaysTheSameAfterThem) {
  // A sky fight with a line-up, written down; then fights of both arenas with other choices.
  std::ostringstream recorded;
  sim::FightSetup sky;
  ASSERT_TRUE(sim::ladderLineUp(2, 3, sky.lineUp));
  sky.challenge = true;
  sky.store = sim::freshStore();
  sky.maxSeconds = 30;
  sky.record = &recorded;
  sky.registerScenes = registerGameScenes;
  sky.recordAs = "skyclash";
  const sim::FightOutcome first = sim::playFight(sky);

  sim::FightSetup story = sky;
  story.challenge = false;
  story.level = 9;
  story.record = nullptr;
  sim::playFight(story);
  sim::FightSetup other = sky;
  ASSERT_TRUE(sim::ladderLineUp(1, 40, other.lineUp));
  other.record = nullptr;
  sim::playFight(other);

  Recording r;
  std::string error;
  ASSERT_TRUE(parseRecording(recorded.str(), "sky.rec", "skyclash", r, error)) << error;
  const ReplayReport replay = replayHeadless(r, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_TRUE(replay.matched) << "differs at frame " << replay.badFrame;
  EXPECT_GT(replay.framesChecked, 60);
  // Played again from its set-up, it is the same fight too.
  sky.record = nullptr;
  const sim::FightOutcome again = sim::playFight(sky);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.won, first.won);
  EXPECT_EQ(again.damageTaken, first.damageTaken);
  EXPECT_EQ(again.storeAfter, first.storeAfter);
}

TEST(SimReplay, FilesThatAreNotGoodRecordingsGiveAClearMessageAndStatusTwo) {
  const std::string good = slurp(kRecordings + "/story-1-newcomer.rec");
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const auto at = t.find(from);
    return at == std::string::npos ? std::string("(no such text)") : t.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"empty", "", "empty file, not a recording"},
      {"other", "hello\n", ":1: not a skyclash recording"},
      {"newer", replace("skyclash-recording 1", "skyclash-recording 99"),
       ":1: recording format 99 is not one this build reads"},
      {"cut", good.substr(0, good.size() / 2), ""},
      {"seed", replace("\nseed ", "\nseed x"), ":3: bad seed"},
      {"key", replace(" key J down", " key F1 down"), "no key named 'F1'"},
      {"axis", replace("axis 1 0", "axis 7 0"), "bad axis input"},
      {"order", replace("\nat 1 ", "\nat 2 "), "frame checks must run 0, 1, 2"},
      {"field", replace(" player.x=", " nobody.x="), "unknown field 'nobody.x'"},
      {"store", replace("\nstore {", "\nstore {{"), "bad starting store"},
      {"end", replace("\nend ", "\nend 1"), "'end' must give the number of frames"},
      {"scene", replace("\nscene Play\n", "\nscene Nowhere\n"), "scene 'Nowhere'"},
      {"late input", replace("\nend ", "\nin 2000000000 key J down\nend "),
       "input for frame 2000000000, after the last frame"},
      {"huge frame", replace("\nend ", "\nin 99999999999 key J down\nend "), "bad input line"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir / (std::string(c.name) + ".rec");
    dir.write(std::string(c.name) + ".rec", c.text);
    const AppRun r = app({"--replay", path});
    EXPECT_EQ(r.status, 2) << c.name << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find(path), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.name << ": " << r.out;
  }
  const AppRun withScript =
      app({"--replay", kRecordings + "/story-1-newcomer.rec", "--script", dir / "x.script"});
  EXPECT_EQ(withScript.status, 2);
  EXPECT_NE(withScript.err.find("--replay plays the recording as it was"), std::string::npos);
  const AppRun missing = app({"--replay", dir / "none.rec"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the recording"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace sky
