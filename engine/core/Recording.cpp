#include "engine/core/Recording.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/store/StoreJson.hpp"
#include "engine/ui/UiSystem.hpp"

namespace sky {

namespace {

// The first word of a recording: the program's name and this.
constexpr const char* kMagicSuffix = "-recording";

// FNV-1a over n bytes: xor the byte in first, then multiply. The caller passes the running hash,
// so n = 0 returns h unchanged.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}
// Also the starting value for the word-wise chains built with mix().
constexpr std::uint64_t kFnvStart = 0xCBF29CE484222325ull;

// A float's bits by its value: both zeros alike, every NaN alike.
std::uint32_t bitsOf(float v) {
  // -0.0 compares equal to 0, so its sign bit is dropped here: 0x80000000 becomes 0. Without this,
  // two equal positions could give different checksums.
  if (v == 0) v = 0;
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
// Packs two floats into one word, a in the high half: pair(1, 0) is 0x3F80000000000000.
std::uint64_t pair(float a, float b) {
  return (static_cast<std::uint64_t>(bitsOf(a)) << 32) | bitsOf(b);
}
// Folds one word into a running hash. The multiplication carries differences upward and the shift
// brings them back to the low bits. The result depends on the order of the calls, so the same
// words in another order give another hash.
std::uint64_t mix(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// The most frames a run can have: frame numbers are ints.
constexpr long long kMaxFrames = std::numeric_limits<int>::max() - 1;

std::string hex(std::uint64_t v) {
  char buf[17];
  auto r = std::to_chars(buf, buf + 16, v, 16);
  return std::string(buf, r.ptr);
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// The browser's C++ library has no to_chars for floats: the same shortest text that reads back
// as the same float, fixed or scientific, whichever is shorter (fixed on a tie).
std::string shortestFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  char buf[48];
  int precision = 0;
  for (; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  std::string text = buf;
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  const int n = static_cast<int>(digits.size());
  std::string sci = digits.substr(0, 1);
  if (n > 1) sci += "." + digits.substr(1);
  char ex[8];
  std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += ex;
  std::string fixed;
  if (exponent < 0)
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  else if (exponent + 1 >= n)
    fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
  else
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  return (negative ? "-" : "") + (sci.size() < fixed.size() ? sci : fixed);
}
#endif

std::string number(float f) {
  if (f == 0) f = 0;  // -0 and 0 are the same place
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  return shortestFloat(f);
#else
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
#endif
}

// '%' has to be escaped too, or a literal "%20" in a name would come back as a space. "a b=50%"
// becomes "a%20b%3D50%25".
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ')
      out += "%20";
    else if (c == '%')
      out += "%25";
    else if (c == '=')
      out += "%3D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// Decodes in a single pass, so "%2520" gives "%20" and not a space. A '%' that starts none of the
// four codes is kept as it stands.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string code = s.substr(i + 1, 2);
      if (code == "20")
        out += ' ', i += 2;
      else if (code == "25")
        out += '%', i += 2;
      else if (code == "3D")
        out += '=', i += 2;
      else if (code == "0A")
        out += '\n', i += 2;
      else
        out += s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

// The whole string must be the number: "12x", "+5", an empty string and a value too large for long
// long all fail. Use `out` only when this returns true.
bool toInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The end check refuses trailing text such as "1.5x"; the finite check refuses "inf", "nan" and
// numbers that overflow a float.
bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// applyInput() treats every key action other than the first three as "updown", so a misspelt
// action has to be stopped here.
bool validKeyAction(const std::string& a) {
  return a == "down" || a == "up" || a == "tap" || a == "updown";
}

// The axis value the held keys alone account for. Opposite keys cancel: Left with D gives 0. Two
// keys for the same direction still count once.
float keyAxis(const Input& in, const char* name) {
  float v = 0;
  if (std::strcmp(name, "Horizontal") == 0) {
    if (in.keyHeld("Left") || in.keyHeld("A")) v -= 1;
    if (in.keyHeld("Right") || in.keyHeld("D")) v += 1;
  } else {
    if (in.keyHeld("Down") || in.keyHeld("S")) v -= 1;
    if (in.keyHeld("Up") || in.keyHeld("W")) v += 1;
  }
  return v;
}

}  // namespace

// ------------------------------------------------------------------ state

StateFields::Field& StateFields::slot(const char* name, Kind kind) {
  // clear() just resets used_, so after the first frame this normally hands out existing slots and
  // their strings keep their storage. A new slot may move the vector, so the returned reference is
  // good only until the next add.
  if (used_ == slots_.size()) slots_.push_back({});
  Field& f = slots_[used_++];
  // The value members of other kinds may still hold data from an earlier use of the slot; read
  // only the one that belongs to `kind`.
  f.name = name;
  f.kind = kind;
  return f;
}

std::string StateFields::text(std::size_t i) const {
  const Field& f = slots_[i];
  switch (f.kind) {
    case Kind::Int:
      return std::to_string(f.number);
    case Kind::Hex:
      // Hex values are stored as signed bits; the cast back prints a stored -1 as
      // ffffffffffffffff.
      return hex(static_cast<std::uint64_t>(f.number));
    case Kind::Float:
      return number(f.real);
    case Kind::Text:
      return f.text;
  }
  return {};
}

// The order of these adds is the order of the file's "fields" line and enters the checksum, so
// adding, removing or moving one makes existing recordings differ on replay.
void engineStateFields(const Engine& e, StateFields& out) {
  out.addText("scene", e.activeSceneName());
  out.addInt("frame", static_cast<std::int64_t>(e.time().frameCount));
  out.addFloat("timeScale", e.time().timeScale);
  // The random source's state, read from a copy so the game's own sequence is left alone.
  Random copy = const_cast<Engine&>(e).random();
  // The next output stands in for the whole state: a generator that has drawn a different number
  // of values will almost surely show it here.
  out.addHex("random", copy.next());
  // A word at a time: this runs over every object after every frame of a replay.
  std::uint64_t h = kFnvStart;
  // Objects are chained in the engine's own order, so the same objects in a different order give a
  // different hash.
  for (const auto& o : e.objects()) {
    if (o->destroyed()) continue;
    // The id and the active flag share the first word: id 5 gives 11 when active and 10 when not.
    // Of the rotation only Z is hashed, and of the scale only x and y.
    const Transform& t = o->transform;
    // The object's four words are spread apart side by side, then folded into the running hash
    // once: one link of the chain per object instead of four.
    const std::uint64_t a = (o->id() * 2 + (o->activeSelf() ? 1 : 0)) * 0xD6E8FEB86659FD93ull;
    const std::uint64_t b = pair(t.localPosition.x, t.localPosition.y) * 0xA0761D6478BD642Full;
    const std::uint64_t c = pair(t.localPosition.z, t.localEulerZ) * 0xE7037ED1A0B428DBull;
    const std::uint64_t d = pair(t.localScale.x, t.localScale.y) * 0x8EBC6AF09C88C6E3ull;
    // Each pair of shifts adds up to 64, which makes it a rotation (right by 17 and by 23): no
    // bits of b or d are lost before they are combined.
    h = mix(h, (a ^ (b >> 17) ^ (b << 47)) + (c ^ (d >> 23) ^ (d << 41)));
  }
  out.addHex("objects", h);
}

// Field names don't enter the hash; position, kind and value do. Renaming a field therefore keeps
// the checksum, while swapping two fields changes it.
std::uint64_t checksumOf(const StateFields& fields) {
  std::uint64_t h = kFnvStart;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const StateFields::Field& f = fields[i];
    // Kinds run from 0 to 3, below the step of 8, so each kind and index pair gets its own word: a
    // Float (2) at index 3 gives 26.
    h = mix(h, static_cast<std::uint64_t>(f.kind) + 8 * i);
    switch (f.kind) {
      case StateFields::Kind::Int:
      case StateFields::Kind::Hex:
        h = mix(h, static_cast<std::uint64_t>(f.number));
        break;
      case StateFields::Kind::Float:
        h = mix(h, bitsOf(f.real));
        break;
      case StateFields::Kind::Text:
        // The text is hashed on its own first and enters the chain as one word, whatever its
        // length.
        h = mix(h, fnv(kFnvStart, f.text.data(), f.text.size()));
        break;
    }
  }
  return h;
}

// ------------------------------------------------------------------ input

const std::vector<std::string>& InputCapture::keyNames() {
  // Built once, on the first call. This order is also the order in which capture() reports keys
  // that change before the same frame, and parseRecording() accepts no other names.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
    for (const char* k :
         {"Left", "Right", "Up", "Down", "Space", "Escape", "Return", "Tab", "Backspace"})
      n.emplace_back(k);
    return n;
  }();
  return names;
}

// held_, h_ and v_ remember what was last reported, so a call yields only changes. Call it once
// before each frame: a second call in the same frame would report the key edges and pointer events
// again.
std::vector<InputEvent> InputCapture::capture(Input& in) {
  std::vector<InputEvent> out;
  for (const std::string& k : keyNames()) {
    const bool held = in.keyHeld(k), pressed = in.keyPressedThisFrame(k),
               released = in.keyReleasedThisFrame(k), was = held_.count(k) != 0;
    // Comparing with held_ as well as the edges catches a key that was already down when recording
    // began: it has no press edge, but held without `was` still gives "down". With both edges, the
    // final state tells the order: held now means up then down, otherwise down then up.
    std::string action;
    if (pressed && released)
      action = held ? "updown" : "tap";  // both edges between two frames
    else if (pressed || (held && !was))
      action = "down";
    else if (released || (!held && was))
      action = "up";
    if (action.empty()) continue;
    // held_ follows the key's state at the end and not the edges, so "tap" leaves it out and
    // "updown" keeps it in.
    if (held)
      held_.insert(k);
    else
      held_.erase(k);
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = k;
    e.action = action;
    out.push_back(std::move(e));
  }
  // The joystick's own value wherever it differs from what the keys alone would give: the
  // engine takes the joystick first when it is off centre.
  const float jh = joystickPart(in, "Horizontal"), jv = joystickPart(in, "Vertical");
  // Both axes go out when either changes. A stick that returns to centre gives one event with 0 0,
  // which is what releases it on replay.
  if (jh != h_ || jv != v_) {
    h_ = jh, v_ = jv;
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.h = jh, e.v = jv;
    out.push_back(std::move(e));
  }
  // Pointer presses wait in the input for the frame: look at them and put them back.
  auto pointers = in.takePointerEvents();
  for (const PointerEvent& p : pointers) {
    // Pushed back in the order taken, so the frame sees the same sequence as without the recorder.
    in.pushPointer(p);
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.action = p.type == PointerEvent::Type::Down   ? "down"
               : p.type == PointerEvent::Type::Move ? "move"
                                                    : "up";
    e.pointer = p;
    out.push_back(std::move(e));
  }
  return out;
}

// With D held and the axis at 1 the result is 0, since the recorded key gives that 1 again on
// replay. With D held and the stick at 0.4 the result is 0.4.
float joystickPart(const Input& in, const char* axis) {
  const float v = in.axis(axis);
  return v != keyAxis(in, axis) ? v : 0.f;
}

std::string applyInput(Engine& engine, const std::vector<InputEvent>& events) {
  Input& in = engine.input();
  std::string missing;
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Key:
        if (e.action == "down")
          in.setKey(e.name, true);
        else if (e.action == "up")
          in.setKey(e.name, false);
        else if (e.action == "tap")
          in.setKey(e.name, true), in.setKey(e.name, false);
        else
          in.setKey(e.name, false), in.setKey(e.name, true);
        break;
      case InputEvent::Kind::Axis:
        in.setJoystickAxis("Horizontal", e.h);
        in.setJoystickAxis("Vertical", e.v);
        break;
      case InputEvent::Kind::Pointer:
        in.pushPointer(e.pointer);
        break;
      case InputEvent::Kind::Button: {
        const bool found = e.action == "click"  ? engine.ui().click(e.name)
                           : e.action == "hold" ? engine.ui().hold(e.name)
                                                : engine.ui().release(e.name);
        if (!found && missing.empty()) missing = e.name;
        break;
      }
    }
  }
  return missing;
}

