#include "game/strike/Z_Loop_BackGround.hpp"

namespace sky {

namespace {
constexpr float kBehind = 15;  // how far the striker gets past a tile before it jumps
constexpr float kCycle = 40;   // the strip's length
}  // namespace

const MethodTable& Z_Loop_BackGround::methodTable() {
  static const MethodTable table = Methods<Z_Loop_BackGround>("Z_Loop_BackGround").build();
  return table;
}

void Z_Loop_BackGround::update() {
  if (!player_Object) return;
  Vec3& p = gameObject().transform.localPosition;
  if (player_Object->position().x - p.x > kBehind) p.x += kCycle;
}

}  // namespace sky
