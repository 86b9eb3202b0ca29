// Every clip the menus play is in the sound bank and makes an audible sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "MenuTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/Synth.hpp"
#include "game/core/GameSounds.hpp"

namespace sky {
namespace {

int peak(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (auto s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

TEST(GameSounds, EveryMenuClipIsInTheBankAndAudible) {
  const SoundBank& bank = gameSounds();
  for (const char* name :
       {clips::kClick, clips::kCoin, clips::kDeny, clips::kClaim, clips::kPageFlip}) {
    const SoundDesc* d = bank.sound(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_GT(peak(synthesize(*d)), 3000) << name;
  }
  for (const char* name : {clips::kMusicMenu, clips::kMusicLevel, clips::kMusicSoon}) {
    const MusicDesc* m = bank.music(name);
    ASSERT_NE(m, nullptr) << name;
    // Every token of every voice is a note, a hold or a rest: a misspelt note would fall silent.
    for (const auto& voice : m->voices) {
      std::istringstream in(voice);
      for (std::string t; in >> t;)
        EXPECT_TRUE(t == "-" || t == "." || noteFrequency(t) > 0) << name << ": '" << t << "'";
    }
    const auto samples = synthesize(*m);
    EXPECT_GT(samples.size(), static_cast<std::size_t>(kSampleRate * 4)) << name << " loops bars";
    EXPECT_GT(peak(samples), 3000) << name;
  }
}

TEST(GameSounds, EverySceneAsksOnlyForClipsTheBankHas) {
  const SoundBank& bank = gameSounds();
  for (const auto& scene : gameSceneNames()) {
    test::SceneHarness h;
    h.start(scene);
    ASSERT_EQ(h.run("wait 2"), 0);
    for (const auto& o : h.engine().objects()) {
      const auto* a = o->get<AudioSource>();
      if (!a) continue;
      // A loop (a hum, a tune) is set up with its clip when the scene is built; one-shot
      // sources may be handed theirs when they play.
      if (a->loop) {
        EXPECT_FALSE(a->clip.empty()) << scene << ": " << o->name << " loops nothing";
      }
      if (a->clip.empty()) continue;
      EXPECT_TRUE(bank.sound(a->clip) || bank.music(a->clip)) << scene << ": " << a->clip;
    }
  }
}

}  // namespace
}  // namespace sky
