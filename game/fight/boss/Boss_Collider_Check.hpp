#pragma once
// The boss's hurt-box: a trigger shape on a child of the boss that knows the fighter's attack
// shapes by their tags and hands each blow to the boss as a hit kind.

#include <optional>
#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Animator;
class AudioSource;
class Boss_Controller;

class Boss_Collider_Check : public Script {
  SKY_SCRIPT(Boss_Collider_Check)

 public:
  Boss_Controller* boss_Control = nullptr;  // set on the template
  Animator* effect_Ani = nullptr;           // the hurt-box's own hit flash

  // The kind of blow a fighter's attack shape deals, or nothing for any other tag.
  static std::optional<int> kindOfTag(const std::string& tag);

  void awake() override;
  void start() override;
  void onTriggerEnter(const Contact& contact) override;

  void End_Effect();
  void End_Shield();
};

}  // namespace sky
