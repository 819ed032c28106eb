#pragma once
// Where a scripted pointer event goes. One token each:
//   NAME, NAME#k        the k-th (from 1) active node of that name, "(Clone)" ignored, topmost
//                       window first and in hierarchy pre-order within a window; its centre
//   text:TEXT[#k]       the k-th drawn text showing TEXT without markup, topmost first; its centre
//   X,Y                 pixels from the top-left of the frame (as a screenshot shows them)
//   word:ARGS           a form added in target_forms.cpp (the game's cell:R,C, ...)

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

struct InputTarget {
  enum class Kind { Node, Text, Point, Form };
  Kind kind = Kind::Point;
  std::string name;  // Node: the name; Text: the text; Form: the word
  std::string args;  // Form: what follows the word's colon
  int index = 1;     // Node and Text: which match, from 1
  kiosa::Vec2 point;  // Point: pixels from the top-left
  std::string token;  // as written
};

/// The target a token stands for; nullopt with `problem` set when it is malformed or names a form
/// that does not exist.
std::optional<InputTarget> parseInputTarget(std::string_view token, std::string& problem);

/// A target form's resolver: the screen point (pixels, origin bottom-left) of its arguments;
/// nullopt with `problem` set when there is none now.
using TargetFormResolver = std::optional<kiosa::Vec2> (*)(std::string_view args, std::string& problem);

/// The target forms word:ARGS. registerTargetForms() (target_forms.cpp, one line per form) fills
/// them at start; tests add their own and reset.
class TargetForms {
 public:
  static void add(std::string word, TargetFormResolver resolver);
  /// The resolver of a form word; null when no form of that word exists.
  static TargetFormResolver find(std::string_view word);
  static void reset();
};

void registerTargetForms();
