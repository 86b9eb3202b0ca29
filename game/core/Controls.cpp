#include "game/core/Controls.hpp"

namespace sky {

namespace {

std::string_view textOf(const HelpLine& line) {
  return line.text.empty() ? controlRow(line.first).action : line.text;
}

// Only the first row is asked, so the rows grouped in one line must agree on being held or not.
bool heldLine(const HelpLine& line) {
  return controlRow(line.first).held;
}

// Which keys and pad buttons the labels show: the ones the player gave the actions (the help
// panel), or the usual ones (the README: no bindings given).
struct Bindings {
  std::span<const std::string> keys;
  std::span<const PadControl> pads;
};

std::string_view keyOf(const ControlRow& r, const Bindings& b) {
  const auto i = static_cast<std::size_t>(r.control);
  return i < b.keys.size() ? std::string_view(b.keys[i]) : r.key;
}

PadControl padOf(const ControlRow& r, const Bindings& b) {
  const auto i = static_cast<std::size_t>(r.control);
  return i < b.pads.size() ? b.pads[i] : r.pad;
}

// The rows' labels for one side, two spaces apart (as the help panel sets groups).
template <typename Label>
std::string joined(const HelpLine& line, Label label) {
  std::string out;
  // The run includes last. With the usual keys the Skill1 to Skill3 line gives "U  I  O"; a line
  // of one row gives just its own label.
  for (int c = static_cast<int>(line.first); c <= static_cast<int>(line.last); ++c) {
    if (!out.empty()) out += "  ";
    out += label(controlRow(static_cast<Control>(c)));
  }
  return out;
}

std::string keyLabel(const HelpLine& line, const Bindings& b) {
  if (!line.keyLabel.empty()) return std::string(line.keyLabel);
  return joined(line, [&b](const ControlRow& r) { return keyOf(r, b); });
}

// Goes by the table's usual button, not by the settings. Fullscreen has None there, so it gets no
// line in the pad column and an empty pad cell in the README.
bool hasPad(const HelpLine& line) {
  return controlRow(line.first).pad != PadControl::None;
}

std::string padLabel(const HelpLine& line, const Bindings& b) {
  if (!line.padLabel.empty()) return std::string(line.padLabel);
  return joined(line, [&b](const ControlRow& r) { return padName(padOf(r, b)); });
}

// The line's own text comes first, then what the first row tells: no button gives "", Guard gives
// the hold form, and the Skill1 to Skill3 run gives the plural.
std::string touchText(const HelpLine& line) {
  if (!line.touch.empty()) return std::string(line.touch);
  const ControlRow& r = controlRow(line.first);
  if (r.button.empty()) return "";
  if (r.held) return "on-screen button (hold)";
  return line.first == line.last ? "on-screen button" : "on-screen buttons";
}

}  // namespace

std::string_view padName(PadControl c) {
  switch (c) {
    case PadControl::A:
      return "A";
    case PadControl::B:
      return "B";
    case PadControl::X:
      return "X";
    case PadControl::Y:
      return "Y";
    case PadControl::LeftShoulder:
      return "LB";
    case PadControl::RightShoulder:
      return "RB";
    case PadControl::Back:
      return "Back";
    case PadControl::Start:
      return "Start";
    case PadControl::DpadLeft:
      return "D-pad left";
    case PadControl::DpadRight:
      return "D-pad right";
    case PadControl::DpadUp:
      return "D-pad up";
    case PadControl::DpadDown:
      return "D-pad down";
    case PadControl::LeftTrigger:
      return "LT";
    case PadControl::RightTrigger:
      return "RT";
    // With no default case, a compiler can warn when a new PadControl is left out.
    case PadControl::None:
      break;
  }
  return "";
}

std::vector<PadBinding> padScheme() {
  std::vector<PadBinding> out;
  for (const ControlRow& r : kControls)
    if (r.pad != PadControl::None && !r.key.empty()) out.push_back({r.pad, std::string(r.key)});
  return out;
}

std::vector<std::pair<std::string, std::string>> helpLines(HelpColumn column,
                                                           std::span<const std::string> keys,
                                                           std::span<const PadControl> pads) {
  const Bindings current{keys, pads};
  std::vector<std::pair<std::string, std::string>> out;
  for (const HelpLine& line : kHelpLines) {
    const std::string hold = heldLine(line) ? " (hold)" : "";
    if (column == HelpColumn::Keyboard) {
      out.emplace_back(keyLabel(line, current) + hold, std::string(textOf(line)));
    } else if (hasPad(line)) {
      out.emplace_back(padLabel(line, current) + hold,
                       std::string(line.padText.empty() ? textOf(line) : line.padText));
    }
  }
  return out;
}

std::vector<std::string> readmeControlsTable() {
  std::vector<std::string> out = {"| Action | Keyboard | Game pad | Mouse / touch |",
                                  "|---|---|---|---|"};
  for (const HelpLine& line : kHelpLines) {
    const std::string hold = heldLine(line) ? " (hold)" : "";
    out.push_back("| " + std::string(textOf(line)) + hold + " | " + keyLabel(line, {}) + " | " +
                  (hasPad(line) ? padLabel(line, {}) : "") + " | " + touchText(line) + " |");
  }
  return out;
}

}  // namespace sky
