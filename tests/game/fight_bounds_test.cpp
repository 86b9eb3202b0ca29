// Both fighters' drawn bodies stay wholly in the picture and clear of the HUD, in bot fights of
// many levels in both arenas: every frame's draw list is built as the window would draw it and
// each figure's painted shape (not its object's position) is held against the visible picture,
// the health panels along the top and the controls along the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"
#include "support/LongRun.hpp"

namespace sky {
namespace {

using sim::BotStyle;

// The HUD's bands in the 1280 x 768 layout, as the fight's rules know them.
constexpr float kPanelsBottom = fight::kHudBandShare * kScreenHeight;
constexpr float kControlsTop = (1 - fight::kControlsBandShare) * kScreenHeight;

struct Fight {
  bool challenge;
  int level;  // the story level, or the level of challenge ladder `ladder`
  int ladder;
  std::uint64_t seed;
};

struct Sweep {
  int frames = 0, comboFrames = 0, cinematicFrames = 0, lyingFrames = 0, nearWallFrames = 0;
  int failures = 0;
};

GameObject* findShown(Engine& e, const char* name) {
  for (const auto& o : e.objects())
    if (!o->destroyed() && o->name == name) return o.get();
  return nullptr;
}

// The painted extent of a placed figure on the screen (painted at kShapeAnchor, shown moved by
// its offset and its group's).
Rect shapeRect(const DrawList& list, const DrawCommand& c, std::map<std::uint64_t, Rect>& known) {
  auto found = known.find(c.shape->key());
  if (found == known.end()) {
    float l = 1e9f, r = -1e9f, t = 1e9f, b = -1e9f;
    for (const Vertex& v : c.shape->mesh().vertices) {
      l = std::min(l, v.x), r = std::max(r, v.x), t = std::min(t, v.y), b = std::max(b, v.y);
    }
    found = known.emplace(c.shape->key(), Rect{l, t, r - l, b - t}).first;
  }
  const Rect s = found->second;
  const Vec2 group = list.groupOffsets.at(c.group);
  return {s.x + c.offset.x + group.x, s.y + c.offset.y + group.y, s.w, s.h};
}

std::string poseOf(const GameObject* o) {
  const auto* a = o ? o->get<Animator>() : nullptr;
  return a && a->state() ? a->state()->pose + " (" + a->stateName() + ")" : "?";
}

// Plays `f` with the skilled bot for at most `seconds` of game time and holds every frame's
// figures against the picture.
void playAndCheck(const Fight& f, int seconds, Sweep& sweep) {
  MemoryStore store;
  sim::loadEntries(store, sim::freshStore());
  // A fighter well along: the bot charges, transforms, casts and fires the special combo, and
  // both sides' heavy blows throw the other across the arena.
  using keys::FighterKey;
  const auto level = [&store](FighterKey k, int v) { store.setInt(*keys::fighter(1, k), v); };
  level(FighterKey::LEVEL, 30);
  level(FighterKey::DAME, 20 + f.level / 2);
  level(FighterKey::HEALTH, 20 + f.level / 2);
  level(FighterKey::MANA, 20);
  level(FighterKey::SKILL_1, 3), level(FighterKey::SKILL_2, 3), level(FighterKey::SKILL_3, 3);
  level(FighterKey::COMBO, 5);
  level(FighterKey::KIVA_LEVEL, 2);

  Engine engine({f.seed, &store, SKY_ASSET_DIR});
  engine.log().setSink([](Log::Level, const std::string&) {});
  registerGameScenes(engine);
  sim::FightSetup setup;
  setup.challenge = f.challenge;
  setup.level = f.level;
  if (f.challenge) {
    ASSERT_TRUE(sim::ladderLineUp(f.ladder, f.level, setup.lineUp));
  }
  sim::chooseFight(engine, setup);
  engine.switchSceneNow(f.challenge ? "Play_PvB_Fly" : "Play");

  const std::string what =
      (f.challenge ? "challenge " + std::to_string(f.ladder) + ":" : std::string("story ")) +
      std::to_string(f.level) + " seed " + std::to_string(f.seed);
  GameObject* panels = findShown(engine, "Player_Hud");
  GameObject* stick = findShown(engine, "JoyStick");
  ASSERT_TRUE(panels && stick) << what;
  // The bands the rules keep the bodies out of are where the HUD draws: the panels end above
  // the first and the stick's resting ring (drawn 40 pixels in from the corner of its area)
  // starts below the second.
  EXPECT_LE(panels->get<UiRect>()->screenRect().y + panels->get<UiRect>()->screenRect().h,
            kPanelsBottom + 0.5f);
  {
    const Rect area = stick->get<UiRect>()->screenRect();
    const float ring = stick->get<VirtualJoystick>()->radius;
    EXPECT_GE(area.y + area.h - 40 - 2 * ring, kControlsTop - 0.5f);
  }

  sim::BotPlayer bot(BotStyle::Skilled, f.seed * 7919 + 1);
  SceneRenderer renderer;
  DrawList list;
  std::map<std::uint64_t, Rect> shapes;
  GameObject* player = engine.findWithTag("Player");
  auto* gc = engine.findWithTag("GameController")->get<GameController>();
  for (int frame = 0; frame < seconds * 60; ++frame) {
    bot.act(engine);
    if (bot.sight().won || bot.sight().lost) break;
    engine.frame();
    list.clear();
    renderer.build(engine, list);
    ++sweep.frames;
    const bool combo = player && player->get<PlayerController>()->is_Combo_Active;
    sweep.comboFrames += combo;
    const bool hudUp = panels->activeInHierarchy();
    sweep.cinematicFrames += combo && !hudUp;
    const float top = hudUp ? kPanelsBottom : 0;
    const float bottom = stick->activeInHierarchy() ? kControlsTop : kScreenHeight;
    GameObject* boss = gc->boss_Object.get();
    for (const GameObject* o : {player, boss}) {
      if (!o || !o->activeInHierarchy()) continue;
      const std::string pose = poseOf(o);
      sweep.lyingFrames += pose.rfind("down", 0) == 0 || pose.rfind("dead", 0) == 0;
    }
    for (const DrawCommand& c : list.commands) {
      if (c.kind != DrawCommand::Kind::Mesh || !c.shape) continue;  // figures are placed shapes
      const Rect r = shapeRect(list, c, shapes);
      sweep.nearWallFrames += r.x < 60 || r.x + r.w > kScreenWidth - 60;
      const float eps = 0.5f;
      if (r.x >= -eps && r.x + r.w <= kScreenWidth + eps && r.y >= top - eps &&
          r.y + r.h <= bottom + eps)
        continue;
      if (++sweep.failures > 6) continue;
      // Which body: the one whose feet the shape was placed at.
      std::string who = "a cinematic figure";
      WorldView view;
      mainView(engine, view);
      for (const GameObject* o : {player, boss}) {
        if (!o || !o->activeInHierarchy()) continue;
        const Vec2 at = view.toScreen(o->position().xy());
        const Vec2 group = list.groupOffsets.at(c.group);
        if (std::abs(at.x - kShapeAnchor.x - c.offset.x - group.x) <= 1 &&
            std::abs(at.y - kShapeAnchor.y - c.offset.y - group.y) <= 1)
          who = o->name + " at " + std::to_string(o->position().x) + ", " +
                std::to_string(o->position().y) + " posed " + poseOf(o);
      }
      ADD_FAILURE() << what << " frame " << frame << ": " << who << " drawn at x " << r.x << ".."
                    << r.x + r.w << ", y " << r.y << ".." << r.y + r.h
                    << " outside the picture's x 0..1280, y " << top << ".." << bottom
                    << (combo ? " (special combo)" : "");
    }
  }
}

// Story levels from the first to the last, and challenge line-ups of one to four bosses.
std::vector<Fight> fights(bool full) {
  std::vector<Fight> out;
  const int story[] = {1, 10, 25, 60, 120, 200};
  const std::uint64_t seeds = full ? 6 : 2;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    for (const int level : story) out.push_back({false, level, 0, seed});
    for (const auto& [ladder, level] :
         {std::pair{1, 1}, std::pair{1, 45}, std::pair{2, 10}, std::pair{4, 5}})
      out.push_back({true, level, ladder, seed});
  }
  if (full)
    for (int level = 2; level <= 200; level += 7)
      out.push_back({false, level, 0, 100 + static_cast<std::uint64_t>(level)});
  return out;
}

void sweepFights(bool full) {
  Sweep sweep;
  for (const Fight& f : fights(full)) {
    playAndCheck(f, full ? 240 : 45, sweep);
    if (sweep.failures > 6) break;
  }
  EXPECT_EQ(sweep.failures, 0) << "figure frames outside the picture";
  // The sweep saw what it is for: bodies lying down, at the walls, the combo and its cinematic.
  EXPECT_GT(sweep.lyingFrames, 0);
  EXPECT_GT(sweep.nearWallFrames, 0);
  EXPECT_GT(sweep.comboFrames, 0);
  EXPECT_GT(sweep.cinematicFrames, 0);
  std::printf(
      "[ bounds ] %d frames, %d of the special combo (%d of its cinematic), %d body-frames "
      "lying down, %d near a wall\n",
      sweep.frames, sweep.comboFrames, sweep.cinematicFrames, sweep.lyingFrames,
      sweep.nearWallFrames);
}

TEST(FightBounds, BodiesStayInThePictureAndClearOfTheHudInBotFights) {
  SKY_SKIP_UNLESS_ASKED();
  sweepFights(test::longRun());
}

}  // namespace
}  // namespace sky
