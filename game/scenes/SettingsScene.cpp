// The settings screen: three pages (sound and view, the on-screen controls, keys and pad) on
// one framed panel, every setting a thumb-sized button, and the touch layout editor above it.
#include "game/scenes/SettingsScene.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/LayoutEditor.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/settings/SettingsTable.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

using palette::kGold;
using palette::kSoft;
using palette::kWhite;

// Builds the settings widgets once and hands pointers to the changing ones to a SettingsPanel,
// which answers the presses. buildSettingsScreen makes the layer, the tabs and the empty pages,
// then lets one function fill each page, and the helpers level and flag make the repeating rows. A
// button is tied to the panel by operation name, so the strings here must match the operations
// SettingsPanel offers. The layout editor is a second layer with a LayoutEditor script of its own,
// linked through the panel's editor field. Pages must exist before they are filled, and ShowPage
// runs last.
constexpr float kPanelW = 1240, kPanelH = 728;
constexpr float kBodyW = kPanelW - 6;
constexpr float kButton = 90;  // every button a thumb can hit
// Leaves 20 between two 90-high buttons. The keys page packs its rows tighter with a step of its
// own.
constexpr float kRowStep = 110;
constexpr float kRowTop = 130;
// A level row ends at 30 + 480 + 90 = 600, so this column starts 40 clear of it. A flag placed
// here ends at 640 + 340 + 220 = 1200, inside the body's 1234.
constexpr float kRightColumn = 640;
constexpr Color kSign = Color::rgb(110, 214, 110);  // the minus in the plus icon's green

// The label is as tall as a button, so its words line up with the controls beside it when both get
// the same y.
Text& label(UiKit& ui, GameObject& page, float x, float y, float w, const std::string& words) {
  return ui.text(page, words + "_Label", Rect{x, y, w, kButton}, words, 26, kSoft,
                 Text::Align::Left);
}

// "Music  [-]  [####  80%]  [+]"
SettingsPanel::Shown level(UiKit& ui, SettingsPanel& p, GameObject& page, float y,
                           const SettingRow& row) {
  constexpr float x = 30;
  const std::string words(row.label), down = settingButton(row, -1), up = settingButton(row, 1);
  label(ui, page, x, y, 200, words);
  Button& minus =
      ui.button(page, down, Rect{x + 200, y, kButton, kButton}, &p, down, {}, styles::kDark);
  {
    // The minus pairs with the plus icon and keeps its size.
    UiKit::ScaledTexts::Off symbol(ui);
    ui.text(minus.gameObject(), "Sign", Rect{0, 0, kButton, kButton}, "-", 52, kSign);
  }
  GameObject& box = ui.node(page, words + "_Level", Rect{x + 300, y, 170, kButton});
  SettingsPanel::Shown l;
  l.value = &ui.text(box, "Value", Rect{0, 4, 170, 46}, "", 30, kWhite);
  GameObject& track = ui.node(box, "Bar", Rect{10, 56, 150, 18});
  auto& bar = track.add<Slider>();
  bar.fillColor = Color::rgb(90, 190, 255);
  l.bar = &bar;
  Button& plus = ui.button(page, up, Rect{x + 480, y, kButton, kButton}, &p, up, {}, styles::kDark);
  ui.picture(plus.gameObject(), "Icon", Rect{22, 22, 46, 46}, "plus");
  return l;
}

// "Reduced flashes  [ FULL ]"
SettingsPanel::Shown flag(UiKit& ui, SettingsPanel& p, GameObject& page, float x, float y,
                          const SettingRow& row) {
  constexpr float labelW = 330;
  const std::string op = settingButton(row, 1);
  label(ui, page, x, y, labelW, std::string(row.label));
  Button& b =
      ui.button(page, op, Rect{x + labelW + 10, y, 220, kButton}, &p, op, {}, styles::kDark);
  SettingsPanel::Shown f;
  f.button = &b;
  // A long caption shrinks to fit inside the button's rim.
  f.value = &ui.text(b.gameObject(), "Caption", Rect{12, 0, 196, kButton}, "", 30, kWhite);
  return f;
}

