#include "game/ui/UiKit.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Catalogue.hpp"
#include "game/core/Controls.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/settings/Camera_Music.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/ui/Words.hpp"

namespace sky {

const MethodTable& UiSound::methodTable() {
  static const MethodTable table =
      Methods<UiSound>("UiSound").add("Click", &UiSound::Click).build();
  return table;
}

void UiSound::Click() {
  playEffect(audioSource, clips::kClick);
}

const MethodTable& PanelSwitch::methodTable() {
  static const MethodTable table = Methods<PanelSwitch>("PanelSwitch")
                                       .add("Open", &PanelSwitch::Open)
                                       .add("Close", &PanelSwitch::Close)
                                       .add("Toggle", &PanelSwitch::Toggle)
                                       .build();
  return table;
}

void PanelSwitch::Open() {
  if (target) target->setActive(true);
}
void PanelSwitch::Close() {
  if (target) target->setActive(false);
}
void PanelSwitch::Toggle() {
  if (target) target->setActive(!target->activeSelf());
}

const MethodTable& BalanceLabels::methodTable() {
  static const MethodTable table = Methods<BalanceLabels>("BalanceLabels").build();
  return table;
}

void BalanceLabels::update() {
  const KeyValueStore& store = engine().store();
  // Written the way the player chose in the settings (12345, 12,345, ...), or the language's way.
  const Settings& settings = GameSettings::get();
  const NumberStyle style = numberStyleOf(settings.numbers, settings.language);
  // A negative balance (a damaged store) shows as none.
  const auto shown = [&](const char* key) { return std::max(0, store.getInt(key)); };
  if (balls) balls->text = formatNumber(shown(keys::TOTAL_BALL), style);
  if (points) points->text = formatNumber(shown(keys::TOTAL_POINT), style);
  if (dp) dp->text = formatNumber(shown(keys::TOTAL_DP), style);
}

void TabLook::show(bool isOpen) const {
  if (button) {
    button->normalColor = isOpen ? open : rest;
    // A tab that is open while it cannot be pressed (the page's own tabs) keeps the lit face.
    if (isOpen) button->disabledColor = open;
  }
  if (bar) bar->setActive(isOpen);
}

std::string needsFormat(const char* unit) {
  return std::string("needs {0} ") + unit;
}

std::string needsText(int price, const char* unit) {
  return fillFormat(needsFormat(unit), {std::to_string(price)});
}

const MethodTable& PriceGate::methodTable() {
  static const MethodTable table = Methods<PriceGate>("PriceGate").build();
  return table;
}

void PriceGate::refresh() {
  const int balance = balanceKey ? engine().store().getInt(balanceKey) : 0;
  affordable_ = balance >= price;
  if (button) {
    button->interactable = affordable_;
    button->disabledColor = palette::kButtonOff;
    button->stripedWhenOff = true;
  }
  if (caption) caption->color = affordable_ ? palette::kWhite : palette::kSoft.withAlpha(0.6f);
  if (why) {
    if (affordable_)
      why->text.clear();
    else if (why->text != needsText(price, unit))
      why->compose(needsFormat(unit), {std::to_string(price)});
  }
}

void PriceGate::inspect(nlohmann::json& f) const {
  f["price"] = price;
  f["affordable"] = affordable_;
}

const MethodTable& TextScale::methodTable() {
  static const MethodTable table = Methods<TextScale>("TextScale").build();
  return table;
}

float TextScale::sized(float size, float room, int percent) {
  const float wanted = size * static_cast<float>(percent) / 100.f;
  // Grows into the box's height, never shrinks below what the scene asked for.
  return std::max(size, std::min(wanted, room));
}

Rect TextScale::placed(Rect usual, Rect largest, int percent) {
  const float k = std::clamp(static_cast<float>(percent - kUsual) / (kLargest - kUsual), 0.f, 1.f);
  const auto part = [k](float a, float b) { return a + (b - a) * k; };
  return {part(usual.x, largest.x), part(usual.y, largest.y), part(usual.w, largest.w),
          part(usual.h, largest.h)};
}

void TextScale::apply() {
  const int percent = GameSettings::get().textScale;
  if (percent == applied_) return;
  applied_ = percent;
  for (const Placed& p : places)
    if (GameObject* o = p.object.get())
      o->get<UiRect>()->rect = placed(p.usual, p.largest, percent);
  // Each text grows into its box as it stands now.
  for (const Entry& e : texts)
    if (Text* t = e.text.get())
      t->size = sized(e.size, t->gameObject().get<UiRect>()->rect.h, percent);
}

UiKit::UiKit(Engine& engine) : engine_(engine) {
  keepLanguage(engine);
  GameObject& o = engine.create("UiSound");
  auto& source = o.add<AudioSource>();
  sound_ = &o.add<UiSound>();
  sound_->audioSource = &source;
  textScale_ = &o.add<TextScale>();
  textScale_->apply();  // texts are made at the size in force
}

GameObject& UiKit::layer(const std::string& name, int sortOrder, bool shown) {
  GameObject& o = engine_.create(name);
  o.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  o.add<Canvas>().sortOrder = sortOrder;
  o.setActive(shown);
  return o;
}

GameObject& UiKit::node(GameObject& parent, const std::string& name, Rect r) {
  GameObject& o = engine_.create(name, &parent);
  o.add<UiRect>(r);
  return o;
}

GameObject& UiKit::panel(GameObject& parent, const std::string& name, Rect r, Color fill,
                         float radius, Color gradientTo) {
  GameObject& o = node(parent, name, r);
  auto& img = o.add<Image>();
  img.color = fill;
  img.cornerRadius = radius;
  img.gradientTo = gradientTo;
  return o;
}

GameObject& UiKit::framedPanel(GameObject& parent, const std::string& name, Rect r) {
  // The rim is the panel's own picture; the body sits 3 px inside it. Children go on the body.
  GameObject& rim = panel(parent, name, r, palette::kRim, 26);
  return panel(rim, name + "_Body", Rect{3, 3, r.w - 6, r.h - 6}, palette::kPanelLow, 23,
               palette::kPanel);
}

Image& UiKit::picture(GameObject& parent, const std::string& name, Rect r,
                      const std::string& sprite, Color tint) {
  GameObject& o = node(parent, name, r);
  auto& img = o.add<Image>();
  img.sprite = sprite;
  img.color = tint;
  return img;
}

Text& UiKit::text(GameObject& parent, const std::string& name, Rect r, const std::string& s,
                  float size, Color colour, Text::Align align) {
  GameObject& o = node(parent, name, r);
  auto& t = o.add<Text>();
  t.text = s;
  t.size = size;
  t.color = colour;
  t.align = align;
  if (scaleTexts && textScale_) {
    textScale_->texts.push_back({&t, size});
    t.size = TextScale::sized(size, r.h, textScale_->appliedPercent());
  }
  return t;
}

void UiKit::atLargest(GameObject& o, Rect largest) {
  if (!textScale_) return;
  UiRect& ui = *o.get<UiRect>();
  textScale_->places.push_back({&o, ui.rect, largest});
  const int percent = textScale_->appliedPercent();
  ui.rect = TextScale::placed(ui.rect, largest, percent);
  // Its text, if it is one, takes the room at once.
  for (const TextScale::Entry& e : textScale_->texts)
    if (e.text.get() == o.get<Text>() && e.text.get())
      e.text.get()->size = TextScale::sized(e.size, ui.rect.h, percent);
}

Button& UiKit::button(GameObject& parent, const std::string& name, Rect r, Script* target,
                      const std::string& method, MethodArg arg, ButtonStyle style) {
  GameObject& o = node(parent, name, r);
  auto& b = o.add<Button>();
  b.normalColor = style.normal;
  b.pressedColor = style.pressed;
  b.cornerRadius = style.radius;
  if (target) b.bind(*target, method, std::move(arg));
  if (sound_) b.bindDown(*sound_, "Click");
  return b;
}

TabLook UiKit::tab(Button& tab, Color open) {
  const Rect r = tab.gameObject().get<UiRect>()->rect;
  GameObject& bar =
      panel(tab.gameObject(), "Open_Bar", Rect{14, r.h - 10, r.w - 28, 6}, palette::kGold, 3);
  bar.setActive(false);
  return {&tab, &bar, tab.normalColor, open};
}

namespace {
// Where iconLabel() puts the icon and the caption on a button of w x h.
struct IconLabelPlaces {
  Rect icon, label;
};
IconLabelPlaces iconLabelPlaces(float w, float h) {
  const float icon = std::min(h - 16, 56.f);
  return {Rect{14, (h - icon) / 2, icon, icon}, Rect{icon + 18, 0, w - icon - 28, h}};
}
}  // namespace

void UiKit::buttonAtLargest(Button& b, Rect largest) {
  GameObject& o = b.gameObject();
  atLargest(o, largest);
  GameObject* icon = o.findChild("Icon");
  GameObject* label = o.findChild("Label");
  if (icon && label) {
    const IconLabelPlaces at = iconLabelPlaces(largest.w, largest.h);
    atLargest(*icon, at.icon);
    atLargest(*label, at.label);
  }
}

Text& UiKit::iconLabel(GameObject& button, const std::string& sprite, const std::string& caption,
                       float size, Color colour) {
  const Rect r = button.get<UiRect>()->rect;
  const IconLabelPlaces at = iconLabelPlaces(r.w, r.h);
  picture(button, "Icon", at.icon, sprite);
  Text& label = text(button, "Label", at.label, caption, size, colour);
  label.shadow = colour.r + colour.g + colour.b > 1.5f;  // dark ink on a light face needs none
  return label;
}

GameObject& UiKit::shade(GameObject& layer, const std::string& name) {
  GameObject& o = node(layer, name, Rect{0, 0, kScreenWidth, kScreenHeight});
  auto& img = o.add<Image>();
  img.color = palette::kShade;
  // An inert button the size of the screen: presses on the shade never reach the menu below.
  auto& b = o.add<Button>();
  b.normalColor = b.pressedColor = b.disabledColor = Color{0, 0, 0, 0};
  b.cornerRadius = 0;
  return o;
}

PanelSwitch& UiKit::switcher(const std::string& name, GameObject& target) {
  auto& s = engine_.create(name).add<PanelSwitch>();
  s.target = &target;
  return s;
}

void UiKit::balances(GameObject& layer) {
  auto& labels = engine_.create("BalanceLabels").add<BalanceLabels>();
  struct Pill {
    const char* name;
    const char* sprite;
    Text** label;
  } pills[] = {{"Balls", "ball", &labels.balls},
               {"Points", "point", &labels.points},
               {"DP", "dp", &labels.dp}};
  constexpr float kW = 196, kH = 60, kGap = 12, kRight = kScreenWidth - 24;
  for (int i = 0; i < 3; ++i) {
    const float x = kRight - (3 - i) * kW - (2 - i) * kGap;
    GameObject& pill = panel(layer, std::string(pills[i].name) + "_Pill", Rect{x, 20, kW, kH},
                             palette::kPill, kH / 2);
    picture(pill, "Icon", Rect{8, 8, 44, 44}, pills[i].sprite);
    *pills[i].label =
        &text(pill, "Value", Rect{60, 0, kW - 72, kH}, "0", 30, palette::kWhite, Text::Align::Left);
  }
}

PauseScreen UiKit::pausePanel(PauseLayout at, Script* resumer, const std::string& resumeMethod,
                              std::initializer_list<PauseButton> buttons) {
  constexpr float kButtonW = 280, kButtonH = 90, kFirst = 120;
  GameObject& pause = layer("Pause_Canvas", 30, false);
  shade(pause, "Shade");
  GameObject& pp = framedPanel(
      pause, "Pause_Panel", Rect{(kScreenWidth - kPauseWidth) / 2, at.top, kPauseWidth, at.height});
  const float x = (kPauseWidth - 6 - kButtonW) / 2;
  {
    const ScaledTexts::Off large(*this);  // large already, and the gear sits beside it
    text(pp, "Title", Rect{0, 26, kPauseWidth - 6, 70}, "PAUSED", 56, palette::kGold);
  }
  Button& resume = button(pp, "Resume", Rect{x, kFirst, kButtonW, kButtonH}, resumer, resumeMethod,
                          {}, styles::kGreen);
  resume.shortcut = std::string(controlRow(Control::Pause).key);  // pauses and resumes
  iconLabel(resume.gameObject(), "play", "RESUME", 28);
  float y = kFirst;
  for (const PauseButton& b : buttons) {
    y += at.step;
    Button& made =
        button(pp, b.name, Rect{x, y, kButtonW, kButtonH}, b.target, b.method, {}, styles::kDark);
    iconLabel(made.gameObject(), b.sprite, b.caption, b.captionSize);
  }
  return {pause, pp};
}

void UiKit::musicToggle(GameObject& layer, Rect toggleAt, const std::string& tune) {
  GameObject& cam = engine_.create("Main Camera");
  cam.tag = "MainCamera";
  cam.add<Camera>();
  auto& music = cam.add<AudioSource>();
  music.clip = tune;
  music.loop = true;
  auto& toggle = cam.add<Camera_Music>();
  toggle.audioSource = &music;
  Button& b = button(layer, "Music_Toggle", toggleAt, &toggle, "OnMusic", {}, styles::kDark);
  b.cornerRadius = toggleAt.h / 2;
  const float pad = toggleAt.h * 0.18f;
  toggle.musicImage =
      &picture(b.gameObject(), "Icon", Rect{pad, pad, toggleAt.w - 2 * pad, toggleAt.h - 2 * pad},
               toggle.spriteNomar);
}

}  // namespace sky
