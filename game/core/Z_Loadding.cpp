/*
 * On a button press, starts a routine that hands the overlay object and the planet scene's name to
 * the shared background loader.
 */
#include "game/core/Z_Loadding.hpp"

#include "game/core/LevelController.hpp"

namespace sky {

const MethodTable& Z_Loadding::methodTable() {
  static const MethodTable table =
      Methods<Z_Loadding>("Z_Loadding").add("OnClickButton", &Z_Loadding::OnClickButton).build();
  return table;
}

void Z_Loadding::OnClickButton() {
  startRoutine(loadPlanet());
}

Routine Z_Loadding::loadPlanet() {
  return loadInBackground(*this, levelLoadScene, "Z_Play_Planet");
}

}  // namespace sky
