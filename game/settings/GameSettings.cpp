#include "game/settings/GameSettings.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/resources/Json.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/SqliteStore_Files.hpp"

namespace sky {

namespace fs = std::filesystem;

GameSettings::Subscription& GameSettings::Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    this->~Subscription();
    id_ = o.id_;
    // The source is left with id 0, so its destructor removes nothing and the listener has one
    // owner.
    o.id_ = 0;
  }
  return *this;
}

GameSettings::Subscription::~Subscription() {
  if (id_ == 0) return;
  const std::lock_guard hold(listenersMutex_);
  std::erase_if(listeners_, [this](const auto& l) { return l.first == id_; });
  id_ = 0;
}

GameSettings::Subscription GameSettings::listen(Listener listener) {
  const std::lock_guard hold(listenersMutex_);
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return Subscription(id);
}

void GameSettings::change(const std::function<void(Settings&)>& edit) {
  // The edit works on a copy, so the result can be compared with the old settings before anything
  // is written or told.
  Settings next = current_;
  edit(next);
  if (next == current_) return;
  current_ = next;
  changed();
}

void GameSettings::replace(const Settings& s) {
  if (s == current_) return;
  current_ = s;
  changed();
}

void GameSettings::changed() {
  ++revision_;
  save();
  // A copy: a listener may subscribe or leave while it is told.
  std::vector<std::pair<int, Listener>> told;
  {
    const std::lock_guard hold(listenersMutex_);
    told = listeners_;
  }
  for (const auto& [id, fn] : told) fn(current_);
}

bool GameSettings::readFile(const std::string& path, Settings& out, std::string& error,
                            long long* version) {
  const auto text = readPlainFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  nlohmann::json j;
  std::string why;
  if (!parseJsonLimited(*text, j, why) || !settingsFromJson(j, out, why)) {
    error = path + ": " + why;
    return false;
  }
  if (version) *version = j.value("version", 0LL);
  return true;
}

bool GameSettings::writeFile(const std::string& path, const Settings& s, std::string& error) {
  // Written beside the real file and renamed over it, so a failure halfway leaves the previous
  // settings whole.
  const std::string fresh = path + ".new";
  {
    std::ofstream f(fresh, std::ios::binary | std::ios::trunc);
    f << settingsToJson(s).dump(2) << "\n";
    // Flushed before the check, since a full disk may show only when the buffer is written out.
    f.flush();
    if (!f) {
      error = fresh + ": cannot be written";
      std::error_code ignored;
      fs::remove(fresh, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(fresh, path, ec);
  if (ec) {
    error = path + ": " + ec.message();
    fs::remove(fresh, ec);
    return false;
  }
  return true;
}

std::string GameSettings::open(const std::string& path) {
  path_ = path;
  keepFile_ = false;
  current_ = Settings{};
  ++revision_;
  if (path.empty()) return "";
  std::error_code ec;
  // A new file a killed game never renamed into place is only half a file.
  fs::remove(path + ".new", ec);
  // Every save writes a new file beside the old and renames it over: the folder must take it.
  const std::string folder = fs::path(path).parent_path().empty()
                                 ? std::string(".")
                                 : fs::path(path).parent_path().string();
  const bool writable = ::access(folder.c_str(), W_OK) == 0 &&
                        (!fs::exists(path, ec) || ::access(path.c_str(), W_OK) == 0);
  const std::string unsaved =
      writable ? ""
               : "Your settings cannot be saved: " + path +
                     " cannot be written, so changes made now last for this session only.";
  if (!fs::exists(path, ec)) return unsaved;
  Settings read;
  std::string error;
  long long version = 0;
  if (readFile(path, read, error, &version)) {
    current_ = read;
    // A newer game's file is read as far as this one understands it, and left as it is.
    if (version > Settings::kVersion) {
      keepFile_ = true;
      return "Your settings were made by a newer version of the game and were left as they are; "
             "changes made now last for this session only.";
    }
    return unsaved;
  }
  // Kept aside under a name of its own, never over an earlier one: the player may want to mend
  // it by hand.
  std::string kept;
  store_files::moveAside(path, kept, false);
  return "Your settings could not be read (" + error + "); the game starts with the usual ones." +
         (unsaved.empty() ? "" : " " + unsaved);
}

bool GameSettings::save() {
  if (path_.empty() || keepFile_) return true;
  std::string error;
  if (!writeFile(path_, current_, error)) return false;
  if (onSaved) onSaved();
  return true;
}

void GameSettings::reset() {
  current_ = Settings{};
  keepFile_ = false;
  ++revision_;
  path_.clear();
  onSaved = nullptr;
  const std::lock_guard hold(listenersMutex_);
  listeners_.clear();
}

std::string GameSettings::pathBeside(const std::string& storePath) {
  if (storePath.empty()) return "";
  const fs::path p(storePath);
  // "saves/progress.db" gives "saves/settings.json", while "saves/slot2.db" gives
  // "saves/slot2.settings.json", so differently named stores in one folder keep separate settings.
  if (p.filename() == "progress.db") return (p.parent_path() / "settings.json").string();
  fs::path out = p;
  out.replace_extension(".settings.json");
  return out.string();
}

}  // namespace sky
