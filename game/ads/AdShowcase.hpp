#pragma once
// The game's own rewarded video: a full-screen showcase of the game, a few seconds of its
// fighters and bosses posing over the arenas, with a visible countdown and a close button.
// Watched to the end it reports true; closed early it reports false. It draws above every
// scene's interface and swallows presses, and it is kept across scene loads with the facade.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"
#include "engine/platform/AdService.hpp"

namespace sky {

class Button;
class Image;
class Text;

inline constexpr int kShowcaseShotCount = 3;

// One cut of the showcase: its arena, its line, and who poses how.
struct ShowcaseShot {
  int shot;  // the key: 1.. in playing order
  const char* backdrop;
  const char* line;
  int fighter;  // character index 1..12
  int form;     // its transformation form (0 = base)
  const char* fighterPose;
  const char* bossPose;
  Color bossOutfit, bossSkin, bossHair;
  int bossHairShape;
};

// clang-format off
inline constexpr ShowcaseShot kShowcaseShots[] = {
    // shot  arena         line                                    fighter form  fighter pose  boss pose
    {1, "bg_arena_1", "Twelve fighters. One sky.",                   1, 0, "attack",    "guard",
     Color::rgb(120, 40, 150), Color::rgb(150, 120, 190), Color::rgb(250, 80, 60), 3},
    {2, "bg_arena_3", "Transform and break your limits",             6, 3, "transform", "charge",
     Color::rgb(150, 30, 40), Color::rgb(120, 90, 90), Color::rgb(255, 200, 60), 1},
    {3, "bg_sky",     "200 levels are waiting. Climb the sky!",      2, 0, "kick",      "hurt",
     Color::rgb(40, 70, 60), Color::rgb(110, 150, 120), Color::rgb(120, 255, 200), 2},
};
// clang-format on
static_assert(std::size(kShowcaseShots) == kShowcaseShotCount);

constexpr bool showcaseShotsInOrder() {
  for (std::size_t i = 0; i < std::size(kShowcaseShots); ++i)
    if (kShowcaseShots[i].shot != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(showcaseShotsInOrder());

class AdShowcase : public Script {
  SKY_SCRIPT(AdShowcase)

 public:
  static constexpr int kVideoFrames = 300;  // 5 s of real time
  static constexpr int kPoseFrames = 4;     // pictures per figure and shot: a stop-motion step
  static constexpr int kSortOrder = 1000;   // above every scene's layers and the banner

  // Builds the (hidden) showcase under `home` and returns its script.
  static AdShowcase& build(Engine& engine, GameObject& home);

  // Starts a video; `done` is called once when it ends.
  void begin(AdService::VideoDone done);
  bool pending() const { return static_cast<bool>(done_); }
  // Ends the pending video in the next frame, watched (true) or closed (false).
  bool answer(bool watched);

  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void CloseVideo();

 private:
  void show(int frame);
  void end(bool watched);
  // The video is modal: the scene's buttons (and their keys) rest until it ends.
  void holdSceneButtons();
  void releaseSceneButtons();

  AdService::VideoDone done_;
  std::vector<WeakRef<Button>> held_;
  int frame_ = 0;
  int answer_ = -1;  // -1 none, 0 closed, 1 watched: delivered in the next frame
  Image *backdrop_ = nullptr, *fighter_ = nullptr, *boss_ = nullptr, *ring_ = nullptr;
  Image *fighterGlow_ = nullptr, *bossGlow_ = nullptr;
  Text *line_ = nullptr, *countdown_ = nullptr;
  std::array<std::array<std::string, kPoseFrames>, kShowcaseShotCount> fighterPictures_,
      bossPictures_;
  std::array<std::string, kShowcaseShotCount> glowPictures_;
};

}  // namespace sky