// ------------------------------------------------------------------ writing

RecordingWriter::RecordingWriter(std::ostream& out, const Recording& r) : out_(out) {
  out_ << r.program << kMagicSuffix << " " << kRecordingVersion << "\n";
  out_ << "build " << escape(r.build) << "\n";
  out_ << "seed " << r.seed << "\n";
  out_ << "scene " << escape(r.scene) << "\n";
  for (const auto& [k, v] : r.choices) out_ << "choice " << escape(k) << " " << escape(v) << "\n";
  MemoryStore s;
  for (const StoreEntry& e : r.store) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      s.setInt(e.key, *i);
    else
      s.setString(e.key, std::get<std::string>(e.value));
  }
  nlohmann::json j = nlohmann::json::parse(storeToJson(s));
  out_ << "store " << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out_ << "fields";
  for (const auto& n : r.fieldNames) out_ << " " << escape(n);
  out_ << "\n";
  last_.assign(r.fieldNames.size(), std::string("\x01"));  // nothing written yet
}

// One line per event, in the order given; parseRecording() keeps that order within a frame.
void RecordingWriter::inputs(int frame, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    out_ << "in " << frame << " ";
    switch (e.kind) {
      case InputEvent::Kind::Key:
        out_ << "key " << e.name << " " << e.action;
        break;
      case InputEvent::Kind::Axis:
        out_ << "axis " << number(e.h) << " " << number(e.v);
        break;
      case InputEvent::Kind::Pointer:
        out_ << "pointer " << e.action << " " << e.pointer.id << " " << number(e.pointer.at.x)
             << " " << number(e.pointer.at.y);
        break;
      case InputEvent::Kind::Button:
        out_ << "button " << e.action << " " << escape(e.name);
        break;
    }
    out_ << "\n";
  }
}

