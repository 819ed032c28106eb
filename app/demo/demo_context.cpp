/*
 * Gives demos their output and their taps: say() prints a prefixed line, and tap() turns a target
 * into a small script for the shared script player.
 */
#include <cstdio>

#include "app/demo/demo.h"
#include "app/diagnostics/script_player.h"

void DemoContext::say(std::string_view line) const {
  // The length is passed along because a string_view need not end in a null character.
  std::printf("demo %s: %.*s\n", name_.c_str(), static_cast<int>(line.size()), line.data());
  // Flushed per line so that output sent to a pipe or file appears at once and survives an abrupt
  // end.
  std::fflush(stdout);
}

bool DemoContext::tap(std::string_view token) {
  std::string problem;
  std::optional<InputTarget> target = parseInputTarget(token, problem);
  if (!target) {
    say("bad target " + std::string(token) + ": " + problem);
    return false;
  }
  InputScript script = tapScript({*target});
  // Labels the script with the demo's name, as it has no file of its own.
  script.file = "demo " + name_;
  input_.add(std::move(script));
  return true;
}
