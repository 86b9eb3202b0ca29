/*
 * Turns the JSON text of a state machine into a read-only controller and, as a separate step,
 * checks its event names against the registered script classes. The parser reads parameters, then
 * states, then the entry, then transitions, because each later part is resolved to indices into
 * the earlier ones. Any problem on the way is thrown and caught at the end of the parser, so a
 * caller gets either a complete controller or null with a message. The Animator then works by
 * index and looks up no names while it checks transitions.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/DataCheck.hpp"
#include "engine/core/Methods.hpp"
#include "engine/resources/Json.hpp"

namespace sky {

// Returns -1 when no state matches. The parser also calls this while the list is still growing,
// and then it sees only the states read so far.
int AnimatorController::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the parameters vector, so it holds only while that vector does not grow.
// The parser asks for it after all parameters are read.
const AnimParam* AnimatorController::param(const std::string& name) const {
  const int i = paramIndex(name);
  return i < 0 ? nullptr : &parameters[i];
}

// The index is also the position of the value in the Animator's slots, which are built in the same
// order as the parameters.
int AnimatorController::paramIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Carries a finished message from the helpers below up to the catch in parseAnimatorController,
// and goes no further than that.
struct Fail {
  std::string message;
};

// The result is a reference into `j`, so the document must outlive it. An entry that is not an
// object fails here with the same message as a missing key.
const nlohmann::json& need(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.is_object() || !j.contains(key)) throw Fail{where + ": missing \"" + key + "\""};
  return j.at(key);
}

std::string str(const nlohmann::json& j, const std::string& where) {
  if (!j.is_string()) throw Fail{where + ": expected a string"};
  return j.get<std::string>();
}

// Whole and fractional numbers both pass. Callers that need an int cast the result, which drops
// the fraction: 2.7 becomes 2.
float num(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number()) throw Fail{where + ": expected a number"};
  return j.get<float>();
}

AnimCondition::Op parseOp(const std::string& s, const std::string& where) {
  static const std::map<std::string, AnimCondition::Op> ops = {
      {"true", AnimCondition::Op::True},       {"false", AnimCondition::Op::False},
      {"equals", AnimCondition::Op::Equals},   {"notEqual", AnimCondition::Op::NotEqual},
      {"greater", AnimCondition::Op::Greater}, {"less", AnimCondition::Op::Less}};
  auto it = ops.find(s);
  if (it == ops.end()) throw Fail{where + ": unknown condition \"" + s + "\""};
  return it->second;
}

}  // namespace

std::shared_ptr<const AnimatorController> parseAnimatorController(const std::string& text,
                                                                  const std::string& path,
                                                                  std::string& error) {
  nlohmann::json doc;
  // The message set by the JSON reader does not have the path in front, so it is added here.
  if (!parseJsonLimited(text, doc, error)) {
    error = path + ": " + error;
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  try {
    if (!doc.is_object()) throw Fail{path + ": expected an object"};
    if (doc.contains("parameters")) {
      for (const auto& p : doc["parameters"]) {
        AnimParam ap;
        ap.name = str(need(p, "name", path + ": parameter"), path + ": parameter name");
        const std::string where = path + ": parameter '" + ap.name + "'";
        const std::string type = str(need(p, "type", where), where);
        if (type == "trigger")
          ap.type = AnimParamType::Trigger;
        else if (type == "bool")
          ap.type = AnimParamType::Bool;
        else if (type == "int")
          ap.type = AnimParamType::Int;
        else
          throw Fail{where + ": unknown type \"" + type + "\""};
        // A default must be a number even for a bool parameter: 0 or 1 is accepted, while a JSON
        // true or false is refused by num().
        if (p.contains("default")) ap.defaultValue = static_cast<int>(num(p["default"], where));
        c->parameters.push_back(ap);
      }
    }
    for (const auto& s : need(doc, "states", path)) {
      AnimState st;
      st.name = str(need(s, "name", path + ": state"), path + ": state name");
      const std::string where = path + ": state '" + st.name + "'";
      // The new state is not in the list yet, so a match can only be an earlier state with the
      // same name.
      if (c->stateIndex(st.name) >= 0) throw Fail{where + ": defined twice"};
      st.length = num(need(s, "length", where), where);
      // The Animator divides by the length and subtracts it in a loop until the time fits inside
      // the clip. A length of 0 would keep that loop from ending.
      if (!(st.length > 0)) throw Fail{where + ": length must be above 0"};
      st.loop = s.value("loop", false);
      st.pose = s.value("pose", st.name);
      if (s.contains("events")) {
        for (const auto& e : s["events"]) {
          AnimEvent ev;
          ev.time = num(need(e, "time", where + " event"), where + " event time");
          ev.method = str(need(e, "method", where + " event"), where + " event method");
          if (e.contains("int")) ev.intArg = static_cast<int>(num(e["int"], where));
          // Both ends are allowed: an event at 0 fires as the clip starts, and one exactly at the
          // length fires as it ends. A later one would never be reached.
          if (ev.time < 0 || ev.time > st.length)
            throw Fail{where + ": event '" + ev.method + "' lies outside the clip"};
          st.events.push_back(ev);
        }
        // The Animator fires events in list order, so they must be sorted by time. The stable sort
        // keeps file order among equals: times 0.5, 0.2, 0.2 become the two at 0.2 as written,
        // then 0.5.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
      }
      if (s.contains("hitboxes")) {
        // The child is only a name here, since no object is known yet; the Animator looks for it
        // when the controller is set. Its test includes `from` and excludes `to`.
        for (const auto& h : s["hitboxes"]) {
          HitboxWindow w;
          w.child = str(need(h, "child", where + " hitbox"), where + " hitbox child");
          w.from = num(need(h, "from", where + " hitbox"), where);
          w.to = num(need(h, "to", where + " hitbox"), where);
          st.hitboxes.push_back(w);
        }
      }
      c->states.push_back(std::move(st));
    }
    // The entry defaults to index 0, which exists only if there is at least one state.
    if (c->states.empty()) throw Fail{path + ": no states"};
    if (doc.contains("entry")) {
      const std::string entry = str(doc["entry"], path + ": entry");
      c->entry = c->stateIndex(entry);
      if (c->entry < 0) throw Fail{path + ": entry state '" + entry + "' does not exist"};
    }
    if (doc.contains("transitions")) {
      for (const auto& t : doc["transitions"]) {
        AnimTransition tr;
        const std::string from = str(need(t, "from", path + ": transition"), path);
        const std::string to = str(need(t, "to", path + ": transition"), path);
        const std::string where = path + ": transition '" + from + "' -> '" + to + "'";
        // "Any" gives -1, the same value as a failed lookup, so the next line must test the name
        // as well as the index.
        tr.from = from == "Any" ? -1 : c->stateIndex(from);
        if (from != "Any" && tr.from < 0) throw Fail{where + ": no state '" + from + "'"};
        tr.to = c->stateIndex(to);
        if (tr.to < 0) throw Fail{where + ": no state '" + to + "'"};
        tr.atEnd = t.value("atEnd", false);
        if (t.contains("conditions")) {
          for (const auto& k : t["conditions"]) {
            AnimCondition cond;
            cond.param = str(need(k, "param", where), where);
            const AnimParam* p = c->param(cond.param);
            if (!p) {
              DataChecks::report(nullptr, {path, cond.param, "unknown animator parameter"});
              throw Fail{where + ": no parameter '" + cond.param + "'"};
            }
            // Without an "op" the condition keeps Op::True, which holds for any value other than
            // 0.
            if (k.contains("op")) cond.op = parseOp(str(k["op"], where), where);
            if (k.contains("value")) cond.value = static_cast<int>(num(k["value"], where));
            cond.paramIndex = c->paramIndex(cond.param);
            // Marks the condition whose value the Animator sets back to 0 when the transition
            // fires.
            cond.trigger = p->type == AnimParamType::Trigger;
            tr.conditions.push_back(cond);
          }
        }
        // With neither conditions nor "atEnd", the transition would hold on every check and leave
        // its state at once.
        if (!tr.atEnd && tr.conditions.empty())
          throw Fail{where + ": needs conditions or \"atEnd\""};
        c->transitions.push_back(std::move(tr));
      }
    }
    c->checkedIn.resize(c->states.size());
    // Pass 0 takes the transitions from any state and pass 1 the rest, so the former come first in
    // each list. With 0: A to B, 1: Any to C, 2: A to C, state A gets 1, 0, 2 and the other states
    // get only 1.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < static_cast<int>(c->transitions.size()); ++i) {
        const int from = c->transitions[i].from;
        if ((pass == 0) != (from == -1)) continue;
        for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
          if (from == -1 || from == s) c->checkedIn[s].push_back(i);
      }
    if (doc.contains("scripts"))
      for (const auto& s : doc["scripts"]) c->scripts.push_back(str(s, path + ": scripts"));
  } catch (const Fail& f) {
    error = f.message;
    // Reached when the library itself refuses a value, such as a "loop" that is not a bool.
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    error = path + ": " + e.what();
    return nullptr;
  }
  return c;
}

// Goes on after a problem, so one call reports them all. It needs only the script registry and no
// object, unlike the check in Animator::setController. A class that is not registered is reported
// itself, and so are the events that only it could have answered.
std::vector<std::string> checkControllerEvents(const AnimatorController& c) {
  std::vector<std::string> problems;
  std::vector<const MethodTable*> tables;
  for (const auto& name : c.scripts) {
    const MethodTable* t = ScriptRegistry::find(name);
    if (!t)
      problems.push_back(c.path + ": no script class '" + name + "'");
    else
      tables.push_back(t);
  }
  for (const auto& st : c.states) {
    for (const auto& ev : st.events) {
      // One class declaring the method is enough. With no classes listed, every event becomes a
      // problem.
      const bool found = std::any_of(tables.begin(), tables.end(),
                                     [&](const MethodTable* t) { return t->has(ev.method); });
      if (!found)
        problems.push_back(c.path + ": state '" + st.name + "': no script declares '" + ev.method +
                           "'");
    }
  }
  return problems;
}

}  // namespace sky
