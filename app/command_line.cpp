/*
 * Turns argv into a CommandLine and holds the text of --help. parseCommandLine makes one pass over
 * the arguments through an ArgumentReader, which writes its faults straight into cl.error by
 * reference, so a recorded error also ends the loop. Options that depend on each other are checked
 * only after that pass, which lets them come in any order. Nothing is printed or thrown for a bad
 * argument here: the caller has to look at cl.error before using the other fields.
 */
#include "app/command_line.h"

#include <charconv>
#include <optional>
#include <utility>
#include <string_view>

#include "app/demo/demo_registry.h"

namespace {

// The whole text must be the number: for "12x" from_chars stops at the x, end falls short of the
// text's end and the result is false, though out already holds 12. An out-of-range value fails
// through ec and leaves out as it was. Leading spaces and a plus sign are refused, and a minus is
// read only for signed types, so callers check the range themselves.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first x: "720x1280" gives w = 720 and h = 1280, while "1x2x3" fails because "2x3"
// is not a number. Both sides must lie in 1 to 8192. On failure w and h may already be
// overwritten.
bool parseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  return x != std::string_view::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) &&
         w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

/// Walks the arguments; each option takes its value through value(), which notes a missing one.
class ArgumentReader {
 public:
  // The reader keeps a reference to the caller's error string, so that string must outlive it.
  ArgumentReader(int argc, const char* const* argv, std::string& error) : argc_(argc), argv_(argv), error_(error) {}
  // The index is raised before the test, so the first call lands on argv[1] and the program name
  // is skipped. With an error set the index stays where it is.
  bool next() { return error_.empty() && ++i_ < argc_; }
  std::string_view arg() const { return argv_[i_]; }
  /// The option's value; empty (and the error set) when it is the last argument.
  std::string_view value() {
    // With argc 3 and the option at index 2, 3 >= 3 holds and there is no value to take.
    if (i_ + 1 >= argc_) {
      error_ = "missing value after " + std::string(arg());
      return {};
    }
    // The next argument is taken as it is, even when it begins with a dash, so "-5" reaches the
    // number parsing. Moving the index here keeps next() from reading the value as an option.
    return argv_[++i_];
  }
  /// The option's value read by `parse(value, problem)`, which returns an optional; the error is
  /// its problem when it returns nothing.
  template <class T>
  std::optional<T> parsed(std::optional<T> (*parse)(std::string_view, std::string&)) {
    const std::string_view v = value();
    // The error is tested and not the value, because an empty argument is a value too and goes on
    // to parse.
    if (!error_.empty()) return std::nullopt;
    std::string problem;
    std::optional<T> result = parse(v, problem);
    if (!result) error_ = problem;
    return result;
  }
  /// The option's value as a number; the error names the option when it is not one.
  template <class T>
  bool number(T& out, const char* what) {
    const std::string_view v = value();
    // A missing value keeps its own message and leaves out untouched.
    if (!error_.empty()) return false;
    if (parseNumber(v, out)) return true;
    error_ = std::string("bad ") + what + ": " + std::string(v);
    return false;
  }

 private:
  int argc_;
  const char* const* argv_;
  std::string& error_;
  int i_ = 0;
};

// The wall clock of a scripted run when --clock gives none (2026-01-01 UTC): it follows the frame
// time, so that the click cool-down and other waits on it count game frames.
constexpr int64_t kAutoplayClockEpoch = 1767225600;

void checkAutoplay(CommandLine& cl) {
  // These two checks come before the early return below, since they apply just when --autoplay is
  // absent.
  if (cl.levels && !cl.autoplay) cl.error = "--levels needs --autoplay";
  else if (cl.stopAt && !cl.autoplay) cl.error = "--stop-at needs --autoplay";
  // From here on --autoplay is set. The chain below reports one fault at most, and its first test
  // guards the later reads through cl.levels.
  if (!cl.autoplay || !cl.error.empty()) return;
  if (!cl.levels) cl.error = "--autoplay needs --levels 1-B";
  else if (cl.levels->first != 1)
    cl.error = "--levels " + std::to_string(cl.levels->first) + "-" + std::to_string(cl.levels->last) +
               ": the scripted player starts from an empty save, so the range must start at level 1";
  else if (cl.levelDemo || cl.levelBench || !cl.inputScript.empty() || !cl.taps.empty() || !cl.demo.empty())
    cl.error = "--autoplay plays alone: not with --level-demo, --level-bench, --input-script, --tap or --demo";
  cl.headless = true;
  // Tests whether a clock was given, not its value, so --clock 0 is kept.
  if (!cl.clockEpoch) cl.clockEpoch = kAutoplayClockEpoch;
}

