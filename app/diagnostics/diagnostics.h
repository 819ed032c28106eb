#pragma once
// The run's diagnostics after start-up: the demo, the input script and --tap, and at the end the
// drawn texts and the state topics. The framework road calls it around every frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/demo/demo.h"
#include "app/diagnostics/script_player.h"
#include "engine/core/player.h"

class Diagnostics {
 public:
  Diagnostics(kiosa::Player& player, const CommandLine& cl);
  ~Diagnostics();

  /// The first frame after start-up: reads the input script, writes the --log-line records, opens
  /// the --debug-page page, starts the demo. False when the page is not available (no frames).
  bool begin();
  void beforeFrame();
  void afterFrame();
  /// After the last frame, before the exit: --print-texts and --dump-state.
  void end();
  /// kExitBadFlags when the --debug-page page was not available, kExitInputScriptFailed when a
  /// script line or target failed, else kExitDone.
  int exitCode() const;

 private:
  kiosa::Player& player_;
  const CommandLine& cl_;
  ScriptPlayer input_;
  std::unique_ptr<Demo> demo_;
  std::optional<DemoContext> demoContext_;
  bool pageMissing_ = false;
};

/// A text as --print-texts writes it: "\\", newline and tab escaped.
std::string escapedText(std::string_view text);
