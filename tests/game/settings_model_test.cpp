// The settings as a value: the file they are kept in, the rules for keys and pad buttons, the
// placing of the fight's controls and the writing of numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/Settings.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/settings/SettingsTable.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace sky {
namespace {

// Two layers are tested: a plain Settings value with free functions that remap, place, format,
// read and write it, and GameSettings, the one shared copy with its file and listeners. Because
// that copy outlives a test, it is reset before and after each one, so no test inherits values
// from another. A change through GameSettings is saved and told to the listeners, while a local
// Settings affects nothing else.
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
  s.buttonLabels = ButtonLabels::Off;
  s.fullscreen = true;
  s.numbers = NumberStyle::Space;
  s.language = Language::German;
  s.adsEnabled = false;
  s.textScale = 140;
  s.guardAndCharge = HoldMode::Toggle;
  EXPECT_EQ(remapKey(s, Control::Attack, "X").result, Remap::Done);
  // Special combo and skill 3 swap pad buttons.
  s.pads[static_cast<std::size_t>(Control::SpecialCombo)] = PadControl::RightShoulder;
  s.pads[static_cast<std::size_t>(Control::Skill3)] = PadControl::Back;
  s.layout[static_cast<std::size_t>(LayoutControl::Dash)] = Rect{400, 300, 120, 120};
  return s;
}

std::string fileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  return text.str();
}

// Writes `s` to a file, reads it back and writes what was read: returns the two files' texts
// and what was read.
struct Trip {
  std::string first, second;
  Settings back;
};
Trip throughTheFile(const Settings& s) {
  test::TempDir dir;
  Trip t;
  std::string error;
  EXPECT_TRUE(GameSettings::writeFile(dir / "a.json", s, error)) << error;
  EXPECT_TRUE(GameSettings::readFile(dir / "a.json", t.back, error)) << error;
  EXPECT_TRUE(GameSettings::writeFile(dir / "b.json", t.back, error)) << error;
  t.first = fileText(dir / "a.json");
  t.second = fileText(dir / "b.json");
  return t;
}

// Whether a row holds the same value in both: by number, or the whole set.
bool sameValue(const SettingRow& row, const Settings& a, const Settings& b) {
  switch (row.field.kind) {
    case SettingKind::Keys:
      return a.keys == b.keys;
    case SettingKind::Pads:
      return a.pads == b.pads;
    case SettingKind::Layout:
      return a.layout == b.layout;
    default:
      return row.field.get(a) == row.field.get(b);
  }
}

// The file the usual settings are kept in, as the game has always written it.
constexpr const char* kUsualFile =
    R"({"adsEnabled":true,"buttonLabels":"firstFights","controlOpacity":100,"controlSize":100,)"
    R"("fullscreen":false,"guardAndCharge":"hold",)"
    R"("keys":{"Attack":"J","Charge":"Space","Dash":"K","Guard":"L","Skill_1":"U",)"
    R"("Skill_2":"I","Skill_3":"O","Special_Combo":"C","Transform":"T"},"language":"auto",)"
    R"("layout":{"Attack":[1080.0,580.0,170.0,170.0],"Charge":[1160.0,462.0,100.0,100.0],)"
    R"("Dash":[950.0,650.0,100.0,100.0],"Guard":[830.0,650.0,100.0,100.0],)"
    R"("JoyStick":[0.0,240.0,620.0,528.0],"Skill_1":[1010.0,455.0,100.0,100.0],)"
    R"("Skill_2":[895.0,510.0,100.0,100.0],"Skill_3":[780.0,545.0,100.0,100.0],)"
    R"("Special_Combo":[1040.0,330.0,100.0,100.0],"Transform":[1160.0,330.0,100.0,100.0]},)"
    R"("leftHanded":false,"musicBeforeMute":100,"musicVolume":100,"numbers":"auto",)"
    R"("pads":{"Attack":"A","Charge":"RT","Dash":"B","Guard":"LB","Skill_1":"X","Skill_2":"Y",)"
    R"("Skill_3":"RB","Special_Combo":"Back","Transform":"LT"},"reducedFlashes":false,)"
    R"("shake":100,"soundVolume":100,"textScale":100,"version":1})";

TEST_F(SettingsModel, TheUsualSettingsKeepTheirFile) {
  EXPECT_EQ(settingsToJson(Settings{}).dump(), kUsualFile);
  Settings read = unusual();
  std::string error;
  ASSERT_TRUE(settingsFromJson(nlohmann::json::parse(kUsualFile), read, error)) << error;
  EXPECT_EQ(settingsToJson(read).dump(), kUsualFile);
  // The file holds the version and one field for each row, nothing else.
  std::set<std::string> fields, rows = {"version"};
  const nlohmann::json file = settingsToJson(Settings{});
  for (const auto& [key, value] : file.items()) fields.insert(key);
  for (const SettingRow& row : kSettingRows) rows.insert(std::string(row.key));
  EXPECT_EQ(fields, rows);
}

