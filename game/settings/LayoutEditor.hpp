#pragma once
// The touch layout editor: the fight's controls drawn where they sit, each to be dragged to a new
// place (or resized by its corner), with the safe area and the smallest size a thumb can hit in
// view. Buttons do the same a step at a time, so a script can lay the controls out too. Controls
// never overlap: while one is moved the others make room, and where they were pushed is kept
// when it is let go; where no room is left the overlap shows in red and SAVE refuses it. Nothing
// changes the fight until SAVE; RESET brings the stock places back.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/Settings.hpp"

namespace sky {

class GameObject;
class Text;
class VirtualJoystick;

class LayoutEditor : public Script {
  SKY_SCRIPT(LayoutEditor)

 public:
  static constexpr float kStep = 20;  // pixels a nudge moves
  static constexpr float kGrow = 10;  // pixels a step adds to each side
  // A press this close to a control's lower right corner resizes it instead of moving it.
  static constexpr float kCorner = 40;

  // Wired by the scene.
  WeakRef<GameObject> layer;
  WeakRef<GameObject> toolbar;
  std::array<WeakRef<GameObject>, kLayoutCount> previews{};
  WeakRef<GameObject> selection;  // the frame round the chosen control
  WeakRef<GameObject> minimum;    // the 48 dp square in the chosen control's middle
  WeakRef<GameObject> handle;     // the corner that resizes
  WeakRef<Text> caption;          // "Attack  170 x 170"
  WeakRef<Text> hint;             // "Saved for the fight", ...
  WeakRef<VirtualJoystick> drag;  // the whole screen: where a press starts and how far it went

  void open(GameObject* returnTo);
  const Settings& draft() const { return draft_; }
  int selected() const { return selected_; }

  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void LayoutNext();
  void LayoutPrevious();
  void LayoutLeft();
  void LayoutRight();
  void LayoutUp();
  void LayoutDown();
  void LayoutBigger();
  void LayoutSmaller();
  void SaveLayout();
  void ResetLayout();
  void CloseLayout();
  void Grab();  // a press on the editor

 private:
  void nudge(float dx, float dy, float grow);
  // Stores where the others were pushed to make room for the held control and says who moved.
  // A layout so settled shows in the fight as here, unless an overlap is left (SAVE refuses it).
  void settle();
  // `news` (a format filled with `values`) says what the last change did.
  void place(const std::string& news = "", std::vector<std::string> values = {});
  // The control moved last: it keeps its place, the others make room round it.
  LayoutControl held() const { return held_; }
  LayoutRects view() const { return shownLayout(draft_, held()); }
  Rect shown(int i) const { return view()[static_cast<std::size_t>(i)]; }

  Settings draft_;
  int selected_ = 1;  // the attack button first: the one most players move
  enum class Drag { None, Move, Resize } dragging_ = Drag::None;
  Rect grabbed_{};
  LayoutControl held_ = LayoutControl::kCount;
  bool warned_ = false;                        // told that closing drops what is not saved
  std::array<Color, kLayoutCount> colours_{};  // the previews' own colours, before any red
  bool coloursKept_ = false;
  WeakRef<GameObject> returnTo_;
  std::vector<WeakRef<GameObject>> hidden_;  // the layers the editor put aside
};

}  // namespace sky
