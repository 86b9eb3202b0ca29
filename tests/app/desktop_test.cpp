// The game as the desktop sees it: the window's class and icon agree with the menu entry, the icon
// files the build draws come from the game's one PNG writer, and outside pages whose address is
// not configured show no button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/App.hpp"
#include "app/Product.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/PngWriter.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameIcon.hpp"
#include "support/RunApp.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::runSkyclash;
using test::TempDir;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The value of `key=` in a desktop entry, "" if it has none.
std::string entryValue(const std::string& entry, const std::string& key) {
  const std::string at = "\n" + key + "=";
  const auto p = entry.find(at);
  if (p == std::string::npos) return "";
  const auto start = p + at.size();
  return entry.substr(start, entry.find('\n', start) - start);
}

TEST(Desktop, WindowClassEntryAndIconNameAreOneName) {
  const std::string entry =
      slurp(fs::path(SKY_PACKAGING_DIR) / (std::string(kProduct.desktopId) + ".desktop"));
  ASSERT_FALSE(entry.empty()) << "the menu entry is named after the desktop id";
  EXPECT_EQ(entryValue(entry, "StartupWMClass"), kProduct.desktopId);
  EXPECT_EQ(entryValue(entry, "Icon"), kProduct.desktopId);
  EXPECT_EQ(entryValue(entry, "Exec"), kProduct.command);

  registerGameArt();
  const PlatformOptions po = productWindow();
  EXPECT_EQ(po.title, kProduct.title);
  EXPECT_EQ(po.windowClass, kProduct.desktopId);
}

TEST(Desktop, TheWindowIsHandedTheIconTheGameDraws) {
  registerGameArt();
  const PlatformOptions po = productWindow();
  const WindowIcon& icon = po.icon;
  ASSERT_EQ(icon.width, kProduct.windowIconSize);
  ASSERT_EQ(icon.height, kProduct.windowIconSize);
  const Picture drawn = iconPicture(kProduct.windowIconSize);
  EXPECT_EQ(icon.pixels, drawn.pixels) << "the same drawing as the desktop's icon files";
  // A rounded tile: see-through corners, an opaque middle, and more than one colour in it.
  const int n = icon.width;
  EXPECT_EQ(icon.pixels[0] >> 24, 0u);
  EXPECT_EQ(icon.pixels[static_cast<std::size_t>(n) * n - 1] >> 24, 0u);
  EXPECT_EQ(icon.pixels[static_cast<std::size_t>(n / 2) * n + n / 2] >> 24, 0xFFu);
  std::set<std::uint32_t> colours(icon.pixels.begin(), icon.pixels.end());
  EXPECT_GT(colours.size(), 50u);
}

TEST(Desktop, TheIconToolWritesCompressedPngsWithTheGamesWriter) {
  TempDir d;
  ASSERT_EQ(std::system((quote(SKYCLASH_ICON_EXE) + " " + quote(d.str())).c_str()), 0);
  registerGameArt();
  for (int size : {48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const fs::path file = d / ("skyclash-" + std::to_string(size) + ".png");
    const std::string bytes = slurp(file);
    const Picture drawn = iconPicture(size);
    const auto written = encodePng(drawn.width, drawn.height, drawn.pixels);
    // The game's one PNG writer (whose files an independent decoder reads back: the engine's
    // screenshot tests).
    EXPECT_EQ(bytes, std::string(written.begin(), written.end()));
    // Deflated, not stored: under half the raw pixels.
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(size) * size * 4 / 2);
  }
  EXPECT_NE(slurp(d / "skyclash.svg").find("<path"), std::string::npos);
}

// The game started on a copy of its data whose links file sets only some pages ("openlink" is
// the privacy notice's READ POLICY button).
struct LinkCase {
  const char* links;
  std::vector<std::string> shown, hidden;
};

TEST(Desktop, AnOutsidePageThatIsNotSetHasNoButton) {
  const LinkCase cases[] = {
      {R"({"store": "", "social": "", "privacy": ""})",
       {"Accept"},
       {"Google", "FaceBook", "openlink"}},
      {R"({"social": "https://community.test/skyclash"})",
       {"FaceBook", "Accept"},
       {"Google", "openlink"}},
      {R"({"store": "https://store.test/skyclash", "social": "https://community.test/skyclash",
           "privacy": "https://skyclash.test/privacy"})",
       {"Google", "FaceBook", "openlink", "Accept"},
       {}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.links);
    TempDir d;
    const fs::path assets = d / "assets";
    fs::copy(SKY_ASSET_DIR, assets, fs::copy_options::recursive);
    d.write("assets/config/links.json", c.links);
    d.write("look.script", "wait 1\nlist-buttons\n");
    ASSERT_EQ(setenv("SKYCLASH_ASSETS", assets.c_str(), 1), 0);
    const auto r = runSkyclash(
        "--headless --store " + quote(d / "p.db") + " --script " + quote(d / "look.script"),
        d.str());
    unsetenv("SKYCLASH_ASSETS");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("links.json"), std::string::npos) << "an empty address is no error";
    std::set<std::string> buttons;
    for (const auto& b : nlohmann::json::parse(r.out)) buttons.insert(b["name"].get<std::string>());
    for (const auto& name : c.shown) EXPECT_TRUE(buttons.count(name)) << name;
    for (const auto& name : c.hidden) EXPECT_FALSE(buttons.count(name)) << name;
  }
}

}  // namespace
}  // namespace sky
