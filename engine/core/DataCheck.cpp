#include "engine/core/DataCheck.hpp"

#include "engine/core/Log.hpp"

namespace sky {

std::string DataProblem::text() const {
  return file + ": " + what + " '" + name + "'";
}

std::vector<DataProblem>& DataChecks::list() {
  static std::vector<DataProblem> problems;
  return problems;
}

void DataChecks::report(Log* log, DataProblem problem) {
  // The same bad name is reported once per file: a template built for every fight would
  // otherwise repeat it each time.
  for (const auto& p : list())
    if (p.file == problem.file && p.name == problem.name && p.what == problem.what) return;
  if (log) log->error(problem.text());
  list().push_back(std::move(problem));
}

const std::vector<DataProblem>& DataChecks::problems() {
  return list();
}

void DataChecks::clear() {
  list().clear();
}

}  // namespace sky
