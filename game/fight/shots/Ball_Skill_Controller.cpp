/*
 * Flies a ball in a straight line to its target and bursts it there, or earlier on a shape of the
 * other side. Add_Para_Ball arms it and update moves it; burst only starts the clip and raises a
 * flag, and End_Ball_Exploy, registered by name, parks the ball and clears the flag. What is seen
 * is a child object, larger and higher than the hit-box, which update keeps in place and swells
 * during the burst.
 */
#include "game/fight/shots/Ball_Skill_Controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Look.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

namespace {
using fight::kParking;
using fight::kShotWallTag;
// The burst swells the glow to this many times its size over this long.
constexpr float kBurstGrowth = 2.2f;
constexpr float kBurstSeconds = 0.3f;
// A shot flies from the shooter's feet, where its hit-box stays; it is drawn this much larger
// and this far higher, at the hands that threw it, with a trail of its own colour behind it.
constexpr float kDrawnLarger = 2.5f;
constexpr float kHandHeight = 1.3f;

bool oneOf(const std::string& tag, std::initializer_list<const char*> tags) {
  for (const char* t : tags)
    if (tag == t) return true;
  return false;
}
}  // namespace

const MethodTable& Ball_Skill_Controller::methodTable() {
  static const MethodTable table =
      Methods<Ball_Skill_Controller>("Ball_Skill_Controller")
          .add("End_Ball_Exploy", &Ball_Skill_Controller::End_Ball_Exploy)
          .build();
  return table;
}

void Ball_Skill_Controller::awake() {
  if (!ani) ani = gameObject().get<Animator>();
  showAtHandHeight();
  // Not yet armed: stay where it was put.
  target_Objec = gameObject().position();
}

void Ball_Skill_Controller::showAtHandHeight() {
  Look* own = gameObject().get<Look>();
  if (!own) return;
  GameObject& drawn = engine().create("Shot_Look", &gameObject());
  Look& look = drawn.add<Look>();
  look.kind = own->kind;
  look.primary = own->primary;
  look.secondary = own->secondary;
  look.accent = own->accent;
  look.layer = own->layer;
  look.additive = own->additive;
  look.picture = own->picture;
  look.params = own->params;
  look.size = own->size * kDrawnLarger;
  own->primary = own->primary.withAlpha(0);  // gives way to the raised one
  look_ = &look;
  lookSize_ = look.size;
  drawn_ = &drawn;

  auto& trail = drawn.add<ParticleSystem>();
  trail.rate = 90, trail.lifetime = 0.25f, trail.speed = 0.3f, trail.spread = 360;
  // A look of 1 by 2 is drawn 2.5 by 5, so its trail starts at 0.6 * 5 = 3.
  trail.startSize = 0.6f * std::max(look.size.x, look.size.y);
  trail.endSize = 0.05f;
  trail.startColor = look.primary.withAlpha(0.7f);
  trail.endColor = look.primary.withAlpha(0);
  trail.play();
}

void Ball_Skill_Controller::Add_Para_Ball(float s, float angle, Vec3 target) {
  speed = s;
  target_Objec = target;
  gameObject().transform.localEulerZ = angle;
}

void Ball_Skill_Controller::update() {
  const float dt = engine().time().deltaTime;
  // The flight goes on during the burst.
  gameObject().setPosition(moveTowards(gameObject().position(), target_Objec, speed * dt));
  // The distance is squared, so 1e-10 means within 0.00001 units. The flag keeps a ball resting at
  // its target from setting the burst trigger again every frame.
  if (!is_Exploy_Ball && distanceSquared(target_Objec, gameObject().position()) < 1e-10f) burst();

  if (drawn_) {
    const Vec3 at = gameObject().position();
    // Set from the ball's position and not as a local offset, so the raise stays straight up
    // whatever angle the ball was given.
    drawn_->setPosition({at.x, at.y + kHandHeight, at.z});
  }
  if (look_) {
    // At 0.15 s into the burst the factor is 1 + 1.2 * 0.5 = 1.6, and from 0.3 s on it holds at
    // 2.2. Outside a burst the clock stays at 0 and the look keeps its plain size.
    burstTime_ = is_Exploy_Ball ? burstTime_ + dt : 0;
    const float grow = 1 + (kBurstGrowth - 1) * std::min(1.f, burstTime_ / kBurstSeconds);
    look_->size = lookSize_ * grow;
  }
}

void Ball_Skill_Controller::burst() {
  if (ani) ani->setTrigger("Ball_Exploy");
  is_Exploy_Ball = true;
}

void Ball_Skill_Controller::park() {
  gameObject().setPosition(kParking);
  // The target is parked too, so a ball shown again without being armed does not fly off to its
  // old target.
  target_Objec = kParking;
  if (ani) ani->setTrigger("Ball_Run");
  if (look_) look_->size = lookSize_;
  gameObject().setActive(false);
}

void Ball_Skill_Controller::onTriggerEnter(const Contact& c) {
  // Tested before the side marker: a wall parks either side's ball at once, with no burst.
  if (c.otherTag == kShotWallTag) {
    park();
    return;
  }
  if (boss_Player_Ball_Skill == kBossBall &&
      oneOf(c.otherTag, {"Player_Collider", "Player_Skill_1", "Player_Skill_2", "Player_Skill_3",
                         "Player_Attack_4"}))
    burst();
  else if (boss_Player_Ball_Skill == kPlayerBall &&
           oneOf(c.otherTag, {"Boss_Collider", "Boss_Skill_1", "Boss_Skill_2"}))
    burst();
}

void Ball_Skill_Controller::End_Ball_Exploy() {
  park();
  is_Exploy_Ball = false;
}

void Ball_Skill_Controller::inspect(nlohmann::json& f) const {
  f["speed"] = speed;
  f["target_Objec"] = {target_Objec.x, target_Objec.y, target_Objec.z};
  f["boss_Player_Ball_Skill"] = boss_Player_Ball_Skill;
  f["is_Exploy_Ball"] = is_Exploy_Ball;
}

}  // namespace sky
