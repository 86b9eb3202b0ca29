#pragma once
// Calls by name. Every script class declares once which of its operations may be called by
// name (delayed calls, animation events, button bindings, advert callbacks). A name that is not
// in the table is an error reported where the name is registered or loaded, never a silent
// no-op at play time.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sky {

class Script;

// The argument a caller supplies: none, an integer, or a string.
struct MethodArg {
  enum class Kind { None, Int, String };
  Kind kind = Kind::None;
  int i = 0;
  std::string s;
  static MethodArg none() { return {}; }
  static MethodArg of(int v) { return {Kind::Int, v, {}}; }
  static MethodArg of(std::string v) { return {Kind::String, 0, std::move(v)}; }
};

enum class ParamKind { None, Int, Bool, String };

class MethodTable {
 public:
  struct Entry {
    ParamKind param = ParamKind::None;
    std::function<void(Script&, const MethodArg&)> call;
  };

  explicit MethodTable(std::string className) : className_(std::move(className)) {}

  const std::string& className() const { return className_; }
  const Entry* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;

  void add(const std::string& name, Entry entry) { entries_[name] = std::move(entry); }

 private:
  std::string className_;
  std::map<std::string, Entry> entries_;
};

// Read-only lookup of every script class's table by class name.
class ScriptRegistry {
 public:
  static void add(const MethodTable& table);
  static const MethodTable* find(const std::string& className);
};

// Builds a class's table: Methods<UIButton>("UIButton").add("PlayAgain", &UIButton::PlayAgain)...
// .build() registers it under its class name so data files can be checked against it before any
// object of the class exists.
template <class T>
class Methods {
 public:
  explicit Methods(std::string className) : table_(std::move(className)) {}
  Methods& add(const std::string& name, void (T::*fn)()) {
    table_.add(
        name, {ParamKind::None, [fn](Script& s, const MethodArg&) { (static_cast<T&>(s).*fn)(); }});
    return *this;
  }
  Methods& add(const std::string& name, void (T::*fn)(int)) {
    table_.add(name, {ParamKind::Int,
                      [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(a.i); }});
    return *this;
  }
  Methods& add(const std::string& name, void (T::*fn)(bool)) {
    table_.add(name, {ParamKind::Bool,
                      [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(a.i != 0); }});
    return *this;
  }
  Methods& add(const std::string& name, void (T::*fn)(const std::string&)) {
    table_.add(name, {ParamKind::String,
                      [fn](Script& s, const MethodArg& a) { (static_cast<T&>(s).*fn)(a.s); }});
    return *this;
  }
  MethodTable build() {
    ScriptRegistry::add(table_);
    return table_;
  }

 private:
  MethodTable table_;
};

}  // namespace sky

// Declares the by-name table of a script class. Put it in the class body; define
// `const sky::MethodTable& Class::methodTable()` in the .cpp.
#define SKY_SCRIPT(Class)                              \
 public:                                               \
  static const ::sky::MethodTable& methodTable();      \
  const ::sky::MethodTable& methods() const override { \
    return methodTable();                              \
  }                                                    \
  const char* className() const override {             \
    return #Class;                                     \
  }                                                    \
                                                       \
 private:
