#include "app/SimReplay.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

#include "app/Product.hpp"
#include "engine/core/Engine.hpp"
#include "engine/resources/Resources.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/core/OutsideLinks.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/FightProbe.hpp"
#include "game/sim/FightRun.hpp"

namespace sky {

// The settings a run reads from outside the game, carried in the recording as choices named
// "setting.NAME".
constexpr const char* kSettingPrefix = "setting.";
constexpr const char* kSettings[] = {kAdsSetting, links::kStore, links::kSocial, links::kPrivacy};
constexpr const char* kNoticeChoice = "notice";

// Recordings are checked by what they contain, not by their size, but a file far larger than
// any real session is refused before it is read into memory.
constexpr std::size_t kMaxRecordingBytes = 512u * 1024 * 1024;

std::unique_ptr<RecordSession> startRecording(Engine& engine, const std::string& path,
                                              std::uint64_t seed, const std::string& firstScene,
                                              std::string& error) {
  auto session = std::make_unique<RecordSession>();
  session->file.open(path, std::ios::binary | std::ios::trunc);
  if (!session->file) {
    error = "cannot write the recording '" + path + "'";
    return nullptr;
  }
  Recording header;
  header.program = kProduct.command;
  header.build = SKY_VERSION;
  header.seed = seed;
  header.scene = firstScene;
  header.choices = sim::saveFightChoices(engine);
  // The run's own settings that the game reads (adverts on or off, the outside addresses) travel
  // as choices too; one that is not set stays out, and reads as not set again on replay.
  if (const auto& setting = engine.services().setting)
    for (const char* name : kSettings)
      if (std::string value = setting(name); !value.empty())
        header.choices.emplace_back(std::string(kSettingPrefix) + name, std::move(value));
  // What the first menu tells the player (a damaged or restored save) shows on screen.
  for (const std::string& notice : engine.services().notices)
    header.choices.emplace_back(kNoticeChoice, notice);
  header.store = engine.store().entries();
  session->recorder =
      std::make_unique<Recorder>(engine, session->file, std::move(header), sim::fightProbe());
  return session;
}

bool loadRecording(const std::string& path, Recording& out, std::string& error) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxRecordingBytes && !ec) {
    error = path + ": too large for a recording";
    return false;
  }
  auto text = readPlainFile(path);
  if (!text) {
    error = "cannot read the recording '" + path + "'";
    return false;
  }
  return parseRecording(*text, path, kProduct.command, out, error);
}

ReplayReport replayHeadless(const Recording& r, std::string& error) {
  MemoryStore store;
  sim::loadEntries(store, r.store);
  Engine engine({r.seed, &store, SKY_ASSET_DIR});
  engine.log().setSink([](Log::Level, const std::string&) {});
  registerGameScenes(engine);
  ReplayReport report;
  sim::Choices fight;
  std::map<std::string, std::string> settings;
  for (const auto& c : r.choices) {
    if (c.first.rfind(kSettingPrefix, 0) == 0)
      settings[c.first.substr(std::strlen(kSettingPrefix))] = c.second;
    else if (c.first == kNoticeChoice)
      engine.services().notices.push_back(c.second);
    else
      fight.push_back(c);
  }
  if (!settings.empty())
    engine.services().setting = [settings](const std::string& name) {
      auto it = settings.find(name);
      return it == settings.end() ? std::string() : it->second;
    };
  if (!sim::applyFightChoices(engine, fight, error)) return report;
  const auto& names = gameSceneNames();
  if (std::find(names.begin(), names.end(), r.scene) == names.end()) {
    error = "the recording starts in scene '" + r.scene + "', which this build does not have";
    return report;
  }
  engine.switchSceneNow(r.scene);
  report = replayRecording(engine, r, sim::fightProbe(), [&] { engine.frame(); });
  return report;
}

int runReplay(const std::string& path, std::ostream& out, std::ostream& err) {
  Recording r;
  std::string error;
  if (!loadRecording(path, r, error)) {
    err << "skyclash: " << error << "\n";
    return 2;
  }
  if (r.build != SKY_VERSION)
    err << "skyclash: " << path << " was recorded by version " << r.build << "; this is "
        << SKY_VERSION << ", so a difference may come from that\n";
  const ReplayReport report = replayHeadless(r, error);
  if (!error.empty()) {
    err << "skyclash: " << path << ": " << error << "\n";
    return 2;
  }
  out << describeReplay(report, r);
  return report.matched ? 0 : 4;
}

}  // namespace sky
