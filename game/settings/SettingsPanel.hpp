#pragma once
// The settings screen's logic: every row steps or flips one setting, which applies and saves at
// once; the keys page waits for the next key (or pad button) for an action and refuses one that
// another action already has.

#include <array>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "game/settings/Settings.hpp"
#include "game/settings/SettingsTable.hpp"

namespace sky {

class Button;
class GameObject;
class LayoutEditor;
class Slider;
class Text;
struct ProgressTold;

class SettingsPanel : public Script {
  SKY_SCRIPT(SettingsPanel)

 public:
  static constexpr int kPages = 3;
  // What the first page says under its rows while there is no news of an export or import.
  static constexpr const char* kNote = "Every change applies at once and is kept for next time.";
  // What a pad button presses while the keys page waits for one.
  static std::string padKey(PadControl pad);

  // Wired by the scene.
  WeakRef<GameObject> layer;  // the whole screen
  WeakRef<GameObject> cover;  // hidden while the screen is up (the pause panel), if any
  std::array<WeakRef<GameObject>, kPages> pages{};
  std::array<WeakRef<Button>, kPages> tabs{};
  WeakRef<Button> close;
  // Each shown row's widgets, by its place in kSettingRows: a percent's value and bar, a
  // switch's or a choice's button and its caption (in `value`).
  struct Shown {
    WeakRef<Text> value;
    WeakRef<Slider> bar;
    WeakRef<Button> button;
  };
  std::array<Shown, kSettingCount> shown{};
  std::array<WeakRef<Text>, kControlCount> keyTexts{}, padTexts{};
  WeakRef<Text> status;
  WeakRef<LayoutEditor> editor;  // none in a fight
  // The first page's note, which says how an export or an import went (none in a fight, where
  // progress is neither exported nor imported).
  WeakRef<Text> progressNote;

  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void OpenSettings();
  void CloseSettings();
  void ShowPage(int page);
  // A row's buttons (settingButton names them): a percent one step down (direction < 0) or
  // up, a switch flipped, a choice on to its next option.
  void step(std::size_t row, int direction);
  void OpenLayoutEditor();
  // Waits for the key (pad button) of action `control` (a Control's number).
  void RemapKey(int control);
  void RemapPad(int control);
  void ResetKeys();
  // The whole progress out to a file, and back in from one (see game/settings/ProgressFiles).
  void ExportProgress();
  void ImportProgress();
  void tell(const ProgressTold& told);

  // What the keys page would do with this key or pad button now (tests and the frame use it).
  void heardKey(const std::string& key);
  void heardPad(PadControl pad);
  bool listening() const { return listen_ != Listen::None; }

 private:
  enum class Listen { None, Key, Pad };
  void setMusic(int percent);
  void stopListening();
  void refresh();
  void say(const std::string& words);

  Listen listen_ = Listen::None;
  Control action_ = Control::kCount;
  int page_ = 0;
};

}  // namespace sky
