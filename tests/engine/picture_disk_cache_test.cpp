// Big pictures kept on disk between runs: read back exactly as saved, never another build's,
// never a damaged file, and the oldest go past the budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/sdl/SdlCanvas.hpp"
#include "engine/platform/sdl/SdlFonts.hpp"
#include "engine/render/PictureDiskCache.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("skyclash_pictures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static Picture sample(int w, int h, std::uint32_t seed) {
    Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), seed % 2 == 0};
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
      p.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) ^ seed;
    return p;
  }
  std::size_t files() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(dir_)) ++n;
    return n;
  }
  fs::path dir_;
};

TEST_F(PictureFiles, ReadBackAsSavedAndOnlyByTheSameBuild) {
  const Picture pic = sample(300, 200, 4);
  {
    PictureDiskCache cache(dir_.string(), "build1");
    EXPECT_FALSE(cache.load(7));
    cache.save(7, pic);
    const auto back = cache.load(7);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 300);
    EXPECT_EQ(back->height, 200);
    EXPECT_EQ(back->opaque, pic.opaque);
    EXPECT_EQ(back->pixels, pic.pixels);
    EXPECT_FALSE(cache.load(8));
  }
  EXPECT_TRUE(PictureDiskCache(dir_.string(), "build1").load(7));
  // Another build clears away what this one kept.
  PictureDiskCache other(dir_.string(), "build2");
  EXPECT_FALSE(other.load(7));
  EXPECT_EQ(files(), 0u);
}

// Saved from a texture's own pixels, rows wider than the picture, only the picture's own
// columns are kept: it reads back as the picture, straight into pixels of another pitch too.
TEST_F(PictureFiles, SavedFromPixelsWithWiderRowsReadsBackAsThePicture) {
  const Picture pic = sample(120, 90, 3);
  const int pitch = 128;
  std::vector<std::uint32_t> texture(static_cast<std::size_t>(pitch) * pic.height, 0xffffffffu);
  for (int y = 0; y < pic.height; ++y)
    std::copy_n(pic.pixels.begin() + static_cast<std::ptrdiff_t>(y) * pic.width, pic.width,
                texture.begin() + static_cast<std::ptrdiff_t>(y) * pitch);
  PictureDiskCache cache(dir_.string(), "build1");
  cache.save(9, pic.width, pic.height, texture.data(), pitch, pic.opaque);
  const auto back = cache.load(9);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, pic.width);
  EXPECT_EQ(back->height, pic.height);
  EXPECT_EQ(back->opaque, pic.opaque);
  EXPECT_EQ(back->pixels, pic.pixels);
  std::vector<std::uint32_t> again(static_cast<std::size_t>(pitch) * pic.height, 0);
  bool opaque = !pic.opaque;
  ASSERT_TRUE(cache.loadInto(9, pic.width, pic.height, again.data(), pitch, opaque));
  EXPECT_EQ(opaque, pic.opaque);
  for (int y = 0; y < pic.height; ++y)
    EXPECT_TRUE(std::equal(again.begin() + static_cast<std::ptrdiff_t>(y) * pitch,
                           again.begin() + static_cast<std::ptrdiff_t>(y) * pitch + pic.width,
                           pic.pixels.begin() + static_cast<std::ptrdiff_t>(y) * pic.width));
}

TEST_F(PictureFiles, ADamagedFileIsOnlyAPictureToMakeAgain) {
  PictureDiskCache cache(dir_.string(), "b");
  cache.save(1, sample(64, 64, 1));
  cache.save(2, sample(64, 64, 2));
  cache.save(3, sample(64, 64, 3));
  std::vector<fs::path> saved;
  for (const auto& f : fs::directory_iterator(dir_)) saved.push_back(f.path());
  ASSERT_EQ(saved.size(), 3u);
  fs::resize_file(saved[0], fs::file_size(saved[0]) - 5);  // cut short
  {
    std::ofstream grow(saved[1], std::ios::binary | std::ios::app);
    grow << "more";  // too long
  }
  {
    std::fstream head(saved[2], std::ios::binary | std::ios::in | std::ios::out);
    head.write("XXXX", 4);  // not one of ours
  }
  for (std::uint64_t key : {1, 2, 3}) EXPECT_FALSE(cache.load(key)) << key;
}

