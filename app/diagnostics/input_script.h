#pragma once
// Input scripts: lines "FRAME VERB ARGS", FRAME absolute or "+N" after the previous line; a token
// starting with "#" begins a comment; a token with spaces is written in double quotes. Verbs:
//   tap T                down and up at T
//   press T              down at T
//   move T [STEPS]       to T in STEPS moves (default 1), from where the pointer is
//   drag T T [STEPS]     down at the first, STEPS moves to the second (default 10), up there
//   release              up where the pointer is
//   wait WINDOW          the script's clock stops until that window is open (36000 frames at most)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/diagnostics/input_target.h"

struct ScriptAction {
  enum class Verb { Tap, Press, Move, Drag, Release, Wait };
  Verb verb = Verb::Tap;
  int line = 0;       // in the script; for --tap, which tap (from 1)
  int64_t frame = 0;  // on the script's clock, from 1
  InputTarget target;
  InputTarget to;     // Drag: where it ends
  int steps = 1;
  std::string window;  // Wait
  /// Frames to keep looking for a target that is not there yet (0: fail at once).
  int patience = 0;
  /// Frames at least between the previous action's first event and this one's.
  int gap = 0;
};

struct InputScript {
  std::string file;
  std::vector<ScriptAction> actions;
  /// "input script FILE:LINE: <problem>" for every line that does not parse.
  std::vector<std::string> problems;
};

InputScript parseInputScript(std::string file, std::string_view text);
/// The script of --tap: each target waits until it is drawn (600 frames at most) and fires at
/// least 20 frames after the previous tap.
InputScript tapScript(const std::vector<InputTarget>& targets);

/// Splits a line into tokens at blanks, up to a token starting with "#"; "..." is one token
/// (without its quotes). False for an unterminated quote.
bool splitTokens(std::string_view line, std::vector<std::string>& tokens);
