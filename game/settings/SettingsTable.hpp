#pragma once
// The settings, one row each: its field in the settings file, the Settings member it fills, its
// usual value, the values it may take, who puts a change to work, and where the settings screen
// shows it. The file's reader and writer, fresh settings and the screen all go by these rows, so
// a setting is written down once, here and as its member of Settings.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/settings/Settings.hpp"

namespace sky {

// How a setting is held: a percent stepped through its range, a switch, a choice of a few
// options (kept in the file by name), or one of the controls' sets (keys, pad buttons, places),
// which have rules of their own.
enum class SettingKind { Percent, Switch, Choice, Keys, Pads, Layout };

// Percents, switches and choices are held as a number; the screen steps or flips them.
constexpr bool heldAsNumber(SettingKind k) {
  return k == SettingKind::Percent || k == SettingKind::Switch || k == SettingKind::Choice;
}

// The Settings member a row fills, read and written as a number for the first three kinds.
struct SettingField {
  SettingKind kind;
  int (*get)(const Settings&) = nullptr;
  void (*set)(Settings&, int) = nullptr;
  std::string_view (*word)(int) = nullptr;  // a choice's name in the file
};

template <auto Member>
constexpr SettingField field() {
  using T = std::remove_cvref_t<decltype(std::declval<Settings&>().*Member)>;
  if constexpr (std::is_same_v<T, decltype(Settings::keys)>) {
    return {SettingKind::Keys};
  } else if constexpr (std::is_same_v<T, decltype(Settings::pads)>) {
    return {SettingKind::Pads};
  } else if constexpr (std::is_same_v<T, decltype(Settings::layout)>) {
    return {SettingKind::Layout};
  } else {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_enum_v<T>,
                  "a setting is a percent, a switch, a choice or one of the controls' sets");
    constexpr SettingKind kind = std::is_same_v<T, bool>  ? SettingKind::Switch
                                 : std::is_same_v<T, int> ? SettingKind::Percent
                                                          : SettingKind::Choice;
    SettingField f{kind, [](const Settings& s) { return static_cast<int>(s.*Member); },
                   [](Settings& s, int v) { s.*Member = static_cast<T>(v); }};
    if constexpr (kind == SettingKind::Choice)
      f.word = [](int v) { return choiceName(static_cast<T>(v)); };
    return f;
  }
}

// Who puts a change to work, at once in each case: the program's listener or a script that
// reads the settings as it goes.
enum class Applies {
  Mixer,         // the mixer's volume
  MixerAndMute,  // the mixer's volume; 0 is the music toggle's MUTE, and the toggle follows
  Unmute,        // nothing by itself: what un-muting brings back
  Fight,         // the fight's pictures: camera shake, the kick of heavy blows, flashes
  FightButtons,  // the fight's on-screen controls
  Window,        // the window (F11 and Alt+Enter change it too)
  Menus,         // how the menus write their balances
  Words,         // every shown text and how numbers are written (the game's language keeper)
  Adverts,       // the advert facade
  Bindings,      // the fight's keys, the pad scheme and the help panel
  Texts,         // the size of the menus' and the fight's words (UiKit's TextScale)
  HoldOrToggle,  // how the fighter takes the Guard and Charge buttons
};

// The screen's pages, by number (SettingsPanel::kPages of them); Hidden: kept, not shown.
enum class SettingsPage { Sound, Controls, Keys, Hidden };

// What a switch's or a choice's button says for a value.
inline std::string onOff(int on) {
  return on ? "ON" : "OFF";
}
inline std::string fullOrReduced(int reduced) {
  return reduced ? "REDUCED" : "FULL";
}
inline std::string numberSample(int style) {
  const auto chosen = static_cast<NumberStyle>(style);
  return chosen == NumberStyle::Automatic ? "AUTO" : formatNumber(1234567, chosen);
}
// Automatic, or the language by its own name.
inline std::string languageCaption(int language) {
  const auto chosen = static_cast<Language>(language);
  return chosen == Language::Automatic ? "AUTO" : std::string(languageRow(chosen).name);
}
inline std::string buttonLabelsCaption(int labels) {
  switch (static_cast<ButtonLabels>(labels)) {
    case ButtonLabels::On:
      return "ON";
    case ButtonLabels::Off:
      return "OFF";
    default:
      return "FIRST FIGHTS";
  }
}

inline std::string holdModeCaption(int mode) {
  return static_cast<HoldMode>(mode) == HoldMode::Toggle ? "TOGGLE" : "HOLD";
}

struct SettingRow {
  std::string_view key;  // the key: its field in the settings file
  SettingField field;
  int usual;           // percents, switches and choices (the sets come from their tables)
  SettingRange range;  // what it may take: anything else in the file keeps the usual value
  Applies applies;
  SettingsPage page;
  std::string_view label;  // what the screen calls it
  // The screen's buttons, which scripts press by name: <op>Down and <op>Up for a percent,
  // Toggle<op> for a switch, Cycle<op> for a choice.
  std::string_view op;
  std::string (*caption)(int value);  // a switch's or a choice's button
};

inline constexpr SettingRange kNoRange{0, 0, 0};
inline constexpr std::size_t kSettingCount = 18;

