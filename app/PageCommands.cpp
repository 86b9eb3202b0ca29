#include "app/PageCommands.hpp"

#include <nlohmann/json.hpp>

namespace sky {

namespace {
std::function<PageAnswer(const std::string&)>& pageCommands() {
  static std::function<PageAnswer(const std::string&)> run;
  return run;
}
}  // namespace

void setPageCommands(std::function<PageAnswer(const std::string& line)> run) {
  pageCommands() = std::move(run);
}

}  // namespace sky

// Called by the page's script (web/shell.js): one automation line in, its answer out as JSON
// {"out": ..., "err": ..., "status": N}. The text stays valid until the next call.
extern "C" const char* skyclash_command(const char* line) {
  static std::string reply;
  sky::PageAnswer a;
  if (!sky::pageCommands()) {
    a.err = "skyclash: the game is not running yet\n";
    a.status = 1;
  } else {
    a = sky::pageCommands()(line ? line : "");
  }
  reply = nlohmann::json{{"out", a.out}, {"err", a.err}, {"status", a.status}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  return reply.c_str();
}
