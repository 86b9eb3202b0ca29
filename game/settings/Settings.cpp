/*
 * Holds the rules behind the settings value: its stock state, its JSON form, which keys and pad
 * buttons an action may be given, and how numbers are written. Reading starts from a
 * default-constructed Settings, so a value that is absent or refused keeps its stock form. The
 * reader and the remapping functions both go by remappable() and the lists of assignable keys and
 * pads, which holds a file and the settings screen to the same choice. padScheme() then joins pads
 * to keys for the platform.
 */
#include "game/settings/Settings.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/settings/ControlLayout.hpp"

namespace sky {

namespace {

// Indexed by NumberStyle, so the order has to follow the enum; the assert below catches a missing
// word but not two in the wrong order.
const char* const kNumberNames[] = {"plain", "comma", "dot", "space"};
static_assert(std::size(kNumberNames) == static_cast<std::size_t>(NumberStyle::kCount));

std::string_view jsonName(Control c) {
  return controlRow(c).button;
}

// The pad buttons by the short names the pad shows ("A", "LB", ...).
PadControl padByName(std::string_view name) {
  for (PadControl p : assignablePads())
    if (padName(p) == name) return p;
  return PadControl::None;
}

// Refuses and does not clamp: a volume of 300 gives the fallback, not 100. Values between steps,
// such as 55, are taken. The range is tested as long long, so a huge number is turned away before
// it is narrowed to int.
int readPercent(const nlohmann::json& j, const char* name, int fallback, PercentRange r) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return fallback;
  const long long v = it->get<long long>();
  return v < r.low || v > r.high ? fallback : static_cast<int>(v);
}

bool readBool(const nlohmann::json& j, const char* name, bool fallback) {
  const auto it = j.find(name);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool finite(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Keys (or pads) read whole or not at all: a file where two actions share one would make one
// press do two things, so such a set falls back to the stock one.
template <class T, class Parse, class Allowed>
void readBindings(const nlohmann::json& j, const char* name, std::array<T, kControlCount>& out,
                  Parse parse, Allowed allowed) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_object()) return;
  // Works on a copy, so each early return below leaves `out` as it came in. An action the file
  // does not name keeps its binding from `out`.
  std::array<T, kControlCount> next = out;
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const Control c = static_cast<Control>(i);
    if (!remappable(c)) continue;
    const auto v = it->find(std::string(jsonName(c)));
    if (v == it->end() || !v->is_string()) continue;
    const T value = parse(v->get<std::string>());
    if (!allowed(value)) return;
    next[i] = value;
  }
  // The file's choices are tested together with those left at stock, so a file that gives Dash the
  // stock key of Attack and does not mention Attack is refused as a whole.
  for (std::size_t a = 0; a < kControlCount; ++a)
    for (std::size_t b = a + 1; b < kControlCount; ++b)
      if (remappable(static_cast<Control>(a)) && remappable(static_cast<Control>(b)) &&
          next[a] == next[b])
        return;
  out = next;
}

}  // namespace

// Rows are matched by index, so kControls must be in the order of Control and kLayout in the order
// of LayoutControl.
Settings::Settings() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    keys[i] = std::string(kControls[i].key);
    pads[i] = kControls[i].pad;
  }
  for (std::size_t i = 0; i < kLayoutCount; ++i) layout[i] = kLayout[i].place;
}

