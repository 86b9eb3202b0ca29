// The privacy notice and the music toggle of the menus.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/settings/Camera_Music.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// Real buttons are pressed by name, and the outcome is read back from the screen as well as from
// the store. The notice depends on whether the key "pp" exists, the music on the number under
// "MUTE", where 0 is on and 1 is off. Starting a scene again in the same harness stands for a
// later visit, because the store stays. A grown flush count shows that a change was saved.
TEST(PrivacyNotice, ShowsUntilAcceptedOnceWhateverTheStoredValue) {
  struct Case {
    const char* stored;  // nullptr = never accepted
    bool shown;
  } cases[] = {{nullptr, true}, {"accept", false}, {"", false}, {"declined", false}};
  for (const auto& c : cases) {
    SceneHarness h;
    test::returningPlayer(h.store());
    // With nullptr the key is left out altogether. Presence alone decides, so "declined" hides the
    // notice just as "accept" does.
    if (c.stored) h.store().setString("pp", c.stored);
    h.start("Menu");
    ASSERT_EQ(h.run("wait 1"), 0);
    EXPECT_EQ(test::shown(h, "policypannel"), c.shown) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(test::shownButtons(h).count("Accept"), c.shown ? 1u : 0u);
  }
}

TEST(PrivacyNotice, ReadingOpensThePolicyAndAcceptingIsStoredAndHidesIt) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.start("Menu");
  ASSERT_EQ(h.run("wait 1\nclick openlink"), 0) << h.err();
  EXPECT_EQ(h.opened, std::vector<std::string>{"https://example.test/privacy"});
  EXPECT_FALSE(h.store().hasKey("pp")) << "reading is not accepting";

  // Taken after the policy was opened, so only a flush caused by accepting can raise the count.
  const int flushes = h.store().flushCount();
  ASSERT_EQ(h.run("click Accept\nwait 1"), 0) << h.err();
  EXPECT_EQ(h.store().getString("pp"), "accept");
  EXPECT_GT(h.store().flushCount(), flushes);
  EXPECT_TRUE(h.engine().log().contains("accept"));
  EXPECT_FALSE(test::shown(h, "policypannel"));

  h.start("Menu");
  ASSERT_EQ(h.run("wait 1"), 0);
  EXPECT_FALSE(test::shown(h, "policypannel")) << "never again";
}

struct MusicView {
  std::string sprite;
  float volume;
  bool playing;
};

// Copies the state of the moment, so it has to be called again after a click. The pointers are
// used unchecked: the scene must have a Camera_Music on "Main Camera" with its image and source
// set, as Menu and Level do.
MusicView music(SceneHarness& h) {
  auto* toggle = test::script<Camera_Music>(h, "Main Camera");
  return {toggle->musicImage->sprite, toggle->audioSource->volume(),
          toggle->audioSource->playing()};
}

TEST(MusicToggle, FollowsTheStoredStateAndTogglesIt) {
  for (const char* scene : {"Menu", "Level"}) {
    SceneHarness h;
    test::returningPlayer(h.store());
    h.start(scene);
    ASSERT_EQ(h.run("wait 1"), 0);
    auto m = music(h);
    EXPECT_EQ(m.sprite, "music_on") << scene;
    EXPECT_EQ(m.volume, 1.f);
    EXPECT_TRUE(m.playing) << "the scene's tune runs from the start";

    const int flushes = h.store().flushCount();
    ASSERT_EQ(h.run("click OnMusic"), 0) << h.err();
    m = music(h);
    EXPECT_EQ(m.sprite, "music_off");
    EXPECT_EQ(m.volume, 0.f);
    EXPECT_EQ(h.store().getInt("MUTE"), 1);
    EXPECT_GT(h.store().flushCount(), flushes) << "saved at once";

    // The next scene starts muted.
    h.start(scene);
    ASSERT_EQ(h.run("wait 1"), 0);
    m = music(h);
    EXPECT_EQ(m.sprite, "music_off");
    EXPECT_EQ(m.volume, 0.f);
    ASSERT_EQ(h.run("click OnMusic"), 0);
    EXPECT_EQ(music(h).sprite, "music_on");
    EXPECT_EQ(music(h).volume, 1.f);
    EXPECT_EQ(h.store().getInt("MUTE"), 0);
  }
}

TEST(MusicToggle, AnOddStoredValueLeavesTheToggleAlone) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("MUTE", 7);
  h.start("Menu");
  // Two clicks, so a toggle that turned 7 into 0 or 1 on the first would show in the store,
  // whichever way the second went.
  ASSERT_EQ(h.run("wait 1\nclick OnMusic\nclick OnMusic\nwait 1"), 0) << h.err();
  EXPECT_EQ(music(h).sprite, "music_on") << "the look the scene gave it";
  EXPECT_EQ(h.store().getInt("MUTE"), 7);
  EXPECT_EQ(test::script<Camera_Music>(h, "Main Camera")->isMute, 7);
}

}  // namespace
}  // namespace sky
