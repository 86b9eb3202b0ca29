#pragma once
// Drives the real game scenes headless through the automation interface, the way a tester's
// script would, on an in-memory store that the test prepares and inspects.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Automation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky::test {

class SceneHarness {
 public:
  explicit SceneHarness(std::uint64_t seed = 12345) : engine_({seed, &store_, SKY_ASSET_DIR}) {
    engine_.services().openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    engine_.services().setting = [](const std::string& name) {
      return "https://example.test/" + name;
    };
    registerGameScenes(engine_);
  }

  Engine& engine() { return engine_; }
  MemoryStore& store() { return store_; }

  void start(const std::string& scene) { engine_.switchSceneNow(scene); }

  // Runs script lines; returns the exit status the program would give. Output is kept in out().
  int run(const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseAutomationScript(script, "test", commands, error)) {
      err_ << error << "\n";
      return 2;
    }
    AutomationRunner runner(engine_, out_, err_, [this] { engine_.frame(); });
    return static_cast<int>(runner.run(commands, "test"));
  }

  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  nlohmann::json objects() { return dumpObjects(engine_); }
  nlohmann::json buttons() { return listButtons(engine_); }
  // The first object of the dump with this name, or null.
  nlohmann::json object(const std::string& name) {
    const nlohmann::json dump = objects();
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return o;
    return nullptr;
  }

  std::vector<std::string> opened;  // addresses the game asked to open

 private:
  MemoryStore store_;
  Engine engine_;
  std::ostringstream out_, err_;
};

}  // namespace sky::test