// Keeps the first error: each early return stops a later check from replacing a message already
// set. The host config file is read here, after the loop, so it is opened only when --device is
// known to be present, wherever that stands among the arguments.
void checkCombinations(CommandLine& cl) {
  if (!cl.error.empty()) return;
  checkAutoplay(cl);
  if (!cl.error.empty()) return;
  if (cl.hostLog && !cl.device) cl.error = "--host-log needs --device";
  else if (!cl.hostConfigFile.empty() && !cl.device) cl.error = "--host-config needs --device";
  else if (!cl.hostConfigFile.empty()) {
    std::string problem;
    if (!readHostConfig(cl.hostConfigFile, cl.hostConfig, problem))
      cl.error = "--host-config " + cl.hostConfigFile + ": " + problem;
  }
}

// Splits at the first colon, so the text may hold more of them: "error:a:b" gives an Error record
// with the text "a:b". The type must match a lower-case name in the table exactly; the text may be
// empty.
std::optional<LogLine> parseLogLine(std::string_view v) {
  const size_t colon = v.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view type = v.substr(0, colon);
  constexpr std::pair<std::string_view, kiosa::LogType> kTypes[] = {{"log", kiosa::LogType::Log},
                                                                     {"warning", kiosa::LogType::Warning},
                                                                     {"error", kiosa::LogType::Error},
                                                                     {"exception", kiosa::LogType::Exception}};
  for (const auto& [name, kind] : kTypes)
    if (name == type) return LogLine{kind, std::string(v.substr(colon + 1))};
  return std::nullopt;
}

}  // namespace

// Returns a string literal, so the caller must not free it. The defaults shown for --size and
// --bullets repeat the initial values in CommandLine by hand and have to change with them, and a
// new option needs a line here as well as a branch in parseCommandLine.
const char* usageText() {
  return "usage: mergeshoot [options]\n"
         "  --headless            run without a window (the default when there is no display)\n"
         "  --frames N            run N frames after start-up (in a window, N frames of a start-up\n"
         "                        fault's dialog), then exit\n"
         "  --screenshot FILE     write the last frame as a PNG\n"
         "  --size WxH            framebuffer size (default 720x1280)\n"
         "  --assets DIR          content root (default: assets/ beside the executable)\n"
         "  --device              talk to the in-process fake host instead of running in editor mode\n"
         "  --host-script FILE    scripted host replies for --device\n"
         "  --seed N              seed of the random source\n"
         "  --help                this text\n"
         "\n"
         "diagnostics:\n"
         "  --check-content       check the game's content at start-up, print \"content ok: ...\" and exit\n"
         "  --dump-state          after the last frame, lines \"state <topic> <value>\"\n"
         "  --print-texts         after the last frame, one line \"mergeshoot: text <text>\" per drawn text\n"
         "  --input-script FILE   pointer input from FILE: lines \"FRAME VERB ARGS\" (FRAME or +N; # comments);\n"
         "                        verbs tap T, press T, move T [STEPS], drag T T [STEPS], release, wait WINDOW\n"
         "  --tap T               tap target T once it is drawn (repeatable; at least 20 frames apart)\n"
         "                        a target: NAME, NAME#k, text:TEXT, text:TEXT#k, X,Y (pixels from the\n"
         "                        top-left), or a form word:ARGS; quote a target with spaces\n"
         "  --demo NAME           run a developer demonstration from the first frame after start-up\n"
         "  --clock EPOCH         the wall clock starts at EPOCH seconds (UTC) and follows the frame time\n"
         "  --host-log            with --device: one line per host request and per host callback or event\n"
         "  --host-config FILE    with --device: the fake host's replies, ad and purchase scripts, store list\n"
         "  --log-line TYPE:TEXT  after start-up, write an engine record (log, warning, error, exception)\n"
         "  --debug-page CLASS    after start-up, open that debug panel tool page (exit 2 when not available)\n"
         "  --level-demo L        play level L (beyond the table: endless on its last row) on an in-memory\n"
         "                        save, drawing only for --screenshot; lines \"level-demo ...\" (exit 5\n"
         "                        when --frames pass without a result)\n"
         "  --aim                 with --level-demo: the gun fires, aimed at the nearest enemy, then the box\n"
         "  --level-bench N       time level frames (rendering off) with N crowd members and the gun firing;\n"
         "                        one line \"level-bench ...\" after --frames frames (default 500)\n"
         "  --bullets B           with --level-bench: bullets kept in flight (default 60)\n"
         "  --autoplay            with --levels 1-B: a scripted player wins levels 1 to B through pointer\n"
         "                        input only, headless, from an empty in-memory save; one line per attempt\n"
         "                        \"autoplay level L win|loss ...\", then \"autoplay levels 1-B won W lost X ...\"\n"
         "  --levels 1-B          the levels --autoplay plays (it starts from level 1); --frames N ends it early\n"
         "  --stop-at WHERE       with --autoplay: stop in level B at its home screen before the start tap\n"
         "                        (home), in its second wave's fight (fight) or at its win settlement\n"
         "                        (settle); prints \"autoplay stopped at WHERE of level B frame F\" and draws\n"
         "                        that frame for --screenshot (exit 6 when the run ends before it)\n"
         "\n"
         "exit codes:\n"
         "  0  done\n"
         "  1  a screenshot not written\n"
         "  2  bad flags\n"
         "  3  start-up failed (or the content check found faults)\n"
         "  4  an input-script line or target failed\n"
         "  5  --level-demo ended without a result\n"
         "  6  --autoplay did not win every level, or the log has Error, Exception or Assert records\n";
}