TEST_F(SettingsModel, EverySettingSurvivesTheFileAndARestart) {
  const Settings s = unusual();
  for (const SettingRow& row : kSettingRows)
    ASSERT_FALSE(sameValue(row, s, Settings{})) << row.key << ": the fixture leaves it usual";
  const Trip t = throughTheFile(s);
  EXPECT_EQ(t.first, t.second) << "what was read writes the same file";
  EXPECT_FALSE(t.first.empty()) << "a file was written";
  for (const SettingRow& row : kSettingRows) EXPECT_TRUE(sameValue(row, t.back, s)) << row.key;
  EXPECT_EQ(settingsToJson(s)["version"], Settings::kVersion);

  test::TempDir dir;
  const std::string path = dir / "settings.json";
  EXPECT_EQ(GameSettings::open(path), "");
  EXPECT_EQ(settingsToJson(GameSettings::get()).dump(), kUsualFile) << "no file yet: usual ones";
  GameSettings::replace(s);
  ASSERT_TRUE(std::filesystem::exists(path)) << "saved at once";
  EXPECT_EQ(fileText(path), t.first);
  GameSettings::reset();
  EXPECT_EQ(GameSettings::open(path), "");
  for (const SettingRow& row : kSettingRows)
    EXPECT_TRUE(sameValue(row, GameSettings::get(), s)) << row.key;
  EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "the new file replaced the old";
}

// The usual settings with one row's value changed to one it seldom has.
Settings withOneChanged(const SettingRow& row) {
  Settings s;
  switch (row.field.kind) {
    case SettingKind::Keys:
      EXPECT_EQ(remapKey(s, Control::Guard, "Z").result, Remap::Done);
      break;
    case SettingKind::Pads:
      EXPECT_EQ(remapPad(s, Control::Dash, PadControl::Y).result, Remap::Swapped);
      break;
    case SettingKind::Layout:
      s.layout[static_cast<std::size_t>(LayoutControl::Skill2)] = Rect{500, 200, 140, 110};
      break;
    default:
      row.field.set(s,
                    row.usual == row.range.high ? row.range.high - row.range.step : row.range.high);
      break;
  }
  return s;
}

TEST_F(SettingsModel, EachRowCarriesItsOwnValueThroughTheFile) {
  const nlohmann::json usual = nlohmann::json::parse(kUsualFile);
  for (const SettingRow& row : kSettingRows) {
    SCOPED_TRACE(std::string(row.key));
    const Settings s = withOneChanged(row);
    ASSERT_FALSE(sameValue(row, s, Settings{}));
    const Trip t = throughTheFile(s);
    EXPECT_EQ(t.first, t.second);
    EXPECT_TRUE(sameValue(row, t.back, s)) << "the value came back";
    for (const SettingRow& other : kSettingRows)
      if (other.key != row.key) {
        EXPECT_TRUE(sameValue(other, t.back, Settings{})) << other.key;
      }
    // Only its own field of the file changed.
    std::set<std::string> changed;
    const nlohmann::json file = nlohmann::json::parse(t.first);
    for (const auto& [key, value] : file.items())
      if (usual.at(key) != value) changed.insert(key);
    EXPECT_EQ(changed, std::set<std::string>{std::string(row.key)});
  }
}

