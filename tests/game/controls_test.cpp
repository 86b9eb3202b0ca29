// The one table of controls: the pad scheme, the fight's buttons, the help panel and the
// README all say what it says.
#include "game/core/Controls.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Input.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/settings/GameSettings.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

// The lines of the README's "Controls" section that form its table.
std::vector<std::string> readmeTable() {
  std::ifstream in(std::string(SKY_TEST_DIR) + "/../README.md");
  std::vector<std::string> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Controls";
    if (inSection && line.rfind("|", 0) == 0) rows.push_back(line);
  }
  return rows;
}

TEST(Controls, TheReadmeTableIsTheTable) {
  const auto readme = readmeTable();
  ASSERT_FALSE(readme.empty()) << "no table under '## Controls' in README.md";
  const auto table = readmeControlsTable();
  EXPECT_EQ(readme, table) << "README.md's controls table, as it should read:\n"
                           << [&] {
                                std::string s;
                                for (const auto& l : table) s += l + "\n";
                                return s;
                              }();
}

TEST(Controls, EveryPadButtonPressesItsRowsKeyAndNoButtonIsBoundTwice) {
  const auto bindings = padScheme();
  std::set<PadControl> seen;
  for (const auto& b : bindings) EXPECT_TRUE(seen.insert(b.control).second) << b.key;
  // Worked through: the face buttons, shoulders and triggers of a fight.
  const std::vector<std::pair<PadControl, std::string>> expected = {
      {PadControl::DpadLeft, "Left"},
      {PadControl::DpadRight, "Right"},
      {PadControl::DpadUp, "Up"},
      {PadControl::DpadDown, "Down"},
      {PadControl::A, "J"},
      {PadControl::B, "K"},
      {PadControl::X, "U"},
      {PadControl::Y, "I"},
      {PadControl::RightShoulder, "O"},
      {PadControl::LeftShoulder, "L"},
      {PadControl::RightTrigger, "Space"},
      {PadControl::LeftTrigger, "T"},
      {PadControl::Back, "C"},
      {PadControl::Start, "Escape"}};
  ASSERT_EQ(bindings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bindings[i].control, expected[i].first) << i;
    EXPECT_EQ(bindings[i].key, expected[i].second) << i;
  }
}

TEST(Controls, TheMoveKeysMoveTheFighterTheWayTheirRowsSay) {
  struct Case {
    Control control;
    const char* axis;
    float value;
  };
  for (const Case& c :
       {Case{Control::MoveLeft, "Horizontal", -1}, Case{Control::MoveRight, "Horizontal", 1},
        Case{Control::MoveUp, "Vertical", 1}, Case{Control::MoveDown, "Vertical", -1}}) {
    Input in;
    in.setKey(std::string(controlRow(c.control).key), true);
    EXPECT_EQ(in.axis(c.axis), c.value) << controlRow(c.control).action;
  }
}

// The fight's buttons are the rows' buttons: name, shortcut, picture and what they call.
TEST(Controls, TheFightShowsEveryRowsButtonWithItsKeyAndPicture) {
  test::SceneHarness h;
  h.start("Play");
  ASSERT_EQ(h.run("wait 5"), 0) << h.err();
  int buttons = 0;
  for (const ControlRow& row : kControls) {
    if (row.button.empty()) continue;
    ++buttons;
    SCOPED_TRACE(std::string(row.button));
    GameObject* o = nullptr;
    for (const auto& obj : h.engine().objects())
      if (obj->name == row.button && obj->get<Button>()) o = obj.get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->get<Button>()->shortcut, row.key);
    const Image* icon = o->findChild("Icon")->get<Image>();
    // The form button shows a lock until a form is learnt.
    EXPECT_EQ(icon->sprite, row.control == Control::Transform ? "lock" : std::string(row.sprite));
  }
  EXPECT_EQ(buttons, 10);
  // Each listed button answers its key: pausing by Escape shows the pause screen.
  ASSERT_EQ(h.run("key Escape down\nwait 2\nkey Escape up\nwait 5"), 0) << h.err();
  const auto pause = h.object("Pause_Canvas");
  ASSERT_FALSE(pause.is_null());
  EXPECT_EQ(pause["active"], true);
}

// The help panel lists every key and pad label with what it does.
TEST(Controls, TheHelpPanelListsTheTable) {
  test::SceneHarness h;
  h.start("Menu");
  ASSERT_EQ(h.run("click Accept\nwait 2\nclick Open_Help\nwait 5"), 0) << h.err();
  const auto dump = h.objects();
  // The (key, action) texts of one help column: the objects made after the column's panel and
  // before the next one.
  auto column = [&](const std::string& panel) {
    std::vector<std::pair<std::string, std::string>> out;
    bool inside = false;
    std::string key;
    for (const auto& o : dump["objects"]) {
      const std::string name = o["name"];
      if (o.value("parent", "") == "Help_Controls_Page" && name.rfind("Help_", 0) == 0)
        inside = name == panel;
      if (!inside) continue;
      if (name == "Key_Text") key = o["text"];
      if (name == "Action") out.emplace_back(key, o["text"]);
    }
    return out;
  };
  EXPECT_EQ(column("Help_Keyboard"), helpLines(HelpColumn::Keyboard, GameSettings::get()));
  EXPECT_EQ(column("Help_Game pad"), helpLines(HelpColumn::Pad, GameSettings::get()));
  // Worked through for the lines that group or hold.
  const auto pad = helpLines(HelpColumn::Pad, GameSettings::get());
  ASSERT_GE(pad.size(), 5u);
  EXPECT_EQ(pad[3], (std::pair<std::string, std::string>{"X  Y  RB", "Skills 1-3"}));
  EXPECT_EQ(pad[4], (std::pair<std::string, std::string>{"LB (hold)", "Guard"}));
}

}  // namespace
}  // namespace sky
