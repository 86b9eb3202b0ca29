// The game as it reaches a player's machine: what `cmake --install` puts in place (and that the
// installed program starts on its own data), and the settings file beside the progress file,
// kept across restarts and carried by the store tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunApp.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::runSkyclash;
using test::TempDir;

// The menu entry, the metadata and the icon files are all named by this id, and the entry's Icon
// line must give it too, since that is how a desktop finds the icon. Changing it here means
// changing it in the installed files.
constexpr const char* kAppId = "org.skyclash.Skyclash";

// Reads a file byte for byte. One that cannot be opened gives an empty string and no error, so a
// missing file shows up as a failed content check in the caller.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Width and height from a PNG's header, or {0, 0} if it is not one.
std::pair<int, int> pngSize(const fs::path& p) {
  const std::string b = slurp(p);
  // A PNG starts with 8 signature bytes, then a 4-byte length, the name IHDR at offset 12, the
  // width at 16 and the height at 20. So 24 bytes are the least that hold both numbers, and
  // shorter files are turned away before anything is read from them.
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  // Reads four bytes, highest first: 00 00 01 00 gives 256. The casts matter where char is signed:
  // the last byte of a width of 128 is 0x80, which would otherwise become -128 and spoil the
  // result.
  auto be = [&](std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) |
           (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// std::system returns a wait status and not the exit code, so the code has to be taken out of it.
// A command ended by a signal has none and gives -1, which no check for 0 accepts.
int sh(const std::string& cmd) {
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// "command -v" succeeds only if the shell can find the tool, so optional checkers can be skipped
// where they are not installed.
bool have(const std::string& tool) {
  return sh("command -v " + tool + " >/dev/null 2>&1") == 0;
}

TEST(InstallTree, HoldsTheProgramItsDataTheMenuEntryIconsAndMetadata) {
  // The build folder is the one the program under test was built in.
  const fs::path build = fs::path(SKYCLASH_EXE).parent_path().parent_path();
  TempDir d;
  const fs::path prefix = d.path / "usr";
  ASSERT_EQ(sh("cmake --install " + quote(build.string()) + " --prefix " + quote(prefix.string()) +
               " >" + quote(d / "install.log") + " 2>&1"),
            0)
      << slurp(d / "install.log");

  // The program and its data where this build puts them (bin/ and share/skyclash/ unless set;
  // games/ and share/games/skyclash/ in the Debian package).
  const fs::path program = prefix / SKY_INSTALL_BINDIR / "skyclash";
  const fs::path data = prefix / SKY_INSTALL_DATADIR / "assets";
  EXPECT_TRUE(fs::exists(program));
  EXPECT_TRUE(fs::exists(data / "config/links.json"));
  EXPECT_TRUE(fs::is_directory(data / "anim"));
  const fs::path desktop = prefix / "share/applications" / (std::string(kAppId) + ".desktop");
  const fs::path meta = prefix / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
  ASSERT_TRUE(fs::exists(desktop));
  ASSERT_TRUE(fs::exists(meta));
  EXPECT_NE(slurp(desktop).find("Icon=" + std::string(kAppId)), std::string::npos);
  EXPECT_NE(slurp(desktop).find("StartupWMClass=" + std::string(kAppId)), std::string::npos);
  EXPECT_NE(slurp(prefix / "share/man/man6/skyclash.6").find(".SH SYNOPSIS"), std::string::npos)
      << "the manual page";
  EXPECT_NE(slurp(meta).find("<release version=\"" SKY_VERSION "\""), std::string::npos)
      << "the metadata carries this version";
  for (int size : {48, 64, 128, 256}) {
    const fs::path icon = prefix / "share/icons/hicolor" /
                          (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                          (std::string(kAppId) + ".png");
    EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
  }
  const std::string svg =
      slurp(prefix / "share/icons/hicolor/scalable/apps" / (std::string(kAppId) + ".svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);

  if (have("desktop-file-validate")) {
    EXPECT_EQ(sh("desktop-file-validate " + quote(desktop.string())), 0);
  }
  if (have("appstreamcli")) {
    EXPECT_EQ(sh("appstreamcli validate --no-net " + quote(meta.string()) + " >/dev/null"), 0);
  }

  // The installed program plays on the data installed beside it.
  d.write("play.script",
          "click Accept\nwait 2\nclick Load_Level_Game\nwait 2\nexpect-scene Level\n");
  const std::string run = "env -u SKYCLASH_ASSETS " + quote(program.string()) +
                          " --headless --store " + quote(d / "p.db") + " --script " +
                          quote(d / "play.script") + " >" + quote(d / "run.log") + " 2>&1";
  EXPECT_EQ(sh(run), 0) << slurp(d / "run.log");
  EXPECT_EQ(sh("env -u SKYCLASH_ASSETS " + quote(program.string()) + " check-data >" +
               quote(d / "check.log") + " 2>&1"),
            0)
      << slurp(d / "check.log");
  EXPECT_NE(slurp(d / "check.log").find(data.lexically_normal().string()), std::string::npos)
      << "the installed data, not the source tree's";
}

TEST(SettingsFile, KeptAcrossRestartsAndCarriedByTheStoreTool) {
  TempDir d;
  // Starts with a space so that it can be added straight after other arguments.
  const std::string store = " --store " + quote(d / "p.db");
  // One click on MusicDown must leave 90 and two on ShakeDown must leave 80. RemapKey#4 then waits
  // for a key, and the X pressed after it must end up as the key for Attack.
  d.write("set.script",
          "click Accept\nwait 2\nclick OpenSettings\nwait 1\nclick MusicDown\nclick ShakeDown\n"
          "click ShakeDown\nclick ShowPage#2\nclick RemapKey#4\nwait 1\nkey X down\nwait 1\n"
          "key X up\nwait 1\n");
  auto r = runSkyclash("--headless --script " + quote(d / "set.script") + store, d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  // The settings file takes its name from the store: p.db gives p.settings.json in the same
  // folder.
  ASSERT_TRUE(fs::exists(d / "p.settings.json")) << "beside the progress file";

  auto exported = runSkyclash("store export --settings" + store, d.str());
  ASSERT_EQ(exported.status, 0) << exported.err;
  const auto j = nlohmann::json::parse(exported.out);
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["musicVolume"], 90);
  EXPECT_EQ(j["shake"], 80);
  EXPECT_EQ(j["keys"]["Attack"], "X");

  // The next start shows what the last one set.
  d.write("look.script", "click OpenSettings\nwait 1\ndump-objects\n");
  r = runSkyclash("--headless --script " + quote(d / "look.script") + store, d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  // The values are looked for as shown on the settings screen, so this covers reading the file at
  // start and not only writing it.
  EXPECT_NE(r.out.find("\"90%\""), std::string::npos);
  EXPECT_NE(r.out.find("\"80%\""), std::string::npos);

  // An import replaces them whole; a bad file changes nothing.
  d.write("mine.json", R"({"version":1,"musicVolume":20,"leftHanded":true})");
  r = runSkyclash("store import " + quote(d / "mine.json") + " --settings" + store, d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  d.write("bad.json", R"({"musicVolume":50})");
  // This file has no version and is refused as a whole. Its 50 differs from the 20 imported
  // before, so a half-applied import would be seen below.
  r = runSkyclash("store import " + quote(d / "bad.json") + " --settings" + store, d.str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("nothing imported"), std::string::npos) << r.err;
  const auto back =
      nlohmann::json::parse(runSkyclash("store export --settings" + store, d.str()).out);
  EXPECT_EQ(back["musicVolume"], 20);
  EXPECT_EQ(back["leftHanded"], true);
  // Attack was set to X earlier in this test. Finding J shows that the import went back to the
  // default for a missing entry and did not keep the old one.
  EXPECT_EQ(back["keys"]["Attack"], "J") << "what the file left out is the usual";
  // The progress itself is untouched by all this.
  EXPECT_EQ(runSkyclash("store get TOTAL_BALL" + store, d.str()).out, "50\n");
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(SettingsFile, FullscreenIsKeptButACommandLineWindowIsThatRunsOwn) {
  TempDir d;
  const std::string store = " --store " + test::quote(d / "p.db");
  d.write("full.script",
          "click Accept\nwait 2\nclick OpenSettings\nwait 1\nclick ToggleFullscreen\n");
  // A real window (SDL's dummy driver in tests), which the setting puts to full screen.
  auto r =
      test::runSkyclash("--frames 3 --script " + test::quote(d / "full.script") + store, d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  // Reads the setting through a separate export run, so it reports what was saved to the file and
  // not the state of a window.
  auto fullscreen = [&] {
    const auto out = test::runSkyclash("store export --settings" + store, d.str()).out;
    return nlohmann::json::parse(out)["fullscreen"].get<bool>();
  };
  EXPECT_TRUE(fullscreen());
  // The saved setting is still full screen when this run starts. The option must win for these
  // three frames without being written back.
  r = test::runSkyclash("--windowed --frames 3" + store, d.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fullscreen()) << "--windowed is for one run";
}

}  // namespace
}  // namespace sky