// The usual values are the ones the game was first set up with; the controls' sets are their
// tables' stock ones (kControls in game/core/Controls.hpp, kLayout in ControlLayout.hpp). The
// screen shows each page's rows in this order: percents down the left, the rest down the right.
// clang-format off
inline constexpr SettingRow kSettingRows[] = {
    // key               field                                usual range               applies                page                    label            op            caption
    {"musicVolume",      field<&Settings::musicVolume>(),     100,  kVolumeRange,       Applies::MixerAndMute, SettingsPage::Sound,    "Music",         "Music",      nullptr},
    {"soundVolume",      field<&Settings::soundVolume>(),     100,  kVolumeRange,       Applies::Mixer,        SettingsPage::Sound,    "Sound",         "Sound",      nullptr},
    {"musicBeforeMute",  field<&Settings::musicBeforeMute>(), 100,  kVolumeRange,       Applies::Unmute,       SettingsPage::Hidden,   "",              "",           nullptr},
    {"shake",            field<&Settings::shake>(),           100,  kShakeRange,        Applies::Fight,        SettingsPage::Sound,    "Screen shake",  "Shake",      nullptr},
    {"reducedFlashes",   field<&Settings::reducedFlashes>(),  0,    kSwitchRange,       Applies::Fight,        SettingsPage::Sound,    "Hit flashes",   "Flashes",    fullOrReduced},
    {"controlSize",      field<&Settings::controlSize>(),     100,  kSizeRange,         Applies::FightButtons, SettingsPage::Controls, "Button size",   "Size",       nullptr},
    {"controlOpacity",   field<&Settings::controlOpacity>(),  100,  kOpacityRange,      Applies::FightButtons, SettingsPage::Controls, "Opacity",       "Opacity",    nullptr},
    {"leftHanded",       field<&Settings::leftHanded>(),      0,    kSwitchRange,       Applies::FightButtons, SettingsPage::Controls, "Left-handed",   "LeftHanded", onOff},
    {"buttonLabels",     field<&Settings::buttonLabels>(),    0,    kButtonLabelsRange, Applies::FightButtons, SettingsPage::Controls, "Button labels", "Labels",     buttonLabelsCaption},
    {"fullscreen",       field<&Settings::fullscreen>(),      0,    kSwitchRange,       Applies::Window,       SettingsPage::Sound,    "Fullscreen",    "Fullscreen", onOff},
    {"numbers",          field<&Settings::numbers>(),         0,    kNumberStyleRange,  Applies::Menus,        SettingsPage::Sound,    "Numbers",       "Numbers",    numberSample},
    {"language",         field<&Settings::language>(),        0,    kLanguageRange,     Applies::Words,        SettingsPage::Sound,      "Language",      "Language",   languageCaption},
    {"adsEnabled",       field<&Settings::adsEnabled>(),      1,    kSwitchRange,       Applies::Adverts,      SettingsPage::Sound,    "Adverts",       "Ads",        onOff},
    {"keys",             field<&Settings::keys>(),            0,    kNoRange,           Applies::Bindings,     SettingsPage::Keys,     "KEY",           "",           nullptr},
    {"pads",             field<&Settings::pads>(),            0,    kNoRange,           Applies::Bindings,     SettingsPage::Keys,     "PAD",           "",           nullptr},
    {"layout",           field<&Settings::layout>(),          0,    kNoRange,           Applies::FightButtons, SettingsPage::Controls, "",              "",           nullptr},
    {"textScale",        field<&Settings::textScale>(),       100,  kTextScaleRange,    Applies::Texts,        SettingsPage::Sound,    "Text size",     "TextSize",   nullptr},
    {"guardAndCharge",   field<&Settings::guardAndCharge>(),  0,    kHoldModeRange,     Applies::HoldOrToggle, SettingsPage::Controls, "Guard & Charge", "GuardCharge", holdModeCaption},
};
// clang-format on
static_assert(std::size(kSettingRows) == kSettingCount);

constexpr bool settingRowsInShape() {
  for (std::size_t a = 0; a < std::size(kSettingRows); ++a) {
    const SettingRow& r = kSettingRows[a];
    for (std::size_t b = a + 1; b < std::size(kSettingRows); ++b)
      if (r.key == kSettingRows[b].key) return false;
    const bool simple = heldAsNumber(r.field.kind);
    if (simple && (r.usual < r.range.low || r.usual > r.range.high || r.range.step <= 0))
      return false;
    const bool shown = simple && r.page != SettingsPage::Hidden;
    if (shown && (r.label.empty() || r.op.empty())) return false;
  }
  return true;
}
static_assert(settingRowsInShape(), "keys unique; usual values in range; shown rows named");

// The name of a shown row's button: <op>Down (direction < 0) or <op>Up for a percent, Toggle<op>
// for a switch, Cycle<op> for a choice.
inline std::string settingButton(const SettingRow& r, int direction) {
  switch (r.field.kind) {
    case SettingKind::Percent:
      return std::string(r.op) + (direction < 0 ? "Down" : "Up");
    case SettingKind::Switch:
      return "Toggle" + std::string(r.op);
    default:
      return "Cycle" + std::string(r.op);
  }
}

// The row of a setting by its field in the file (the first row when there is none).
inline const SettingRow& settingRow(std::string_view key) {
  for (const SettingRow& r : kSettingRows)
    if (r.key == key) return r;
  return kSettingRows[0];
}

}  // namespace sky
