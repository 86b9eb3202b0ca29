#include "game/settings/SettingsPanel.hpp"

#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/LayoutEditor.hpp"
#include "game/settings/ProgressFiles.hpp"

namespace sky {

namespace {

static_assert(static_cast<int>(SettingsPage::Hidden) == SettingsPanel::kPages,
              "a page of the screen for each shown SettingsPage");

constexpr Color kOn = Color::rgb(52, 178, 96);
constexpr Color kOnPressed = Color::rgb(30, 122, 62);
constexpr Color kOff = Color::rgb(40, 52, 104, 230);
constexpr Color kOffPressed = Color::rgb(24, 32, 70, 230);
constexpr Color kTabLit = Color::rgb(58, 118, 222);

std::string actionName(Control c) {
  return std::string(controlRow(c).action);
}

void show(const SettingsPanel::Shown& l, int percent, SettingRange r) {
  if (Text* t = l.value.get()) t->text = std::to_string(percent) + "%";
  if (Slider* s = l.bar.get()) {
    s->minValue = static_cast<float>(r.low);
    s->maxValue = static_cast<float>(r.high);
    s->value = static_cast<float>(percent);
  }
}

void show(const SettingsPanel::Shown& f, bool on, const std::string& caption) {
  if (Text* t = f.value.get()) t->text = caption;
  if (Button* b = f.button.get()) {
    b->normalColor = on ? kOn : kOff;
    b->pressedColor = on ? kOnPressed : kOffPressed;
  }
}

}  // namespace

const MethodTable& SettingsPanel::methodTable() {
  static const MethodTable table = [] {
    MethodTable t = Methods<SettingsPanel>("SettingsPanel")
                        .add("OpenSettings", &SettingsPanel::OpenSettings)
                        .add("CloseSettings", &SettingsPanel::CloseSettings)
                        .add("ShowPage", &SettingsPanel::ShowPage)
                        .add("OpenLayoutEditor", &SettingsPanel::OpenLayoutEditor)
                        .add("RemapKey", &SettingsPanel::RemapKey)
                        .add("RemapPad", &SettingsPanel::RemapPad)
                        .add("ResetKeys", &SettingsPanel::ResetKeys)
                        .add("ExportProgress", &SettingsPanel::ExportProgress)
                        .add("ImportProgress", &SettingsPanel::ImportProgress)
                        .build();
    // Each shown row's buttons, by the names settingButton gives them.
    for (std::size_t i = 0; i < kSettingCount; ++i) {
      const SettingRow& row = kSettingRows[i];
      if (row.page == SettingsPage::Hidden || !heldAsNumber(row.field.kind)) continue;
      for (int direction : {-1, 1}) {
        if (direction < 0 && row.field.kind != SettingKind::Percent) continue;  // one button
        t.add(settingButton(row, direction),
              {ParamKind::None, [i, direction](Script& s, const MethodArg&) {
                 static_cast<SettingsPanel&>(s).step(i, direction);
               }});
      }
    }
    ScriptRegistry::add(t);
    return t;
  }();
  return table;
}

// RemapPad() hands these names out and update() looks for them, so both go through here. They
// cannot be mistaken for a key in assignableKeys(), none of which starts with "Pad".
std::string SettingsPanel::padKey(PadControl pad) {
  return "Pad " + std::string(padName(pad));
}

void SettingsPanel::OpenSettings() {
  if (GameObject* c = cover.get()) c->setActive(false);
  if (GameObject* l = layer.get()) l->setActive(true);
  say("");
  if (Text* t = progressNote.get()) t->text = kNote;
  ShowPage(page_);
}

void SettingsPanel::CloseSettings() {
  // Closing in the middle of a pad wait would otherwise leave the pad buttons on their raw names.
  stopListening();
  if (GameObject* l = layer.get()) l->setActive(false);
  if (GameObject* c = cover.get()) c->setActive(true);
}

// A number out of range is ignored before anything is touched. A change of page drops a wait for a
// key or button.
void SettingsPanel::ShowPage(int page) {
  if (page < 0 || page >= kPages) return;
  stopListening();
  page_ = page;
  for (int i = 0; i < kPages; ++i) {
    if (GameObject* p = pages[static_cast<std::size_t>(i)].get()) p->setActive(i == page);
    if (Button* t = tabs[static_cast<std::size_t>(i)].get())
      t->normalColor = i == page ? kTabLit : kOff;
  }
  refresh();
}

void SettingsPanel::setMusic(int percent) {
  GameSettings::change([&](Settings& s) {
    s.musicVolume = percent;
    // Zero is not remembered: going from 10 to 0 leaves musicBeforeMute at 10, the level to come
    // back to.
    if (percent > 0) s.musicBeforeMute = percent;
  });
  // The music toggle and the volume are one thing: silent is muted, anything else is not.
  KeyValueStore& store = engine().store();
  const int mute = percent == 0 ? 1 : 0;
  // Written when the stored flag differs, so a step from 50 to 60 does not write the store again.
  if (store.getInt(keys::MUTE) != mute) {
    store.setInt(keys::MUTE, mute);
    store.flush();
  }
}

void SettingsPanel::step(std::size_t i, int direction) {
  if (i >= kSettingCount) return;
  const SettingRow& row = kSettingRows[i];
  if (!heldAsNumber(row.field.kind)) return;
  const int now = row.field.get(GameSettings::get());
  const SettingRange r = row.range;
  const int next = row.field.kind == SettingKind::Percent ? stepPercent(now, r, direction)
                   : now >= r.high                        ? r.low
                                                          : now + 1;
  if (row.applies == Applies::MixerAndMute) return setMusic(next);
  GameSettings::change([&](Settings& s) { row.field.set(s, next); });
}

void SettingsPanel::OpenLayoutEditor() {
  LayoutEditor* e = editor.get();
  if (!e) return;
  stopListening();
  // The layer goes off before open() gathers the active layers, and is handed over as the one
  // CloseLayout() switches back on.
  if (GameObject* l = layer.get()) l->setActive(false);
  e->open(layer.get());
}

void SettingsPanel::RemapKey(int control) {
  const Control c = static_cast<Control>(control);
  if (control < 0 || control >= static_cast<int>(Control::kCount) || !remappable(c)) return;
  // Ends an earlier wait first; if that was for a pad button, the player's scheme comes back
  // before keys are listened for.
  stopListening();
  listen_ = Listen::Key;
  action_ = c;
  if (Button* b = close.get()) b->interactable = false;  // Escape cancels the wait instead
  say("Press a key for " + actionName(c) + "  (Escape cancels)");
}

void SettingsPanel::RemapPad(int control) {
  const Control c = static_cast<Control>(control);
  if (control < 0 || control >= static_cast<int>(Control::kCount) || !remappable(c)) return;
  stopListening();
  listen_ = Listen::Pad;
  action_ = c;
  if (Button* b = close.get()) b->interactable = false;
  // While waiting, each pad button presses a name of its own, so the screen hears which it was.
  if (GameSettings::usePadScheme) {
    std::vector<PadBinding> raw;
    for (PadControl p : assignablePads()) raw.push_back({p, padKey(p)});
    // Start presses the pause key, so update() hears Start and Escape as the same cancel.
    raw.push_back({PadControl::Start, std::string(controlRow(Control::Pause).key)});
    GameSettings::usePadScheme(raw);
  }
  say("Press a pad button for " + actionName(c) + "  (Start or Escape cancels)");
}

// Covers the bindings alone; volumes, layout and the rest stay as they are.
void SettingsPanel::ResetKeys() {
  stopListening();
  GameSettings::change([](Settings& s) { resetBindings(s); });
  say("Keys and pad buttons are back to the usual ones.");
}

void SettingsPanel::ExportProgress() {
  if (!progressNote.get()) return;
  stopListening();
  tell(exportProgress(engine(), std::time(nullptr)));
}

void SettingsPanel::ImportProgress() {
  if (!progressNote.get()) return;
  stopListening();
  Engine& e = engine();
  const WeakRef<SettingsPanel> self(this);
  // The platform's chooser answers later, maybe once this screen is gone.
  const auto chosen = [&e, self](std::optional<std::string> text) {
    const ProgressTold t = text ? importProgress(e, *text, "")
                                : ProgressTold{false, "No file was chosen; nothing changed.", {}};
    if (SettingsPanel* p = self.get()) p->tell(t);
  };
  // Said first: a chooser may answer before it returns.
  tell({false, "Choose the file of progress to import.", {}});
  ProgressFiles& files = progressFiles(e);
  if (files.askForUpload && files.askForUpload(chosen)) return;
  tell(importFromFolder(e));
}

void SettingsPanel::tell(const ProgressTold& told) {
  if (Text* t = progressNote.get()) t->compose(told.format, told.values);
}

// Can be called when nothing is waiting. The pad scheme is put back before listen_ is cleared,
// since listen_ is what tells that it was replaced. Setting action_ to kCount matches no row, so
// refresh() shows no "...".
void SettingsPanel::stopListening() {
  if (listen_ == Listen::Pad && GameSettings::usePadScheme)
    GameSettings::usePadScheme(padScheme(GameSettings::get()));
  listen_ = Listen::None;
  action_ = Control::kCount;
  if (Button* b = close.get()) b->interactable = true;
}

void SettingsPanel::heardKey(const std::string& key) {
  if (listen_ != Listen::Key) return;
  // Kept aside because stopListening() clears action_ before the message is made.
  const Control c = action_;
  if (key == controlRow(Control::Pause).key) {
    stopListening();
    say("");
    return;
  }
  // remapKey() works on a copy, which becomes the settings in force on Done alone, so a refused
  // key changes nothing.
  Settings next = GameSettings::get();
  const RemapResult r = remapKey(next, c, key);
  stopListening();
  switch (r.result) {
    case Remap::Done:
      GameSettings::replace(next);
      say(actionName(c) + " is now on " + key + ".");
      break;
    case Remap::Taken:
      say(key + " is already " + actionName(r.other) + ": choose another key.");
      break;
    default:
      say(key + " is kept for moving and the menus: choose another key.");
      break;
  }
}

void SettingsPanel::heardPad(PadControl pad) {
  if (listen_ != Listen::Pad) return;
  const Control c = action_;
  Settings next = GameSettings::get();
  const RemapResult r = remapPad(next, c, pad);
  // Puts the scheme back itself and does not leave that to the listeners: choosing the button the
  // action already has is no change for them to hear of.
  stopListening();
  const std::string name(padName(pad));
  switch (r.result) {
    case Remap::Done:
      GameSettings::replace(next);
      say(actionName(c) + " is now on pad " + name + ".");
      break;
    case Remap::Swapped:
      GameSettings::replace(next);
      // `next` holds the bindings after the swap, so this names the button the other action
      // received.
      say(actionName(c) + " is now on pad " + name + "; " + actionName(r.other) + " takes pad " +
          std::string(padName(next.pads[static_cast<std::size_t>(r.other)])) + ".");
      break;
    default:
      say("Pad " + name + " stays as it is: choose another button.");
      break;
  }
}

void SettingsPanel::update() {
  const Input& in = engine().input();
  // Assignable keys are tried first and the first one found ends the search, so two keys pressed
  // together give one binding. refresh() is then left to the next frame.
  if (listen_ == Listen::Key) {
    for (const std::string& k : assignableKeys())
      if (in.keyPressedThisFrame(k)) return heardKey(k);
    // These cannot be given to an action; they are heard so that heardKey() can say why. A key in
    // none of the lists, such as F11, leaves the wait running.
    for (const char* kept : {"Left", "Right", "Up", "Down", "W", "A", "S", "D", "Return"})
      if (in.keyPressedThisFrame(kept)) return heardKey(kept);
    if (in.keyPressedThisFrame(std::string(controlRow(Control::Pause).key)))
      return heardKey(std::string(controlRow(Control::Pause).key));
  } else if (listen_ == Listen::Pad) {
    for (PadControl p : assignablePads())
      if (in.keyPressedThisFrame(padKey(p))) return heardPad(p);
    if (in.keyPressedThisFrame(std::string(controlRow(Control::Pause).key))) {
      stopListening();
      say("");
    }
  }
  refresh();
}

void SettingsPanel::refresh() {
  const Settings& s = GameSettings::get();
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.page == SettingsPage::Hidden || !heldAsNumber(row.field.kind)) continue;
    const int v = row.field.get(s);
    if (row.field.kind == SettingKind::Percent)
      show(shown[i], v, row.range);
    else
      show(shown[i], v != 0, row.caption(v));
  }
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const bool waiting = static_cast<std::size_t>(action_) == i;
    if (Text* t = keyTexts[i].get())
      t->text = waiting && listen_ == Listen::Key ? "..." : s.keys[i];
    if (Text* t = padTexts[i].get())
      t->text = waiting && listen_ == Listen::Pad ? "..." : std::string(padName(s.pads[i]));
  }
}

void SettingsPanel::say(const std::string& words) {
  if (Text* t = status.get()) t->text = words;
}

// An empty "listening" means no wait is under way, so a reader of these fields can tell when a
// remap has ended.
void SettingsPanel::inspect(nlohmann::json& f) const {
  f["page"] = page_;
  f["listening"] = listen_ == Listen::Key ? "key" : listen_ == Listen::Pad ? "pad" : "";
}

}  // namespace sky
