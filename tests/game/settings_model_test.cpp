// The settings as a value: the file they are kept in, the rules for keys and pad buttons, the
// placing of the fight's controls and the writing of numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/Settings.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

struct SettingsModel : ::testing::Test {
  void SetUp() override { GameSettings::reset(); }
  void TearDown() override { GameSettings::reset(); }
};

Settings unusual() {
  Settings s;
  s.musicVolume = 30;
  s.soundVolume = 70;
  s.musicBeforeMute = 60;
  s.shake = 0;
  s.reducedFlashes = true;
  s.controlSize = 130;
  s.controlOpacity = 50;
  s.leftHanded = true;
  s.fullscreen = true;
  s.numbers = NumberStyle::Space;
  s.adsEnabled = false;
  EXPECT_EQ(remapKey(s, Control::Attack, "X").result, Remap::Done);
  // Special combo and skill 3 swap pad buttons.
  s.pads[static_cast<std::size_t>(Control::SpecialCombo)] = PadControl::RightShoulder;
  s.pads[static_cast<std::size_t>(Control::Skill3)] = PadControl::Back;
  s.layout[static_cast<std::size_t>(LayoutControl::Dash)] = Rect{400, 300, 120, 120};
  return s;
}

TEST_F(SettingsModel, EverySettingSurvivesTheFileAndARestart) {
  const Settings s = unusual();
  Settings back;
  std::string error;
  ASSERT_TRUE(settingsFromJson(settingsToJson(s), back, error)) << error;
  EXPECT_TRUE(back == s);
  EXPECT_EQ(settingsToJson(s)["version"], Settings::kVersion);

  test::TempDir dir;
  const std::string path = dir / "settings.json";
  EXPECT_EQ(GameSettings::open(path), "");
  EXPECT_TRUE(GameSettings::get() == Settings{}) << "no file yet: the usual settings";
  GameSettings::replace(s);
  ASSERT_TRUE(std::filesystem::exists(path)) << "saved at once";
  GameSettings::reset();
  EXPECT_EQ(GameSettings::open(path), "");
  EXPECT_TRUE(GameSettings::get() == s);
  EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "the new file replaced the old";
}

