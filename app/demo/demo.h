#pragma once
// A developer demonstration (--demo NAME): started on the first frame after start-up, then given
// every frame. It prints lines "demo NAME: ..." and clicks through the pointer input like a script.

#include <string>
#include <string_view>

#include "engine/core/player.h"

class ScriptPlayer;

class DemoContext {
 public:
  DemoContext(std::string name, kiosa::Player& player, ScriptPlayer& input)
      : name_(std::move(name)), player_(player), input_(input) {}

  /// Prints "demo NAME: <line>".
  void say(std::string_view line) const;
  /// Taps a target (see input_target.h) once it is drawn, as --tap does; false when the target
  /// does not parse.
  bool tap(std::string_view target);

  kiosa::Player& player() const { return player_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  kiosa::Player& player_;
  ScriptPlayer& input_;
};

class Demo {
 public:
  virtual ~Demo() = default;
  virtual void start(DemoContext& context) = 0;
  virtual void frame(DemoContext&) {}
  /// After the last frame, before --print-texts.
  virtual void end(DemoContext&) {}
};

namespace kiosa {
class SceneObject;
}
/// A screen overlay canvas above the game's UI for a demo's own controls.
kiosa::SceneObject& createDemoCanvas(const std::string& name);