// A page's rows in the table's order: percents down the left, switches and choices down the
// right. Returns where the right column has room next.
float settingRows(UiKit& ui, SettingsPanel& p, GameObject& page, SettingsPage which) {
  float left = kRowTop, right = kRowTop;
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.page != which || !heldAsNumber(row.field.kind)) continue;
    if (row.field.kind == SettingKind::Percent) {
      p.shown[i] = level(ui, p, page, left, row);
      left += kRowStep;
    } else {
      p.shown[i] = flag(ui, p, page, kRightColumn, right, row);
      right += kRowStep;
    }
  }
  return right;
}

void soundAndView(UiKit& ui, SettingsPanel& p, GameObject& page, bool fromMenu) {
  settingRows(ui, p, page, SettingsPage::Sound);
  constexpr float under = kRowTop + 4 * kRowStep;  // the percents end here; the right column not
  if (!fromMenu) {
    ui.text(page, "Note", Rect{30, under + 10, kRightColumn - 60, 40}, SettingsPanel::kNote, 22,
            kSoft, Text::Align::Left);
    return;
  }
  // From the menu, "Progress  [EXPORT] [IMPORT]": the whole progress out to a file and back in,
  // under the percents; the note below the two columns says how that went.
  label(ui, page, 30, under, 200, "Progress");
  constexpr float w = (kRightColumn - 60 - 200 - 20) / 2;
  const std::pair<const char*, const char*> transfers[] = {{"ExportProgress", "EXPORT"},
                                                           {"ImportProgress", "IMPORT"}};
  float x = 30 + 200;
  for (const auto& [op, words] : transfers) {
    Button& b = ui.button(page, op, Rect{x, under, w, kButton}, &p, op, {}, styles::kDark);
    ui.text(b.gameObject(), "Caption", Rect{10, 0, w - 20, kButton}, words, 28, kWhite);
    x += w + 20;
  }
  p.progressNote = &ui.text(page, "Note", Rect{30, under + kButton + 12, kBodyW - 60, 36},
                            SettingsPanel::kNote, 22, kSoft, Text::Align::Left);
}

void controlsPage(UiKit& ui, SettingsPanel& p, GameObject& page, bool layoutEditor) {
  const float free = settingRows(ui, p, page, SettingsPage::Controls);
  if (layoutEditor) {
    Button& edit = ui.button(page, "OpenLayoutEditor", Rect{kRightColumn, free, 560, kButton}, &p,
                             "OpenLayoutEditor", {}, styles::kOrange);
    ui.iconLabel(edit.gameObject(), "gear", "MOVE THE FIGHT CONTROLS", 28);
  } else {
    ui.text(page, "Layout_Hint", Rect{kRightColumn, free, 560, kButton},
            "Move the controls from the main menu's settings.", 22, kSoft, Text::Align::Left);
  }
  ui.text(page, "Note", Rect{30, kRowTop + 4 * kRowStep + 10, kBodyW - 60, 80},
          "Buttons never shrink below a thumb's width (48 dp).", 24, kSoft);
}

void keysPage(UiKit& ui, SettingsPanel& p, GameObject& page) {
  constexpr float kKeyW = 150, kRow = 94, kTop = 130;
  int n = 0;
  for (int c = 0; c < static_cast<int>(Control::kCount); ++c) {
    const Control control = static_cast<Control>(c);
    if (!remappable(control)) continue;
    const float x = n < 5 ? 30 : kRightColumn;
    const float y = kTop + static_cast<float>(n % 5) * kRow;
    ++n;
    const ControlRow& row = controlRow(control);
    ui.text(page, std::string(row.button) + "_Name", Rect{x, y, 200, kButton},
            std::string(row.action), 26, kSoft, Text::Align::Left);
    Button& key =
        ui.button(page, "Key_" + std::string(row.button), Rect{x + 210, y, kKeyW, kButton}, &p,
                  "RemapKey", MethodArg::of(c), styles::kDark);
    p.keyTexts[static_cast<std::size_t>(c)] =
        &ui.text(key.gameObject(), "Key", Rect{8, 0, kKeyW - 16, kButton}, "", 30, kWhite);
    Button& pad =
        ui.button(page, "Pad_" + std::string(row.button), Rect{x + 370, y, kKeyW, kButton}, &p,
                  "RemapPad", MethodArg::of(c), styles::kDark);
    p.padTexts[static_cast<std::size_t>(c)] =
        &ui.text(pad.gameObject(), "Pad", Rect{8, 0, kKeyW - 16, kButton}, "", 30, kGold);
  }
  for (float x : {30.f, kRightColumn}) {
    ui.text(page, "Key_Head", Rect{x + 210, 98, kKeyW, 30}, std::string(settingRow("keys").label),
            20, kSoft);
    ui.text(page, "Pad_Head", Rect{x + 370, 98, kKeyW, 30}, std::string(settingRow("pads").label),
            20, kSoft);
  }
  Button& reset =
      ui.button(page, "ResetKeys", Rect{kRightColumn + 210, kTop + 4 * kRow, 310, kButton}, &p,
                "ResetKeys", {}, styles::kRed);
  ui.iconLabel(reset.gameObject(), "replay", "USUAL KEYS", 26);
  p.status =
      &ui.text(page, "Status", Rect{30, kTop + 5 * kRow + 4, kBodyW - 60, 44}, "", 26, kGold);
}

