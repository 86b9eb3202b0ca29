// The settings screen's export and import of the whole progress, pressed the way a player
// presses them: what lands in the file, what an import does to the store and the game, and
// that a refused file changes nothing and says why. The desktop writes and reads the data
// folder; a platform with a download and a file chooser (a browser) gets the same JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/StoreJson.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/Buy_Ball_Text.hpp"
#include "game/core/CrossScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/ProgressFiles.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::FightWorld;
using test::TempDir;

struct ProgressTransfer : ::testing::Test {
  void SetUp() override {
    GameSettings::reset();
    progressFiles(w.engine()).folder = dir.str();
    w.store().setString("pp", "accept");
    w.store().setInt("LEVELS", 3);
    w.store().setInt("TOTAL_BALL", 1500);
    w.engine().switchSceneNow("Menu");
    ASSERT_EQ(w.run("wait 2\nclick OpenSettings\nwait 1\n"), 0) << w.err();
  }
  void TearDown() override { GameSettings::reset(); }

  // What the first page's note says now, as the player reads it (English).
  std::string note() {
    auto* panel = test::script<SettingsPanel>(w, "Settings_Canvas");
    return panel && panel->progressNote.get() ? panel->progressNote.get()->text : "<no note>";
  }
  // The files in the data folder whose names start with `prefix`.
  std::vector<fs::path> filesStarting(const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

  TempDir dir;
  FightWorld w;
};

std::string readText(const fs::path& p) {
  std::string text, problem;
  EXPECT_TRUE(readWholeFile(p.string(), kMaxStoreJsonBytes, text, problem)) << problem;
  return text;
}

TEST_F(ProgressTransfer, ExportThenOtherProgressThenImportGivesTheExportedProgressBack) {
  const auto exported = w.store().entries();
  ASSERT_EQ(w.run("click ExportProgress\nwait 1\n"), 0) << w.err();
  const auto files = filesStarting("skyclash-progress-");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".json");
  EXPECT_EQ(note(), "Progress saved to " + files[0].string());
  EXPECT_EQ(readText(files[0]), storeToJson(w.store())) << "the store tool's JSON";
  EXPECT_FALSE(fs::exists(files[0].string() + ".new"));

  // Play on: more progress, a key that was not there, and a choice carried between scenes.
  w.store().setInt("LEVELS", 9);
  w.store().setInt("TOTAL_BALL", 20);
  w.store().setInt("Quest6Amount", 4);
  crossScene(w.engine()).this_Level = 9;
  SettingsPanel* before = test::script<SettingsPanel>(w, "Settings_Canvas");
  ASSERT_TRUE(before);
  const WeakRef<SettingsPanel> oldPanel(before);

  fs::copy_file(files[0], dir / kImportFileName);
  const int flushes = w.store().flushCount();
  ASSERT_EQ(w.run("click ImportProgress\nwait 2\n"), 0) << w.err();
  EXPECT_EQ(w.store().entries(), exported);
  EXPECT_GT(w.store().flushCount(), flushes) << "made durable at once";
  // The game starts over from the menu on the new progress, and says so there.
  EXPECT_EQ(w.engine().activeSceneName(), "Menu");
  EXPECT_FALSE(oldPanel.get()) << "the menu was built again";
  EXPECT_EQ(crossScene(w.engine()).this_Level, 0);
  EXPECT_TRUE(test::shown(w, "Save_Notice"));
  std::string said;
  const nlohmann::json dump = w.objects();
  for (const auto& o : dump["objects"])
    if (o.value("parent", "") == "Save_Notice_Frame_Body" && o.contains("text"))
      said += o["text"].get<std::string>() + " ";
  EXPECT_NE(said.find("Progress imported from " + dir.str()), std::string::npos) << said;
  ASSERT_EQ(w.run("click Close_Save_Notice\nwait 1\nclick Open_Exchange\nwait 1\n"), 0) << w.err();
  auto* exchange = test::script<Buy_Ball_Text>(w, "Buy_Ball_Text");
  ASSERT_TRUE(exchange && exchange->total_Ball_Text);
  EXPECT_EQ(exchange->total_Ball_Text->text, "1500");
}

