#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sky {

// A plain log. Lines are kept (tests read them) and echoed to a sink (stderr in the app).
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void info(const std::string& text) { write(Level::Info, text); }
  void error(const std::string& text) { write(Level::Error, text); }
  void write(Level level, const std::string& text);

  const std::vector<Line>& lines() const { return lines_; }
  int errorCount() const { return errors_; }
  bool contains(const std::string& fragment) const;
  void setSink(std::function<void(Level, const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<Line> lines_;
  int errors_ = 0;
  std::function<void(Level, const std::string&)> sink_;
};

}  // namespace sky
