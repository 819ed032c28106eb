// A minimal log sink used only while engine/core has none; weak, so a real one wins.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace kiosa {

namespace {
struct Listener {
  LogListenerToken token;
  LogListener callback;
};
// The static is built on first use, so a listener added from another file's static initialiser
// still finds a constructed vector.
std::vector<Listener>& listeners() {
  static std::vector<Listener> all;
  return all;
}
// Tokens count up from 1, so 0 is never an early token and can mean "none", as in LogCapture.
// Log::reset leaves this counter alone, so a token kept from before a reset does not match a
// listener added after it.
LogListenerToken& nextToken() {
  static LogListenerToken next = 1;
  return next;
}
}  // namespace

__attribute__((weak)) const char* toString(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

__attribute__((weak)) void Log::write(LogType type, std::string_view message, std::string_view stackTrace) {
  // Both views are copied into strings the record owns, so a listener may copy the record and keep
  // it after the caller's text has gone.
  const LogRecord record{type, std::string(message), std::string(stackTrace)};
  // Looping over a copy lets a callback add or remove listeners without invalidating the loop; one
  // removed midway still receives this record.
  const auto snapshot = listeners();
  for (const auto& l : snapshot) l.callback(record);
}

__attribute__((weak)) void Log::exception(std::string_view what, std::string_view where) {
  write(LogType::Exception, what, where);
}

__attribute__((weak)) LogListenerToken Log::addListener(LogListener listener) {
  const LogListenerToken token = nextToken()++;
  listeners().push_back({token, std::move(listener)});
  return token;
}

__attribute__((weak)) LogListenerToken Log::addThreadedListener(LogListener listener) {
  return addListener(std::move(listener));
}

__attribute__((weak)) void Log::removeListener(LogListenerToken token) {
  auto& all = listeners();
  // A token that matches nothing erases nothing, so removing after a reset is harmless.
  all.erase(std::remove_if(all.begin(), all.end(), [&](const Listener& l) { return l.token == token; }), all.end());
}

__attribute__((weak)) void Log::setEcho(bool) {}
__attribute__((weak)) void Log::setMainThread() {}
__attribute__((weak)) bool Log::onMainThread() { return true; }
__attribute__((weak)) void Log::reset() { listeners().clear(); }

}  // namespace kiosa