// The editor: a preview of each control where the fight puts it, the safe area's outline, the
// smallest size, and a toolbar of steps for those who would rather tap than drag.
LayoutEditor& layoutEditor(UiKit& ui, int sortOrder) {
  GameObject& layer = ui.layer("Layout_Editor", sortOrder + 1, false);
  ui.panel(layer, "Backdrop", Rect{0, 0, kScreenWidth, kScreenHeight}, Color::rgb(18, 22, 44), 0,
           Color::rgb(40, 30, 70));
  auto& ed = layer.add<LayoutEditor>();
  ed.layer = &layer;
  // The whole screen answers a press: it says where a drag starts and how far it has gone.
  GameObject& area = ui.node(layer, "Layout_Drag", Rect{0, 0, kScreenWidth, kScreenHeight});
  auto& drag = area.add<VirtualJoystick>();
  drag.radius = 4 * kScreenWidth;
  drag.deadZone = 0;
  drag.bindPress(ed, "Grab");
  ed.drag = &drag;

  const Color rim = Color::rgb(255, 206, 70, 150);
  const Rect s = kSafeArea;
  for (Rect edge : {Rect{s.x, s.y, s.w, 3}, Rect{s.x, s.y + s.h - 3, s.w, 3},
                    Rect{s.x, s.y, 3, s.h}, Rect{s.x + s.w - 3, s.y, 3, s.h}})
    ui.panel(layer, "Safe_Area", edge, rim, 0);
  ui.text(layer, "Safe_Label", Rect{s.x + 12, s.y + s.h - 40, 400, 34}, "SAFE AREA", 20, kGold,
          Text::Align::Left);

  // The frame round the chosen control, under the controls.
  ed.selection = &ui.panel(layer, "Selection", Rect{}, Color::rgb(255, 206, 70, 200), 12);
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const LayoutRow& row = kLayout[i];
    const bool stick = row.control == LayoutControl::Stick;
    GameObject& p =
        ui.panel(layer, "Preview_" + std::string(row.name), row.place,
                 stick ? Color::rgb(90, 190, 255, 60) : Color::rgb(58, 118, 222, 200), 24);
    if (stick)
      ui.text(p, "Name", Rect{0, 0, row.place.w, row.place.h}, "STICK AREA", 30, kSoft);
    else
      ui.picture(p, "Icon", Rect{20, 20, 60, 60}, std::string(controlRow(row.action).sprite));
    ed.previews[i] = &p;
  }
  ed.minimum = &ui.panel(layer, "Minimum", Rect{}, Color::rgb(255, 255, 255, 40), 8);
  ui.text(*ed.minimum.get(), "Minimum_Label", Rect{0, 0, kMinControlPx, kMinControlPx}, "48 dp", 20,
          kWhite);
  ed.handle = &ui.panel(layer, "Handle", Rect{}, Color::rgb(255, 206, 70, 230), 6);

  GameObject& bar = ui.node(layer, "Toolbar", Rect{0, 0, kScreenWidth, 220});
  ed.toolbar = &bar;
  float x = 96;
  auto tool = [&](const char* op, float y, float w, const char* sprite, const char* words,
                  ButtonStyle style = styles::kDark) {
    Button& b = ui.button(bar, op, Rect{x, y, w, kButton}, &ed, op, {}, style);
    if (words && sprite)
      ui.iconLabel(b.gameObject(), sprite, words, 26);
    else if (sprite)
      ui.picture(b.gameObject(), "Icon", Rect{22, 22, 46, 46}, sprite);
    else
      ui.text(b.gameObject(), "Sign", Rect{0, 0, w, kButton}, words, 44);
    x += w + 14;
    return &b;
  };
  tool("LayoutPrevious", 16, kButton, "prev", nullptr);
  GameObject& name = ui.panel(bar, "Chosen", Rect{x, 16, 260, kButton}, palette::kPill, 18);
  ed.caption = &ui.text(name, "Chosen_Caption", Rect{8, 0, 244, kButton}, "", 24, kWhite);
  x += 260 + 14;
  tool("LayoutNext", 16, kButton, "next", nullptr);
  tool("LayoutSmaller", 16, kButton, nullptr, "-");
  tool("LayoutBigger", 16, kButton, "plus", nullptr);
  tool("ResetLayout", 16, 150, "replay", "RESET", styles::kRed);
  tool("SaveLayout", 16, 150, "check", "SAVE", styles::kGreen);
  Button* close = tool("CloseLayout", 16, kButton, "close", nullptr, styles::kRed);
  close->cornerRadius = kButton / 2;
  close->shortcut = std::string(controlRow(Control::Pause).key);
  ed.hint =
      &ui.text(bar, "Editor_Hint", Rect{40, 120, 390, kButton}, "", 20, kSoft, Text::Align::Left);
  x = kScreenWidth / 2 - 2 * kButton - 21;
  tool("LayoutLeft", 120, kButton, nullptr, "<");
  tool("LayoutRight", 120, kButton, nullptr, ">");
  tool("LayoutUp", 120, kButton, nullptr, "^");
  tool("LayoutDown", 120, kButton, nullptr, "v");
  return ed;
}

}  // namespace

