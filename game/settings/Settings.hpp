#pragma once
// The player's settings: volumes, screen shake, flashes, the on-screen controls (size, opacity,
// hand and where each one sits), the keys and pad buttons of the fight's actions, the window
// and how numbers are written. They live in a file of their own beside the progress file (see
// GameSettings); this is the value and its rules, with no file or engine behind it.

#include <array>
#include <cstddef>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/Controls.hpp"
#include "game/settings/Languages.hpp"

namespace sky {

// How big numbers are written: 12345, 12,345, 12.345 or 12 345, or as the language in force
// writes them (Automatic).
enum class NumberStyle { Automatic, Plain, Comma, Dot, Space, kCount };

// Whether the fight writes each action's name under its on-screen button: in the player's first
// fights (until a first fight is won), always, or never.
enum class ButtonLabels { FirstFights, On, Off, kCount };
// The labels show in this fight, for a player who has (or has not yet) won a fight.
constexpr bool labelsShown(ButtonLabels b, bool wonAFight) {
  return b == ButtonLabels::On || (b == ButtonLabels::FirstFights && !wonAFight);
}

// How Guard and Charge take their button: acting while it is held, or a press that starts and
// the next press that stops (for a player who cannot hold a button down for long).
enum class HoldMode { Hold, Toggle, kCount };

// The fight's on-screen controls a player can place: the stick's touch area and the actions.
enum class LayoutControl {
  Stick,
  Attack,
  Dash,
  Guard,
  Skill1,
  Skill2,
  Skill3,
  Charge,
  Transform,
  SpecialCombo,
  kCount
};

inline constexpr std::size_t kLayoutCount = static_cast<std::size_t>(LayoutControl::kCount);
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::kCount);

// Each field is one row of kSettingRows (game/settings/SettingsTable.hpp), which gives its usual
// value, the values it may take, its field in the file and its place on the settings screen.
struct Settings {
  static constexpr int kVersion = 1;

  int musicVolume;      // percent
  int soundVolume;      // percent
  int musicBeforeMute;  // what un-muting brings back
  int shake;            // percent of the camera shake and the hit kick
  bool reducedFlashes;
  int controlSize;     // percent of each action button's size
  int controlOpacity;  // percent
  bool leftHanded;     // stick on the right, actions on the left
  ButtonLabels buttonLabels;
  bool fullscreen;
  NumberStyle numbers;
  Language language;
  bool adsEnabled;
  int textScale;                                // percent of the menus' and the fight's words
  HoldMode guardAndCharge;                      // how Guard and Charge take their button
  std::array<std::string, kControlCount> keys;  // by Control; only action rows change
  std::array<PadControl, kControlCount> pads;
  // Where the player put each control, as a right-handed layout at 100 % size.
  std::array<Rect, kLayoutCount> layout;

  Settings();  // every row's usual value
  bool operator==(const Settings&) const = default;
};

// ---- ranges: the values a setting may take, and what the screen's buttons step by
struct SettingRange {
  int low, high, step;
};
inline constexpr SettingRange kVolumeRange{0, 100, 10};
inline constexpr SettingRange kShakeRange{0, 100, 10};
inline constexpr SettingRange kSizeRange{90, 150, 10};
inline constexpr SettingRange kOpacityRange{30, 100, 10};
// A switch is off (0) or on (1); a choice is one of its options by number.
inline constexpr SettingRange kSwitchRange{0, 1, 1};
inline constexpr SettingRange kNumberStyleRange{0, static_cast<int>(NumberStyle::kCount) - 1, 1};
inline constexpr SettingRange kLanguageRange{0, static_cast<int>(Language::kCount) - 1, 1};
inline constexpr SettingRange kButtonLabelsRange{0, static_cast<int>(ButtonLabels::kCount) - 1, 1};
inline constexpr SettingRange kTextScaleRange{100, 150, 10};
inline constexpr SettingRange kHoldModeRange{0, static_cast<int>(HoldMode::kCount) - 1, 1};
int stepPercent(int value, SettingRange range, int direction);

// ---- the file: one JSON object with a "version" and a field for each row of kSettingRows; a
// field that is missing or out of shape keeps its usual value, so a hand-edited or older file
// never costs the player the rest.
nlohmann::json settingsToJson(const Settings& s);
// False (with `error`) only when `j` is not a settings object at all.
bool settingsFromJson(const nlohmann::json& j, Settings& out, std::string& error);

// ---- keys and pad buttons
// The actions a player may give other keys and pad buttons (not moving, pause or the window).
bool remappable(Control c);
// Key names a player may give an action: letters, digits, Space, Tab and Backspace. The arrows,
// W A S D (they move), Escape (back), Return (confirm) and F11 (window) are kept.
const std::vector<std::string>& assignableKeys();
bool assignableKey(std::string_view key);
// The pad buttons a player may give an action (Start stays pause; the d-pad moves).
const std::vector<PadControl>& assignablePads();

enum class Remap { Done, Taken, Swapped, Reserved, NotRemappable };
struct RemapResult {
  Remap result = Remap::Done;
  Control other = Control::kCount;  // the action that had it (Taken, Swapped)
};
// Gives `action` the key unless another action has it or it is kept; a refused change leaves
// the settings as they were.
RemapResult remapKey(Settings& s, Control action, const std::string& key);
// Gives `action` the pad button. The pad has a button for every action and none to spare, so a
// button another action has is swapped: that action gets this one's old button (Swapped).
RemapResult remapPad(Settings& s, Control action, PadControl pad);
void resetBindings(Settings& s);
// The platform's pad scheme under these settings: each pad button presses its action's key.
std::vector<PadBinding> padScheme(const Settings& s);
// Which action a key drives in the fight (kCount: none).
Control actionForKey(const Settings& s, std::string_view key);

// The help panel's lines with the keys and pad buttons these settings give the actions; with
// Guard & Charge toggled, their keys say "(on/off)" where held ones say "(hold)".
inline std::vector<std::pair<std::string, std::string>> helpLines(HelpColumn column,
                                                                  const Settings& s) {
  auto lines = helpLines(column, s.keys, s.pads);
  if (s.guardAndCharge == HoldMode::Toggle)
    for (auto& [keys, what] : lines) {
      const std::string_view held = " (hold)";
      if (keys.size() > held.size() && keys.ends_with(held))
        keys.replace(keys.size() - held.size(), held.size(), " (on/off)");
    }
  return lines;
}

// ---- numbers
// Automatic writes as the language in force does.
std::string formatNumber(long long n, NumberStyle style);
NumberStyle numberStyleOf(NumberStyle style, Language language);
std::string_view numberStyleName(NumberStyle style);  // the JSON word: "plain", "comma", ...
// The file's words for the buttons' labels: "firstFights", "on", "off".
std::string_view buttonLabelsName(ButtonLabels labels);
// A choice's word in the file, by its type.
inline std::string_view choiceName(NumberStyle v) {
  return numberStyleName(v);
}
inline std::string_view choiceName(Language v) {
  return languageName(v);
}
inline std::string_view choiceName(ButtonLabels v) {
  return buttonLabelsName(v);
}
// "hold" or "toggle".
std::string_view holdModeName(HoldMode mode);
inline std::string_view choiceName(HoldMode v) {
  return holdModeName(v);
}

}  // namespace sky