TEST_F(SettingsModel, AFieldOutOfShapeKeepsItsDefaultAndTheRestIsRead) {
  struct Case {
    const char* json;
    bool (*holds)(const Settings&);
  } cases[] = {
      {R"({"version":1,"musicVolume":150,"shake":40})",
       [](const Settings& s) { return s.musicVolume == 100 && s.shake == 40; }},
      {R"({"version":1,"soundVolume":"loud","controlSize":80,"controlOpacity":60})",
       [](const Settings& s) {
         return s.soundVolume == 100 && s.controlSize == 100 && s.controlOpacity == 60;
       }},
      {R"({"version":1,"numbers":"roman","leftHanded":1,"adsEnabled":false})",
       [](const Settings& s) {
         return s.numbers == NumberStyle::Plain && !s.leftHanded && !s.adsEnabled;
       }},
      // Two actions on one key would make one press do both: the usual keys instead.
      {R"({"version":1,"keys":{"Attack":"K"}})",
       [](const Settings& s) { return s.keys == Settings{}.keys; }},
      {R"({"version":1,"keys":{"Attack":"W"}})",
       [](const Settings& s) { return s.keys == Settings{}.keys; }},
      {R"({"version":1,"keys":{"Attack":"X","Dash":"Z"}})",
       [](const Settings& s) {
         return s.keys[static_cast<std::size_t>(Control::Attack)] == "X" &&
                s.keys[static_cast<std::size_t>(Control::Dash)] == "Z";
       }},
      {R"({"version":1,"pads":{"Attack":"Start"}})",
       [](const Settings& s) { return s.pads == Settings{}.pads; }},
      // A control placed off the screen comes back inside the safe area, at least 48 dp.
      {R"({"version":1,"layout":{"Attack":[5000,-40,10,10]}})",
       [](const Settings& s) {
         const Rect r = s.layout[static_cast<std::size_t>(LayoutControl::Attack)];
         return r.w == kMinControlPx && r.x + r.w <= kSafeArea.x + kSafeArea.w &&
                r.y == kSafeArea.y;
       }},
      {R"({"version":1,"layout":{"Attack":[1,2,"x",4]}})",
       [](const Settings& s) {
         return s.layout[static_cast<std::size_t>(LayoutControl::Attack)].x == 1080;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Settings s;
    std::string error;
    ASSERT_TRUE(settingsFromJson(nlohmann::json::parse(c.json), s, error)) << error;
    EXPECT_TRUE(c.holds(s));
  }
  for (const char* bad : {R"([1,2])", R"({"musicVolume":20})", R"({"version":"one"})"}) {
    Settings s = unusual();
    std::string error;
    EXPECT_FALSE(settingsFromJson(nlohmann::json::parse(bad), s, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SettingsModel, ADamagedFileIsKeptAsideAndThePlayerTold) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  dir.write("settings.json", "{\"version\":1, \"musicVolume\": ");
  const std::string said = GameSettings::open(path);
  EXPECT_NE(said.find("settings could not be read"), std::string::npos) << said;
  EXPECT_TRUE(GameSettings::get() == Settings{});
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
  EXPECT_FALSE(std::filesystem::exists(path)) << "not overwritten until something changes";
}

TEST_F(SettingsModel, KeysAndPadButtonsMoveOnlyToFreeOnes) {
  struct Case {
    Control action;
    std::string key;
    Remap result;
    Control other;
  } cases[] = {
      {Control::Attack, "X", Remap::Done, Control::kCount},
      {Control::Attack, "J", Remap::Done, Control::kCount},  // its own key again
      {Control::Attack, "K", Remap::Taken, Control::Dash},
      {Control::Skill3, "Space", Remap::Taken, Control::Charge},
      {Control::Attack, "W", Remap::Reserved, Control::kCount},
      {Control::Attack, "Left", Remap::Reserved, Control::kCount},
      {Control::Attack, "Escape", Remap::Reserved, Control::kCount},
      {Control::Pause, "X", Remap::NotRemappable, Control::kCount},
      {Control::MoveLeft, "X", Remap::NotRemappable, Control::kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(controlRow(c.action).action) + " -> " + c.key);
    Settings s;
    const RemapResult r = remapKey(s, c.action, c.key);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.other, c.other);
    const auto i = static_cast<std::size_t>(c.action);
    EXPECT_EQ(s.keys[i], c.result == Remap::Done ? c.key : Settings{}.keys[i]);
  }

  Settings s;
  EXPECT_EQ(remapPad(s, Control::Attack, PadControl::Start).result, Remap::Reserved);
  EXPECT_EQ(remapPad(s, Control::Attack, PadControl::DpadUp).result, Remap::Reserved);
  EXPECT_EQ(remapPad(s, Control::Pause, PadControl::A).result, Remap::NotRemappable);
  EXPECT_TRUE(s == Settings{}) << "refusals change nothing";
  // Every pad button has its action, so taking another's swaps the two.
  const RemapResult r = remapPad(s, Control::Attack, PadControl::LeftShoulder);
  EXPECT_EQ(r.result, Remap::Swapped);
  EXPECT_EQ(r.other, Control::Guard);
  EXPECT_EQ(s.pads[static_cast<std::size_t>(Control::Attack)], PadControl::LeftShoulder);
  EXPECT_EQ(s.pads[static_cast<std::size_t>(Control::Guard)], PadControl::A);
}

TEST_F(SettingsModel, ThePadPressesTheKeyItsActionHasNow) {
  Settings s;
  ASSERT_EQ(remapKey(s, Control::Attack, "X").result, Remap::Done);
  // Skill 1 and the special combo swap pad buttons.
  s.pads[static_cast<std::size_t>(Control::Skill1)] = PadControl::Back;
  s.pads[static_cast<std::size_t>(Control::SpecialCombo)] = PadControl::X;
  std::map<PadControl, std::string> scheme;
  for (const PadBinding& b : padScheme(s)) scheme[b.control] = b.key;
  EXPECT_EQ(scheme[PadControl::A], "X");
  EXPECT_EQ(scheme[PadControl::X], "C");     // special combo's key
  EXPECT_EQ(scheme[PadControl::Back], "U");  // skill 1's
  EXPECT_EQ(scheme[PadControl::Start], "Escape");
  EXPECT_EQ(actionForKey(s, "X"), Control::Attack);
  EXPECT_EQ(actionForKey(s, "J"), Control::kCount);

  resetBindings(s);
  EXPECT_TRUE(s == Settings{});
}

TEST_F(SettingsModel, ControlsAreMirroredScaledAndKeptInside) {
  Settings s;
  const Rect attack = shownRect(s, LayoutControl::Attack);
  EXPECT_FLOAT_EQ(attack.x, 1080);
  EXPECT_FLOAT_EQ(attack.w, 170);
  EXPECT_FLOAT_EQ(shownRect(s, LayoutControl::Stick).x, 0) << "the usual stick reaches the edge";

  s.leftHanded = true;
  EXPECT_FLOAT_EQ(shownRect(s, LayoutControl::Attack).x, kScreenWidth - 1080 - 170);
  EXPECT_FLOAT_EQ(shownRect(s, LayoutControl::Stick).x, kScreenWidth - 620);

  s.leftHanded = false;
  s.controlSize = 150;
  const Rect big = shownRect(s, LayoutControl::Dash);
  EXPECT_FLOAT_EQ(big.w, 150);
  EXPECT_FLOAT_EQ(big.x + big.w / 2, 1000) << "grown round its centre";
  const Rect edge = shownRect(s, LayoutControl::Attack);
  EXPECT_FLOAT_EQ(edge.w, 255);
  EXPECT_LE(edge.x + edge.w, kSafeArea.x + kSafeArea.w) << "pushed back inside";
  EXPECT_LE(edge.y + edge.h, kSafeArea.y + kSafeArea.h);

  // What the player sees is what is kept, under any hand and size.
  s.leftHanded = true;
  s.controlSize = 120;
  placeShown(s, LayoutControl::Guard, Rect{300, 200, 132, 132});
  const Rect g = shownRect(s, LayoutControl::Guard);
  EXPECT_NEAR(g.x, 300, 1e-3);
  EXPECT_NEAR(g.w, 132, 1e-3);
  placeShown(s, LayoutControl::Guard, Rect{300, 200, 20, 20});
  EXPECT_NEAR(shownRect(s, LayoutControl::Guard).w, kMinControlPx, 1e-3) << "48 dp at least";
  placeShown(s, LayoutControl::Guard, Rect{-50, 900, 100, 100});
  const Rect kept = shownRect(s, LayoutControl::Guard);
  EXPECT_NEAR(kept.x, kSafeArea.x, 1e-3);
  EXPECT_NEAR(kept.y + kept.h, kSafeArea.y + kSafeArea.h, 1e-3);
}

TEST_F(SettingsModel, NumbersInEachStyle) {
  struct Case {
    long long n;
    const char *plain, *comma, *dot, *space;
  } cases[] = {
      {0, "0", "0", "0", "0"},
      {999, "999", "999", "999", "999"},
      {1000, "1000", "1,000", "1.000", "1 000"},
      {1234567, "1234567", "1,234,567", "1.234.567", "1 234 567"},
      {-45000, "-45000", "-45,000", "-45.000", "-45 000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.n, NumberStyle::Plain), c.plain);
    EXPECT_EQ(formatNumber(c.n, NumberStyle::Comma), c.comma);
    EXPECT_EQ(formatNumber(c.n, NumberStyle::Dot), c.dot);
    EXPECT_EQ(formatNumber(c.n, NumberStyle::Space), c.space);
  }
}

TEST_F(SettingsModel, TheFileSitsBesideTheProgressFile) {
  EXPECT_EQ(GameSettings::pathBeside("/home/p/.local/share/Skyclash/skyclash/progress.db"),
            "/home/p/.local/share/Skyclash/skyclash/settings.json");
  EXPECT_EQ(GameSettings::pathBeside("/tmp/run/test.db"), "/tmp/run/test.settings.json");
  EXPECT_EQ(GameSettings::pathBeside(""), "");
}

TEST_F(SettingsModel, EachChangeIsToldOnceAndNothingForNoChange) {
  int told = 0;
  int lastShake = -1;
  {
    auto sub = GameSettings::listen([&](const Settings& s) {
      ++told;
      lastShake = s.shake;
    });
    GameSettings::change([](Settings& s) { s.shake = 40; });
    GameSettings::change([](Settings& s) { s.shake = 40; });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(lastShake, 40);
  }
  GameSettings::change([](Settings& s) { s.shake = 10; });
  EXPECT_EQ(told, 1) << "the listener left with its handle";
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST_F(SettingsModel, TheHelpShowsThePlayersKeysAndTheReadmeTheUsualOnes) {
  GameSettings::change([](Settings& s) {
    remapKey(s, Control::Attack, "X");
    remapPad(s, Control::Dash, PadControl::Back);  // the special combo takes B
  });
  const auto keys = helpLines(HelpColumn::Keyboard, GameSettings::get());
  const auto pads = helpLines(HelpColumn::Pad, GameSettings::get());
  auto has = [](const auto& lines, const std::string& label, const std::string& what) {
    for (const auto& [l, w] : lines)
      if (l == label && w == what) return true;
    return false;
  };
  EXPECT_TRUE(has(keys, "X", "Attack"));
  EXPECT_TRUE(has(pads, "Back", "Dash"));
  EXPECT_TRUE(has(pads, "B", "Special combo"));
  bool usual = false;
  for (const std::string& line : readmeControlsTable())
    usual |= line == "| Attack | J | A | on-screen button |";
  EXPECT_TRUE(usual);
}

}  // namespace
}  // namespace sky