SettingsPanel& buildSettingsScreen(UiKit& ui, int sortOrder, GameObject* cover, bool fromMenu) {
  const UiKit::ScaledTexts bigger(ui);  // the screen's words follow its own text size
  GameObject& layer = ui.layer("Settings_Canvas", sortOrder, false);
  ui.shade(layer, "Settings_Shade");
  auto& p = layer.add<SettingsPanel>();
  p.layer = &layer;
  p.cover = cover;
  GameObject& body = ui.framedPanel(
      layer, "Settings_Panel",
      Rect{(kScreenWidth - kPanelW) / 2, (kScreenHeight - kPanelH) / 2, kPanelW, kPanelH});
  ui.text(body, "Title", Rect{24, 8, 268, kButton}, "SETTINGS", 44, kGold, Text::Align::Left);
  const char* tabs[] = {"SOUND & VIEW", "CONTROLS", "KEYS & PAD"};
  for (int i = 0; i < SettingsPanel::kPages; ++i) {
    Button& tab =
        ui.button(body, "Settings_Tab", Rect{300 + static_cast<float>(i) * 262, 8, 250, kButton},
                  &p, "ShowPage", MethodArg::of(i), styles::kDark);
    ui.text(tab.gameObject(), "Label", Rect{8, 0, 234, kButton}, tabs[i], 26);
    p.tabs[static_cast<std::size_t>(i)] = &tab;
    p.pages[static_cast<std::size_t>(i)] =
        &ui.node(body, "Settings_Page_" + std::to_string(i + 1), Rect{0, 0, kBodyW, kPanelH - 6});
  }
  Button& close = ui.button(body, "CloseSettings", Rect{kBodyW - 98, 8, kButton, kButton}, &p,
                            "CloseSettings", {}, styles::kRed);
  close.cornerRadius = kButton / 2;
  close.shortcut = std::string(controlRow(Control::Pause).key);
  ui.picture(close.gameObject(), "Icon", Rect{25, 25, 40, 40}, "close");
  p.close = &close;

  soundAndView(ui, p, *p.pages[0].get(), fromMenu);
  controlsPage(ui, p, *p.pages[1].get(), fromMenu);
  keysPage(ui, p, *p.pages[2].get());
  if (fromMenu) {
    // The editor measures the controls in pixels on a layout of its own: its words keep their size.
    UiKit::ScaledTexts::Off editor(ui);
    p.editor = &layoutEditor(ui, sortOrder);
  }
  p.ShowPage(0);
  return p;
}

}  // namespace sky
