/*
 * Reads standard output through a pipe and standard error through a file in dir, because popen
 * carries only one stream. The directory must exist, and a later run in it overwrites stderr.txt.
 */
#pragma once
// Runs the real skyclash program as a child process and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.hpp"

namespace sky::test {

struct RunResult {
  int status = -1;
  std::string out, err;
};

inline std::string quote(const std::string& s) {
  std::string q = "'";
  // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline RunResult runSkyclash(const std::string& args, const std::string& dir) {
  const std::string errFile = dir + "/stderr.txt";
  // The shell splits args, so callers quote paths inside it themselves.
  const std::string cmd = std::string(SKYCLASH_EXE) + " " + args + " 2>" + quote(errFile);
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

}  // namespace sky::test
