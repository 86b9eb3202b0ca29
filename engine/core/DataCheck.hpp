#pragma once
// Names that code and data call each other by (animator parameters, hit-box children, poses,
// look kinds and parameters, sprites, delayed calls) are checked when the data that uses them
// loads. Every such check reports here: the problem names the file (or template) and the name,
// goes to the log when one is given, and is kept so the program's data check and tests can list
// every problem of a run instead of stopping at the first.

#include <string>
#include <vector>

namespace sky {

class Log;

struct DataProblem {
  std::string file;  // data file or template the name comes from
  std::string name;  // the name that did not resolve
  std::string what;  // what kind of name it was meant to be, e.g. "unknown animator parameter"
  std::string text() const;  // "file: what 'name'"
};

class DataChecks {
 public:
  // Records a problem and, when `log` is given, writes it as an error line.
  static void report(Log* log, DataProblem problem);
  static const std::vector<DataProblem>& problems();
  static void clear();

 private:
  static std::vector<DataProblem>& list();
};

}  // namespace sky
