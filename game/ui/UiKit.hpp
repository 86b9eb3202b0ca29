#pragma once
// Small helpers that keep the scene builders short: layers, rounded panels, pictures, texts and
// buttons in the game's interface style, and a per-scene click sound.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Methods.hpp"
#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

class AudioSource;
class Engine;

namespace palette {
inline constexpr Color kPanel = Color::rgb(20, 26, 56, 240);
inline constexpr Color kPanelLow = Color::rgb(34, 46, 96, 240);
inline constexpr Color kRim = Color::rgb(110, 150, 255);
inline constexpr Color kRow = Color::rgb(255, 255, 255, 22);
inline constexpr Color kShade = Color::rgb(4, 6, 18, 190);
inline constexpr Color kPill = Color::rgb(10, 14, 34, 200);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kSoft = Color::rgb(196, 210, 255);
inline constexpr Color kGold = Color::rgb(255, 206, 70);
inline constexpr Color kInk = Color::rgb(16, 18, 30);
// A button that cannot be pressed now, and the plain words under it that say why.
inline constexpr Color kButtonOff = Color::rgb(84, 88, 110, 230);
inline constexpr Color kWhy = Color::rgb(255, 150, 130);
}  // namespace palette

struct ButtonStyle {
  Color normal, pressed;
  Color label = palette::kWhite;
  float radius = 16;
};

namespace styles {
inline constexpr ButtonStyle kOrange{Color::rgb(255, 138, 36), Color::rgb(196, 94, 16)};
inline constexpr ButtonStyle kBlue{Color::rgb(58, 118, 222), Color::rgb(36, 74, 150)};
inline constexpr ButtonStyle kGreen{Color::rgb(52, 178, 96), Color::rgb(30, 122, 62)};
inline constexpr ButtonStyle kPurple{Color::rgb(138, 78, 214), Color::rgb(94, 48, 152)};
inline constexpr ButtonStyle kRed{Color::rgb(222, 64, 74), Color::rgb(150, 36, 44)};
inline constexpr ButtonStyle kGold{palette::kGold, Color::rgb(196, 148, 30), palette::kInk};
inline constexpr ButtonStyle kDark{Color::rgb(40, 52, 104, 230), Color::rgb(24, 32, 70, 230)};
// The face of the tab that is open, in a row of dark tabs.
inline constexpr Color kTabOpen = Color::rgb(70, 90, 170, 240);
}  // namespace styles

// A tab of a row of tabs. The open one shows a gold bar along its bottom edge as well as a lit
// face, so which one is open reads without telling colours apart.
struct TabLook {
  Button* button = nullptr;
  GameObject* bar = nullptr;  // the tab's child "Open_Bar"
  Color rest{}, open{};
  void show(bool isOpen) const;
};

// Keeps a button that spends a stored balance in step with it, every frame: below the price the
// button cannot be pressed, wears the shop's look of a button that cannot, and the line `why`
// says "needs 1000 balls"; at or above it, the button is live and the line empty.
class PriceGate : public Script {
  SKY_SCRIPT(PriceGate)

 public:
  Button* button = nullptr;
  Text* why = nullptr;
  Text* caption = nullptr;  // dimmed while the button is off; may be none
  const char* balanceKey = nullptr;
  const char* unit = "balls";
  int price = 0;

  void awake() override { refresh(); }
  void update() override { refresh(); }
  void inspect(nlohmann::json& fields) const override;
  bool affordable() const { return affordable_; }

 private:
  void refresh();
  bool affordable_ = false;
};

// "needs 1000 balls": the words under a button whose price the balance does not reach.
std::string needsText(int price, const char* unit);
std::string needsFormat(const char* unit);  // "needs {0} balls", the catalogue's words

// The settings' "Text size" (100-150 %) for the texts a screen makes while UiKit::scaleTexts is
// on, as it is unless a text opts out (UiKit::ScaledTexts::Off: a fixed-height badge, a logo;
// see README): each grows by it as far as its box is tall (a line is never drawn taller than its
// box, so it cannot reach into the line under it), and the canvas shrinks a line that grows too
// wide for its box. Where a screen has room, it gives a box (or the panel, the icon beside it)
// another place at the largest size (UiKit::atLargest); in between, it stands part of the way
// there. A change in the settings shows at once.
class TextScale : public Script {
  SKY_SCRIPT(TextScale)

 public:
  static constexpr int kUsual = 100, kLargest = 150;
  struct Entry {
    WeakRef<Text> text;
    float size = 0;  // as the scene asked for it
  };
  std::vector<Entry> texts;
  struct Placed {
    WeakRef<GameObject> object;
    Rect usual, largest;
  };
  std::vector<Placed> places;

  // The size a text of `size` in a box `room` tall is drawn at under `percent`.
  static float sized(float size, float room, int percent);
  // Where a box of `usual` and `largest` stands under `percent`.
  static Rect placed(Rect usual, Rect largest, int percent);
  void update() override { apply(); }
  void apply();
  int appliedPercent() const { return applied_; }

 private:
  int applied_ = -1;
};