// The checksum covers all fields, but only those whose text changed since the previous check are
// listed. If just `frame` and `random` moved, the line names those two and the reader carries the
// others over.
void RecordingWriter::check(int frame, const StateFields& fields) {
  out_ << "at " << frame << " " << hex(checksumOf(fields));
  for (std::size_t i = 0; i < fields.size() && i < last_.size(); ++i) {
    std::string value = fields.text(i);
    if (value == last_[i]) continue;
    out_ << " " << escape(fields[i].name) << "=" << escape(value);
    last_[i] = std::move(value);
  }
  out_ << "\n";
}

// The reader takes a recording without this line as cut short. The flush pushes buffered text out
// even if the stream stays open.
void RecordingWriter::end(int frames) {
  out_ << "end " << frames << "\n";
  out_.flush();
}

namespace {
// Runs the probe once just to learn the field names; the values are dropped. The engine-then-probe
// order must match afterFrame(), or values would be filed under the wrong names.
Recording withFields(Recording header, const Engine& engine, const StateProbe& probe) {
  StateFields f;
  engineStateFields(engine, f);
  if (probe) probe(engine, f);
  header.fieldNames.clear();
  for (std::size_t i = 0; i < f.size(); ++i) header.fieldNames.push_back(f[i].name);
  return header;
}
}  // namespace

