// Automation scripts are outside input too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Automation.hpp"

// Feeds arbitrary bytes to the automation script parser and ignores its verdict, so only a crash
// or sanitizer report counts as failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<sky::ScriptCommand> commands;
  std::string error;
  sky::parseAutomationScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz",
                             commands, error);
  return 0;
}
