/*
 * Fans a log record out to the registered listeners and, when echo is on, to stderr. The Log
 * functions share one LogState, whose mutex guards the listener list, the echo flag and the main
 * thread id. write() copies what it needs under that lock and calls the listeners after releasing
 * it, so a listener may itself log, or add and remove listeners, without deadlock.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace kiosa {
namespace {

struct Entry {
  LogListenerToken token;
  bool threaded;
  LogListener listener;
};

struct LogState {
  std::mutex mutex;
  std::vector<Entry> listeners;
  LogListenerToken next = 1;
  bool echo = false;
  // Holds the first thread that reached state() until setMainThread() replaces it.
  std::thread::id mainThread = std::this_thread::get_id();
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* toString(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

// Threaded listeners run before synchronous ones. A record written off the main thread is not
// queued for the synchronous listeners, so they do not see it.
void Log::write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogState& s = state();
  LogRecord record{type, std::string(message), std::string(stackTrace)};
  std::vector<LogListener> sync, threaded;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    // Copies, because another thread may change the list once the lock is gone; a listener removed
    // meanwhile can still get this record.
    for (const Entry& e : s.listeners) (e.threaded ? threaded : sync).push_back(e.listener);
    echo = s.echo;
  }
  if (echo) {
    if (type != LogType::Log) std::fprintf(stderr, "%s: ", toString(type));
    std::fwrite(record.message.data(), 1, record.message.size(), stderr);  // all of it, NUL bytes too
    std::fputc('\n', stderr);
  }
  for (const LogListener& l : threaded) l(record);
  // onMainThread() locks the same non-recursive mutex, so this check has to stay outside the
  // locked block above.
  if (onMainThread())
    for (const LogListener& l : sync) l(record);
}

void Log::exception(std::string_view what, std::string_view where) {
  write(LogType::Exception, what, where);
}

static LogListenerToken addEntry(LogListener listener, bool threaded) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  LogListenerToken token = s.next++;
  s.listeners.push_back({token, threaded, std::move(listener)});
  return token;
}

LogListenerToken Log::addListener(LogListener listener) { return addEntry(std::move(listener), false); }
LogListenerToken Log::addThreadedListener(LogListener listener) { return addEntry(std::move(listener), true); }

void Log::removeListener(LogListenerToken token) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [token](const Entry& e) { return e.token == token; });
}

void Log::setEcho(bool echo) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::setMainThread() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
}

bool Log::onMainThread() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.mainThread == std::this_thread::get_id();
}

void Log::reset() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The token counter keeps running, so a token from before the reset cannot remove a listener
  // added after it.
  s.listeners.clear();
  s.echo = false;
}

}  // namespace kiosa
