/*
 * Holds one optional text in a function-local static: the first note fills it, and later ones are
 * dropped until a reset empties it.
 */
#include "kernel/log/fatal_record.h"

namespace Zun {
namespace {

std::optional<std::string>& Slot() {
  static std::optional<std::string> first;
  return first;
}

}  // namespace

void FatalRecord::Note(std::string_view message) {
  if (!Slot()) Slot() = std::string(message);
}

const std::optional<std::string>& FatalRecord::First() { return Slot(); }
void FatalRecord::Reset() { Slot().reset(); }

}  // namespace Zun
