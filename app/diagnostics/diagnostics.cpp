/*
 * Runs the command line's diagnostics around the frame loop. begin() comes first, beforeFrame()
 * and afterFrame() enclose each frame, and end() precedes the exit. The input script, the taps and
 * the demo's context all share the one input_ player, whose failures decide the exit code together
 * with pageMissing_.
 */
#include "app/diagnostics/diagnostics.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/demo/demo_registry.h"
#include "app/diagnostics/state_topics.h"
#include "app/diagnostics/ui_probe.h"
#include "debugpanel/shell/debug_page_opener.h"
#include "engine/core/log.h"

namespace {

void printLine(const std::string& line) { std::printf("%s\n", line.c_str()); }

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Doubling the backslash keeps the output unambiguous, since a real newline and a typed
      // backslash followed by n would otherwise look the same.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

Diagnostics::Diagnostics(kiosa::Player& player, const CommandLine& cl) : player_(player), cl_(cl), input_(player) {}
Diagnostics::~Diagnostics() = default;

bool Diagnostics::begin() {
  if (!cl_.inputScript.empty()) {
    std::ifstream in(cl_.inputScript, std::ios::binary);
    if (!in) {
      // An unreadable file is handed over as a script holding one problem, with 0 as its line
      // because none was read.
      InputScript unreadable;
      unreadable.file = cl_.inputScript;
      unreadable.problems.push_back("input script " + cl_.inputScript + ":0: cannot be read");
      input_.add(std::move(unreadable));
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      input_.add(parseInputScript(cl_.inputScript, text.str()));
    }
  }
  if (!cl_.taps.empty()) input_.add(tapScript(cl_.taps));
  for (const LogLine& line : cl_.logLines) kiosa::Log::write(line.type, line.text);
  // Leaving here also skips the demo, and exitCode() later reads pageMissing_.
  if (!cl_.debugPage.empty() && !Zun::OpenDebugSubPage(cl_.debugPage)) {
    printLine("mergeshoot: --debug-page " + cl_.debugPage + ": not available");
    pageMissing_ = true;
    return false;
  }
  if (!cl_.demo.empty())
    if (DemoFactory make = findDemo(cl_.demo)) {
      demo_ = make();
      // The context is a member because demos keep references to it in callbacks that can run
      // after start() has returned.
      demoContext_.emplace(cl_.demo, player_, input_);
      demo_->start(*demoContext_);
    }
  return true;
}

void Diagnostics::beforeFrame() { input_.beforeFrame(); }

void Diagnostics::afterFrame() {
  if (demo_) demo_->frame(*demoContext_);
}

void Diagnostics::end() {
  input_.finish();
  // The demo ends before the dumps, so anything it changes there is included in them.
  if (demo_) demo_->end(*demoContext_);
  if (cl_.printTexts)
    for (const DrawnText& text : drawnTexts(player_)) printLine("mergeshoot: text " + escapedText(text.shown));
  if (cl_.dumpState)
    for (const std::string& line : stateLines()) printLine(line);
  std::fflush(stdout);
}

int Diagnostics::exitCode() const {
  // The missing page outranks a failed script.
  if (pageMissing_) return kExitBadFlags;
  return input_.failed() ? kExitInputScriptFailed : kExitDone;
}
