#pragma once
// The game's controls, one row per action: the key the game sees, the pad button that presses
// the same key, and the fight's on-screen button (its object, picture and operations). The
// platform's pad scheme, the fight's buttons and their shortcuts, the help panel and the
// README's controls table are all read from here. Rows follow `Control`; the help lines below
// say how the help panel and the README group them.

#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace sky {

enum class Control {
  MoveLeft,
  MoveRight,
  MoveUp,
  MoveDown,
  Attack,
  Dash,
  Skill1,
  Skill2,
  Skill3,
  Guard,
  Charge,
  Transform,
  SpecialCombo,
  Pause,
  Fullscreen,
  kCount
};

struct ControlRow {
  Control control;
  std::string_view action;  // what it does, as the player reads it
  std::string_view key;     // the key name the game sees (F11 only the platform sees)
  PadControl pad;           // the pad button that presses `key`
  bool held;                // acts while held, ends on letting go
  // The fight's on-screen button: object name ("" = none), picture, and the operations it
  // calls on press and (held buttons) on letting go. Pause calls the match controller; the
  // rest call the fighter.
  std::string_view button;
  std::string_view sprite;
  std::string_view press;
  std::string_view release;
  // The word under its on-screen button while the fight shows the buttons' labels.
  std::string_view label;
};

// The move rows stand for the arrow keys; W A S D move too, and so does the pad's left stick
// (both are the engine's "Horizontal" / "Vertical" axes). F11 (and Alt+Enter) toggle
// fullscreen in the platform layer itself, which alone sees those keys.
// clang-format off
inline constexpr ControlRow kControls[] = {
  // control              action           key       pad                        held   button           sprite       press                          release             label
  {Control::MoveLeft,     "Move left",     "Left",   PadControl::DpadLeft,      false, "",              "",          "",                            "",                 ""},
  {Control::MoveRight,    "Move right",    "Right",  PadControl::DpadRight,     false, "",              "",          "",                            "",                 ""},
  {Control::MoveUp,       "Move up",       "Up",     PadControl::DpadUp,        false, "",              "",          "",                            "",                 ""},
  {Control::MoveDown,     "Move down",     "Down",   PadControl::DpadDown,      false, "",              "",          "",                            "",                 ""},
  {Control::Attack,       "Attack",        "J",      PadControl::A,             false, "Attack",        "sword",     "Attack_Combo_Player",         "",                 "ATTACK"},
  {Control::Dash,         "Dash",          "K",      PadControl::B,             false, "Dash",          "dash",      "Dash_Player",                 "",                 "DASH"},
  {Control::Skill1,       "Skill 1",       "U",      PadControl::X,             false, "Skill_1",       "skill_1",   "Skill_1",                     "",                 "SKILL 1"},
  {Control::Skill2,       "Skill 2",       "I",      PadControl::Y,             false, "Skill_2",       "skill_2",   "Skill_2",                     "",                 "SKILL 2"},
  {Control::Skill3,       "Skill 3",       "O",      PadControl::RightShoulder, false, "Skill_3",       "skill_3",   "Skill_3",                     "",                 "SKILL 3"},
  {Control::Guard,        "Guard",         "L",      PadControl::LeftShoulder,  true,  "Guard",         "guard",     "Start_Defen_Player",          "End_Defen_Player", "GUARD"},
  {Control::Charge,       "Charge",        "Space",  PadControl::RightTrigger,  true,  "Charge",        "charge",    "Start_Kivar_Power",           "End_Kivar_Power",  "CHARGE"},
  {Control::Transform,    "Transform",     "T",      PadControl::LeftTrigger,   false, "Transform",     "transform", "Kivar_Power_Level_Up",        "",                 "TRANSFORM"},
  {Control::SpecialCombo, "Special combo", "C",      PadControl::Back,          false, "Special_Combo", "combo",     "Add_Spect_Combo_Player_Boss", "",                 "COMBO"},
  {Control::Pause,        "Pause / back",  "Escape", PadControl::Start,         false, "Pause",         "pause",     "PauseGame",                   "",                 ""},
  {Control::Fullscreen,   "Fullscreen",    "F11",    PadControl::None,          false, "",              "",          "",                            "",                 ""},
};
// clang-format on
static_assert(std::size(kControls) == static_cast<std::size_t>(Control::kCount));

constexpr bool controlsInOrder() {
  for (std::size_t i = 0; i < std::size(kControls); ++i)
    if (kControls[i].control != static_cast<Control>(i)) return false;
  return true;
}
static_assert(controlsInOrder(), "kControls rows follow Control");

constexpr const ControlRow& controlRow(Control c) {
  return kControls[static_cast<std::size_t>(c)];
}

// One line of the help panel and of the README's table: the rows it stands for, what it says
// ("" = the row's action), and labels where the rows' own would not read well ("" = the rows'
// keys or pad buttons, two spaces apart). `padText` is what the pad column says, if not `text`.
struct HelpLine {
  Control first, last;
  std::string_view text;
  std::string_view keyLabel;
  std::string_view padLabel;
  std::string_view padText;
  std::string_view touch;  // the README's mouse / touch column ("" = from the rows' buttons)
};

// clang-format off
inline constexpr HelpLine kHelpLines[] = {
  // first                last                   text          key label        pad label        pad text  touch
  {Control::MoveLeft,     Control::MoveDown,     "Move",       "Arrows / WASD", "Stick / D-pad", "",       "virtual joystick: press and drag in the left part of the screen"},
  {Control::Attack,       Control::Attack,       "",           "",              "",              "",       ""},
  {Control::Dash,         Control::Dash,         "",           "",              "",              "",       ""},
  {Control::Skill1,       Control::Skill3,       "Skills 1-3", "",              "",              "",       ""},
  {Control::Guard,        Control::Guard,        "",           "",              "",              "",       ""},
  {Control::Charge,       Control::Charge,       "",           "",              "",              "",       ""},
  {Control::Transform,    Control::Transform,    "",           "",              "",              "",       ""},
  {Control::SpecialCombo, Control::SpecialCombo, "",           "",              "",              "",       ""},
  {Control::Pause,        Control::Pause,        "",           "",              "",              "Pause",  ""},
  {Control::Fullscreen,   Control::Fullscreen,   "",           "",              "",              "",       ""},
};
// clang-format on

// The short name printed on the pad for a control ("A", "LB", "RT", ...).
std::string_view padName(PadControl c);

// The platform's pad scheme: every row's pad button pressing that row's key.
std::vector<PadBinding> padScheme();

// The help panel's columns as (label, what it does) lines, with the keys and pad buttons the
// player gave the actions (`keys` and `pads` by Control, as the settings hold them).
enum class HelpColumn { Keyboard, Pad };
std::vector<std::pair<std::string, std::string>> helpLines(HelpColumn column,
                                                           std::span<const std::string> keys,
                                                           std::span<const PadControl> pads);

// The README's controls table (the usual keys), header first, one markdown line each.
std::vector<std::string> readmeControlsTable();

}  // namespace sky