// Compares field by field: a field added to the struct and not here would let two different
// settings count as equal.
bool Settings::operator==(const Settings& o) const {
  auto same = [](Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  for (std::size_t i = 0; i < kLayoutCount; ++i)
    if (!same(layout[i], o.layout[i])) return false;
  return musicVolume == o.musicVolume && soundVolume == o.soundVolume &&
         musicBeforeMute == o.musicBeforeMute && shake == o.shake &&
         reducedFlashes == o.reducedFlashes && controlSize == o.controlSize &&
         controlOpacity == o.controlOpacity && leftHanded == o.leftHanded &&
         fullscreen == o.fullscreen && numbers == o.numbers && adsEnabled == o.adsEnabled &&
         keys == o.keys && pads == o.pads;
}

// Just the sign of `direction` counts, and zero steps up. The clamp holds the ends: 95 up by 10
// gives 100, and 90 down in kSizeRange stays 90.
int stepPercent(int value, PercentRange r, int direction) {
  const int next = value + (direction < 0 ? -r.step : r.step);
  return std::clamp(next, r.low, r.high);
}

nlohmann::json settingsToJson(const Settings& s) {
  nlohmann::json keys = nlohmann::json::object(), pads = nlohmann::json::object(),
                 layout = nlohmann::json::object();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const Control c = static_cast<Control>(i);
    if (!remappable(c)) continue;
    keys[std::string(jsonName(c))] = s.keys[i];
    pads[std::string(jsonName(c))] = std::string(padName(s.pads[i]));
  }
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const Rect r = s.layout[i];
    layout[std::string(kLayout[i].name)] = {r.x, r.y, r.w, r.h};
  }
  return {{"version", Settings::kVersion},
          {"musicVolume", s.musicVolume},
          {"soundVolume", s.soundVolume},
          {"musicBeforeMute", s.musicBeforeMute},
          {"shake", s.shake},
          {"reducedFlashes", s.reducedFlashes},
          {"controlSize", s.controlSize},
          {"controlOpacity", s.controlOpacity},
          {"leftHanded", s.leftHanded},
          {"fullscreen", s.fullscreen},
          {"numbers", std::string(numberStyleName(s.numbers))},
          {"adsEnabled", s.adsEnabled},
          {"keys", keys},
          {"pads", pads},
          {"layout", layout}};
}

// `out` is written at the very end, so a refusal leaves it as it was. A version above kVersion is
// read too, and fields unknown here are ignored.
bool settingsFromJson(const nlohmann::json& j, Settings& out, std::string& error) {
  if (!j.is_object()) {
    error = "settings are not a JSON object";
    return false;
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || version->get<long long>() < 1) {
    error = "settings carry no version";
    return false;
  }
  Settings s;
  s.musicVolume = readPercent(j, "musicVolume", s.musicVolume, kVolumeRange);
  s.soundVolume = readPercent(j, "soundVolume", s.soundVolume, kVolumeRange);
  s.musicBeforeMute = readPercent(j, "musicBeforeMute", s.musicBeforeMute, kVolumeRange);
  s.shake = readPercent(j, "shake", s.shake, kShakeRange);
  s.reducedFlashes = readBool(j, "reducedFlashes", s.reducedFlashes);
  s.controlSize = readPercent(j, "controlSize", s.controlSize, kSizeRange);
  s.controlOpacity = readPercent(j, "controlOpacity", s.controlOpacity, kOpacityRange);
  s.leftHanded = readBool(j, "leftHanded", s.leftHanded);
  s.fullscreen = readBool(j, "fullscreen", s.fullscreen);
  s.adsEnabled = readBool(j, "adsEnabled", s.adsEnabled);
  if (const auto n = j.find("numbers"); n != j.end() && n->is_string())
    for (std::size_t i = 0; i < std::size(kNumberNames); ++i)
      if (n->get<std::string>() == kNumberNames[i]) s.numbers = static_cast<NumberStyle>(i);
  readBindings(
      j, "keys", s.keys, [](const std::string& v) { return v; },
      [](const std::string& v) { return assignableKey(v); });
  readBindings(
      j, "pads", s.pads, [](const std::string& v) { return padByName(v); },
      [](PadControl p) { return p != PadControl::None; });
  if (const auto l = j.find("layout"); l != j.end() && l->is_object()) {
    for (std::size_t i = 0; i < kLayoutCount; ++i) {
      const auto r = l->find(std::string(kLayout[i].name));
      // Unlike the bindings, each place stands alone: a bad one is skipped and the others are
      // still read.
      if (r == l->end() || !r->is_array() || r->size() != 4) continue;
      if (!std::all_of(r->begin(), r->end(), finite)) continue;
      const Rect read{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(),
                      (*r)[3].get<float>()};
      const Rect stock = kLayout[i].place;
      // A stock place is taken as it is, without passing through keptInside(), so an unmoved
      // control reads back unchanged.
      const bool isStock =
          read.x == stock.x && read.y == stock.y && read.w == stock.w && read.h == stock.h;
      s.layout[i] = isStock ? stock : keptInside(read, static_cast<LayoutControl>(i));
    }
  }
  out = s;
  return true;
}

// A control that is not listed is refused by default, so a new action has to be added here before
// it can be remapped, saved or read.
bool remappable(Control c) {
  switch (c) {
    case Control::Attack:
    case Control::Dash:
    case Control::Skill1:
    case Control::Skill2:
    case Control::Skill3:
    case Control::Guard:
    case Control::Charge:
    case Control::Transform:
    case Control::SpecialCombo:
      return true;
    default:
      return false;
  }
}

