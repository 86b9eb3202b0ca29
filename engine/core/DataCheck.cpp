#include "engine/core/DataCheck.hpp"

#include <mutex>

#include "engine/core/Log.hpp"

namespace sky {

std::string DataProblem::text() const {
  return file + ": " + what + " '" + name + "'";
}

std::vector<DataProblem>& DataChecks::list() {
  static std::vector<DataProblem> problems;
  return problems;
}

namespace {
// Engines on several threads (the simulator's) may load data at once.
std::mutex& listLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

void DataChecks::report(Log* log, DataProblem problem) {
  std::lock_guard<std::mutex> hold(listLock());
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
  std::lock_guard<std::mutex> hold(listLock());
  list().clear();
}

}  // namespace sky
