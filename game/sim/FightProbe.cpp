#include "game/sim/FightProbe.hpp"

#include <charconv>
#include <memory>
#include <sstream>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/WeakRef.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/sim/FightRun.hpp"

namespace sky::sim {

namespace {

// Weak references let the probe notice that a scene's objects are gone instead of reading through
// an old pointer. The cache sits behind a shared pointer, so copies of one probe share it.
struct ProbeCache {
  WeakRef<PlayerController> player;
  WeakRef<GameController> match;
};

// The field names of one fighter, as the file writes them.
struct FighterNames {
  const char *x, *y, *health, *energy, *pose;
};
constexpr FighterNames kPlayerNames{"player.x", "player.y", "player.health", "player.energy",
                                    "player.pose"};
constexpr FighterNames kBossNames{"boss.x", "boss.y", "boss.health", "boss.energy", "boss.pose"};

// Both branches add the same five fields in the same order, so a frame without the fighter still
// lines up with one that has it. Health and energy come in as arguments because the two
// controllers keep them under different names.
void fighterFields(StateFields& out, const FighterNames& n, const GameObject* o, int health,
                   int energy) {
  static const std::string kNone = "-";
  if (!o) {
    for (const char* f : {n.x, n.y, n.health, n.energy, n.pose}) out.addText(f, kNone);
    return;
  }
  const Vec3 at = o->transform.localPosition;
  out.addFloat(n.x, at.x);
  out.addFloat(n.y, at.y);
  out.addInt(n.health, health);
  out.addInt(n.energy, energy);
  const Animator* a = o->get<Animator>();
  out.addText(n.pose, a ? a->stateName() : kNone);
}

// The whole string has to be the number: "-3" passes, while "", " 12", "12a" and a value too big
// for an int fail. A failed call may still have changed out, as "12a" leaves 12 in it.
bool toInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

StateProbe fightProbe() {
  auto cache = std::make_shared<ProbeCache>();
  return [cache](const Engine& e, StateFields& out) {
    // The search by tag runs only while there is no player, so most frames of a fight cost no
    // lookup.
    if (!cache->player) {
      GameObject* p = e.findWithTag("Player");
      cache->player = p ? p->get<PlayerController>() : nullptr;
      GameObject* g = e.findWithTag("GameController");
      cache->match = g ? g->get<GameController>() : nullptr;
    }
    const PlayerController* pc = cache->player.get();
    fighterFields(out, kPlayerNames, pc ? &pc->gameObject() : nullptr,
                  pc ? pc->current_Player_Health : 0, pc ? pc->p_Current_Power_Enegi : 0);
    const GameController* gc = cache->match.get();
    // The boss is read through the match on every call and not cached, so the probe follows when
    // the match points to another one.
    const Boss_Controller* boss = gc ? gc->boss_Con.get() : nullptr;
    fighterFields(out, kBossNames, boss ? &boss->gameObject() : nullptr,
                  boss ? boss->current_Heath_Boss : 0, boss ? boss->current_Power_Enegi : 0);
  };
}

Choices saveFightChoices(Engine& engine) {
  const CrossScene& cs = crossScene(engine);
  const FightOrder& c = cs.challenge;
  std::string bosses;
  for (const auto& b : c.name_Boss_Static) bosses += (bosses.empty() ? "" : ",") + b;
  return {
      {"arena", std::to_string(cs.number_Fly_Or_Nomar_Or_BossTown)},
      {"level", std::to_string(cs.this_Level)},
      {"challenge.level", std::to_string(c.level_Boss_Chanllenger_Static)},
      {"challenge.health", std::to_string(c.health_Boss_Chanllenger_Static)},
      {"challenge.damage", std::to_string(c.dame_Boss_Chanllenger_Static)},
      {"challenge.balls", std::to_string(c.ball_Reward_Value_Static)},
      {"challenge.points", std::to_string(c.point_Reward_Value_Static)},
      {"challenge.dp", std::to_string(c.skill_Reward_Value_Static)},
      {"challenge.bosses", bosses.empty() ? "-" : bosses},
  };
}

bool applyFightChoices(Engine& engine, const Choices& choices, std::string& error) {
  clearFightChoices(engine);
  int arena = 0, level = 0, cl = 0, ch = 0, cd = 0, cb = 0, cp = 0, cdp = 0;
  std::vector<std::string> bosses;
  struct IntChoice {
    const char* name;
    int* to;
  } ints[] = {{"arena", &arena},         {"level", &level},         {"challenge.level", &cl},
              {"challenge.health", &ch}, {"challenge.damage", &cd}, {"challenge.balls", &cb},
              {"challenge.points", &cp}, {"challenge.dp", &cdp}};
  for (const auto& [name, value] : choices) {
    bool known = false;
    for (const IntChoice& c : ints) {
      if (name != c.name) continue;
      known = true;
      if (!toInt(value, *c.to)) {
        error = "choice '" + name + "' is not a whole number: '" + value + "'";
        return false;
      }
    }
    if (name == "challenge.bosses") {
      known = true;
      std::stringstream in(value);
      if (value != "-")
        for (std::string b; std::getline(in, b, ',');) bosses.push_back(b);
    }
    if (!known) {
      error = "unknown choice '" + name + "'";
      return false;
    }
  }
  CrossScene& cs = crossScene(engine);
  cs.number_Fly_Or_Nomar_Or_BossTown = arena;
  cs.this_Level = level;
  if (!bosses.empty())
    Challenger_Boss_Controller::selectChallenge(engine, cl, ch, cd, cb, cp, cdp, std::move(bosses));
  return true;
}

}  // namespace sky::sim
