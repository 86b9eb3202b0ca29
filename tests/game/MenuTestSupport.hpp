#pragma once
// Small helpers shared by the menu scenario tests.

#include <map>
#include <string>

#include "engine/ui/UiSystem.hpp"
#include "support/SceneHarness.hpp"

namespace sky::test {

// A store that has been through its first launch, so creating a scene leaves the test's
// balances and frontier alone.
inline void returningPlayer(MemoryStore& store) {
  store.setInt("FIRST_LOG_GAME", 1);
}

// The shown buttons by automation name, with whether each can be pressed.
inline std::map<std::string, bool> shownButtons(SceneHarness& h) {
  std::map<std::string, bool> out;
  for (const auto& b : h.buttons())
    out[b["name"].get<std::string>()] = b["interactable"].get<bool>();
  return out;
}

// The first live object of that name, shown or not.
inline GameObject* objectNamed(SceneHarness& h, const std::string& name) {
  for (const auto& o : h.engine().objects())
    if (o->name == name && !o->destroyed()) return o.get();
  return nullptr;
}

// Whether the named object is on screen, as dump-objects reports it.
inline bool shown(SceneHarness& h, const std::string& objectName) {
  const nlohmann::json dump = h.objects();
  for (const auto& o : dump["objects"])
    if (o["name"] == objectName) return o["active"].get<bool>();
  return false;
}

// Presses a shown button by its automation name. Names that carry "#n" cannot be written in a
// script line (the script language reads '#' as the start of a comment), so tests press them
// through the interface directly.
inline bool press(SceneHarness& h, const std::string& name) {
  return h.engine().ui().click(name);
}

template <class T>
T* script(SceneHarness& h, const std::string& objectName) {
  GameObject* o = objectNamed(h, objectName);
  return o ? o->get<T>() : nullptr;
}

}  // namespace sky::test
