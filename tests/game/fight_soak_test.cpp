// A player mashing every control at random must never leave a fight stuck: once the hands come
// off, the fight either goes on (nothing held, the fighter free to act) or has ended on its
// result panel.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "fight_world.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "support/LongRun.hpp"

namespace sky {
namespace {

using test::FightWorld;

std::string randomHands(unsigned seed, int presses) {
  const char* keys[] = {"J", "K", "U", "I", "O", "L", "Space", "T", "C"};
  std::mt19937 r(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  auto axis = [&] { return std::to_string(pick(-100, 100) / 100.0).substr(0, 5); };
  std::string s;
  for (int i = 0; i < presses; ++i) {
    const std::string k = keys[pick(0, 8)];
    s += "axis " + axis() + " " + axis() + "\nkey " + k + " down\nwait " +
         std::to_string(pick(1, 8)) + "\nkey " + k + " up\nwait " + std::to_string(pick(0, 5)) +
         "\n";
  }
  return s + "axis 0 0\nwait 900\n";
}

TEST(FightSoak, RandomHandsNeverLeaveTheFightStuck) {
  for (const bool fly : {false, true}) {
    for (unsigned seed : {3u, 11u}) {
      SCOPED_TRACE(std::string(fly ? "fly" : "ground") + " seed " + std::to_string(seed));
      FightWorld w;
      w.store().setInt("CHARACTER_SELECT", 1 + static_cast<int>(seed % 4));
      if (fly)
        w.challenge(1, {1});
      else
        w.story(1);
      ASSERT_EQ(w.run(randomHands(seed, 350)), 0) << w.err();
      const bool ended = w.shown("Win_Lose_Panel");
      if (!ended) {
        EXPECT_FALSE(w.gc().isLost_Win) << "the fight is held with no end in sight";
        EXPECT_FALSE(w.player().isSkill) << "the fighter is busy for ever";
        EXPECT_EQ(w.engine().time().timeScale, 1.f);
      }
      EXPECT_EQ(w.engine().log().errorCount(), 0);
    }
  }
}

// ---- At scale: thousands of fights, every fighter, form and arena ------------------------------

// The bytes the program holds on its heap now. Under AddressSanitizer freed memory waits in a
// quarantine before it is reused, which resident memory counts; the allocator's own count does
// not.
double heapMiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#endif
}

// Resident memory of this process in MiB.
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

int formsOf(int fighter) {
  int n = 0;
  while (kivarForm(fighter, n + 1)) ++n;
  return n;
}

// One fight of the soak: who fights where, unlocked up to which form, and whose hands play.
struct SoakFight {
  bool fly;
  int fighter;  // 1..12
  int forms;    // forms unlocked: 0..formsOf(fighter)
  bool bot;
  int level;  // story level, or challenge ladder level
  unsigned seed;
};

SoakFight soakFight(int i) {
  SoakFight f;
  f.fly = i % 2 == 1;
  f.fighter = 1 + (i / 2) % keys::kFighterCount;
  // Every fighter comes round every 24 fights; each time with one more form unlocked.
  f.forms = (i / 24) % (formsOf(f.fighter) + 1);
  f.bot = (i / 7) % 2 == 0;
  f.level = 1 + (i * 37) % 200;
  f.seed = static_cast<unsigned>(i) * 2654435761u + 17u;
  return f;
}

struct SoakResult {
  bool ended = false;
  int frames = 0;
  int longestHeldFrames = 0;  // the longest stretch the fight held still with no end shown
  int formReached = 0;
};

constexpr int kFightFrames = 90 * 60;  // 90 s of hands on the controls
constexpr int kHandsOffFrames = 15 * 60;
constexpr int kHeldLimitFrames = 60 * 60;

// The bot: closes in, attacks, casts when it can, charges and transforms; now and then guards.
void botHands(FightWorld& w, std::mt19937& r, int frame, Input& in) {
  GameObject* me = w.engine().findWithTag("Player");
  Boss_Controller* boss = w.gc().boss_Con.get();
  if (!me || !boss) return;
  const Vec3 d = boss->gameObject().position() - me->position();
  const bool near = std::abs(d.x) < 2.5f && std::abs(d.y) < 2.f;
  in.setJoystickAxis("Horizontal", near ? 0.f : (d.x > 0 ? 1.f : -1.f));
  in.setJoystickAxis("Vertical", std::abs(d.y) > 1.f ? (d.y > 0 ? 1.f : -1.f) : 0.f);
  const int phase = frame % 240;
  in.setKey("Space", phase < 40);  // charge, then transform once charged
  in.setKey("T", phase == 45);
  const char* keys[] = {"J", "J", "J", "K", "U", "I", "O", "L", "C"};
  const bool press = near && frame % 6 < 2;
  for (const char* k : keys) in.setKey(k, false);
  if (press) in.setKey(keys[std::uniform_int_distribution<int>(0, 8)(r)], true);
}

void randomHands(std::mt19937& r, Input& in) {
  const char* keys[] = {"J", "K", "U", "I", "O", "L", "Space", "T", "C"};
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  if (pick(0, 9) == 0) {
    in.setJoystickAxis("Horizontal", static_cast<float>(pick(-100, 100)) / 100.f);
    in.setJoystickAxis("Vertical", static_cast<float>(pick(-100, 100)) / 100.f);
  }
  for (const char* k : keys)
    if (pick(0, 11) == 0) in.setKey(k, pick(0, 1) == 1);
}

SoakResult playSoakFight(const SoakFight& f) {
  FightWorld w;
  KeyValueStore& store = w.store();
  store.setInt(keys::CHARACTER_SELECT, f.fighter);
  // Fighters 5 to 12 store their form count one up (0 means not unlocked).
  store.setInt(*keys::fighter(f.fighter, keys::FighterKey::KIVA_LEVEL),
               f.forms + (f.fighter >= 5 ? 1 : 0));
  store.setInt(*keys::fighter(f.fighter, keys::FighterKey::UNLOCK), 1);
  if (f.fly)
    w.challenge(1 + f.level % 50, {1 + f.level % 4});
  else
    w.story(f.level);
  std::mt19937 r(f.seed);
  Input& in = w.engine().input();
  SoakResult result;
  int held = 0;
  for (int frame = 0; frame < kFightFrames + kHandsOffFrames; ++frame) {
    if (frame < kFightFrames) {
      if (f.bot)
        botHands(w, r, frame, in);
      else
        randomHands(r, in);
    } else if (frame == kFightFrames) {
      for (const char* k : {"J", "K", "U", "I", "O", "L", "Space", "T", "C"}) in.setKey(k, false);
      in.setJoystickAxis("Horizontal", 0);
      in.setJoystickAxis("Vertical", 0);
    }
    w.engine().frame();
    result.frames = frame + 1;
    if (w.shown("Win_Lose_Panel")) {
      result.ended = true;
      break;
    }
    GameController& gc = w.gc();
    PlayerController& p = w.player();
    result.formReached = std::max(result.formReached, p.score_Level_Kivar);
    const bool stillness = gc.isLost_Win || w.engine().time().timeScale != 1.f || p.isSkill;
    held = stillness ? held + 1 : 0;
    result.longestHeldFrames = std::max(result.longestHeldFrames, held);
    if (held > kHeldLimitFrames) break;
  }
  EXPECT_EQ(w.engine().log().errorCount(), 0);
  return result;
}

TEST(FightSoak, ThousandsOfFightsNeverHoldAndKeepMemoryFlat) {
  SKY_SKIP_UNLESS_ASKED();
  // The long run splits its fights over SKY_SOAK_SHARDS processes.
  const int shards =
      std::max(1, std::atoi(std::getenv("SKY_SOAK_SHARDS") ? std::getenv("SKY_SOAK_SHARDS") : "1"));
  const int shard = std::atoi(std::getenv("SKY_SOAK_SHARD") ? std::getenv("SKY_SOAK_SHARD") : "0");
  const int total = test::longRun() ? 10000 : 200;
  const int warmUp = std::min(total / shards / 10, 200);
  int fights = 0, ended = 0, longestHeld = 0;
  long long frames = 0;
  double rssWarm = 0, heapWarm = 0;
  std::set<std::pair<int, int>> forms;  // (fighter, form) reached
  std::set<int> fighters[2];
  // Each process plays one run of consecutive fights, which meets every fighter, form and
  // arena within 24 fights.
  for (int i = total * shard / shards; i < total * (shard + 1) / shards; ++i) {
    const SoakFight f = soakFight(i);
    SCOPED_TRACE("fight " + std::to_string(i) + (f.fly ? " fly" : " story") + " fighter " +
                 std::to_string(f.fighter) + " forms " + std::to_string(f.forms) +
                 (f.bot ? " bot" : " random") + " level " + std::to_string(f.level));
    const SoakResult r = playSoakFight(f);
    EXPECT_LE(r.longestHeldFrames, kHeldLimitFrames) << "the fight held still for over 60 s";
    ++fights;
    ended += r.ended;
    frames += r.frames;
    longestHeld = std::max(longestHeld, r.longestHeldFrames);
    forms.insert({f.fighter, r.formReached});
    fighters[f.fly].insert(f.fighter);
    if (fights == warmUp) {
      rssWarm = residentMiB();
      heapWarm = heapMiB();
    }
    if (::testing::Test::HasFailure()) break;
  }
  const double rssEnd = residentMiB(), heapEnd = heapMiB();
  std::printf(
      "%d fights (shard %d of %d): %d ended on their result, %.0f s of game time, longest "
      "hold %.1f s, %zu fighter-form pairs reached; after %d fights / at the end: heap "
      "%.1f / %.1f MiB, resident %.0f / %.0f MiB\n",
      fights, shard, shards, ended, static_cast<double>(frames) / 60.0,
      static_cast<double>(longestHeld) / 60.0, forms.size(), warmUp, heapWarm, heapEnd, rssWarm,
      rssEnd);
  EXPECT_EQ(fighters[0].size(), static_cast<std::size_t>(keys::kFighterCount));
  EXPECT_EQ(fighters[1].size(), static_cast<std::size_t>(keys::kFighterCount));
  EXPECT_GT(ended, 0);
  // Flat: each fight gives back what it took. (Resident memory is only stated: under the
  // sanitizer it also holds the quarantine of freed memory, which fills up to its own limit.)
  EXPECT_LT(heapEnd - heapWarm, 8.0);
}

}  // namespace
}  // namespace sky
