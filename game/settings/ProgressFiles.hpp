#pragma once
// Saved progress out to a file and back in, from the main menu's settings screen, in the JSON
// the store tool writes and reads (`store export`, `store import`). A platform with ways of its
// own (a browser: a download, a file chooser) is used through the hooks the program sets;
// without them (the desktop) an export is written into the player's data folder and an import
// is read from one fixed name there.
//
// An import replaces the whole store, but only once the file passed the store tool's checks;
// a refused one changes nothing.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class Engine;

struct ProgressFiles {
  std::string folder;  // the player's data folder; "" when there is none
  // The platform's download and file chooser (Platform::offerDownload, askForUpload); unset or
  // returning false: the platform has none.
  std::function<bool(const std::string& fileName, const std::string& bytes)> offerDownload;
  std::function<bool(std::function<void(std::optional<std::string>)> chosen)> askForUpload;
};

// This game's hooks and folder (set by the program; empty in tests unless a test sets them).
ProgressFiles& progressFiles(Engine& engine);

// The name the desktop reads an import from, in the data folder.
inline constexpr const char* kImportFileName = "skyclash-progress.json";
// "skyclash-progress-YYYYMMDD-HHMMSS.json", in local time.
std::string exportFileName(std::time_t when);

// What the player is told about it: words with values in, as Text::compose takes them.
struct ProgressTold {
  bool done = false;
  std::string format;
  std::vector<std::string> values;
};

// The whole store as the store tool's JSON, handed to the platform's download or written into
// the data folder under exportFileName(now).
ProgressTold exportProgress(Engine& engine, std::time_t now);

// Checks `text` as `store import` does, then replaces the whole store with it and makes it
// durable. `from` names the file in what is said ("" for a file the player chose in the
// platform's chooser). A done import also starts the game over from the main menu, so every
// scene and every value carried between scenes is read again from the new progress; what it
// says then goes into the notices the menu shows.
ProgressTold importProgress(Engine& engine, const std::string& text, const std::string& from);

// The desktop's import: kImportFileName in the data folder, or where to put it.
ProgressTold importFromFolder(Engine& engine);

}  // namespace sky
