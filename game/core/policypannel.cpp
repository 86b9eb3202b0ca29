/*
 * Shows or hides the privacy notice according to one stored key: start checks whether the key is
 * present, and Accept writes it.
 */
#include "game/core/policypannel.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

const MethodTable& policypannel::methodTable() {
  static const MethodTable table = Methods<policypannel>("policypannel")
                                       .add("openlink", &policypannel::openlink)
                                       .add("Accept", &policypannel::Accept)
                                       .build();
  return table;
}

// Whatever was stored under the key, its presence means the notice was seen and accepted.
void policypannel::start() {
  gameObject().setActive(!engine().store().hasKey(keys::PP));
}

void policypannel::openlink(const std::string& address) {
  // Without a host callback for opening pages the click does nothing.
  if (engine().services().openUrl) engine().services().openUrl(address);
}

void policypannel::Accept() {
  KeyValueStore& store = engine().store();
  store.setString(keys::PP, "accept");
  // Flushing here keeps the acceptance from depending on some later flush.
  store.flush();
  engine().log().info(store.getString(keys::PP));
}

}  // namespace sky