// A file that is not saved progress, or not the store's JSON at all, changes nothing, and the
// note says which file and why; with no file there the note says where to put one.
TEST_F(ProgressTransfer, ARefusedOrMissingImportChangesNothingAndSaysWhy) {
  w.store().setInt("Quest6Amount", 2);
  const auto held = w.store().entries();
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    const char* says;
  } cases[] = {
      {"no file", std::nullopt, "put the file at"},
      {"cut short", R"({"LEVELS": 5, "pp": "acc)", "not valid JSON at line 1"},
      {"no progress", R"({"volume": 5})", "none of the game's keys"},
      {"a fraction", R"({"LEVELS": 5.5})", "at /LEVELS: 5.5 is not a whole number)"},
      {"nested", R"({"LEVELS": [5]})", "an array is not allowed)"},
      {"a folder", std::nullopt, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / kImportFileName);
    if (c.file) dir.write(kImportFileName, *c.file);
    if (std::string(c.what) == "a folder") fs::create_directory(dir / kImportFileName);
    ASSERT_EQ(w.run("click ImportProgress\nwait 1\n"), 0) << w.err();
    EXPECT_EQ(w.store().entries(), held);
    EXPECT_NE(note().find(c.says), std::string::npos) << note();
    if (c.file || std::string(c.what) == "a folder") {
      EXPECT_EQ(note().rfind("Nothing changed: skyclash-progress.json cannot be imported (", 0), 0u)
          << note();
    }
    EXPECT_TRUE(test::shown(w, "Settings_Canvas")) << "the screen stays up";
  }
  ASSERT_EQ(w.run("click CloseSettings\nwait 1\nclick OpenSettings\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(note(), SettingsPanel::kNote) << "a new visit starts with the usual note";
}

// Where the platform downloads and chooses files itself, the export goes there and nothing is
// written to the folder; the chooser's answer comes later, and a cancelled one changes nothing.
TEST_F(ProgressTransfer, APlatformsDownloadAndFileChooserCarryTheSameJson) {
  std::string offeredName, offered;
  std::function<void(std::optional<std::string>)> pending;
  ProgressFiles& files = progressFiles(w.engine());
  files.offerDownload = [&](const std::string& name, const std::string& bytes) {
    offeredName = name;
    offered = bytes;
    return true;
  };
  files.askForUpload = [&](std::function<void(std::optional<std::string>)> chosen) {
    pending = std::move(chosen);
    return true;
  };
  const auto exported = w.store().entries();
  ASSERT_EQ(w.run("click ExportProgress\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(offered, storeToJson(w.store()));
  EXPECT_EQ(offeredName.rfind("skyclash-progress-", 0), 0u) << offeredName;
  EXPECT_TRUE(filesStarting("skyclash-progress").empty()) << "nothing written beside the saves";
  EXPECT_EQ(note(), "Progress exported as " + offeredName);

  w.store().setInt("LEVELS", 12);
  const auto changed = w.store().entries();
  ASSERT_EQ(w.run("click ImportProgress\nwait 1\n"), 0) << w.err();
  ASSERT_TRUE(pending);
  EXPECT_EQ(note(), "Choose the file of progress to import.");
  std::exchange(pending, nullptr)(std::nullopt);
  EXPECT_EQ(w.store().entries(), changed);
  EXPECT_EQ(note(), "No file was chosen; nothing changed.");

  ASSERT_EQ(w.run("click ImportProgress\nwait 1\n"), 0) << w.err();
  ASSERT_TRUE(pending);
  std::exchange(pending, nullptr)(std::string("{\"LEVELS\": "));
  EXPECT_EQ(w.store().entries(), changed);
  EXPECT_EQ(note().rfind("Nothing changed: the file cannot be imported (not valid JSON", 0), 0u)
      << note();

  ASSERT_EQ(w.run("click ImportProgress\nwait 1\n"), 0) << w.err();
  ASSERT_TRUE(pending);
  std::exchange(pending, nullptr)(offered);
  ASSERT_EQ(w.run("wait 2\n"), 0) << w.err();
  EXPECT_EQ(w.store().entries(), exported);
  EXPECT_TRUE(test::shown(w, "Save_Notice"));
}

// A fight's settings screen neither exports nor imports: the progress of a fight under way is
// not the player's to replace.
TEST_F(ProgressTransfer, AFightsSettingsScreenHasNoTransferButtons) {
  auto names = test::shownButtons(w);
  EXPECT_TRUE(names.count("ExportProgress") && names.count("ImportProgress"));
  w.story(1);
  ASSERT_EQ(w.run("wait 2\n"), 0) << w.err();
  ASSERT_TRUE(test::objectNamed(w, "Settings_Canvas")) << "the pause panel's settings screen";
  for (const auto& o : w.engine().objects())
    EXPECT_TRUE(o->destroyed() || (o->name != "ExportProgress" && o->name != "ImportProgress"))
        << o->name;
}

}  // namespace
}  // namespace sky
