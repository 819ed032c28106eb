#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>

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
  std::string error;  // set when the arguments do not parse
};

CommandLine parseCommandLine(int argc, char** argv);
const char* usageText();
