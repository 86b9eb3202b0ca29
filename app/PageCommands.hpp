#pragma once
// The automation commands a web page sends the running game (Module.skyclash("click Accept")),
// one line at a time, answered as `--script -` answers them.

#include <functional>
#include <string>

namespace sky {

struct PageAnswer {
  std::string out;  // what `--script -` prints on standard output
  std::string err;  // and on standard error
  int status = 0;   // the run status a script would end with (0: fine)
};

// The game that answers the page's lines; an empty function stops answering.
void setPageCommands(std::function<PageAnswer(const std::string& line)> run);

}  // namespace sky
