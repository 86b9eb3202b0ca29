#pragma once
// The simulator's results, one row per fight target (a story level or a challenge line-up),
// and the ways they are shown: a table for the terminal, CSV for a spreadsheet, and the
// difficulty chart as SVG.

#include <string>
#include <vector>

#include "game/sim/FightRun.hpp"

namespace sky::sim {

struct TargetRow {
  std::string target;  // "12" for story level 12, "C1" for challenge line-up 1
  int x = 0;           // where the row stands on the chart's level axis
  int runs = 0, wins = 0;
  int timeouts = 0;              // undecided: cut at the fight's time limit, neither won nor lost
  double medianSeconds = 0;      // fight length of the decided fights, won and lost alike
  double undecidedSeconds = 0;   // how long the undecided ones ran (the limit)
  int undecidedBossPercent = 0;  // the boss's health left in them, median
  int medianDamage = 0;          // health lost per fight
  int medianEnergy = 0;          // energy spent per fight
  int decided() const { return runs - timeouts; }
  int losses() const { return decided() - wins; }
  // The share of decided fights won; an undecided fight counts neither way.
  double winRate() const { return decided() > 0 ? static_cast<double>(wins) / decided() : 0; }
};

TargetRow summarize(const std::string& target, int x, const std::vector<FightOutcome>& runs);

// Fixed-width columns, one line per row, ending in a line with the totals.
std::string formatTable(const std::vector<TargetRow>& rows);
std::string formatCsv(const std::vector<TargetRow>& rows);

// A line chart over the rows' x: the win rate (0..100 %, left axis) and the median fight length
// (seconds, right axis). `title` heads it.
struct ChartSeries {
  std::string name;
  std::string colour;          // an SVG colour
  std::vector<double> values;  // one per x
  bool rightAxis = false;
};
std::string svgChart(const std::string& title, const std::string& xLabel,
                     const std::vector<int>& xs, const std::vector<ChartSeries>& series,
                     const std::string& leftLabel, const std::string& rightLabel,
                     double leftTop = 0);  // 0: rounded up from the values
std::string svgDifficulty(const std::string& title, const std::vector<TargetRow>& rows);

// Text that stands inside an SVG or XML element.
std::string xmlEscape(const std::string& text);

}  // namespace sky::sim
