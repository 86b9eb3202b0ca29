// skyclash check-data: every name the data and the code call each other by, checked over all
// the data the game would load, without playing. The checks themselves live where the names are
// used (animator, renderer, delayed calls, ...) and report to DataChecks; this command only
// makes the game go through everything once: every animation set, every scene for a few frames
// and one picture, every object template.
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <set>

#include "app/App.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {

namespace {

constexpr int kFramesPerScene = 30;      // half a second: openings and first routines run
constexpr Vec3 kOutOfPlay{100, 100, 0};  // where templates are built, away from the scene

// A folder of its own for the throw-away store and pictures, removed when the check ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "skyclash-check-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int runCheckData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir = defaultAssetDir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) {
      dir = args[++i];
    } else if (args[i] == "--help") {
      out << "usage: skyclash check-data [--assets DIR]\n"
             "checks every name the game's data and code call each other by\n";
      return 0;
    } else {
      err << "skyclash: check-data takes only --assets DIR, not '" << args[i] << "'\n";
      return 2;
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(dir) / "anim", ec)) {
    err << "skyclash: '" << dir << "' is no asset folder (it has no anim folder)\n";
    return 2;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    err << "skyclash: no temporary folder for the check\n";
    return 1;
  }
  std::string notice;
  auto store = SqliteStore::open(scratch.path() + "/progress.db", notice);
  if (!store) {
    err << "skyclash: no throw-away store for the check: " << notice << "\n";
    return 1;
  }

  DataChecks::clear();
  Engine engine({12345, store.get(), dir});
  // Every error line counts: names that resolve nowhere, and files that do not load at all.
  std::vector<std::string> errors;
  engine.log().setSink([&errors](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  loadLinks(engine.resources(), engine.log());
  registerGameScenes(engine);

  PlatformOptions po;
  po.headless = po.mute = true;
  std::string perr;
  auto platform = createSdlPlatform(po, gameSounds(), perr);
  if (!platform) {
    err << "skyclash: cannot draw for the check: " << perr << "\n";
    return 1;
  }
  engine.resources().setFileReader(readFileWithSdl);

  // Every animation set: it parses, its conditions name its own parameters and its events name
  // operations of the script classes it lists.
  Resources& resources = engine.resources();
  const auto sets = resources.controllerPaths();
  for (const auto& path : sets) resources.controller(path);

  // Every scene, as the player would first see it, and one picture of it in software.
  const auto& scenes = engine.sceneNames();
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    engine.switchSceneNow(scenes[i]);
    for (int f = 0; f < kFramesPerScene; ++f) engine.frame();
    const std::string picture = scratch.path() + "/scene-" + std::to_string(i) + ".png";
    if (!platform->screenshot(engine, picture))
      errors.push_back("could not draw scene '" + scenes[i] + "'");
  }

  // Every template, built on the first scene out of play, as a fight builds them.
  engine.switchSceneNow(kFirstScene);
  const auto templates = resources.templatePaths();
  for (const auto& path : templates) {
    if (GameObject* o = engine.instantiate(path, kOutOfPlay)) {
      engine.frame();
      engine.destroy(*o);
    }
    engine.frame();
  }

  // DataChecks problems first ("file: what 'name'"), then any other error the log took; a
  // problem reported to the log as well is printed once.
  std::vector<std::string> lines;
  std::set<std::string> seen;
  for (const auto& p : DataChecks::problems())
    if (seen.insert(p.text()).second) lines.push_back(p.text());
  for (const auto& e : errors)
    if (seen.insert(e).second) lines.push_back(e);
  DataChecks::clear();

  for (const auto& l : lines) out << l << "\n";
  if (!lines.empty()) {
    err << "skyclash: check-data found " << lines.size() << " problem"
        << (lines.size() == 1 ? "" : "s") << " in '" << dir << "'\n";
    return 2;
  }
  out << "check-data: " << sets.size() << " animation sets, " << scenes.size() << " scenes and "
      << templates.size() << " templates in '" << dir << "': no problems\n";
  return 0;
}

}  // namespace sky
