#include "game/settings/GameSettings.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/resources/Json.hpp"
#include "engine/resources/Resources.hpp"

namespace sky {

namespace fs = std::filesystem;

GameSettings::Subscription& GameSettings::Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    this->~Subscription();
    id_ = o.id_;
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

bool GameSettings::readFile(const std::string& path, Settings& out, std::string& error) {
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
  return true;
}

bool GameSettings::writeFile(const std::string& path, const Settings& s, std::string& error) {
  const std::string fresh = path + ".new";
  {
    std::ofstream f(fresh, std::ios::binary | std::ios::trunc);
    f << settingsToJson(s).dump(2) << "\n";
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
  current_ = Settings{};
  ++revision_;
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return "";
  Settings read;
  std::string error;
  if (readFile(path, read, error)) {
    current_ = read;
    return "";
  }
  // Kept aside, not overwritten: the player may want to mend it by hand.
  fs::rename(path, path + ".damaged", ec);
  return "Your settings could not be read (" + error + "); the game starts with the usual ones.";
}

bool GameSettings::save() {
  if (path_.empty()) return true;
  std::string error;
  return writeFile(path_, current_, error);
}

void GameSettings::reset() {
  current_ = Settings{};
  ++revision_;
  path_.clear();
  const std::lock_guard hold(listenersMutex_);
  listeners_.clear();
}

std::string GameSettings::pathBeside(const std::string& storePath) {
  if (storePath.empty()) return "";
  const fs::path p(storePath);
  if (p.filename() == "progress.db") return (p.parent_path() / "settings.json").string();
  fs::path out = p;
  out.replace_extension(".settings.json");
  return out.string();
}

}  // namespace sky
