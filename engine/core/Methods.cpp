#include "engine/core/Methods.hpp"

#include <memory>
#include <mutex>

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
  static std::map<std::string, std::unique_ptr<MethodTable>> tables;
  return tables;
}
// Tables are made the first time a class is used, and engines on several threads (the
// simulator's) may use two classes for the first time at once.
std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

void ScriptRegistry::add(const MethodTable& table) {
  auto made = std::make_unique<MethodTable>(table);
  std::lock_guard<std::mutex> hold(registryLock());
  registry()[table.className()] = std::move(made);
}

const MethodTable* ScriptRegistry::find(const std::string& className) {
  // A table, once made, stays where it is; only the map's own nodes need the lock.
  std::lock_guard<std::mutex> hold(registryLock());
  auto it = registry().find(className);
  return it == registry().end() ? nullptr : it->second.get();
}

}  // namespace sky
