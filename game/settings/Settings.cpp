#include "game/settings/Settings.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/settings/ControlLayout.hpp"
#include "game/settings/SettingsTable.hpp"

namespace sky {

namespace {

const char* const kNumberNames[] = {"auto", "plain", "comma", "dot", "space"};
const char* const kHoldModeNames[] = {"hold", "toggle"};
static_assert(std::size(kHoldModeNames) == static_cast<std::size_t>(HoldMode::kCount));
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

// A percent, a switch or a choice as the file has it, or the usual value when it is missing,
// of another shape or out of range.
int readValue(const nlohmann::json& j, const SettingRow& row) {
  const auto it = j.find(std::string(row.key));
  if (it == j.end()) return row.usual;
  const SettingRange r = row.range;
  switch (row.field.kind) {
    case SettingKind::Percent: {
      if (!it->is_number_integer()) return row.usual;
      const long long v = it->get<long long>();
      return v < r.low || v > r.high ? row.usual : static_cast<int>(v);
    }
    case SettingKind::Switch:
      return it->is_boolean() ? (it->get<bool>() ? 1 : 0) : row.usual;
    case SettingKind::Choice:
      if (!it->is_string()) return row.usual;
      for (int v = r.low; v <= r.high; ++v)
        if (it->get<std::string>() == row.field.word(v)) return v;
      return row.usual;
    default:
      return row.usual;
  }
}

nlohmann::json valueJson(const Settings& s, const SettingRow& row) {
  const int v = row.field.get(s);
  switch (row.field.kind) {
    case SettingKind::Switch:
      return v != 0;
    case SettingKind::Choice:
      return std::string(row.field.word(v));
    default:
      return v;
  }
}

bool finite(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Keys (or pads) read whole or not at all: a file where two actions share one would make one
// press do two things, so such a set falls back to the stock one.
template <class T, class Parse, class Allowed>
void readBindings(const nlohmann::json& j, std::string_view name, std::array<T, kControlCount>& out,
                  Parse parse, Allowed allowed) {
  const auto it = j.find(std::string(name));
  if (it == j.end() || !it->is_object()) return;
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
  for (std::size_t a = 0; a < kControlCount; ++a)
    for (std::size_t b = a + 1; b < kControlCount; ++b)
      if (remappable(static_cast<Control>(a)) && remappable(static_cast<Control>(b)) &&
          next[a] == next[b])
        return;
  out = next;
}

void readLayout(const nlohmann::json& j, std::string_view name,
                std::array<Rect, kLayoutCount>& out) {
  const auto l = j.find(std::string(name));
  if (l == j.end() || !l->is_object()) return;
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const auto r = l->find(std::string(kLayout[i].name));
    if (r == l->end() || !r->is_array() || r->size() != 4) continue;
    if (!std::all_of(r->begin(), r->end(), finite)) continue;
    const Rect read{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(),
                    (*r)[3].get<float>()};
    const Rect stock = kLayout[i].place;
    out[i] = read == stock ? stock : keptInside(read, static_cast<LayoutControl>(i));
  }
}

}  // namespace

Settings::Settings() {
  for (const SettingRow& row : kSettingRows) {
    switch (row.field.kind) {
      case SettingKind::Keys:
        for (std::size_t i = 0; i < kControlCount; ++i) keys[i] = std::string(kControls[i].key);
        break;
      case SettingKind::Pads:
        for (std::size_t i = 0; i < kControlCount; ++i) pads[i] = kControls[i].pad;
        break;
      case SettingKind::Layout:
        for (std::size_t i = 0; i < kLayoutCount; ++i) layout[i] = kLayout[i].place;
        break;
      default:
        row.field.set(*this, row.usual);
        break;
    }
  }
}

int stepPercent(int value, SettingRange r, int direction) {
  const int next = value + (direction < 0 ? -r.step : r.step);
  return std::clamp(next, r.low, r.high);
}

nlohmann::json settingsToJson(const Settings& s) {
  nlohmann::json out = {{"version", Settings::kVersion}};
  for (const SettingRow& row : kSettingRows) {
    nlohmann::json& v = out[std::string(row.key)];
    switch (row.field.kind) {
      case SettingKind::Keys:
      case SettingKind::Pads:
        v = nlohmann::json::object();
        for (std::size_t i = 0; i < kControlCount; ++i) {
          const Control c = static_cast<Control>(i);
          if (!remappable(c)) continue;
          v[std::string(jsonName(c))] =
              row.field.kind == SettingKind::Keys ? s.keys[i] : std::string(padName(s.pads[i]));
        }
        break;
      case SettingKind::Layout:
        v = nlohmann::json::object();
        for (std::size_t i = 0; i < kLayoutCount; ++i) {
          const Rect r = s.layout[i];
          v[std::string(kLayout[i].name)] = {r.x, r.y, r.w, r.h};
        }
        break;
      default:
        v = valueJson(s, row);
        break;
    }
  }
  return out;
}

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
  for (const SettingRow& row : kSettingRows) {
    switch (row.field.kind) {
      case SettingKind::Keys:
        readBindings(
            j, row.key, s.keys, [](const std::string& v) { return v; },
            [](const std::string& v) { return assignableKey(v); });
        break;
      case SettingKind::Pads:
        readBindings(
            j, row.key, s.pads, [](const std::string& v) { return padByName(v); },
            [](PadControl p) { return p != PadControl::None; });
        break;
      case SettingKind::Layout:
        readLayout(j, row.key, s.layout);
        break;
      default:
        row.field.set(s, readValue(j, row));
        break;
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

NumberStyle numberStyleOf(NumberStyle style, Language language) {
  return style == NumberStyle::Automatic ? languageRow(languageInForce(language)).numbers : style;
}

std::string formatNumber(long long n, NumberStyle style) {
  if (style == NumberStyle::Automatic) style = numberStyleOf(style, Language::Automatic);
  std::string digits = std::to_string(n);
  const char* sep = style == NumberStyle::Comma ? "," : style == NumberStyle::Dot ? "." : " ";
  if (style == NumberStyle::Plain || style == NumberStyle::kCount) return digits;
  const bool negative = !digits.empty() && digits[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  std::string out;
  const std::size_t count = digits.size() - first;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out += sep;
    out += digits[first + i];
  }
  return (negative ? "-" : "") + out;
}

std::string_view buttonLabelsName(ButtonLabels labels) {
  static constexpr std::string_view kNames[] = {"firstFights", "on", "off"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(ButtonLabels::kCount));
  const auto i = static_cast<std::size_t>(labels);
  return i < std::size(kNames) ? kNames[i] : kNames[0];
}

std::string_view numberStyleName(NumberStyle style) {
  const auto i = static_cast<std::size_t>(style);
  return i < std::size(kNumberNames) ? kNumberNames[i] : kNumberNames[0];
}

std::string_view holdModeName(HoldMode mode) {
  const auto i = static_cast<std::size_t>(mode);
  return i < std::size(kHoldModeNames) ? kHoldModeNames[i] : kHoldModeNames[0];
}

}  // namespace sky