// The order matters to the settings screen: when two of these keys go down in one frame, the first
// in this list is heard.
const std::vector<std::string>& assignableKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c)
      if (c != 'W' && c != 'A' && c != 'S' && c != 'D') out.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
    for (const char* named : {"Space", "Tab", "Backspace"}) out.emplace_back(named);
    return out;
  }();
  return keys;
}

bool assignableKey(std::string_view key) {
  const auto& all = assignableKeys();
  return std::find(all.begin(), all.end(), key) != all.end();
}

const std::vector<PadControl>& assignablePads() {
  static const std::vector<PadControl> pads = {PadControl::A,
                                               PadControl::B,
                                               PadControl::X,
                                               PadControl::Y,
                                               PadControl::LeftShoulder,
                                               PadControl::RightShoulder,
                                               PadControl::LeftTrigger,
                                               PadControl::RightTrigger,
                                               PadControl::Back};
  return pads;
}

// Shared by keys and pads. `bound` is written after the checks have passed, and the action's own
// entry is passed over, so giving an action the value it already has ends in Done.
template <class T, class Allowed>
static RemapResult remap(std::array<T, kControlCount>& bound, Control action, const T& value,
                         Allowed allowed) {
  if (!remappable(action)) return {Remap::NotRemappable};
  if (!allowed(value)) return {Remap::Reserved};
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const Control other = static_cast<Control>(i);
    if (other != action && remappable(other) && bound[i] == value) return {Remap::Taken, other};
  }
  bound[static_cast<std::size_t>(action)] = value;
  return {Remap::Done};
}

RemapResult remapKey(Settings& s, Control action, const std::string& key) {
  return remap(s.keys, action, key, [](const std::string& k) { return assignableKey(k); });
}

RemapResult remapPad(Settings& s, Control action, PadControl pad) {
  const auto& all = assignablePads();
  // remappable() is asked before indexing because Control::kCount would point past the array.
  const PadControl old = remappable(action) ? s.pads[static_cast<std::size_t>(action)] : pad;
  RemapResult r = remap(s.pads, action, pad, [&](PadControl p) {
    return std::find(all.begin(), all.end(), p) != all.end();
  });
  // With Attack on A and Dash on B, giving Attack B comes back as Taken by Dash; Dash then gets A
  // and Attack gets B, so no button is shared or lost.
  if (r.result == Remap::Taken) {
    s.pads[static_cast<std::size_t>(r.other)] = old;
    s.pads[static_cast<std::size_t>(action)] = pad;
    r.result = Remap::Swapped;
  }
  return r;
}

void resetBindings(Settings& s) {
  const Settings stock;
  s.keys = stock.keys;
  s.pads = stock.pads;
}

// Goes through the fixed controls as well, so one that has both a pad button and a key stays in
// the scheme. Since a pad button presses a key by name, remapping a key alters the scheme too.
std::vector<PadBinding> padScheme(const Settings& s) {
  std::vector<PadBinding> out;
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (s.pads[i] != PadControl::None && !s.keys[i].empty()) out.push_back({s.pads[i], s.keys[i]});
  return out;
}

Control actionForKey(const Settings& s, std::string_view key) {
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (remappable(static_cast<Control>(i)) && s.keys[i] == key) return static_cast<Control>(i);
  return Control::kCount;
}

std::string formatNumber(long long n, NumberStyle style) {
  std::string digits = std::to_string(n);
  const char* sep = style == NumberStyle::Comma ? "," : style == NumberStyle::Dot ? "." : " ";
  if (style == NumberStyle::Plain || style == NumberStyle::kCount) return digits;
  const bool negative = !digits.empty() && digits[0] == '-';
  // The sign is kept out of the count, so -123456 becomes -123,456 and not -,123,456.
  const std::size_t first = negative ? 1 : 0;
  std::string out;
  const std::size_t count = digits.size() - first;
  for (std::size_t i = 0; i < count; ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
    // (6 left) and i = 4 (3 left), giving 1,234,567. The i > 0 test keeps 123456 from starting
    // with one.
    if (i > 0 && (count - i) % 3 == 0) out += sep;
    out += digits[first + i];
  }
  return (negative ? "-" : "") + out;
}

std::string_view numberStyleName(NumberStyle style) {
  const auto i = static_cast<std::size_t>(style);
  return i < std::size(kNumberNames) ? kNumberNames[i] : kNumberNames[0];
}

}  // namespace sky
