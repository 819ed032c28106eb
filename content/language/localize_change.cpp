/*
 * Keeps handlers in the order they were added, each under a token from a rising counter. The lock
 * guards the list, not the handlers' own run.
 */
#include "content/language/localize_change.h"

#include <algorithm>

namespace Zun {

LanguageHandlerToken LocalizeChangeEvent::Add(LanguageHandler handler) {
  if (!handler) return 0;
  std::lock_guard guard(lock_);
  const LanguageHandlerToken token = next_++;
  handlers_.emplace_back(token, std::make_shared<const LanguageHandler>(std::move(handler)));
  return token;
}

void LocalizeChangeEvent::Remove(LanguageHandlerToken token) {
  std::lock_guard guard(lock_);
  std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
}

void LocalizeChangeEvent::Raise() const {
  // Handlers run from this copy after the lock is released, so one may call Add or Remove without
  // deadlock. A handler removed during the raise is still called, kept alive by its shared
  // pointer.
  std::vector<std::shared_ptr<const LanguageHandler>> snapshot;
  {
    std::lock_guard guard(lock_);
    if (handlers_.empty()) return;
    snapshot.reserve(handlers_.size());
    for (const auto& entry : handlers_) snapshot.push_back(entry.second);
  }
  for (const auto& handler : snapshot) (*handler)();
}

void LocalizeChangeEvent::Clear() {
  std::lock_guard guard(lock_);
  handlers_.clear();
}

size_t LocalizeChangeEvent::Count() const {
  std::lock_guard guard(lock_);
  return handlers_.size();
}

}  // namespace Zun
