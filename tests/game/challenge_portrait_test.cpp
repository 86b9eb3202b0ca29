// The challenge screen's portraits are cut from each boss's own fight figure: the 91 looks have
// 91 silhouettes, and each sits whole in its frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/art/FighterPoses.hpp"
#include "game/art/GameArt.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"
#include "game/fight/match/FightTemplates.hpp"

namespace sky {
namespace {

constexpr int kSide = 96;  // about the one-boss card's frame (92) and the fight HUD's (96)

// Where the picture is solid: the figure and its outline, not the soft glow behind it.
std::vector<bool> silhouette(const std::string& sprite) {
  PictureSpec spec;
  spec.kind = PictureSpec::Kind::Sprite;
  spec.name = sprite;
  spec.width = spec.height = kSide;
  const Picture pic = rasterizePicture(spec);
  std::vector<bool> mask(static_cast<std::size_t>(kSide * kSide));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      mask[static_cast<std::size_t>(y * kSide + x)] = (pic.at(x, y) >> 24) >= 200;
  return mask;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// The whole fight figure of entry k standing in the same square, all of them at one scale (the
// tallest boss fills it), facing the fighter: the silhouettes the fight itself shows.
std::string fightFigureSprite(int k) {
  const std::string name = "test_fight_figure_" + std::to_string(k);
  if (!isSpriteName(name)) {
    const FigureStyle style = bossFigureStyle(challengeBossLook(k));
    registerSprite(name, SpriteFit::Square, [style](Painter& p, float, float) {
      paintFigure(p, style, figurePose(poses::kIdle, 0.25f, 0), {50, 98}, 100 / (5.2f * 1.2f),
                  true);
    });
  }
  return name;
}

TEST(ChallengePortraits, EveryLookHasItsOwnSilhouetteAsDistinctAsItsFightFigure) {
  registerGameArt();
  std::vector<std::vector<bool>> portraits, figures;
  for (int k = 0; k < kChallengeBossCount; ++k) {
    portraits.push_back(silhouette(challengePortraitSprite(k)));
    figures.push_back(silhouette(fightFigureSprite(k)));
  }
  // Bodies of another build or hair differ by far more than a stray pixel: at least a two-pixel
  // rim along a head's width. Two bosses whose fight figures differ only a little (a few
  // hundredths of their height and bulk) differ in their portraits at least as much as their
  // whole figures do in a picture of the same size.
  constexpr int kClearly = 40;
  int closest = kSide * kSide, a = -1, b = -1;
  for (std::size_t i = 0; i < portraits.size(); ++i)
    for (std::size_t j = i + 1; j < portraits.size(); ++j) {
      const int d = differing(portraits[i], portraits[j]);
      const int inFight = differing(figures[i], figures[j]);
      ASSERT_GT(inFight, 0) << "fight figures " << i << " and " << j << " are one silhouette";
      EXPECT_GE(d, std::min(kClearly, inFight))
          << "portraits " << i << " and " << j << " share a silhouette (" << d
          << " pixels apart; their fight figures " << inFight << ")";
      if (d < closest) closest = d, a = static_cast<int>(i), b = static_cast<int>(j);
    }
  RecordProperty("closest", std::to_string(a) + "/" + std::to_string(b) + ": " +
                                std::to_string(closest) + " pixels");
  // The locked card's stand-in is none of them.
  const auto locked = silhouette(lockedChallengePortraitSprite());
  for (std::size_t i = 0; i < portraits.size(); ++i)
    EXPECT_GE(differing(locked, portraits[i]), kClearly) << "the locked portrait looks like " << i;
}

TEST(ChallengePortraits, EachFitsItsFrameFromTheChestUp) {
  registerGameArt();
  for (int k = 0; k <= kChallengeBossCount; ++k) {
    const bool locked = k == kChallengeBossCount;
    const auto mask =
        silhouette(locked ? lockedChallengePortraitSprite() : challengePortraitSprite(k));
    int top = kSide, left = kSide, right = -1, area = 0;
    bool bottomCut = false;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (mask[static_cast<std::size_t>(y * kSide + x)]) {
          top = std::min(top, y);
          left = std::min(left, x);
          right = std::max(right, x);
          ++area;
          bottomCut |= y == kSide - 1;
        }
    // The crown, the fists and the back inside the frame; the body goes on below it.
    EXPECT_GE(top, 2) << "portrait " << k << ": the head is cut off";
    EXPECT_GE(left, 1) << "portrait " << k;
    EXPECT_LE(right, kSide - 2) << "portrait " << k;
    EXPECT_TRUE(bottomCut) << "portrait " << k << " shows the chest up, cut by the frame";
    // A figure that fills its frame, not a speck in it.
    EXPECT_GT(area, kSide * kSide / 5) << "portrait " << k;
    EXPECT_LE(top, kSide / 8) << "portrait " << k << " starts low in its frame";
  }
}

}  // namespace
}  // namespace sky
