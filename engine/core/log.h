#pragma once
// The engine's log sink. Records go to synchronous listeners (called on the main thread only,
// in the order they were added) and to threaded listeners (called on whatever thread wrote the
// record, so they must be thread-safe). An optional echo prints every record to stderr.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kiosa {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* toString(LogType type);

struct LogRecord {
  LogType type = LogType::Log;
  std::string message;
  std::string stackTrace;  // for exceptions: where the engine caught it
};

using LogListener = std::function<void(const LogRecord&)>;
using LogListenerToken = uint64_t;

class Log {
 public:
  static void write(LogType type, std::string_view message, std::string_view stackTrace = {});
  static void log(std::string_view message) { write(LogType::Log, message); }
  static void warning(std::string_view message) { write(LogType::Warning, message); }
  static void error(std::string_view message) { write(LogType::Error, message); }
  /// An exception caught by the engine; `where` names the call that threw.
  static void exception(std::string_view what, std::string_view where);

  /// Called for records written on the main thread.
  static LogListenerToken addListener(LogListener listener);
  /// Called for every record, on the writing thread.
  static LogListenerToken addThreadedListener(LogListener listener);
  static void removeListener(LogListenerToken token);

  static void setEcho(bool echo);
  /// Marks the calling thread as the main thread (the thread that constructs the Player).
  static void setMainThread();
  static bool onMainThread();

  /// Drops every listener and restores the defaults (for tests and shutdown).
  static void reset();
};

}  // namespace kiosa
