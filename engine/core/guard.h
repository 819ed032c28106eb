#pragma once
// The one exception boundary between the engine and scripted code. Every call the engine makes
// into components (lifecycle messages, updates, routine steps, UI and physics events, timers,
// load completions, host messages) goes through guarded(): a thrown exception becomes an
// Exception record in the log and the frame goes on.

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"

namespace kiosa {

/// Writes the exception currently being handled as an Exception record.
void logCurrentException(const char* where);

/// Runs f; returns false when it threw (and the exception was logged).
template <class F>
bool guarded(const char* where, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    logCurrentException(where);
    return false;
  }
}

}  // namespace kiosa
