#pragma once
// skyclash sim: the balance simulator (bots playing story levels and challenge line-ups, and the
// campaign of a bot from a fresh store), and the options it takes.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "game/sim/BotPlayer.hpp"

namespace sky {

struct SimOptions {
  std::vector<int> levels;                      // story levels to play
  std::vector<std::pair<int, int>> challenges;  // challenge ladder and level, to play
  bool campaign = false;
  std::optional<int> fighter;                         // the fighter to play with
  std::vector<std::pair<std::string, int>> levelsOf;  // stored levels to set on it
  std::string storePath;                              // progress to start from ("" = fresh)
  int runs = 3;
  sim::BotStyle style = sim::BotStyle::Newcomer;
  int jobs = 0;  // 0: one per core
  std::uint64_t seed = 1;
  int maxSeconds = 600;
  int maxFights = 3000;  // the campaign gives up after this many
  std::string csvPath, svgPath;
  std::string curveSvgPath;  // the campaign's balls and EXP by level
  std::string recordPath;    // one fight only: written as a recording
  bool quiet = false;        // no progress line
  bool help = false;
};

bool parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
std::string simUsage();

// The store the fights start from: a fresh install's, or the file's, with the fighter and its
// levels set on top. False with a message when the file cannot be read.
bool simStartStore(const SimOptions& options, std::vector<StoreEntry>& out, std::string& error);

// Runs `skyclash sim ARGS`. Exit status 0 fine, 2 bad command line or store file, 1 when the
// results cannot be written.
int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sky
