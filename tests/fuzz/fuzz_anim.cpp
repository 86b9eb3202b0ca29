// Animation sets are data files: a bad one must be reported, never crash the loader.
#include <cstdint>
#include <string>

#include "engine/anim/AnimatorController.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto c = sky::parseAnimatorController(std::string(reinterpret_cast<const char*>(data), size),
                                        "fuzz.json", error);
  if (c) sky::checkControllerEvents(*c);
  return 0;
}
