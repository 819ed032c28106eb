/*
 * Turns the text of an input script, or the target list of --tap, into a list of actions to play.
 * Each line is split into tokens and checked against a table of verb shapes, and its targets go
 * through parseInputTarget, so the target forms have to be registered before a script is parsed. A
 * bad line becomes a problem text and is left out, while the good lines around it still become
 * actions. Between lines only the line number and the frame of the last good line carry over.
 */
#include "app/diagnostics/input_script.h"

#include <charconv>
#include <optional>

namespace {

constexpr int kTapPatience = 600;
constexpr int kTapGap = 20;
constexpr int kDefaultDragSteps = 10;

// The whole text has to be the number: from_chars stops at the first other character, so "12x"
// fails the end check, and a value too large for T fails through ec. A minus sign is accepted, so
// callers test the range themselves.
template <class T>
bool parseInt(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

struct VerbShape {
  std::string_view word;
  ScriptAction::Verb verb;
  // Counted after the verb. For every verb but drag, parseLine also uses minArgs as the number of
  // targets, so an optional argument can only be a step count.
  size_t minArgs, maxArgs;
  const char* usage;
};

constexpr VerbShape kVerbs[] = {
    {"tap", ScriptAction::Verb::Tap, 1, 1, "tap T"},
    {"press", ScriptAction::Verb::Press, 1, 1, "press T"},
    {"move", ScriptAction::Verb::Move, 1, 2, "move T [STEPS]"},
    {"drag", ScriptAction::Verb::Drag, 2, 3, "drag T T [STEPS]"},
    {"release", ScriptAction::Verb::Release, 0, 0, "release"},
    {"wait", ScriptAction::Verb::Wait, 1, 1, "wait WINDOW"},
};

/// One line's action; the problem names what is wrong.
std::optional<ScriptAction> parseLine(const std::vector<std::string>& tokens, int64_t previousFrame,
                                      std::string& problem) {
  ScriptAction action;
  // The caller skips lines without tokens, so there is a first one.
  const std::string& when = tokens[0];
  int64_t frame = 0;
  if (when.starts_with('+') ? !parseInt(std::string_view(when).substr(1), frame) || frame < 0
                            : !parseInt(std::string_view(when), frame) || frame < 1) {
    problem = "bad frame " + when + " (a frame from 1, or +N)";
    return std::nullopt;
  }
  // After a good line at frame 10, "+5" gives 15 and "+0" shares frame 10; on the first line +N
  // counts from 0.
  action.frame = when.starts_with('+') ? previousFrame + frame : frame;
  if (tokens.size() < 2) {
    problem = "a verb is missing after the frame";
    return std::nullopt;
  }
  const VerbShape* shape = nullptr;
  for (const VerbShape& v : kVerbs)
    if (v.word == tokens[1]) shape = &v;
  if (!shape) {
    problem = "unknown verb " + tokens[1];
    return std::nullopt;
  }
  action.verb = shape->verb;
  const size_t args = tokens.size() - 2;
  if (args < shape->minArgs || args > shape->maxArgs) {
    problem = std::string("expected ") + shape->usage;
    return std::nullopt;
  }
  // Leaves before the target loop, because the argument is a window's name and not a target.
  if (action.verb == ScriptAction::Verb::Wait) {
    action.window = tokens[2];
    return action;
  }
  const size_t targets = action.verb == ScriptAction::Verb::Drag ? 2 : shape->minArgs;
  for (size_t i = 0; i < targets; ++i) {
    std::optional<InputTarget> target = parseInputTarget(tokens[2 + i], problem);
    if (!target) return std::nullopt;
    (i == 0 ? action.target : action.to) = std::move(*target);
  }
  if (action.verb == ScriptAction::Verb::Drag) action.steps = kDefaultDragSteps;
  // For "5 drag A B 4" args is 3 and targets is 2, so the count is tokens[4]. Zero is refused
  // because the player divides by the step count.
  if (args > targets && (!parseInt(std::string_view(tokens[2 + targets]), action.steps) || action.steps < 1)) {
    problem = "bad step count " + tokens[2 + targets];
    return std::nullopt;
  }
  return action;
}

}  // namespace

bool splitTokens(std::string_view line, std::vector<std::string>& tokens) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;  // a comment runs to the end of the line
    // A quote counts only where a token starts, so a text with spaces is quoted together with its
    // prefix: "text:Start game". In the same way "#" inside a token, as in Button#2, does not
    // begin a comment.
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      tokens.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const size_t end = line.find_first_of(" \t\r", i);
    tokens.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    i = end == std::string_view::npos ? line.size() : end;
  }
  return true;
}

InputScript parseInputScript(std::string file, std::string_view text) {
  InputScript script;
  script.file = std::move(file);
  int64_t previousFrame = 0;
  int lineNumber = 0;
  std::vector<std::string> tokens;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    std::string problem;
    if (!splitTokens(line, tokens)) problem = "unterminated quote";
    else if (tokens.empty()) continue;
    std::optional<ScriptAction> action;
    if (problem.empty()) action = parseLine(tokens, previousFrame, problem);
    if (!action) {
      script.problems.push_back("input script " + script.file + ":" + std::to_string(lineNumber) + ": " + problem);
      continue;
    }
    action->line = lineNumber;
    // Reached by good lines only, so a +N after a bad line counts from the last line that parsed.
    previousFrame = action->frame;
    script.actions.push_back(std::move(*action));
  }
  return script;
}

InputScript tapScript(const std::vector<InputTarget>& targets) {
  InputScript script;
  script.file = "--tap";
  for (const InputTarget& target : targets) {
    ScriptAction action;
    action.verb = ScriptAction::Verb::Tap;
    // Every tap is due at once; the list order, the gap and the patience decide when each one
    // really fires.
    action.frame = 1;
    action.line = static_cast<int>(script.actions.size()) + 1;  // which tap
    action.target = target;
    action.patience = kTapPatience;
    action.gap = script.actions.empty() ? 0 : kTapGap;
    script.actions.push_back(action);
  }
  return script;
}
