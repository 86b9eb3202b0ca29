#pragma once
// The automation interface: a small script language that drives the game the way a player
// would, one command a line ('#' at the start of a word starts a comment):
//   wait N               run N logic frames
//   click NAME           press and release the shown button named NAME
//   hold NAME            press NAME and keep it pressed;  release NAME  lets it go
//   key KEY down|up      a keyboard key (names as in the README)
//   axis H V             the joystick's two axes, each -1..1
//   expect-scene NAME    stop with status 3 unless NAME is the active scene
//   dump-store           the whole store as one JSON object on standard output
//   dump-objects         the scene's objects as JSON (widgets with their screen rect and colours)
//   list-buttons         the shown buttons: name and whether each can be pressed
//   screenshot PATH      a PNG of what the window shows
//   ad-finish / ad-skip  the advert video on screen ends watched / closed (in the next frame)
//   quit                 end the run here (with a window too)

#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sky {

class Engine;
class KeyValueStore;

struct ScriptCommand {
  int line = 0;
  std::string op;
  std::vector<std::string> args;
  int count = 0;       // wait
  float h = 0, v = 0;  // axis
  bool down = false;   // key
};

// Parses a whole script; on the first bad line returns false with "FILE:LINE: what is wrong".
bool parseAutomationScript(const std::string& text, const std::string& file,
                           std::vector<ScriptCommand>& out, std::string& error);
// Parses one line (numbered from 1) of a script that arrives a line at a time; a blank or comment
// line adds nothing. On a bad line returns false with "FILE:LINE: what is wrong".
bool parseAutomationLine(const std::string& line, int lineNo, const std::string& file,
                         std::vector<ScriptCommand>& out, std::string& error);

enum class RunStatus { Ok = 0, Error = 2, WrongScene = 3 };

class AutomationRunner {
 public:
  // `runFrame` runs one logic frame (and draws it when there is a window).
  AutomationRunner(Engine& engine, std::ostream& out, std::ostream& err,
                   std::function<void()> runFrame);
  // Runs the commands in order; stops at the first failing one, or after a `quit`.
  RunStatus run(const std::vector<ScriptCommand>& commands, const std::string& file);
  RunStatus runOne(const ScriptCommand& command, const std::string& file);
  // A `quit` has run: the caller ends the run (the script's end-of-run steps still happen).
  bool quitRequested() const { return quitRequested_; }

 private:
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<void()> runFrame_;
  bool quitRequested_ = false;
};

// The dumps, also used by the command line.
std::string dumpStoreJson(const KeyValueStore& store);
nlohmann::json dumpObjects(const Engine& engine);
nlohmann::json listButtons(const Engine& engine);

}  // namespace sky
