// The canvas's caches: within their budget of bytes and count the least recently used go first,
// never what the frame being drawn uses, room is made before a new entry goes in, a scene's
// trim keeps only what its first frame used, and the textures held are freed with their entry.
// Pinned entries (a scene's full-screen layers) stay whatever the budget until unpinned; steady
// entries outlast short-lived ones, which may also go once left unused; what is made again after
// going is counted.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/sdl/TextureCache.hpp"

namespace sky {
namespace {

TextureCache::Entry sized(std::size_t bytes) {
  TextureCache::Entry e;
  e.bytes = bytes;
  return e;
}

TEST(TextureCache, LeastRecentlyUsedGoFirstButNeverThisFramesOwn) {
  TextureCache cache(100, 3);
  cache.store(1, sized(40), 1);
  cache.store(2, sized(40), 2);
  cache.store(3, sized(10), 3);
  EXPECT_EQ(cache.bytes(), 90u);
  ASSERT_NE(cache.use(1, 4), nullptr);  // 2 is now the oldest
  cache.store(4, sized(30), 4);         // 120 bytes, 4 entries: over both
  cache.evict(4);
  EXPECT_FALSE(cache.contains(2));
  EXPECT_TRUE(cache.contains(1) && cache.contains(3) && cache.contains(4));
  EXPECT_EQ(cache.bytes(), 80u);

  // Everything in use this frame stays, over budget or not.
  TextureCache busy(10, 1);
  busy.store(1, sized(40), 7);
  busy.store(2, sized(40), 7);
  busy.evict(7);
  EXPECT_EQ(busy.size(), 2u);
  busy.evict(8);  // the next frame used neither
  EXPECT_EQ(busy.size(), 0u);
  EXPECT_EQ(busy.bytes(), 0u);
}

TEST(TextureCache, RoomIsMadeBeforeANewOneAndATrimKeepsOnlyTheFramesOwn) {
  TextureCache cache(100, 10);
  cache.store(1, sized(50), 1);
  cache.store(2, sized(40), 2);
  cache.makeRoom(30, 3);  // 90 + 30 over 100: the oldest goes first
  EXPECT_FALSE(cache.contains(1));
  EXPECT_TRUE(cache.contains(2));
  cache.makeRoom(200, 2);  // more than the budget, but 2 is in use in frame 2
  EXPECT_TRUE(cache.contains(2));

  cache.store(3, sized(5), 3);
  cache.touch(*cache.find(2), 4);
  cache.evict(4, true);  // a new scene's first frame used only 2
  EXPECT_TRUE(cache.contains(2));
  EXPECT_FALSE(cache.contains(3));
  EXPECT_EQ(cache.bytes(), 40u);

  // Stored again under the same key: the old one's bytes go with it.
  cache.store(2, sized(10), 5);
  EXPECT_EQ(cache.bytes(), 10u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(TextureCache, PinnedEntriesStayOutsideTheBudgetAndThroughATrimUntilUnpinned) {
  TextureCache cache(100, 2);
  cache.store(1, sized(400), 1, true);  // a backdrop four times the budget
  cache.store(2, sized(60), 2);
  cache.store(3, sized(60), 3);
  cache.evict(3);  // the budget is for what is not pinned: 2 goes, the backdrop stays
  EXPECT_TRUE(cache.contains(1));
  EXPECT_FALSE(cache.contains(2));
  EXPECT_EQ(cache.pinnedBytes(), 400u);
  EXPECT_EQ(cache.bytes(), 460u);
  cache.store(4, sized(10), 4);
  cache.store(5, sized(10), 5);
  cache.evict(5);  // the count, too, is for what is not pinned
  EXPECT_TRUE(cache.contains(1));
  EXPECT_FALSE(cache.contains(3));
  EXPECT_TRUE(cache.contains(4) && cache.contains(5));
  cache.makeRoom(100, 6);
  EXPECT_TRUE(cache.contains(1));
  cache.evict(7, true);  // a trim takes all the rest, not the pinned
  EXPECT_EQ(cache.size(), 1u);

  cache.unpinAll();  // the scene went: an ordinary, oldest entry now
  EXPECT_EQ(cache.pinnedBytes(), 0u);
  cache.evict(8);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

// A layer kept from the last scene and met again in the new one is pinned again: outside the
// budget, through a trim, counted once however often it is pinned, until the next scene.
TEST(TextureCache, AnEntryPinnedAgainInANewSceneStaysLikeOneMadeThere) {
  TextureCache cache(100, 4);
  cache.store(1, sized(400), 1, true);
  cache.unpinAll();  // a new scene
  TextureCache::Entry* backdrop = cache.use(1, 2);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(TextureCache::pinned(*backdrop));
  cache.pin(*backdrop);
  cache.pin(*backdrop);
  EXPECT_TRUE(TextureCache::pinned(*backdrop));
  EXPECT_EQ(cache.pinnedBytes(), 400u);
  cache.store(2, sized(60), 3);
  cache.store(3, sized(60), 4);
  cache.evict(4);  // over the budget: 2 goes, not the pinned backdrop
  EXPECT_TRUE(cache.contains(1));
  EXPECT_FALSE(cache.contains(2));
  cache.evict(5, true);
  EXPECT_TRUE(cache.contains(1));
  cache.unpinAll();
  EXPECT_EQ(cache.pinnedBytes(), 0u);
  cache.evict(6);
  EXPECT_FALSE(cache.contains(1));
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TextureCache, SteadyEntriesOutlastShortLivedOnesAndWhatComesBackIsCounted) {
  constexpr auto kSteady = TextureCache::kSteadyFrames;
  TextureCache cache(100, 100);
  cache.store(1, sized(50), 1);  // used in every frame for a while, then not for a few
  for (std::uint64_t f = 2; f <= kSteady; ++f) cache.use(1, f);
  std::uint64_t frame = kSteady + 1;
  // A fade's steps, each newer than the steady one and each shown in one frame, press on
  // the budget: they go, the steady one stays.
  for (std::uint64_t key = 10; key < 20; ++key, ++frame) {
    cache.makeRoom(40, frame);
    cache.store(key, sized(40), frame);
  }
  EXPECT_TRUE(cache.contains(1));
  EXPECT_EQ(cache.remade(), 0u);
  cache.store(10, sized(40), frame);  // a step met again: remade, not a steady one
  EXPECT_EQ(cache.remade(), 1u);
  EXPECT_EQ(cache.remadeSteady(), 0u);

  // When only steady ones are left, they go too, oldest first; back again, they count.
  ++frame;
  cache.makeRoom(100, frame);
  EXPECT_FALSE(cache.contains(1));
  cache.store(1, sized(50), frame);
  EXPECT_EQ(cache.remade(), 2u);
  EXPECT_EQ(cache.remadeSteady(), 1u);
  // A key never seen before is only made, not remade.
  cache.store(99, sized(1), frame);
  EXPECT_EQ(cache.remade(), 2u);
}

TEST(TextureCache, WhereAskedAShortLivedEntryLeftUnusedGoesWithinTheBudget) {
  constexpr auto kSteady = TextureCache::kSteadyFrames;
  TextureCache cache(1000, 100);
  cache.store(1, sized(10), 1);  // steady: used in every frame for a while
  for (std::uint64_t f = 2; f <= kSteady; ++f) cache.use(1, f);
  cache.store(2, sized(10), kSteady, true);  // pinned
  cache.store(3, sized(10), kSteady);        // a fade's step
  cache.evict(kSteady + 19);
  EXPECT_EQ(cache.size(), 3u);  // without idle frames, only the budget decides
  cache.setIdleFrames(20);
  cache.evict(kSteady + 20);  // 20 frames unused: not yet
  EXPECT_TRUE(cache.contains(3));
  cache.evict(kSteady + 21);
  EXPECT_FALSE(cache.contains(3));
  EXPECT_TRUE(cache.contains(1) && cache.contains(2));
  EXPECT_EQ(cache.bytes(), 20u);
}

TEST(TextureCache, TexturesAreFreedWithTheirEntryAndOnlyOnce) {
  ASSERT_EQ(SDL_Init(0), 0);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  auto make = [&] {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 4, 4);
  };
  {
    TextureCache cache(100, 10);
    TextureCache::Entry e = sized(64);
    e.texture = Texture(make());
    SDL_Texture* raw = e.texture.get();
    const TextureCache::Entry* kept = cache.store(1, std::move(e), 1);
    EXPECT_EQ(kept->texture.get(), raw);
    EXPECT_FALSE(e.texture);  // moved, not copied: one owner
    Texture moved(make());
    Texture other = std::move(moved);
    EXPECT_FALSE(moved);
    other = Texture(make());  // the first one is freed here
    cache.evict(2, true);     // and the cached one here
    EXPECT_EQ(cache.size(), 0u);
    cache.store(2, sized(64), 2)->texture.reset(make());
  }  // the cache's last texture goes with it, before the renderer
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_Quit();
}

}  // namespace
}  // namespace sky
