#pragma once
// Helpers for the fighter's tests: a story or challenge fight whose fighter has stepped in and
// whose boss stands still, and boss blows delivered through the fighter's hurt-box.

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Physics.hpp"
#include "fight_world.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky::test {

// Stops everything the boss does on its own, so the fighter is the only one acting.
inline void quietBoss(FightWorld& w) {
  GameObject* boss = w.gc().boss_Object.get();
  if (!boss) return;
  std::vector<GameObject*> todo{boss};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    for (const auto& c : o->components())
      if (dynamic_cast<Script*>(c.get()) || dynamic_cast<Animator*>(c.get()) ||
          dynamic_cast<Collider*>(c.get()))
        c->setEnabled(false);
    for (GameObject* ch : o->children()) todo.push_back(ch);
  }
}

// A fight on story level 1 (or a one-boss challenge) with fighter `character`, run until the
// fighter has stepped in and stands idle.
inline PlayerController& readyFighter(FightWorld& w, bool fly = false, int character = 1) {
  w.store().setInt(keys::CHARACTER_SELECT, character);
  if (fly)
    w.challenge(1, {1});
  else
    w.story(1);
  quietBoss(w);
  w.frames(160);
  return w.player();
}

inline void placeBoss(FightWorld& w, Vec3 at) {
  if (GameObject* boss = w.gc().boss_Object.get()) boss->setPosition(at);
}

// A boss attack shape with `tag` laid over the fighter's hurt-box for a few frames.
inline void blow(FightWorld& w, const std::string& tag) {
  GameObject* hurt = w.engine().findWithTag("Player_Collider");
  GameObject& shape = w.engine().create("Test_Blow");
  shape.tag = tag;
  shape.transform.localPosition = hurt->position();
  shape.add<Collider>(Collider::box({0.5f, 0.5f}));
  w.frames(2);
  w.engine().destroy(shape);
  w.frames(1);
}

inline std::string state(PlayerController& p) {
  return p.ani->stateName();
}

// Runs frames, at least one, until the fighter's animator is in `name` (at most `limit`).
inline bool runUntilState(FightWorld& w, PlayerController& p, const std::string& name,
                          int limit = 240) {
  for (int i = 0; i < limit; ++i) {
    w.frames(1);
    if (state(p) == name) return true;
  }
  return false;
}

}  // namespace sky::test
