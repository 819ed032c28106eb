#pragma once
// The executable's command line, parsed in one place: the run's options and its diagnostics.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/level_range.h"
#include "app/autoplay/stop_point.h"
#include "app/diagnostics/host_config.h"
#include "app/diagnostics/input_target.h"
#include "engine/core/log.h"

/// The exit codes of a run.
enum ExitCode : int {
  kExitDone = 0,
  kExitScreenshotNotWritten = 1,
  kExitBadFlags = 2,
  kExitStartupFailed = 3,
  kExitInputScriptFailed = 4,
  kExitLevelUndecided = 5,
  kExitAutoplayFailed = 6,
};

/// An engine record written after start-up (--log-line TYPE:TEXT).
struct LogLine {
  kiosa::LogType type;
  std::string text;
};

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool device = false;
  int frames = -1;  // -1: run until quit (window) or a default count (headless)
  std::string screenshot;
  int width = 720;
  int height = 1280;
  std::string assets;
  std::string hostScript;
  std::optional<uint64_t> seed;

  // Diagnostics.
  bool checkContent = false;  // start up, report the content check and end
  bool dumpState = false;
  bool printTexts = false;
  std::string inputScript;
  std::vector<InputTarget> taps;
  std::string demo;
  std::optional<int64_t> clockEpoch;  // seconds, UTC
  bool hostLog = false;
  std::string hostConfigFile;
  HostConfig hostConfig;
  std::vector<LogLine> logLines;
  std::string debugPage;  // --debug-page CLASS: a panel tool page opened after start-up
  std::optional<int> levelDemo;  // --level-demo L: play level L and report it
  bool aim = false;              // --aim: the level demo plays the gun
  std::optional<int> levelBench;  // --level-bench N: time a level with N crowd members
  int benchBullets = 60;          // --bullets B: bullets kept in flight by --level-bench
  bool autoplay = false;          // --autoplay: the scripted player plays --levels
  std::optional<LevelRange> levels;  // --levels 1-B
  std::optional<StopPoint> stopAt;   // --stop-at home|fight|settle: where in level B the run stops

  std::string error;  // set when the arguments do not parse
};

CommandLine parseCommandLine(int argc, const char* const* argv);
const char* usageText();