// writer_ is built from the member probe_, the parameter having been moved from by then. This
// relies on probe_ being declared before writer_ in the class.
Recorder::Recorder(Engine& engine, std::ostream& out, Recording header, StateProbe probe)
    : engine_(engine),
      probe_(std::move(probe)),
      writer_(out, withFields(std::move(header), engine, probe_)) {}

// Only queued here; the next beforeFrame() writes it with that frame's number.
void Recorder::button(const std::string& action, const std::string& name) {
  InputEvent e;
  e.kind = InputEvent::Kind::Button;
  e.action = action;
  e.name = name;
  pending_.push_back(std::move(e));
}

void Recorder::beforeFrame() {
  auto events = capture_.capture(engine_.input());
  // Queued button presses go ahead of the captured input, and a replay applies them in that same
  // order.
  pending_.insert(pending_.end(), events.begin(), events.end());
  writer_.inputs(frame_, pending_);
  pending_.clear();
}

// Call once per frame, after it ran: this is where the frame number advances, so beforeFrame() and
// this check share one number.
void Recorder::afterFrame() {
  fields_.clear();
  engineStateFields(engine_, fields_);
  if (probe_) probe_(engine_, fields_);
  writer_.check(frame_, fields_);
  ++frame_;
}

// Later calls do nothing, so "end" is written once. After frames 0, 1 and 2, frame_ is 3, the
// count that the reader expects.
void Recorder::finish() {
  if (finished_) return;
  finished_ = true;
  writer_.end(frame_);
}

// ------------------------------------------------------------------ reading