// Scalar options given twice keep the last value, while --tap and --log-line add to their lists.
// When error is set, fields read before the fault keep their values, so the result can be half
// filled.
CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  // The reader refers to cl.error, so cl has to be declared first.
  ArgumentReader in(argc, argv, cl.error);
  while (in.next()) {
    const std::string_view arg = in.arg();
    // Help only sets a flag and the loop goes on, so a bad option after it still sets the error.
    if (arg == "--help" || arg == "-h") cl.help = true;
    else if (arg == "--headless") cl.headless = true;
    else if (arg == "--device") cl.device = true;
    else if (arg == "--frames") {
      // The number goes straight into cl.frames, and 0 is accepted. An explicit -1 is refused
      // although it is also the field's initial value, so the default can only be had by leaving
      // the option out.
      if (in.number(cl.frames, "frame count") && cl.frames < 0) cl.error = "bad frame count: " + std::to_string(cl.frames);
    } else if (arg == "--screenshot") cl.screenshot = in.value();
    else if (arg == "--size") {
      const std::string_view v = in.value();
      // Without the error test, a missing value would have its message replaced by "bad size: "
      // and an empty text.
      if (cl.error.empty() && !parseSize(v, cl.width, cl.height)) cl.error = "bad size: " + std::string(v);
    } else if (arg == "--assets") cl.assets = in.value();
    else if (arg == "--host-script") cl.hostScript = in.value();
    else if (arg == "--seed") {
      // Read into a local first, so cl.seed stays empty unless the number parses. The type is
      // unsigned, which makes "-1" a bad seed.
      uint64_t seed = 0;
      if (in.number(seed, "seed")) cl.seed = seed;
    } else if (arg == "--check-content") cl.checkContent = true;
    else if (arg == "--dump-state") cl.dumpState = true;
    else if (arg == "--print-texts") cl.printTexts = true;
    else if (arg == "--input-script") cl.inputScript = in.value();
    else if (arg == "--tap") {
      const std::string_view v = in.value();
      // Leaves the argument loop, not just this branch; checkCombinations then returns at once
      // because the error is set.
      if (!cl.error.empty()) break;
      std::string problem;
      if (std::optional<InputTarget> target = parseInputTarget(v, problem)) cl.taps.push_back(std::move(*target));
      else cl.error = "bad --tap target " + std::string(v) + ": " + problem;
    } else if (arg == "--demo") {
      cl.demo = in.value();
      // Only asks whether the name is known; the factory that comes back is not called, so no demo
      // is created during parsing.
      if (cl.error.empty() && !findDemo(cl.demo)) cl.error = "unknown demo: " + cl.demo;
    } else if (arg == "--clock") {
      int64_t epoch = 0;
      if (in.number(epoch, "clock") ) {
        // Zero is a valid start; only negative seconds are refused.
        if (epoch < 0) cl.error = "bad clock: " + std::to_string(epoch);
        else cl.clockEpoch = epoch;
      }
    } else if (arg == "--host-log") cl.hostLog = true;
    else if (arg == "--host-config") cl.hostConfigFile = in.value();
    else if (arg == "--debug-page") cl.debugPage = in.value();
    else if (arg == "--level-demo") {
      int level = 0;
      if (in.number(level, "level")) {
        // Only the lower bound is checked, as levels beyond the table are allowed.
        if (level < 1) cl.error = "bad level: " + std::to_string(level);
        else cl.levelDemo = level;
      }
    }
    else if (arg == "--aim") cl.aim = true;
    else if (arg == "--level-bench") {
      int enemies = 0;
      if (in.number(enemies, "crowd size")) {
        if (enemies < 1) cl.error = "bad crowd size: " + std::to_string(enemies);
        else cl.levelBench = enemies;
      }
    }
    else if (arg == "--bullets") {
      int bullets = 0;
      if (in.number(bullets, "bullet count")) {
        if (bullets < 1) cl.error = "bad bullet count: " + std::to_string(bullets);
        else cl.benchBullets = bullets;
      }
    }
    else if (arg == "--autoplay") cl.autoplay = true;
    else if (arg == "--levels") cl.levels = in.parsed(parseLevelRange);
    else if (arg == "--stop-at") cl.stopAt = in.parsed(parseStopPoint);
    else if (arg == "--log-line") {
      const std::string_view v = in.value();
      if (!cl.error.empty()) break;
      if (std::optional<LogLine> line = parseLogLine(v)) cl.logLines.push_back(std::move(*line));
      else cl.error = "bad --log-line " + std::string(v) + ": expected log, warning, error or exception, a colon, a text";
    }
    else cl.error = "unknown option: " + std::string(arg);
  }
  // Has to follow the loop: --levels before --autoplay is valid, and a check made during the walk
  // would refuse it.
  checkCombinations(cl);
  return cl;
}
