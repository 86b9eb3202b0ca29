#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/resources/Resources.hpp"

namespace sky {

bool Animator::setController(std::shared_ptr<const AnimatorController> c) {
  if (!c) return false;
  bool ok = true;
  const auto scripts = gameObject().getAll<Script>();
  for (const auto& st : c->states) {
    for (const auto& ev : st.events) {
      const bool found = std::any_of(scripts.begin(), scripts.end(),
                                     [&](Script* s) { return s->methods().has(ev.method); });
      if (!found) {
        engine().log().error(c->path + ": state '" + st.name + "': no script on '" +
                             gameObject().name + "' declares '" + ev.method + "'");
        ok = false;
      }
    }
  }
  if (!ok) return false;
  // Keep every value by name across the replacement; new parameters start at their defaults.
  std::map<std::string, int> all = std::move(otherValues_);
  if (controller_)
    for (std::size_t i = 0; i < slots_.size(); ++i)
      all[controller_->parameters[i].name] = slots_[i];
  controller_ = std::move(c);
  slots_.clear();
  for (const auto& p : controller_->parameters) {
    auto it = all.find(p.name);
    slots_.push_back(it != all.end() ? it->second : p.defaultValue);
    if (it != all.end()) all.erase(it);
  }
  otherValues_ = std::move(all);
  checkHitboxChildren();
  enter(controller_->entry);
  return true;
}

void Animator::checkHitboxChildren() const {
  // A window naming a child the object lacks would switch nothing on: the blow never lands.
  for (const auto& st : controller_->states)
    for (const auto& w : st.hitboxes)
      if (!gameObject().findChild(w.child))
        DataChecks::report(&engine().log(),
                           {controller_->path, w.child, "hit-box child its object lacks"});
}

bool Animator::setController(const std::string& resourcePath) {
  return setController(engine().resources().controller(resourcePath));
}

int& Animator::value(const std::string& name) {
  const int i = controller_ ? controller_->paramIndex(name) : -1;
  if (i >= 0) return slots_[i];
  // A name the set lacks is kept (a later set may declare it), but it is reported: sets that
  // are swapped for one another declare the same parameters, so this is most likely a typo
  // that would leave the machine deaf to the call.
  if (controller_)
    DataChecks::report(&engine().log(),
                       {controller_->path, name, "animator parameter the set does not declare"});
  return otherValues_[name];
}
void Animator::setTrigger(const std::string& name) {
  value(name) = 1;
}
void Animator::resetTrigger(const std::string& name) {
  value(name) = 0;
}
void Animator::resetTriggers() {
  if (!controller_) return;
  for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
    if (controller_->parameters[i].type == AnimParamType::Trigger) slots_[i] = 0;
}
void Animator::setTriggerExclusive(const std::string& name) {
  resetTriggers();
  setTrigger(name);
}
void Animator::setBool(const std::string& name, bool v) {
  value(name) = v ? 1 : 0;
}
void Animator::setInteger(const std::string& name, int v) {
  value(name) = v;
}
bool Animator::getBool(const std::string& name) const {
  return getInteger(name) != 0;
}
int Animator::getInteger(const std::string& name) const {
  const int i = controller_ ? controller_->paramIndex(name) : -1;
  if (i >= 0) return slots_[i];
  auto it = otherValues_.find(name);
  return it == otherValues_.end() ? 0 : it->second;
}

const std::string& Animator::stateName() const {
  static const std::string none;
  const AnimState* s = state();
  return s ? s->name : none;
}

const AnimState* Animator::state() const {
  if (!controller_ || state_ < 0) return nullptr;
  return &controller_->states[state_];
}

float Animator::normalizedTime() const {
  const AnimState* s = state();
  if (!s) return 0;
  return s->loop ? std::fmod(time_, s->length) / s->length : std::min(1.f, time_ / s->length);
}

void Animator::play(const std::string& name) {
  if (!controller_) return;
  const int i = controller_->stateIndex(name);
  if (i >= 0) enter(i);
}

bool Animator::holds(const AnimCondition& c) const {
  const int v = slots_[c.paramIndex];
  switch (c.op) {
    case AnimCondition::Op::True:
      return v != 0;
    case AnimCondition::Op::False:
      return v == 0;
    case AnimCondition::Op::Equals:
      return v == c.value;
    case AnimCondition::Op::NotEqual:
      return v != c.value;
    case AnimCondition::Op::Greater:
      return v > c.value;
    case AnimCondition::Op::Less:
      return v < c.value;
  }
  return false;
}

bool Animator::tryTransitions(bool clipEnded) {
  for (const int i : controller_->checkedIn[state_]) {
    const AnimTransition& t = controller_->transitions[i];
    if (t.atEnd && !clipEnded) continue;
    // A transition from any state does not restart the state it leads to on every frame.
    if (t.from == -1 && t.to == state_ && !t.atEnd &&
        std::none_of(t.conditions.begin(), t.conditions.end(),
                     [](const AnimCondition& c) { return c.trigger; }))
      continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const AnimCondition& c) { return holds(c); }))
      continue;
    for (const auto& c : t.conditions)
      if (c.trigger) slots_[c.paramIndex] = 0;
    enter(t.to);
    return true;
  }
  return false;
}

