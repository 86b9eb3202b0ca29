#pragma once
// --record and --replay: a run written down as it is played, and a recording played back
// headless and checked frame by frame.

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/Recording.hpp"

namespace sky {

class Engine;

// A recording under way into a file.
struct RecordSession {
  std::ofstream file;
  std::unique_ptr<Recorder> recorder;
};

// Starts recording the run of `engine` (its scenes registered, its store open, the first scene
// not yet built) into `path`. nullptr with a message when the file cannot be made.
std::unique_ptr<RecordSession> startRecording(Engine& engine, const std::string& path,
                                              std::uint64_t seed, const std::string& firstScene,
                                              std::string& error);

// Reads and checks a recording file; false with a message naming the file.
bool loadRecording(const std::string& path, Recording& out, std::string& error);

// Plays `recording` on a fresh headless engine and checks every frame.
ReplayReport replayHeadless(const Recording& recording, std::string& error);

// skyclash --replay FILE: exit status 0 when every frame matched, 4 when one differed (the frame
// and the fields are printed), 2 for a file that is not a good recording.
int runReplay(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace sky
