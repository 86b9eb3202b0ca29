// The screens as the player sees them: real pictures, with their words on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/ui/Widgets.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

// Each scene runs for a few waits and is then drawn off screen twice, once as it is and once with
// its Text widgets emptied. Counting distinct colours shows that something rich was drawn, and
// counting differing pixels shows how much of it was words. One screen serves all three scenes,
// each in its own harness.
TEST(ScenePictures, MenuLevelAndFightAreRichPicturesWithTheirWords) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  ASSERT_TRUE(screen->hasFonts()) << "the DejaVu fonts must be installed";
  for (const char* scene : {"Menu", "Level", "Play"}) {
    test::SceneHarness h;
    h.start(scene);
    ASSERT_EQ(h.run("wait 10"), 0) << h.err();
    screen->draw(h.engine(), false);
    // auto makes a copy, which the second draw cannot overwrite.
    const auto withWords = screen->pixels();
    const std::set<std::uint32_t> colours(withWords.begin(), withWords.end());
    EXPECT_GT(colours.size(), 500u) << scene << " is not a real picture";

    // The same frame without its words must differ where the words stood.
    for (const auto& o : h.engine().objects())
      if (auto* t = o->get<Text>()) t->text.clear();
    // No frame runs between the two draws, so nothing but the words can differ.
    screen->draw(h.engine(), false);
    const auto withoutWords = screen->pixels();
    ASSERT_EQ(withWords.size(), withoutWords.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < withWords.size(); ++i) changed += withWords[i] != withoutWords[i];
    EXPECT_GT(changed, 5000u) << scene << " shows too little text";

    // The scene and process id in the name keep parallel runs apart.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("skyclash-" + std::string(scene) + "-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(screen->savePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 20000u);
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace sky
