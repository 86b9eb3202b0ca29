// What the player sees of a fight: a fair start and both fighters in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/fight/camera/BodyBounds.hpp"
#include "game/fight/match/Fight_Opening.hpp"

namespace sky {
namespace {

using test::FightWorld;

Fight_Opening& opening(FightWorld& w) {
  return *w.engine().find("Fight_Opening")->get<Fight_Opening>();
}

struct Start {
  const char* arena;
  int level;
};

// Until "FIGHT!" neither side moves; both are let go on one frame, and the first half second
// after it is nobody's to win: no blow lands either way, whatever the boss's dice say.
TEST(FightStart, NeitherSideActsBeforeFightAndNoBlowLandsInItsFirstHalfSecond) {
  for (const Start s : {Start{"story", 1}, Start{"story", 6}, Start{"challenge", 1}}) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(s.arena) + " " + std::to_string(s.level) + " seed " +
                   std::to_string(seed));
      FightWorld w;
      w.engine().random().reseed(seed);
      if (std::string(s.arena) == "story")
        w.story(s.level);
      else
        w.challenge(s.level, {3});
      Boss_Controller& boss = *w.gc().boss_Con.get();
      PlayerController& player = w.player();
      int frame = 0;
      for (; frame < 400 && !opening(w).fight_Called; ++frame) {
        EXPECT_FALSE(player.is_Player_Begin) << "frame " << frame;
        EXPECT_FALSE(boss.isBoss_begin) << "frame " << frame;
        w.frames(1);
      }
      ASSERT_TRUE(opening(w).fight_Called);
      EXPECT_EQ(w.engine().find("Banner")->get<Text>()->text, "FIGHT!");
      for (int k = 0; k < 60 && !player.is_Player_Begin; ++k) {
        EXPECT_FALSE(boss.isBoss_begin);
        w.frames(1);
      }
      EXPECT_TRUE(player.is_Player_Begin);
      EXPECT_TRUE(boss.isBoss_begin) << "both sides are let go on the same frame";

      const int playerHealth = player.current_Player_Health;
      const int bossHealth = boss.current_Heath_Boss;
      w.frames(30);
      EXPECT_EQ(player.current_Player_Health, playerHealth);
      EXPECT_EQ(boss.current_Heath_Boss, bossHealth);
    }
  }
}

// Where a figure of the fight is drawn: the reach of the pose it is drawn in, turned and flipped
// with its object (the fight's own measure of its figures).
using Box = FigureBox;
Box bodyOf(const GameObject& o) {
  return figureBox(o);
}

// The part of the picture a fighter can be seen in: the camera's view below the health panels
// (their lower edge is 128 of the layout's 768 pixels).
Box seenPart(FightWorld& w) {
  WorldView v;
  EXPECT_TRUE(mainView(w.engine(), v));
  return {v.centre.x - v.halfWidth, v.centre.x + v.halfWidth, v.centre.y - v.halfHeight,
          v.centre.y + v.halfHeight - 2 * v.halfHeight * 128.f / 768.f};
}

void expectSeen(FightWorld& w, const GameObject& o, const std::string& when) {
  const Box b = bodyOf(o), v = seenPart(w);
  const float slack = 0.25f;  // a shake may nudge the camera this far
  EXPECT_GE(b.left, v.left - slack) << o.name << " " << when;
  EXPECT_LE(b.right, v.right + slack) << o.name << " " << when;
  EXPECT_GE(b.bottom, v.bottom - slack) << o.name << " " << when;
  EXPECT_LE(b.top, v.top + slack) << o.name << " " << when;
}

// The stick held to each side and up and down in turn, the attack button pressed now and then,
// against the bosses of a small level and a big one and in the open sky: on no frame is either
// fighter's body outside the picture or under the health panels.
TEST(FightView, BothFightersStayInThePictureWhereverTheStickTakesThem) {
  for (const Start s : {Start{"story", 1}, Start{"story", 40}, Start{"challenge", 1}}) {
    SCOPED_TRACE(std::string(s.arena) + " " + std::to_string(s.level));
    FightWorld w;
    if (std::string(s.arena) == "story")
      w.story(s.level);
    else
      w.challenge(s.level, {3});
    w.frames(140);  // "FIGHT!"
    const GameObject& boss = *w.gc().boss_Object.get();
    const GameObject& player = *w.engine().findWithTag("Player");
    const char* sticks[] = {"axis -1 0", "axis 1 0",  "axis 0 1",
                            "axis 0 -1", "axis -1 1", "axis 1 -1"};
    for (const char* stick : sticks) {
      ASSERT_EQ(w.run(std::string(stick) + "\n"), 0);
      for (int f = 0; f < 240; ++f) {
        if (f % 40 == 0) {
          ASSERT_EQ(w.run("key J down\nwait 2\nkey J up\n"), 0);
        }
        w.frames(1);
        if (!w.gc().boss_Object || w.gc().isLost_Win) break;
        expectSeen(w, player, std::string(stick) + " frame " + std::to_string(f));
        expectSeen(w, boss, std::string(stick) + " frame " + std::to_string(f));
        if (HasFailure()) return;
      }
    }
  }
}

