#include "game/fight/match/ChallengeBossLooks.hpp"

#include <algorithm>
#include <iterator>

#include "game/art/FigurePortrait.hpp"

namespace sky {

namespace {

// Twelve themes, one after another along the ladder: outfit, skin and hair/energy colours.
struct ThemeRow {
  int theme;
  Color outfit, skin, energy;
};
// clang-format off
constexpr ThemeRow kThemes[] = {
    // theme outfit                     skin                        energy (hair, aura)
    { 0, Color::rgb(178,  34,  34), Color::rgb(120,  60,  50), Color::rgb(255, 140,  40)},  // ember
    { 1, Color::rgb( 40,  90, 170), Color::rgb(196, 226, 245), Color::rgb(140, 230, 255)},  // frost
    { 2, Color::rgb( 60, 120,  40), Color::rgb(150, 200,  90), Color::rgb(200, 255,  60)},  // venom
    { 3, Color::rgb( 50,  30,  80), Color::rgb(120, 100, 150), Color::rgb(200,  90, 255)},  // void
    { 4, Color::rgb(200, 160,  40), Color::rgb(236, 200, 150), Color::rgb(255, 240, 120)},  // gilded
    { 5, Color::rgb( 70,  80,  90), Color::rgb(170, 176, 186), Color::rgb( 90, 200, 255)},  // storm
    { 6, Color::rgb(110,  10,  30), Color::rgb(220, 190, 180), Color::rgb(255,  40,  60)},  // blood
    { 7, Color::rgb( 20, 130, 110), Color::rgb(200, 230, 210), Color::rgb( 80, 255, 200)},  // jade
    { 8, Color::rgb(230, 100, 160), Color::rgb(250, 220, 230), Color::rgb(255, 170, 230)},  // rose
    { 9, Color::rgb( 30,  30,  34), Color::rgb(200, 170, 140), Color::rgb(240, 240, 255)},  // shadow
    {10, Color::rgb(150,  90,  40), Color::rgb(180, 130,  90), Color::rgb(255, 200, 100)},  // bronze
    {11, Color::rgb( 90,  40, 160), Color::rgb(230, 210, 250), Color::rgb(120, 140, 255)},  // astral
};
// clang-format on
constexpr int kThemeCount = 12;
static_assert(std::size(kThemes) == kThemeCount);

// Four builds, turned through once per round of themes: tall and lean, brute, giant, compact.
struct BuildRow {
  int build;
  float height;  // fighter heights (2.6 units) at the bottom of the ladder
  float bulk;
};
// clang-format off
constexpr BuildRow kBuilds[] = {
    // build height bulk
    {0,      1.30f, 1.05f},  // lean
    {1,      1.20f, 1.50f},  // brute
    {2,      1.45f, 1.30f},  // giant
    {3,      1.10f, 1.20f},  // compact
};
// clang-format on
constexpr int kBuildCount = 4;
static_assert(std::size(kBuilds) == kBuildCount);

constexpr bool looksInOrder() {
  for (int i = 0; i < kThemeCount; ++i)
    if (kThemes[i].theme != i) return false;
  for (int i = 0; i < kBuildCount; ++i)
    if (kBuilds[i].build != i) return false;
  return true;
}
static_assert(looksInOrder());

constexpr float kFighterHeight = 2.6f;
constexpr float kTallest = 5.2f;  // no boss is drawn taller than the arena allows

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

BossLook challengeBossLook(int entry) {
  if (entry < 0 || entry >= kChallengeBossCount) entry = 0;
  // Theme by entry, build by the round of themes, head so that no two entries share all three
  // (a theme and build pair comes back after 48 entries, with the head two shapes on).
  const ThemeRow& t = kThemes[entry % kThemeCount];
  const BuildRow& b = kBuilds[(entry / kThemeCount) % kBuildCount];
  const int head = (entry + 2 * (entry / (kThemeCount * kBuildCount))) % 4;
  const float menace = static_cast<float>(entry) / static_cast<float>(kChallengeBossCount - 1);

  BossLook look;
  // Later rounds of a theme darken the outfit and brighten the energy.
  const float round = static_cast<float>(entry / kThemeCount) / 7.f;
  look.outfit = mix(t.outfit, Color::rgb(10, 10, 16), 0.35f * round);
  look.skin = t.skin;
  look.hair = mix(t.energy, Color::rgb(255, 255, 255), 0.25f * round);
  look.hairShape = head;
  look.height = std::min(kTallest, kFighterHeight * (b.height + 0.55f * menace));
  look.bulk = b.bulk + 0.2f * menace;
  // Every challenge boss burns: faintly at the bottom of the ladder, blazing at the top.
  look.aura = 0.2f + 0.6f * menace;
  return look;
}

FigureStyle bossFigureStyle(const BossLook& look) {
  FigureStyle st;
  st.height = look.height;
  st.bulk = look.bulk;
  st.hair = look.hairShape;
  st.outfit = look.outfit;
  st.skin = look.skin;
  st.hairColor = look.hair;
  return st;
}

std::string challengePortraitSprite(int entry) {
  return challengePortraitSprite(challengeBossLook(entry));
}

std::string challengePortraitSprite(const BossLook& look) {
  FigurePortrait p;
  p.style = bossFigureStyle(look);
  p.aura = look.aura;
  p.facingLeft = true;  // towards the fighter, as in the fight
  p.tallest = kTallest;
  return figurePortraitSprite(p);
}

std::string lockedChallengePortraitSprite() {
  // A boss of the middle build in the card's shadows: something waits here, not yet who.
  FigurePortrait p;
  p.style.height = kFighterHeight * 1.3f;
  p.style.bulk = 1.3f;
  p.style.hair = 3;
  p.style.outfit = Color::rgb(30, 34, 52);
  p.style.skin = Color::rgb(44, 48, 70);
  p.style.hairColor = Color::rgb(22, 24, 38);
  p.tallest = kTallest;
  return figurePortraitSprite(p);
}

}  // namespace sky
