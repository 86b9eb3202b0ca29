// Writes the game's icon into a folder: skyclash-48.png, skyclash-64.png, skyclash-128.png,
// skyclash-256.png and skyclash.svg, or skyclash-N.png for the sizes named after the folder (a
// web page's app icons). The build runs it; `cmake --install` puts the files where
// desktops look. The PNG files come from the game's one PNG writer, compressed like its
// screenshots.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/art/GameArt.hpp"
#include "game/art/GameIcon.hpp"

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    int n = 0;
    const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), n);
    if (ec != std::errc() || end != a.data() + a.size() || n < 16 || n > 1024) {
      std::cerr << "skyclash_icon: a size is a whole number from 16 to 1024, not '" << a << "'\n";
      return 2;
    }
    sizes.push_back(n);
  }
  if (argc < 2) {
    std::cerr << "usage: skyclash_icon OUTPUT_FOLDER [SIZE...]\n";
    return 2;
  }
  const bool desktopSet = sizes.empty();
  if (desktopSet) sizes = {48, 64, 128, 256};
  sky::registerGameArt();
  const std::string dir = argv[1];
  auto write = [&](const std::string& name, const char* bytes, std::size_t n) {
    std::ofstream f(dir + "/" + name, std::ios::binary | std::ios::trunc);
    f.write(bytes, static_cast<std::streamsize>(n));
    f.close();
    if (!f) std::cerr << "skyclash_icon: cannot write " << dir << "/" << name << "\n";
    return static_cast<bool>(f);
  };
  bool ok = true;
  for (int size : sizes) {
    const std::vector<std::uint8_t> png = sky::iconPng(sky::iconPicture(size));
    ok = !png.empty() &&
         write("skyclash-" + std::to_string(size) + ".png",
               reinterpret_cast<const char*>(png.data()), png.size()) &&
         ok;
  }
  if (desktopSet) {
    const std::string svg = sky::iconSvg(256);
    ok = write("skyclash.svg", svg.data(), svg.size()) && ok;
  }
  return ok ? 0 : 1;
}
