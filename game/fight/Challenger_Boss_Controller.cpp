/*
 * Supplies the script's method table, built once, with no methods added here.
 */
#include "game/fight/Challenger_Boss_Controller.hpp"

namespace sky {

const MethodTable& Challenger_Boss_Controller::methodTable() {
  static const MethodTable table =
      Methods<Challenger_Boss_Controller>("Challenger_Boss_Controller").build();
  return table;
}

}  // namespace sky
