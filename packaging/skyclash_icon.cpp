// Writes the game's icon into a folder: skyclash-64.png, skyclash-128.png, skyclash-256.png and
// skyclash.svg. The build runs it; `cmake --install` puts the files where desktops look.
#include <fstream>
#include <iostream>
#include <string>

#include "IconPicture.hpp"
#include "game/art/GameArt.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: skyclash_icon OUTPUT_FOLDER\n";
    return 2;
  }
  sky::registerGameArt();
  const std::string dir = argv[1];
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream f(dir + "/" + name, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f) std::cerr << "skyclash_icon: cannot write " << dir << "/" << name << "\n";
    return static_cast<bool>(f);
  };
  bool ok = true;
  for (int size : {64, 128, 256})
    ok =
        write("skyclash-" + std::to_string(size) + ".png", sky::pngBytes(sky::iconPicture(size))) &&
        ok;
  ok = write("skyclash.svg", sky::iconSvg(256)) && ok;
  return ok ? 0 : 1;
}
