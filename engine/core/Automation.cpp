#include "engine/core/Automation.hpp"

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/platform/AdService.hpp"
#include "engine/store/StoreJson.hpp"
#include "engine/ui/UiSystem.hpp"

namespace sky {

namespace {

// The names keyboard keys go by, as the platform layer gives them: letters and digits by their
// place on the keyboard, and the few named keys the game or the window uses.
bool isKeyName(const std::string& name) {
  // Case counts: "A" passes and "a" does not.
  if (name.size() == 1)
    return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
  for (const char* named :
       {"Left", "Right", "Up", "Down", "Space", "Escape", "Return", "Tab", "Backspace"})
    if (name == named) return true;
  return false;
}

// A token from the script as a message shows it: quoted, and cut after 80 characters (at a
// character boundary) so one runaway line cannot flood the terminal.
std::string shown(const std::string& token) {
  constexpr std::size_t kMaxShown = 80;
  std::size_t cut = 0, chars = 0;
  while (cut < token.size() && chars < kMaxShown) {
    // One pass steps over one UTF-8 character: its first byte, then the continuation bytes, whose
    // top bits are 10. A two-byte letter moves cut by 2 and chars by 1, so the cut cannot split
    // it.
    ++cut;
    while (cut < token.size() && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) ++cut;
    ++chars;
  }
  // A token of exactly 80 characters ends here too, whole and without the dots.
  if (cut >= token.size()) return "'" + token + "'";
  return "'" + token.substr(0, cut) + "'...";
}

bool parseInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  // Both tests are needed: "12x" converts without an error but stops at the x, while a number too
  // big for an int sets ec.
  return r.ec == std::errc() && r.ptr == end;
}

bool parseFloat(const std::string& s, float& out) {
  // from_chars for floats is not in every standard library we build with; strtof with a full
  // match check does the same.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // strtof also accepts "inf" and "nan", and turns an overflow such as "1e999" into infinity. The
  // finite check rejects them, which lets the range test for axis rely on plain comparisons.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

namespace {

// Parses lines of a script, the first of them numbered `firstLine`.
bool parseLines(const std::string& text, const std::string& file, int firstLine,
                std::vector<ScriptCommand>& out, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
  // first command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool hasMark =
      firstLine == 1 && text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  std::istringstream in(hasMark ? text.substr(kByteOrderMark.size()) : text);
  std::string raw;
  // One less than the first number, because the loop counts before it looks at a line. Blank and
  // comment lines count as well, so messages match the file.
  int lineNo = firstLine - 1;
  while (std::getline(in, raw)) {
    ++lineNo;
    // '#' starts a comment at the start of a word only: button names carry '#' inside them
    // ("ClaimBonus#3").
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // In "click ClaimBonus#3 # now" the first '#' follows an 's' and stays; the second follows a
      // space and cuts the rest.
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.resize(i);
        break;
      }
    }
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Splitting at whitespace also drops the '\r' of Windows line ends. There is no quoting, so a
    // name with a space becomes two arguments and fails the count.
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    const std::string where = file + ":" + std::to_string(lineNo) + ": ";
    ScriptCommand c;
    c.line = lineNo;
    c.op = w[0];
    c.args.assign(w.begin() + 1, w.end());
    // Must run before a branch reads args by index: it is the only check that those entries exist.
    auto arity = [&](std::size_t n, const char* usage) {
      if (c.args.size() == n) return true;
      error = where + shown(c.op) + " takes " + usage;
      return false;
    };
    if (c.op == "wait") {
      if (!arity(1, "a number of frames")) return false;
      // Zero is allowed and runs no frame.
      if (!parseInt(c.args[0], c.count) || c.count < 0) {
        error = where + "bad number of frames " + shown(c.args[0]);
        return false;
      }
    } else if (c.op == "click" || c.op == "hold" || c.op == "release" || c.op == "expect-scene" ||
               c.op == "screenshot") {
      if (!arity(1, "one name")) return false;
    } else if (c.op == "key") {
      if (!arity(2, "a key name and 'down' or 'up'")) return false;
      if (!isKeyName(c.args[0])) {
        error = where + "no key named " + shown(c.args[0]) +
                " (keys: A..Z, 0..9, Left, Right, Up, Down, Space, Escape, Return, Tab, "
                "Backspace)";
        return false;
      }
      if (c.args[1] != "down" && c.args[1] != "up") {
        error = where + "key state must be 'down' or 'up', not " + shown(c.args[1]);
        return false;
      }
      c.down = c.args[1] == "down";
    } else if (c.op == "axis") {
      if (!arity(2, "two numbers")) return false;
      if (!parseFloat(c.args[0], c.h) || !parseFloat(c.args[1], c.v)) {
        error = where + "bad axis value in " + shown(c.args[0] + " " + c.args[1]);
        return false;
      }
      if (c.h < -1 || c.h > 1 || c.v < -1 || c.v > 1) {
        error = where + "axis values lie in -1..1";
        return false;
      }
    } else if (c.op == "dump-store" || c.op == "dump-objects" || c.op == "list-buttons" ||
               c.op == "ad-finish" || c.op == "ad-skip" || c.op == "quit") {
      if (!arity(0, "no arguments")) return false;
    } else {
      error = where + "unknown command " + shown(c.op);
      return false;
    }
    // Commands are appended as their lines pass, so after an error out still holds those from
    // before the bad line.
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace

bool parseAutomationScript(const std::string& text, const std::string& file,
                           std::vector<ScriptCommand>& out, std::string& error) {
  return parseLines(text, file, 1, out, error);
}

bool parseAutomationLine(const std::string& line, int lineNo, const std::string& file,
                         std::vector<ScriptCommand>& out, std::string& error) {
  return parseLines(line, file, lineNo, out, error);
}

AutomationRunner::AutomationRunner(Engine& engine, std::ostream& out, std::ostream& err,
                                   std::function<void()> runFrame)
    : engine_(engine), out_(out), err_(err), runFrame_(std::move(runFrame)) {}

RunStatus AutomationRunner::run(const std::vector<ScriptCommand>& commands,
                                const std::string& file) {
  for (const auto& c : commands) {
    const RunStatus s = runOne(c, file);
    // A quit also returns Ok; the caller tells it from the plain end of the list by
    // quitRequested().
    if (s != RunStatus::Ok || quitRequested_) return s;
  }
  return RunStatus::Ok;
}

RunStatus AutomationRunner::runOne(const ScriptCommand& c, const std::string& file) {
  const std::string where = file + ":" + std::to_string(c.line) + ": ";
  UiSystem& ui = engine_.ui();
  if (c.op == "wait") {
    for (int i = 0; i < c.count; ++i) runFrame_();
  } else if (c.op == "click" || c.op == "hold" || c.op == "release") {
    const bool found = c.op == "click"  ? ui.click(c.args[0])
                       : c.op == "hold" ? ui.hold(c.args[0])
                                        : ui.release(c.args[0]);
    if (!found) {
      err_ << where << "no button named " << shown(c.args[0]) << " in scene '"
           << engine_.activeSceneName() << "'\n";
      return RunStatus::Error;
    }
  } else if (c.op == "key") {
    engine_.input().setKey(c.args[0], c.down);
  } else if (c.op == "axis") {
    engine_.input().setJoystickAxis("Horizontal", c.h);
    engine_.input().setJoystickAxis("Vertical", c.v);
  } else if (c.op == "expect-scene") {
    if (engine_.activeSceneName() != c.args[0]) {
      err_ << where << "expected scene " << shown(c.args[0]) << " but '"
           << engine_.activeSceneName() << "' is active\n";
      return RunStatus::WrongScene;
    }
  } else if (c.op == "dump-store") {
    out_ << dumpStoreJson(engine_.store());
  } else if (c.op == "dump-objects") {
    out_ << dumpObjects(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
         << "\n";
  } else if (c.op == "list-buttons") {
    out_ << listButtons(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
         << "\n";
  } else if (c.op == "ad-finish" || c.op == "ad-skip") {
    // The answer reaches the game in the next frame, as the service's own end would.
    AdService* ads = adServiceFor(engine_);
    if (!ads || !ads->answerPendingVideo(c.op == "ad-finish")) {
      err_ << where << "no advert video is showing in scene '" << engine_.activeSceneName()
           << "'\n";
      return RunStatus::Error;
    }
  } else if (c.op == "quit") {
    quitRequested_ = true;
  } else if (c.op == "screenshot") {
    auto& shot = engine_.services().screenshot;
    if (!shot || !shot(c.args[0])) {
      err_ << where << "could not write the screenshot " << shown(c.args[0]) << "\n";
      return RunStatus::Error;
    }
  }
  out_.flush();
  return RunStatus::Ok;
}

std::string dumpStoreJson(const KeyValueStore& store) {
  return storeToJson(store);
}

namespace {
nlohmann::json vec(Vec3 v) {
  // The JSON library makes a brace list an object only when its entries are all pairs that start
  // with a string. Three numbers give an array, while the name and value pairs further down give
  // objects.
  return {v.x, v.y, v.z};
}
nlohmann::json colour(Color c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

nlohmann::json dumpObjects(const Engine& engine) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& o : engine.objects()) {
    if (o->destroyed()) continue;
    nlohmann::json j;
    j["name"] = o->name;
    j["tag"] = o->tag;
    j["active"] = o->activeInHierarchy();
    j["position"] = vec(o->position());
    j["scale"] = vec(o->transform.localScale);
    if (o->parent()) j["parent"] = o->parent()->name;
    // Where a widget is drawn on the 1280 x 768 layout: x, y, width, height.
    if (auto* r = o->get<UiRect>()) {
      const Rect d = r->drawnRect();
      j["rect"] = {d.x, d.y, d.w, d.h};
    }
    if (auto* t = o->get<Text>()) {
      j["text"] = t->text;
      j["textColor"] = colour(t->color);
    }
    auto* img = o->get<Image>();
    if (auto* b = o->get<Button>()) {
      j["interactable"] = b->interactable;
      // Without an image the button draws its own face, in the colour of its state.
      if (!img)
        j["buttonColor"] = colour(!b->usable()   ? b->disabledColor
                                  : b->pressed() ? b->pressedColor
                                                 : b->normalColor);
    }
    if (img) {
      j["sprite"] = img->sprite;
      j["color"] = colour(img->color);
      if (img->gradientTo.a > 0) j["gradientTo"] = colour(img->gradientTo);
      if (img->fill != Image::Fill::None) j["fillAmount"] = img->fillAmount;
    }
    if (auto* s = o->get<Slider>()) {
      j["slider"] = {s->minValue, s->maxValue, s->value};
      j["sliderColors"] = {colour(s->fillColor), colour(s->backColor)};
    }
    if (auto* a = o->get<Animator>()) j["animState"] = a->stateName();
    nlohmann::json scripts = nlohmann::json::array();
    for (auto* s : o->getAll<Script>()) {
      nlohmann::json fields = nlohmann::json::object();
      s->inspect(fields);
      scripts.push_back({{"class", s->className()}, {"fields", fields}});
    }
    if (!scripts.empty()) j["scripts"] = scripts;
    list.push_back(std::move(j));
  }
  return {{"scene", engine.activeSceneName()}, {"objects", list}};
}

nlohmann::json listButtons(const Engine& engine) {
  // Made an array at once, so a scene without shown buttons prints [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& nb : engine.ui().buttons())
    list.push_back({{"name", nb.name}, {"interactable", nb.button->interactable}});
  return list;
}

}  // namespace sky
