#pragma once
// The skyclash program: command line, store, engine, platform and the game loop.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class Log;
class Resources;
struct PlatformOptions;

struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  bool windowed = false;  // --windowed: a window even when the settings ask for fullscreen
  bool mute = false;
  std::string storePath;  // "" = the player's data folder
  std::uint64_t seed = 12345;
  std::string scene;  // "" = the game's first scene
  std::optional<int> frames;
  std::string scriptPath;  // "-": read from standard input as the commands arrive
  bool adsOff = false;     // --ads off: no banner, no rewarded video, for this run
  bool logSaves = false;   // a line on standard error after every save (durability tests)
  bool dumpStore = false;
  std::string screenshotPath;
  std::string recordPath;  // write a recording of the run here
  std::string replayPath;  // play this recording back headless and check it
  bool help = false;
  bool version = false;
};

// Parses the command line (without the program name). On a bad argument returns false with a
// message in `error`.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error);

std::string appUsage();

// The window as the desktop sees it: the game's title, its class (the menu entry's id) and its
// icon. The game's art must be registered.
PlatformOptions productWindow();

// The asset folder: the one SKYCLASH_ASSETS names, else the installed one beside the program
// (<prefix>/share/skyclash/assets for <prefix>/bin/skyclash; /usr/share/games/skyclash/assets for
// /usr/games/skyclash in the Debian package), else the built-in one.
std::string defaultAssetDir();

// The configured outside addresses (config/links.json), by name; problems go to `log`.
std::map<std::string, std::string> loadLinks(Resources& resources, Log& log);

// skyclash check-data [--assets DIR]: loads every animation set, builds and draws every scene and
// builds every template headless, then prints every name that did not resolve ("file: what
// 'name'") and any other error. Exit status 0 with a one-line summary when there is none, 2 when
// there is any (or the command line is bad), 1 when the check cannot run.
int runCheckData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the program. Exit status: 0 fine, 1 could not start, 2 bad command line or script,
// 3 a script's expect-scene failed.
// skyclash store export --settings / import FILE --settings: the settings file beside the
// progress file, as JSON. Import checks the whole file first and changes nothing if it is bad.
int runSettingsCommand(const std::vector<std::string>& args, const std::string& storePath,
                       std::ostream& out, std::ostream& err);

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sky
