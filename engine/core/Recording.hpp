#pragma once
// Recordings of play, and replays that check them frame by frame.
//
// A recording holds what a run started from (the seed, the build's version, the first scene,
// the whole starting store and the cross-scene choices the game names), every input with the
// frame it came before (keys, the joystick's axes, pointer presses, automation presses of named
// buttons), and after every frame a checksum of the state with the fields it was made from.
// A replay starts an engine the same way, feeds it the same inputs and stops at the first frame
// whose state differs, naming the fields that differ.
//
// The file is text, one item a line:
//   PROGRAM-recording 1           the program that wrote it, and the format version (a newer
//                                 number is refused)
//   build 0.1.0                   the version that recorded it
//   seed 12345
//   scene Play
//   choice NAME VALUE             a cross-scene choice the game restores before the first scene
//   store {"KEY": 1, ...}         the starting store as one line of JSON
//   fields NAME NAME ...          the names of the checked fields, in order
//   in FRAME key NAME down|up|tap|updown
//   in FRAME axis H V
//   in FRAME pointer down|move|up ID X Y
//   in FRAME button click|hold|release NAME
//   at FRAME CHECKSUM NAME=VALUE ...   after FRAME ran: the checksum, and the fields that changed
//   end FRAMES
// Values have spaces, '%', '=' and line breaks written as %20, %25, %3D, %0A.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace sky {

class Engine;

inline constexpr int kRecordingVersion = 1;

struct InputEvent {
  enum class Kind { Key, Axis, Pointer, Button } kind = Kind::Key;
  std::string name;        // key name, or the button's name
  std::string action;      // key: down, up, tap, updown; pointer: down, move, up; button: click...
  float h = 0, v = 0;      // axis
  PointerEvent pointer{};  // pointer
};

// The checked state after a frame: named values, in a fixed order. Kept as numbers and text and
// turned into text only for the file and for a report: the checksum is made from the values
// themselves, once per frame of every replay. The slots are reused from frame to frame.
class StateFields {
 public:
  enum class Kind { Int, Hex, Float, Text };
  struct Field {
    const char* name;  // a string that outlives the fields (a literal)
    Kind kind;
    std::int64_t number;  // Int, Hex
    float real;           // Float
    std::string text;     // Text
  };
  void clear() { used_ = 0; }
  void addInt(const char* name, std::int64_t v) { slot(name, Kind::Int).number = v; }
  void addHex(const char* name, std::uint64_t v) {
    slot(name, Kind::Hex).number = static_cast<std::int64_t>(v);
  }
  void addFloat(const char* name, float v) { slot(name, Kind::Float).real = v; }
  void addText(const char* name, const std::string& v) { slot(name, Kind::Text).text = v; }
  std::size_t size() const { return used_; }
  const Field& operator[](std::size_t i) const { return slots_[i]; }
  // The value as the file writes it.
  std::string text(std::size_t i) const;

 private:
  Field& slot(const char* name, Kind kind);
  std::vector<Field> slots_;
  std::size_t used_ = 0;
};
// Adds the game's own fields (positions, health, ...) to the engine's.
using StateProbe = std::function<void(const Engine&, StateFields&)>;

// The engine's part of the state: the scene, game time, the random source and every object's
// place and activity (as one hash).
void engineStateFields(const Engine& engine, StateFields& out);
std::uint64_t checksumOf(const StateFields& fields);

struct Recording {
  std::string program;  // the program that writes and reads it (the game hands its name in)
  int version = kRecordingVersion;
  std::string build;
  std::uint64_t seed = 0;
  std::string scene;
  std::vector<std::pair<std::string, std::string>> choices;
  std::vector<StoreEntry> store;
  std::vector<std::string> fieldNames;
  std::map<int, std::vector<InputEvent>> inputs;  // by the frame they come before
  struct Check {
    int frame;
    std::uint64_t checksum;
    std::vector<std::string> values;  // every field, in fieldNames' order
  };
  std::vector<Check> checks;
  int frames = 0;
};

// Reads a recording that `program` wrote; false with "FILE:LINE: what is wrong" (or
// "FILE: ...") in `error`.
bool parseRecording(const std::string& text, const std::string& file, const std::string& program,
                    Recording& out, std::string& error);

// Watches the engine's input between frames and notes what changed as events.
class InputCapture {
 public:
  // What the input holds for the coming frame, as events since the last call.
  std::vector<InputEvent> capture(Input& input);
  // The key names the platform and the automation scripts use.
  static const std::vector<std::string>& keyNames();

 private:
  std::set<std::string> held_;
  float h_ = 0, v_ = 0;
};

// The joystick's own part of an axis ("Horizontal", "Vertical"): its value where it differs from
// what the held keys alone give, else 0.
float joystickPart(const Input& input, const char* axis);

// Feeds events to the engine the way they first came. Returns the name of a button an event
// presses that the scene does not show ("" when every event found what it acts on).
std::string applyInput(Engine& engine, const std::vector<InputEvent>& events);

// Writes a recording as the run goes: the header at once, then each frame.
class RecordingWriter {
 public:
  RecordingWriter(std::ostream& out, const Recording& header);
  void inputs(int frame, const std::vector<InputEvent>& events);
  void check(int frame, const StateFields& fields);
  void end(int frames);

 private:
  std::ostream& out_;
  std::vector<std::string> last_;
};

// Records a run: call beforeFrame() before each frame and afterFrame() after it, and button()
// when an automation script presses a named button between frames.
class Recorder {
 public:
  Recorder(Engine& engine, std::ostream& out, Recording header, StateProbe probe);
  void button(const std::string& action, const std::string& name);
  void beforeFrame();
  void afterFrame();
  void finish();
  int frames() const { return frame_; }

 private:
  Engine& engine_;
  StateProbe probe_;
  RecordingWriter writer_;
  InputCapture capture_;
  std::vector<InputEvent> pending_;
  StateFields fields_;
  int frame_ = 0;
  bool finished_ = false;
};

struct ReplayReport {
  bool matched = true;
  int framesChecked = 0;
  int badFrame = -1;
  struct Diff {
    std::string field, recorded, replayed;
  };
  std::vector<Diff> diffs;
};

// Plays the recording's inputs on an engine already started as the recording says (store,
// seed, choices, first scene), running each frame through `runFrame`; checks the state after
// every frame, its checksum and every recorded field, and stops at the first that differs (or
// at an input that presses a button the scene does not show).
ReplayReport replayRecording(Engine& engine, const Recording& recording, const StateProbe& probe,
                             const std::function<void()>& runFrame);

// A human-readable account of a report: "replay matched all 5400 frames", or the frame and
// each differing field with its recorded and replayed values.
std::string describeReplay(const ReplayReport& report, const Recording& recording);

}  // namespace sky