// Plays the interface click when any button of the scene is pressed down.
class UiSound : public Script {
  SKY_SCRIPT(UiSound)

 public:
  AudioSource* audioSource = nullptr;
  void Click();
};

// Shows, hides or flips one object; lets the scene open and close its panels from buttons.
class PanelSwitch : public Script {
  SKY_SCRIPT(PanelSwitch)

 public:
  GameObject* target = nullptr;
  void Open();
  void Close();
  void Toggle();
};

// The balances strip of a menu: the stored balls, points and DP, fresh every frame.
class BalanceLabels : public Script {
  SKY_SCRIPT(BalanceLabels)

 public:
  Text *balls = nullptr, *points = nullptr, *dp = nullptr;
  void update() override;
};

// A button of the pause panel under its RESUME.
struct PauseButton {
  std::string name;  // the object, which scripts press by name
  Script* target;
  std::string method;
  std::string sprite, caption;
  float captionSize = 28;
};

// Where a pause panel stands: its top and height, and the distance from one button to the next.
struct PauseLayout {
  float top, height, step;
};

// The pause screen, hidden until the game pauses: its layer and the framed panel on it.
struct PauseScreen {
  GameObject& layer;
  GameObject& panel;
};

class UiKit {
 public:
  static constexpr float kPauseWidth = 500;

  explicit UiKit(Engine& engine);

  Engine& engine() { return engine_; }

  // A full-screen layer.
  GameObject& layer(const std::string& name, int sortOrder, bool shown = true);
  GameObject& node(GameObject& parent, const std::string& name, Rect r);
  // A rounded panel; with `rim`, a thin lighter edge drawn under it.
  GameObject& panel(GameObject& parent, const std::string& name, Rect r, Color fill,
                    float radius = 22, Color gradientTo = {0, 0, 0, 0});
  GameObject& framedPanel(GameObject& parent, const std::string& name, Rect r);
  Image& picture(GameObject& parent, const std::string& name, Rect r, const std::string& sprite,
                 Color tint = palette::kWhite);
  Text& text(GameObject& parent, const std::string& name, Rect r, const std::string& s, float size,
             Color colour = palette::kWhite, Text::Align align = Text::Align::Centre);
  // A button that calls `method` of `target` when clicked; presses also click audibly.
  Button& button(GameObject& parent, const std::string& name, Rect r, Script* target,
                 const std::string& method, MethodArg arg = {}, ButtonStyle style = styles::kBlue);
  // Gives a tab the bar that marks it open (hidden until it is) and returns its look.
  TabLook tab(Button& tab, Color open = styles::kTabOpen);
  // Icon on the left, caption filling the rest; returns the caption.
  Text& iconLabel(GameObject& button, const std::string& sprite, const std::string& caption,
                  float size, Color colour = palette::kWhite);
  // A dark screen that swallows presses under a modal panel.
  GameObject& shade(GameObject& layer, const std::string& name);
  PanelSwitch& switcher(const std::string& name, GameObject& target);
  // The three balance pills (balls, points, DP) along the top right.
  void balances(GameObject& layer);
  // "Pause_Canvas" over a shade: the framed "Pause_Panel" (kPauseWidth across), "PAUSED", a
  // green RESUME that the pause key presses too (calling `resumeMethod` of `resumer`), and
  // under it `buttons`, dark, one `at.step` below another.
  PauseScreen pausePanel(PauseLayout at, Script* resumer, const std::string& resumeMethod,
                         std::initializer_list<PauseButton> buttons);
  // Camera, scene music and the mute toggle at `toggleAt`.
  void musicToggle(GameObject& layer, Rect toggleAt, const std::string& tune);

  UiSound* sound() const { return sound_; }
  TextScale* textScale() const { return textScale_; }
  // Whether text() puts its texts under the settings' text size (see TextScale): on unless a
  // screen turns it off for texts that must keep their size.
  bool scaleTexts = true;
  // Where `o` stands at the largest text size (its rectangle now is the usual size's), and part
  // way there in between; a text in it or made on it grows into the room it is given.
  void atLargest(GameObject& o, Rect largest);
  void atLargest(Component& c, Rect largest) { atLargest(c.gameObject(), largest); }
  // The same for a button and the icon and caption iconLabel() put on it.
  void buttonAtLargest(Button& b, Rect largest);
  // Turns scaleTexts on (Off: off) for as long as it lives.
  class ScaledTexts {
   public:
    explicit ScaledTexts(UiKit& ui, bool on = true) : ui_(ui), was_(ui.scaleTexts) {
      ui.scaleTexts = on;
    }
    ~ScaledTexts() { ui_.scaleTexts = was_; }
    ScaledTexts(const ScaledTexts&) = delete;
    ScaledTexts& operator=(const ScaledTexts&) = delete;
    struct Off;

   private:
    UiKit& ui_;
    bool was_;
  };

 private:
  Engine& engine_;
  UiSound* sound_ = nullptr;
  TextScale* textScale_ = nullptr;
};

struct UiKit::ScaledTexts::Off : UiKit::ScaledTexts {
  explicit Off(UiKit& ui) : ScaledTexts(ui, false) {}
};

}  // namespace sky