// A random hand on every control, through whole fights in both arenas and to their end (the
// fallen fighter sinking to the floor included): both bodies stay in the picture on every frame
// but those of the special combo's cinematic, which frames its own shots.
TEST(FightView, BothFightersStayInThePictureThroughRandomFights) {
  const char* keys[] = {"J", "K", "U", "I", "O", "L", "Space", "T", "C"};
  for (const Start s : {Start{"story", 3}, Start{"challenge", 2}}) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(s.arena) + " seed " + std::to_string(seed));
      FightWorld w;
      w.engine().random().reseed(seed);
      if (std::string(s.arena) == "story")
        w.story(s.level);
      else
        w.challenge(s.level, {3});
      w.frames(140);
      std::uint64_t dice = seed * 2654435761u;
      const auto roll = [&dice](int n) {
        dice = dice * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((dice >> 33) % static_cast<std::uint64_t>(n));
      };
      const GameObject& player = *w.engine().findWithTag("Player");
      for (int f = 0; f < 1800 && w.gc().boss_Object; ++f) {
        if (f % 12 == 0) {
          const int x = roll(3) - 1, y = roll(3) - 1;
          const std::string key = keys[roll(9)];
          ASSERT_EQ(w.run("axis " + std::to_string(x) + " " + std::to_string(y) + "\nkey " + key +
                          " down\nwait 3\nkey " + key + " up\n"),
                    0);
        }
        w.frames(1);
        if (w.player().is_Combo_Active) continue;
        expectSeen(w, player, "frame " + std::to_string(f));
        if (const GameObject* boss = w.gc().boss_Object.get())
          expectSeen(w, *boss, "frame " + std::to_string(f));
        if (HasFailure()) return;
      }
    }
  }
}

// A boss standing where it stops to fight takes each of the fighter's first three blows.
TEST(FightReach, TheChainLandsOnABossAtItsStopDistance) {
  for (const int level : {1, 20, 40}) {
    SCOPED_TRACE("level " + std::to_string(level));
    FightWorld w;
    w.story(level);
    w.frames(140);  // "FIGHT!"
    Boss_Controller& boss = *w.gc().boss_Con.get();
    boss.isBoss_begin = false;  // it stands and takes it
    w.engine().findWithTag("Player")->setPosition({0, -2.5f, 0});
    w.gc().boss_Object->setPosition({boss.distance_Attack, -2.5f, 0});
    w.frames(2);
    int blows = 0;
    int health = boss.current_Heath_Boss;
    for (int f = 0; f < 90; ++f) {
      if (f % 10 == 0) {
        ASSERT_EQ(w.run("key J down\nwait 1\nkey J up\n"), 0);
      }
      w.frames(1);
      if (boss.current_Heath_Boss < health) ++blows;
      health = boss.current_Heath_Boss;
      w.gc().boss_Object->setPosition({boss.distance_Attack, -2.5f, 0});  // no knock-back
    }
    EXPECT_GE(blows, 3) << "stop distance " << boss.distance_Attack;
  }
}

// Every blow of the boss is wound up for at least 0.2 s before its strike shape comes on, so
// the player sees it coming.
TEST(FightReach, EveryBossBlowHasAVisibleWindUp) {
  std::ifstream in(std::string(SKY_ASSET_DIR) + "/anim/Boss_Animation/Boss_Base_Controller.json");
  ASSERT_TRUE(in);
  const auto data = nlohmann::json::parse(in);
  int blows = 0;
  for (const auto& state : data.at("states")) {
    if (!state.contains("hitboxes")) continue;
    for (const auto& box : state.at("hitboxes")) {
      ++blows;
      EXPECT_GE(box.at("from").get<float>(), 0.2f - 1e-4f) << state.at("name");
    }
  }
  EXPECT_GE(blows, 4);
}

}  // namespace
}  // namespace sky
