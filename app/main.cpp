#include <iostream>
#include <string>
#include <vector>

#include "app/App.hpp"

// SDL on some platforms renames main; the app library never includes SDL, so plain main is ours.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return sky::runApp(args, std::cout, std::cerr);
}