TEST_F(SettingsModel, EveryShownRowHasItsButtonsAndCaptions) {
  std::set<std::string> buttons;
  for (const SettingRow& row : kSettingRows) {
    if (!heldAsNumber(row.field.kind) || row.page == SettingsPage::Hidden) continue;
    SCOPED_TRACE(std::string(row.key));
    const bool percent = row.field.kind == SettingKind::Percent;
    EXPECT_EQ(row.caption == nullptr, percent) << "a caption for each switch and choice";
    for (int v = row.range.low; !percent && v <= row.range.high; ++v)
      EXPECT_FALSE(row.caption(v).empty());
    for (int direction : {-1, 1})
      if (percent || direction > 0) {
        EXPECT_TRUE(buttons.insert(settingButton(row, direction)).second) << "a name of its own";
      }
  }
  // Scripts press them by these names.
  const std::set<std::string> named = {
      "MusicDown",     "MusicUp",          "SoundDown",    "SoundUp",     "ShakeDown",
      "ShakeUp",       "SizeDown",         "SizeUp",       "OpacityDown", "OpacityUp",
      "ToggleFlashes", "ToggleFullscreen", "CycleNumbers", "ToggleAds",   "ToggleLeftHanded",
      "CycleLabels",   "CycleLanguage",    "TextSizeDown", "TextSizeUp",  "CycleGuardCharge"};
  EXPECT_EQ(buttons, named);
  for (const std::string& b : buttons) EXPECT_TRUE(SettingsPanel::methodTable().has(b)) << b;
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
         return s.numbers == NumberStyle::Automatic && !s.leftHanded && !s.adsEnabled;
       }},
      // Text sizes below 100 % or off the 10 % steps' range, and an unknown way of holding.
      {R"({"version":1,"textScale":90,"guardAndCharge":"sticky"})",
       [](const Settings& s) { return s.textScale == 100 && s.guardAndCharge == HoldMode::Hold; }},
      {R"({"version":1,"textScale":160,"guardAndCharge":"toggle"})",
       [](const Settings& s) {
         return s.textScale == 100 && s.guardAndCharge == HoldMode::Toggle;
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

// The files kept aside as damaged beside `path`, by name.
std::vector<std::string> damagedCopies(const std::string& path) {
  std::vector<std::string> out;
  const std::filesystem::path p(path);
  for (const auto& e : std::filesystem::directory_iterator(p.parent_path()))
    if (e.path().filename().string().rfind(p.filename().string() + ".damaged-", 0) == 0)
      out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(SettingsModel, EachDamagedFileIsKeptAsideUnderANameOfItsOwnAndThePlayerTold) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  const std::string first = "{\"version\":1, \"musicVolume\": ", second = "\xFF not JSON";
  for (const std::string& bytes : {first, second}) {
    dir.write("settings.json", bytes);
    const std::string said = GameSettings::open(path);
    EXPECT_NE(said.find("settings could not be read"), std::string::npos) << said;
    EXPECT_TRUE(GameSettings::get() == Settings{});
    EXPECT_FALSE(std::filesystem::exists(path)) << "not overwritten until something changes";
  }
  const auto kept = damagedCopies(path);
  ASSERT_EQ(kept.size(), 2u) << "the second damage kept beside the first";
  std::multiset<std::string> held{fileText(kept[0]), fileText(kept[1])};
  EXPECT_EQ(held, (std::multiset<std::string>{first, second}));
}

// A newer game's settings are read as far as this game understands them and never written
// over (as the store leaves a newer game's save); a half-written file a killed game left is
// cleared away.
TEST_F(SettingsModel, ANewerFileIsReadButNotWrittenOverAndAHalfWrittenOneIsCleared) {
  test::TempDir dir;
  const std::string path = dir / "settings.json";
  const std::string newer = "{\"version\": 7, \"musicVolume\": 30, \"futureThing\": true}\n";
  dir.write("settings.json", newer);
  dir.write("settings.json.new", "{\"version\": 1, \"musicVo");
  const std::string said = GameSettings::open(path);
  EXPECT_NE(said.find("made by a newer version of the game"), std::string::npos) << said;
  EXPECT_EQ(GameSettings::get().musicVolume, 30);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  GameSettings::change([](Settings& s) { s.musicVolume = 80; });
  EXPECT_EQ(GameSettings::get().musicVolume, 80) << "the change lasts for the session";
  EXPECT_EQ(fileText(path), newer) << "the newer file is left as it is";

  GameSettings::reset();
  dir.write("settings.json", "{\"version\": 1, \"musicVolume\": 40}\n");
  EXPECT_EQ(GameSettings::open(path), "");
  GameSettings::change([](Settings& s) { s.musicVolume = 50; });
  EXPECT_EQ(nlohmann::json::parse(fileText(path))["version"], Settings::kVersion);
  GameSettings::reset();
}

TEST_F(SettingsModel, AFileInAFolderTheGameMayNotWriteIsSaidSoAtTheStart) {
  test::TempDir dir;
  const std::string folder = dir / "locked";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/settings.json";
  std::ofstream(path) << "{\"version\": 1, \"musicVolume\": 40}\n";
  test::openToEveryone(dir.path);
  std::filesystem::permissions(folder,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  test::runUnprivileged([&] {
    const std::string said = GameSettings::open(path);
    EXPECT_NE(said.find("Your settings cannot be saved"), std::string::npos) << said;
    EXPECT_EQ(GameSettings::get().musicVolume, 40) << "still read";
    GameSettings::reset();
  });
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

TEST_F(SettingsModel, KeysAndPadButtonsMoveOnlyToFreeOnes) {
  struct Case {
    Control action;
    std::string key;
    Remap result;
    // Names the action that already has the key; kCount stands for no other action.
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
    // Only Done may change the key. Asking for K on Attack gives Taken with Dash as the other, and
    // Attack stays on J.
    EXPECT_EQ(s.keys[i], c.result == Remap::Done ? c.key : Settings{}.keys[i]);
  }

  Settings s;
  // Start and the direction pad are fixed, and Pause cannot be moved. The three refusals share one
  // value, so a single comparison covers them.
  EXPECT_EQ(remapPad(s, Control::Attack, PadControl::Start).result, Remap::Reserved);
  EXPECT_EQ(remapPad(s, Control::Attack, PadControl::DpadUp).result, Remap::Reserved);
  EXPECT_EQ(remapPad(s, Control::Pause, PadControl::A).result, Remap::NotRemappable);
  EXPECT_TRUE(s == Settings{}) << "refusals change nothing";
  // Every pad button has its action, so taking another's swaps the two.
  const RemapResult r = remapPad(s, Control::Attack, PadControl::LeftShoulder);
  // Pads differ from keys here: a taken key is refused, a taken button is exchanged. Guard had the
  // left shoulder and receives A, which Attack gave up.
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
  // The scheme goes from button to action to that action's current key: A belongs to Attack,
  // Attack is now on X, so A presses X.
  for (const PadBinding& b : padScheme(s)) scheme[b.control] = b.key;
  EXPECT_EQ(scheme[PadControl::A], "X");
  EXPECT_EQ(scheme[PadControl::X], "C");     // special combo's key
  EXPECT_EQ(scheme[PadControl::Back], "U");  // skill 1's
  EXPECT_EQ(scheme[PadControl::Start], "Escape");
  EXPECT_EQ(actionForKey(s, "X"), Control::Attack);
  // J lost its action when Attack moved to X, so nothing answers to it.
  EXPECT_EQ(actionForKey(s, "J"), Control::kCount);

  resetBindings(s);
  // Only bindings were changed above, so resetting them is enough to equal the usual settings.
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
  EXPECT_FLOAT_EQ(big.x + big.w,
                  kSafeArea.x + kSafeArea.w - 1.5f * (kSafeArea.x + kSafeArea.w - 1050))
      << "the stock cluster grows from its corner";
  s.layout[static_cast<std::size_t>(LayoutControl::Dash)] = Rect{400, 100, 100, 100};
  const Rect moved = shownRect(s, LayoutControl::Dash);
  EXPECT_FLOAT_EQ(moved.x + moved.w / 2, 450) << "a moved button grows round its centre";
  EXPECT_FLOAT_EQ(moved.w, 150);
  resetLayout(s);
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
  // Placed, before the controls already in that corner push it aside.
  const Rect kept = placedLayout(s)[static_cast<std::size_t>(LayoutControl::Guard)];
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
  // Groups of three are counted from the right and the sign stays outside them, so -45000 becomes
  // -45,000.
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
  // Only progress.db gets the plain name; another database puts its own name in front, so two of
  // them in one folder do not share settings.
  EXPECT_EQ(GameSettings::pathBeside("/tmp/run/test.db"), "/tmp/run/test.settings.json");
  EXPECT_EQ(GameSettings::pathBeside(""), "");
}

TEST_F(SettingsModel, EachChangeIsToldOnceAndNothingForNoChange) {
  int told = 0;
  int lastShake = -1;
  {
    // The returned handle keeps the listener registered. It ends with the inner block, before the
    // last change is made.
    auto sub = GameSettings::listen([&](const Settings& s) {
      ++told;
      lastShake = s.shake;
    });
    GameSettings::change([](Settings& s) { s.shake = 40; });
    // The value is already 40, so this change makes no difference and is not told.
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

// The program learns of each save that wrote the file, and of nothing else: not a change that
// changed nothing, not a write the disk refused, not settings that have no file.
TEST_F(SettingsModel, TheSavedHookHearsEachWrittenSaveOnce) {
  int saves = 0;
  GameSettings::onSaved = [&] { ++saves; };
  GameSettings::change([](Settings& s) { s.shake = 30; });
  EXPECT_EQ(saves, 0) << "settings without a file";

  test::TempDir dir;
  const std::string path = dir / "settings.json";
  ASSERT_EQ(GameSettings::open(path), "");
  GameSettings::onSaved = [&] { ++saves; };
  GameSettings::change([](Settings& s) { s.shake = 40; });
  EXPECT_EQ(saves, 1);
  GameSettings::change([](Settings& s) { s.shake = 40; });
  EXPECT_EQ(saves, 1) << "no change, no save";
  // A folder where the new file would go: the write fails, and the old file stays.
  std::filesystem::create_directories(path + ".new/in-the-way");
  GameSettings::change([](Settings& s) { s.shake = 50; });
  EXPECT_EQ(saves, 1) << "a refused write is no save";
  std::filesystem::remove_all(path + ".new");
  GameSettings::change([](Settings& s) { s.shake = 60; });
  EXPECT_EQ(saves, 2);
  Settings read;
  std::string error;
  ASSERT_TRUE(GameSettings::readFile(path, read, error)) << error;
  EXPECT_EQ(read.shake, 60);
  GameSettings::reset();
  EXPECT_FALSE(GameSettings::onSaved) << "reset leaves no hook behind";
}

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
