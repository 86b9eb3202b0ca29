// A message catalogue (assets/locale/<language>.mo) is a file the game reads at start and when
// the player picks a language: any bytes in it must give a catalogue or a problem, never a crash.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/resources/Catalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto c = sky::Catalogue::fromMo(bytes, problem);
  if (!c && problem.empty()) __builtin_trap();  // a refusal always says why
  if (c) {
    for (const std::string& words : c->translations())
      if (words.size() > size) __builtin_trap();  // nothing comes from outside the file
    (void)c->header("Language");
    (void)sky::fillFormat(bytes, {"1", "2"});
  }
  return 0;
}
