#include "game/sim/BotPlayer.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "game/core/Controls.hpp"

namespace sky::sim {

namespace {

// How near the boss the fighter must stand for its punches to land: the hit-box reaches about
// 1.6 units in front of the body, the boss's hurt-box half a unit more.
constexpr float kReachX = 1.7f;
constexpr float kReachY = 0.6f;
// Where the stick counts as centred on a line: closer than this the bot stops steering.
constexpr float kSteerDeadX = 1.2f;
constexpr float kSteerDeadY = 0.25f;
// Reaction times in frames (1/60 s): a newcomer looks up every 8..20 frames, a skilled player
// every 3..8.
constexpr int kNewcomerReact[2] = {8, 20};
constexpr int kSkilledReact[2] = {3, 8};
// Below this energy a skilled player charges when the boss is not on top of it.
constexpr int kChargeBelow = 60;
constexpr float kSafeToCharge = 6;
// The special combo's energy price.
constexpr int kComboEnergy = 250;
// A dash closes a gap wider than this.
constexpr float kDashGap = 6;

const char* key(Control c) {
  return controlRow(c).key.data();
}

// The boss's poses of attack: a skilled player guards when it sees one close by.
bool attacking(const std::string& pose) {
  return pose.rfind("Attack", 0) == 0 || pose.rfind("Skill", 0) == 0 || pose == "Blade" ||
         pose == "Dash";
}

}  // namespace

std::optional<BotStyle> botStyleByName(std::string_view name) {
  if (name == "newcomer") return BotStyle::Newcomer;
  if (name == "skilled") return BotStyle::Skilled;
  if (name == "idle") return BotStyle::Idle;
  return std::nullopt;
}

std::string_view botStyleName(BotStyle style) {
  switch (style) {
    case BotStyle::Newcomer:
      return "newcomer";
    case BotStyle::Skilled:
      return "skilled";
    case BotStyle::Idle:
      return "idle";
  }
  return "?";
}

BotPlayer::BotPlayer(BotStyle style, std::uint64_t seed) : style_(style), random_(seed) {}

void BotPlayer::tap(Engine& e, const char* k) {
  e.input().setKey(k, true);
  up_.push_back(k);
}

void BotPlayer::hold(Engine& e, const char* k, bool down) {
  e.input().setKey(k, down);
}

void BotPlayer::stick(Engine& e, float h, float v) {
  if (h == h_ && v == v_) return;
  h_ = h, v_ = v;
  e.input().setJoystickAxis("Horizontal", h);
  e.input().setJoystickAxis("Vertical", v);
}

void BotPlayer::act(Engine& e) {
  // A tap lasts one frame: the key goes down, the shortcut fires, and the key comes up again.
  for (const char* k : up_) e.input().setKey(k, false);
  up_.clear();
  // The buttons matter only to a decision: one is due when the wait runs out, or a hold ends.
  sight_ = view_.look(e, style_ != BotStyle::Idle && (wait_ <= 1 || holdFrames_ == 1));
  if (style_ == BotStyle::Idle) return;
  if (!sight_.fightScene || sight_.decided || !sight_.controlsUp || !sight_.bossSeen) {
    // Nothing to play: let go of everything, as a person would during a cinematic.
    stick(e, 0, 0);
    if (guarding_) hold(e, key(Control::Guard), false), guarding_ = false;
    if (charging_) hold(e, key(Control::Charge), false), charging_ = false;
    return;
  }
  if (holdFrames_ > 0 && --holdFrames_ == 0) {
    if (guarding_) hold(e, key(Control::Guard), false), guarding_ = false;
    if (charging_) hold(e, key(Control::Charge), false), charging_ = false;
  }
  if (--wait_ > 0) return;
  const int* react = style_ == BotStyle::Skilled ? kSkilledReact : kNewcomerReact;
  wait_ = random_.rangeInt(react[0], react[1]);
  decide(e);
}

void BotPlayer::decide(Engine& e) {
  const FightSight& s = sight_;
  const float dx = s.boss.x - s.me.x, dy = s.boss.y - s.me.y;
  const float gapX = std::fabs(dx), gapY = std::fabs(dy);
  const bool inReach = gapX <= kReachX && gapY <= kReachY;
  using A = Action;
  auto ready = [&](A a) { return s.ready[static_cast<std::size_t>(a)]; };

  if (guarding_ || charging_) return;  // busy holding a button
  // A lit transform button is hard to miss: a newcomer presses it too.
  if (style_ == BotStyle::Newcomer && ready(A::Transform)) {
    stick(e, 0, 0);
    tap(e, key(Control::Transform));
    return;
  }
  if (style_ == BotStyle::Skilled) {
    // Blows coming: guard for a moment.
    if (gapX < 4 && attacking(s.bossPose) && ready(A::Guard) && random_.rangeInt(0, 3) > 0) {
      stick(e, 0, 0);
      hold(e, key(Control::Guard), true), guarding_ = true;
      holdFrames_ = random_.rangeInt(20, 40);
      return;
    }
    // The special combo's price is not printed on its button: a player knows it.
    const bool comboCooled = ready(A::Combo);
    const bool wantsEnergy = s.energy < kChargeBelow || (comboCooled && s.energy < kComboEnergy);
    if (wantsEnergy && gapX > kSafeToCharge && ready(A::Charge)) {
      stick(e, 0, 0);
      hold(e, key(Control::Charge), true), charging_ = true;
      holdFrames_ = random_.rangeInt(40, 90);
      return;
    }
    const char* press = nullptr;
    if (ready(A::Transform))
      press = key(Control::Transform);
    else if (comboCooled && s.energy >= kComboEnergy && gapX < 8)
      press = key(Control::SpecialCombo);
    else if (gapY < 1 && gapX < 9) {
      // Skills reach further than punches; fire them when lined up with the boss.
      if (ready(A::Skill3) && gapX < 4)
        press = key(Control::Skill3);
      else if (ready(A::Skill2))
        press = key(Control::Skill2);
      else if (ready(A::Skill1))
        press = key(Control::Skill1);
    }
    if (!press && gapX > kDashGap && gapY < 1 && ready(A::Dash)) press = key(Control::Dash);
    if (press) {
      stick(e, 0, 0);
      tap(e, press);
      return;
    }
  }

  if (inReach) {
    stick(e, 0, 0);
    if (ready(A::Attack)) tap(e, key(Control::Attack));
    return;
  }
  // Walk up to the boss, along the ground line and across at once.
  const float h = gapX > kSteerDeadX ? (dx > 0 ? 1.f : -1.f) : 0.f;
  const float v = gapY > kSteerDeadY ? (dy > 0 ? 1.f : -1.f) : 0.f;
  stick(e, h, v);
  // Close enough on one line, a press on the way costs nothing.
  if (gapX <= kReachX + 0.5f && ready(A::Attack)) tap(e, key(Control::Attack));
}

}  // namespace sky::sim
