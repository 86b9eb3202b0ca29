#pragma once
// The game's pictures, drawn by code and known by name. Game code puts these names into
// `Image::sprite` (interface) or `Look::picture` (world objects of kind "picture");
// registerGameSprites() hands every one to the renderer's catalogue
// (engine/render/SpriteRegistry.hpp).

#include <array>
#include <string>
#include <string_view>

#include "engine/render/SpriteRegistry.hpp"

namespace sky {

namespace sprites {
// Small pictures (square design, fitted into their box, keeping their shape).
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kStarEmpty = "star_empty";
inline constexpr std::string_view kBall = "ball";    // the orange orb: the main currency
inline constexpr std::string_view kPoint = "point";  // blue gem
inline constexpr std::string_view kDp = "dp";        // purple crystal
inline constexpr std::string_view kMusicOn = "music_on";
inline constexpr std::string_view kMusicOff = "music_off";
inline constexpr std::string_view kQuest = "quest";  // a scroll
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kNext = "next";
inline constexpr std::string_view kPrev = "prev";
inline constexpr std::string_view kHome = "home";
inline constexpr std::string_view kReplay = "replay";
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kCheck = "check";
inline constexpr std::string_view kHelp = "help";
inline constexpr std::string_view kShop = "shop";
inline constexpr std::string_view kTrophy = "trophy";
inline constexpr std::string_view kPlanet = "planet";
inline constexpr std::string_view kGear = "gear";
inline constexpr std::string_view kPlus = "plus";
inline constexpr std::string_view kSpinner = kSpinnerSprite;  // the renderer turns it
// Fight buttons.
inline constexpr std::string_view kSword = "sword";  // attack
inline constexpr std::string_view kDash = "dash";
inline constexpr std::string_view kSkill1 = "skill_1";
inline constexpr std::string_view kSkill2 = "skill_2";
inline constexpr std::string_view kSkill3 = "skill_3";
inline constexpr std::string_view kGuard = "guard";          // a shield
inline constexpr std::string_view kCharge = "charge";        // a flame
inline constexpr std::string_view kTransform = "transform";  // a lightning bolt
inline constexpr std::string_view kCombo = "combo";          // a burst
// Level ladder and portraits.
inline constexpr std::string_view kLevelOpen = "level_open";
inline constexpr std::string_view kLevelLocked = "level_locked";
inline constexpr std::string_view kFighterPortrait = "fighter_portrait";
inline constexpr std::string_view kBossPortrait = "boss_portrait";
// Full-screen backgrounds (stretched to fill their box).
inline constexpr std::string_view kBgMenu = "bg_menu";
inline constexpr std::string_view kBgLevel = "bg_level";
inline constexpr std::string_view kBgArena1 = "bg_arena_1";  // dusk mountains
inline constexpr std::string_view kBgArena2 = "bg_arena_2";  // ruins
inline constexpr std::string_view kBgArena3 = "bg_arena_3";  // city at night
inline constexpr std::string_view kBgArena4 = "bg_arena_4";  // desert
inline constexpr std::string_view kBgSky = "bg_sky";         // open sky
}  // namespace sprites

inline constexpr std::array kSpriteNames = {
    sprites::kLock,
    sprites::kStar,
    sprites::kStarEmpty,
    sprites::kBall,
    sprites::kPoint,
    sprites::kDp,
    sprites::kMusicOn,
    sprites::kMusicOff,
    sprites::kQuest,
    sprites::kBack,
    sprites::kNext,
    sprites::kPrev,
    sprites::kHome,
    sprites::kReplay,
    sprites::kPlay,
    sprites::kPause,
    sprites::kClose,
    sprites::kCheck,
    sprites::kHelp,
    sprites::kShop,
    sprites::kTrophy,
    sprites::kPlanet,
    sprites::kGear,
    sprites::kPlus,
    sprites::kSpinner,
    sprites::kSword,
    sprites::kDash,
    sprites::kSkill1,
    sprites::kSkill2,
    sprites::kSkill3,
    sprites::kGuard,
    sprites::kCharge,
    sprites::kTransform,
    sprites::kCombo,
    sprites::kLevelOpen,
    sprites::kLevelLocked,
    sprites::kFighterPortrait,
    sprites::kBossPortrait,
    sprites::kBgMenu,
    sprites::kBgLevel,
    sprites::kBgArena1,
    sprites::kBgArena2,
    sprites::kBgArena3,
    sprites::kBgArena4,
    sprites::kBgSky,
};

// The spinner aside (the renderer turns it), the names above are small pictures and backgrounds.
inline constexpr std::size_t kBackdropCount = 7;
inline constexpr std::size_t kIconCount = std::size(kSpriteNames) - kBackdropCount - 1;

// A head-and-shoulders portrait in a fighter's or a boss's own colours and hair.
struct PortraitLook {
  Color skin = Color::rgb(252, 212, 170);
  Color outfit = Color::rgb(250, 140, 40);
  Color hair = Color::rgb(34, 30, 48);
  int hairShape = 0;  // 0..3, as the figure's "hair"
  bool boss = false;  // horns, spiked shoulders and glowing eyes
  float aura = 0;     // > 0: a form's glow round the head
  Color auraColour{1, 0.9f, 0.3f, 1};
  bool operator==(const PortraitLook&) const = default;
};
void paintPortrait(Painter& painter, const PortraitLook& look);
// The name of the portrait of `look`, registered the first time it is asked for.
std::string portraitSprite(const PortraitLook& look);

// Parts of a drawn picture's name, made from what it shows: a colour as six hex digits, a number
// with `decimals` places.
std::string nameColour(Color c);
std::string nameNumber(float v, int decimals);

// The icons, currencies, fight buttons, badges and portraits (SpriteIcons.cpp).
void registerSpriteIcons();
// The full-screen backgrounds (SpriteBackdrops.cpp).
void registerSpriteBackdrops();

}  // namespace sky