bool parseRecording(const std::string& text, const std::string& file, const std::string& program,
                    Recording& out, std::string& error) {
  out = Recording{};
  out.program = program;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  if (!std::getline(in, line)) {
    error = file + ": empty file, not a recording";
    return false;
  }
  ++lineNo;
  {
    std::istringstream w(line);
    std::string magic, v;
    long long version = 0;
    w >> magic >> v;
    const std::string expected = program + kMagicSuffix;
    if (magic != expected || !toInt(v, version))
      return fail("not a " + program + " recording (it must start with '" + expected +
                  " VERSION')");
    if (version < 1 || version > kRecordingVersion)
      return fail("recording format " + v + " is not one this build reads (it reads 1.." +
                  std::to_string(kRecordingVersion) + ")");
    out.version = static_cast<int>(version);
  }
  bool haveSeed = false, haveScene = false, haveFields = false, ended = false;
  std::vector<std::string> current;
  int lastCheck = -1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    if (ended) return fail("text after 'end'");
    std::istringstream w(line);
    std::string op;
    w >> op;
    std::vector<std::string> a;
    for (std::string t; w >> t;) a.push_back(t);
    long long n = 0;
    if (op == "build") {
      out.build = a.empty() ? "" : unescape(a[0]);
    } else if (op == "seed") {
      std::uint64_t seed = 0;
      auto r = a.size() == 1 ? std::from_chars(a[0].data(), a[0].data() + a[0].size(), seed)
                             : std::from_chars_result{nullptr, std::errc::invalid_argument};
      if (r.ec != std::errc() || r.ptr != a[0].data() + a[0].size()) return fail("bad seed");
      out.seed = seed, haveSeed = true;
    } else if (op == "scene") {
      if (a.size() != 1) return fail("'scene' takes one name");
      out.scene = unescape(a[0]), haveScene = true;
    } else if (op == "choice") {
      if (a.size() != 2) return fail("'choice' takes a name and a value");
      out.choices.emplace_back(unescape(a[0]), unescape(a[1]));
    } else if (op == "store") {
      const std::string json = line.size() > 6 ? line.substr(6) : "";
      std::string why;
      if (!parseStoreJson(json, out.store, why)) return fail("bad starting store: " + why);
    } else if (op == "fields") {
      for (const auto& f : a) out.fieldNames.push_back(unescape(f));
      current.assign(out.fieldNames.size(), std::string());
      haveFields = true;
    } else if (op == "in") {
      if (a.size() < 2 || !toInt(a[0], n) || n < 0 || n > kMaxFrames) return fail("bad input line");
      const int frame = static_cast<int>(n);
      if (frame < lastCheck + 1) return fail("input for frame " + a[0] + " comes after it ran");
      InputEvent e;
      const std::string& kind = a[1];
      float x = 0, y = 0;
      if (kind == "key") {
        if (a.size() != 4 || !validKeyAction(a[3])) return fail("bad key input");
        const auto& names = InputCapture::keyNames();
        if (std::find(names.begin(), names.end(), a[2]) == names.end())
          return fail("no key named '" + a[2] + "'");
        e.kind = InputEvent::Kind::Key, e.name = a[2], e.action = a[3];
      } else if (kind == "axis") {
        if (a.size() != 4 || !toFloat(a[2], e.h) || !toFloat(a[3], e.v) || e.h < -1 || e.h > 1 ||
            e.v < -1 || e.v > 1)
          return fail("bad axis input (two numbers in -1..1)");
        e.kind = InputEvent::Kind::Axis;
      } else if (kind == "pointer") {
        long long id = 0;
        if (a.size() != 6 || (a[2] != "down" && a[2] != "move" && a[2] != "up") ||
            !toInt(a[3], id) || id < -1 || id > 64 || !toFloat(a[4], x) || !toFloat(a[5], y))
          return fail("bad pointer input");
        e.kind = InputEvent::Kind::Pointer, e.action = a[2];
        e.pointer = {a[2] == "down"   ? PointerEvent::Type::Down
                     : a[2] == "move" ? PointerEvent::Type::Move
                                      : PointerEvent::Type::Up,
                     static_cast<int>(id),
                     {x, y}};
      } else if (kind == "button") {
        if (a.size() != 4 || (a[2] != "click" && a[2] != "hold" && a[2] != "release"))
          return fail("bad button input");
        e.kind = InputEvent::Kind::Button, e.action = a[2], e.name = unescape(a[3]);
      } else {
        return fail("unknown input '" + kind + "'");
      }
      out.inputs[frame].push_back(std::move(e));
    } else if (op == "at") {
      if (!haveFields) return fail("'at' before 'fields'");
      if (a.size() < 2 || !toInt(a[0], n) || n != lastCheck + 1)
        return fail("frame checks must run 0, 1, 2, ... (expected " +
                    std::to_string(lastCheck + 1) + ")");
      lastCheck = static_cast<int>(n);
      Recording::Check c;
      c.frame = lastCheck;
      std::uint64_t sum = 0;
      auto r = std::from_chars(a[1].data(), a[1].data() + a[1].size(), sum, 16);
      if (r.ec != std::errc() || r.ptr != a[1].data() + a[1].size()) return fail("bad checksum");
      c.checksum = sum;
      for (std::size_t i = 2; i < a.size(); ++i) {
        const auto eq = a[i].find('=');
        if (eq == std::string::npos) return fail("bad field '" + a[i] + "'");
        const std::string name = unescape(a[i].substr(0, eq));
        auto it = std::find(out.fieldNames.begin(), out.fieldNames.end(), name);
        if (it == out.fieldNames.end()) return fail("unknown field '" + name + "'");
        current[static_cast<std::size_t>(it - out.fieldNames.begin())] =
            unescape(a[i].substr(eq + 1));
      }
      c.values = current;
      out.checks.push_back(std::move(c));
    } else if (op == "end") {
      if (a.size() != 1 || !toInt(a[0], n) || n != lastCheck + 1)
        return fail("'end' must give the number of frames checked (" +
                    std::to_string(lastCheck + 1) + ")");
      // An input no frame of the run takes would be skipped without a word.
      if (!out.inputs.empty() && out.inputs.rbegin()->first >= n)
        return fail("input for frame " + std::to_string(out.inputs.rbegin()->first) +
                    ", after the last frame of the run (" + std::to_string(n - 1) + ")");
      out.frames = static_cast<int>(n);
      ended = true;
    } else {
      return fail("unknown line '" + op + "'");
    }
  }
  if (!haveSeed || !haveScene || !haveFields) {
    error = file + ": the header is incomplete (it needs seed, scene and fields)";
    return false;
  }
  if (!ended) {
    error = file + ": the recording ends without 'end' (cut short?)";
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ replaying

ReplayReport replayRecording(Engine& engine, const Recording& r, const StateProbe& probe,
                             const std::function<void()>& runFrame) {
  ReplayReport report;
  StateFields fields;
  for (const Recording::Check& c : r.checks) {
    std::string missing;
    if (auto it = r.inputs.find(c.frame); it != r.inputs.end())
      missing = applyInput(engine, it->second);
    if (!missing.empty()) {
      report.matched = false;
      report.badFrame = c.frame;
      report.diffs.push_back({"button", "'" + missing + "' pressed", "no button of that name"});
      break;
    }
    runFrame();
    fields.clear();
    engineStateFields(engine, fields);
    if (probe) probe(engine, fields);
    ++report.framesChecked;
    // The checksum, and each field the file holds: an edited value beside an unchanged
    // checksum is caught as surely as the other way round.
    const std::uint64_t sum = checksumOf(fields);
    bool same = sum == c.checksum && fields.size() == r.fieldNames.size();
    for (std::size_t i = 0; same && i < fields.size(); ++i)
      same = r.fieldNames[i] == fields[i].name && c.values[i] == fields.text(i);
    if (same) continue;
    report.matched = false;
    report.badFrame = c.frame;
    if (sum != c.checksum) report.diffs.push_back({"checksum", hex(c.checksum), hex(sum)});
    for (std::size_t i = 0; i < std::max(fields.size(), r.fieldNames.size()); ++i) {
      const std::string name = i < r.fieldNames.size() ? r.fieldNames[i] : fields[i].name;
      const std::string recorded = i < c.values.size() ? c.values[i] : "(none)";
      const std::string replayed = i < fields.size() ? fields.text(i) : "(none)";
      if (i < fields.size() && name != fields[i].name)
        report.diffs.push_back({"field " + std::to_string(i), name, fields[i].name});
      else if (recorded != replayed)
        report.diffs.push_back({name, recorded, replayed});
    }
    break;
  }
  return report;
}

// A recording with no checks counts as matched and reads "matched all 0 frames".
std::string describeReplay(const ReplayReport& report, const Recording& r) {
  std::ostringstream o;
  if (report.matched) {
    o << "replay matched all " << report.framesChecked << " frames\n";
    return o.str();
  }
  o << "replay differs at frame " << report.badFrame << " (of " << r.frames << "):\n";
  for (const auto& d : report.diffs)
    o << "  " << d.field << ": recorded " << d.recorded << ", replayed " << d.replayed << "\n";
  return o.str();
}

}  // namespace sky
