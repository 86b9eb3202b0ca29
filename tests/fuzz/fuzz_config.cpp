// The configuration file (config/links.json) is data the game reads at start: any bytes in it
// must give a table of https addresses or a logged problem, never a crash.
#include <cstdint>
#include <memory>
#include <string>

#include "app/App.hpp"
#include "engine/core/Engine.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace {

struct World {
  sky::MemoryStore store;
  sky::Engine engine{{1, &store, ""}};
  std::string file;
  int uses = 0;
  World() {
    engine.log().setSink([](sky::Log::Level, const std::string&) {});
    engine.resources().setFileReader(
        [this](const std::string&) -> std::optional<std::string> { return file; });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<World> world;
  if (!world || ++world->uses > 5000) world = std::make_unique<World>();
  world->file.assign(reinterpret_cast<const char*>(data), size);
  const auto links = sky::loadLinks(world->engine.resources(), world->engine.log());
  for (const auto& [name, url] : links) {
    // Only https addresses ever come out.
    if (url.rfind("https://", 0) != 0) __builtin_trap();
  }
  return 0;
}