void Animator::enter(int s) {
  state_ = s;
  time_ = 0;
  fresh_ = true;
  applyHitboxes();
}

void Animator::fireEvents(float from, float to, bool includeFrom) {
  const AnimState& st = controller_->states[state_];
  const int myState = state_;
  const auto* myController = controller_.get();
  for (const auto& ev : st.events) {
    const bool inside = (includeFrom ? ev.time >= from : ev.time > from) && ev.time <= to;
    if (!inside) continue;
    engine().sendMessage(gameObject(), ev.method,
                         ev.intArg ? MethodArg::of(*ev.intArg) : MethodArg::none());
    // An event may switch state or replace the controller: the rest of this clip is void.
    if (state_ != myState || controller_.get() != myController || gameObject().destroyed()) return;
  }
}

void Animator::advance(float dt) {
  if (!controller_ || state_ < 0 || dt <= 0) return;  // nothing to play, or time stands still
  // A state entered at the end of the last step plays its start before anything can lead out
  // of it: its events at time 0 always fire (an "Idle" whose start event resets the fighter
  // must run it even when the stick sends the fighter running at once).
  if (fresh_) {
    fresh_ = false;
    const int entered = state_;
    fireEvents(0, 0, true);
    if (state_ != entered || gameObject().destroyed()) return;
  }
  tryTransitions(false);
  const AnimState* st = &controller_->states[state_];
  const int myState = state_;
  const float before = time_;
  const bool includeStart = fresh_;
  fresh_ = false;
  time_ += dt * speed;
  if (st->loop) {
    // Fire across every wrap of the clip.
    float from = before;
    bool incl = includeStart;
    while (time_ >= st->length) {
      fireEvents(from, st->length, incl);
      if (state_ != myState) return;
      time_ -= st->length;
      from = 0;
      incl = true;
      if (time_ < st->length) break;
    }
    fireEvents(from, time_, incl);
    if (state_ == myState) applyHitboxes();
    return;
  }
  const float clipped = std::min(time_, st->length);
  fireEvents(before, clipped, includeStart);
  if (state_ != myState) return;
  applyHitboxes();
  if (time_ >= st->length) tryTransitions(true);
}

void Animator::applyHitboxes() {
  if (!controller_ || state_ < 0) return;
  // Every hit-box any state names is off unless the current state's window holds it.
  const AnimState& cur = controller_->states[state_];
  const float t = cur.loop ? std::fmod(time_, cur.length) : time_;
  for (const auto& st : controller_->states) {
    for (const auto& w : st.hitboxes) {
      GameObject* child = gameObject().findChild(w.child);
      if (!child) continue;
      bool on = false;
      for (const auto& cw : cur.hitboxes)
        if (cw.child == w.child && t >= cw.from && t < cw.to) on = true;
      if (child->activeSelf() != on) child->setActive(on);
    }
  }
}

}  // namespace sky
