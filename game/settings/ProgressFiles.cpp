#include "game/settings/ProgressFiles.hpp"

#include <filesystem>
#include <set>

#include "engine/core/Engine.hpp"
#include "engine/resources/Catalogue.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteStore_Files.hpp"
#include "engine/store/StoreJson.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

namespace {

namespace fs = std::filesystem;

ProgressTold told(bool done, std::string format, std::vector<std::string> values = {}) {
  return {done, std::move(format), std::move(values)};
}

// The reason a file was refused, short enough for one line of the screen: the parser's
// "not valid JSON: parse error at line 2, column 1: syntax error ..." as "not valid JSON at line
// 2, column 1", and any other reason up to its first ';' (the whole one goes to the log).
std::string shortReason(const std::string& problem) {
  const std::string json = "not valid JSON";
  if (problem.rfind(json, 0) == 0) {
    const auto at = problem.find("at line ");
    if (at == std::string::npos) return json;
    return json + " " + problem.substr(at, problem.find(':', at) - at);
  }
  return problem.substr(0, problem.find(';'));
}

ProgressTold refused(Engine& engine, const std::string& from, const std::string& problem) {
  engine.log().info("progress not imported from " + (from.empty() ? "the chosen file" : from) +
                    ": " + problem);
  const std::string reason = shortReason(problem);
  if (from.empty())
    return told(false, "Nothing changed: the file cannot be imported ({0}).", {reason});
  return told(false, "Nothing changed: {0} cannot be imported ({1}).",
              {fs::path(from).filename().string(), reason});
}

}  // namespace

ProgressFiles& progressFiles(Engine& engine) {
  return engine.state<ProgressFiles>();
}

std::string exportFileName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("skyclash-progress-") + stamp + ".json";
}

ProgressTold exportProgress(Engine& engine, std::time_t now) {
  const std::string name = exportFileName(now);
  const std::string json = storeToJson(engine.store());
  ProgressFiles& files = progressFiles(engine);
  if (files.offerDownload && files.offerDownload(name, json))
    return told(true, "Progress exported as {0}", {name});
  if (files.folder.empty()) return told(false, "There is no data folder to export to.");
  const std::string path = (fs::path(files.folder) / name).string();
  if (!store_files::writeWholeFile(path, json))
    return told(false, "Progress could not be written to {0}", {path});
  return told(true, "Progress saved to {0}", {path});
}

ProgressTold importProgress(Engine& engine, const std::string& text, const std::string& from) {
  const auto known = keys::allKeys();
  std::vector<StoreEntry> entries;
  std::string problem;
  if (!parseProgressImport(text, {known.begin(), known.end()}, entries, problem))
    return refused(engine, from, problem);
  KeyValueStore& store = engine.store();
  if (!store.replaceAll(entries) || !store.flush())
    return told(false, "Nothing changed: your progress could not be written.");
  // Every scene reads the progress as it is built, and a few choices carry from one scene to
  // the next: the game starts over from the menu, as after a start.
  crossScene(engine).clear();
  ProgressTold said = from.empty() ? told(true, "Progress imported.")
                                   : told(true, "Progress imported from {0}", {from});
  engine.services().notices.push_back(fillFormat(engine.ui().translate(said.format), said.values));
  engine.loadScene("Menu");
  return said;
}

ProgressTold importFromFolder(Engine& engine) {
  const ProgressFiles& files = progressFiles(engine);
  if (files.folder.empty()) return told(false, "There is no data folder to import from.");
  const std::string path = (fs::path(files.folder) / kImportFileName).string();
  if (!store_files::exists(path))
    return told(false, "To import progress, put the file at {0} and press IMPORT again.", {path});
  std::string text, problem;
  if (!readWholeFile(path, kMaxStoreJsonBytes, text, problem))
    return refused(engine, path, problem);
  return importProgress(engine, text, path);
}

}  // namespace sky
