/*
 * Keeps callable entries by method name within a table, and copies of whole tables by class name
 * in one shared registry; both lookups return null for an unknown name.
 */
#include "engine/core/Methods.hpp"

#include <memory>

namespace sky {

const MethodTable::Entry* MethodTable::find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> MethodTable::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

namespace {
std::map<std::string, std::unique_ptr<MethodTable>>& registry() {
  // Built on first use, so tables registered during static initialisation find the map ready.
  static std::map<std::string, std::unique_ptr<MethodTable>> tables;
  return tables;
}
}  // namespace

void ScriptRegistry::add(const MethodTable& table) {
  // Registering a class name again frees its earlier copy, so pointers find returned for it become
  // invalid.
  registry()[table.className()] = std::make_unique<MethodTable>(table);
}

const MethodTable* ScriptRegistry::find(const std::string& className) {
  auto it = registry().find(className);
  return it == registry().end() ? nullptr : it->second.get();
}

}  // namespace sky
