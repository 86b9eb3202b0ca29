// The configuration file (config/links.json) is data the game reads at start: any bytes in it
// must give a table of https addresses or a logged problem, never a crash.
#include <cstdint>
#include <optional>
#include <string>

#include "app/App.hpp"
#include "engine/core/Engine.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace {

// The engine the loader's resources belong to, made once; everything else is made per input, so
// each input gives back all it took (the fuzzer looks for leaks by counting).
sky::Engine& engine() {
  static sky::MemoryStore store;
  static sky::Engine engine({1, &store, ""});
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  sky::Resources resources(engine(), "");
  resources.setFileReader(
      [&file](const std::string&) -> std::optional<std::string> { return file; });
  sky::Log log;
  const auto links = sky::loadLinks(resources, log);
  for (const auto& [name, url] : links) {
    // Only https addresses ever come out.
    if (url.rfind("https://", 0) != 0) __builtin_trap();
  }
  return 0;
}