TEST_F(PictureFiles, NowhereToKeepThemKeepsNothing) {
  PictureDiskCache none("", "b");
  EXPECT_FALSE(none.enabled());
  none.save(1, sample(8, 8, 1));
  EXPECT_FALSE(none.load(1));
  EXPECT_FALSE(PictureDiskCache(dir_.string(), "").enabled());  // a build that cannot be told
  // A folder that cannot be made (a file stands in its way) is no failure either.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "file") << "x";
  PictureDiskCache blocked((dir_ / "file" / "pictures").string(), "b");
  blocked.save(1, sample(8, 8, 1));
  EXPECT_FALSE(blocked.load(1));
}

TEST_F(PictureFiles, TheOldestGoPastTheBudget) {
  PictureDiskCache cache(dir_.string(), "b");
  // 2000 x 1000 pixels: 8 MB a picture, so the budget holds a few.
  const int perBudget = static_cast<int>(PictureDiskCache::kBudgetBytes / (8'000'000 + 32));
  for (int i = 0; i < perBudget + 3; ++i) {
    cache.save(static_cast<std::uint64_t>(i), sample(2000, 1000, static_cast<std::uint32_t>(i)));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // distinct file times
  }
  EXPECT_LE(files(), static_cast<std::size_t>(perBudget));
  EXPECT_FALSE(cache.load(0));
  EXPECT_TRUE(cache.load(static_cast<std::uint64_t>(perBudget + 2)));
}

// A picture is kept only while the disk keeps room to spare beside it for the saves.
TEST(PictureRoom, APictureIsKeptOnlyWithRoomToSpare) {
  constexpr std::uintmax_t keep = PictureDiskCache::kKeepFreeBytes, mb = 1u << 20;
  const struct {
    std::uintmax_t available, bytes;
    bool kept;
  } cases[] = {
      {keep + 4 * mb, 4 * mb, true},
      {keep + 4 * mb - 1, 4 * mb, false},
      {keep, 0, true},
      {keep - 1, 0, false},
      {2 * mb, 4 * mb, false},  // less than the picture itself
      {0, 4 * mb, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureDiskCache::roomFor(c.available, c.bytes), c.kept)
        << c.available << " free for " << c.bytes;
}

TEST(PictureBuild, ThisProgramHasABuildId) {
  // The project links with build ids; without one nothing would be kept at all.
  EXPECT_EQ(PictureDiskCache::thisBuild().size(), 40u) << PictureDiskCache::thisBuild();
}

// The window's canvas with a folder to keep pictures in: a later run reads them back straight
// into its textures and shows exactly the picture the first run rasterised.
TEST_F(PictureFiles, ALaterRunShowsTheSamePictureFromDisk) {
  DrawList list;
  PictureSpec sky;
  sky.kind = PictureSpec::Kind::Sky;
  sky.width = 1280;
  sky.height = 768;
  sky.colors[0] = Color::rgb(40, 90, 180);
  sky.colors[1] = Color::rgb(200, 220, 250);
  list.picture(sky, {0, 0, 1280, 768});
  PictureSpec glow;
  glow.kind = PictureSpec::Kind::Glow;
  glow.width = glow.height = 512;
  glow.colors[0] = Color::rgb(255, 140, 40);
  list.picture(glow, {300, 100, 512, 512}, Blend::Add);
  PictureSpec panel;  // too small to be kept: rasterised each run
  panel.width = 120;
  panel.height = 40;
  list.picture(panel, {20, 20, 120, 40});

  auto show = [&] {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1280, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SdlFonts fonts([](const std::string&) {});
    PictureDiskCache disk(dir_.string(), "b");
    std::vector<std::uint32_t> shown;
    {
      SdlCanvas canvas(r, fonts, [](const std::string&) {});
      canvas.keepPicturesIn(&disk);
      EXPECT_TRUE(canvas.draw(list, fitLetterbox(1280, 768), 1280, 768, true));
      SDL_RenderPresent(r);
      const auto* px = static_cast<const std::uint32_t*>(out->pixels);
      shown.assign(px, px + 1280 * 768);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    return shown;
  };
  const auto first = show();
  EXPECT_EQ(files(), 2u);  // the sky and the glow
  const auto later = show();
  EXPECT_TRUE(first == later);
  // A damaged file is rasterised again: still the same picture.
  for (const auto& f : fs::directory_iterator(dir_)) fs::resize_file(f.path(), 100);
  EXPECT_TRUE(show() == first);
}

}  // namespace
}  // namespace sky
