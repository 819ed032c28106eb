/*
 * Rethrows the exception being handled to learn its type, so call it only inside a catch block.
 */
#include "engine/core/guard.h"

namespace kiosa {

void logCurrentException(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::exception(e.what(), where);
  } catch (...) {
    Log::exception("unknown exception", where);
  }
}

}  // namespace kiosa
