#pragma once
// An event of a UI control (a click, a changed value). Two kinds of listeners:
//   authored  set up by content when an object is built; kept by removeAllListeners()
//   code      added at run time with addListener(), removable by the returned token
// invoke() calls the authored listeners, then the code listeners, each in the order added and
// each through the engine's exception boundary. Listeners added during an invoke wait for the
// next one; listeners removed during an invoke are skipped.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace kiosa::ui {

using ListenerToken = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a code listener; an empty function is ignored (token 0).
  ListenerToken addListener(Listener fn) { return push(std::move(fn), false); }
  /// Removes one code listener; false when the token is unknown.
  bool removeListener(ListenerToken token) {
    for (Entry& e : entries_) {
      if (e.token != token || e.removed || e.authored) continue;
      markRemoved(e);
      compactIfIdle();
      return true;
    }
    return false;
  }
  /// Removes every code listener; authored listeners stay.
  void removeAllListeners() {
    for (Entry& e : entries_)
      if (!e.authored) markRemoved(e);
    compactIfIdle();
  }
  /// Adds an authored listener (from content); `description` names it for tools.
  ListenerToken addAuthoredListener(Listener fn, std::string description = {}) {
    const ListenerToken t = push(std::move(fn), true);
    if (t) entries_.back().description = std::move(description);
    return t;
  }
  size_t listenerCount() const { return count(false); }
  size_t authoredListenerCount() const { return count(true); }

  void invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (int pass = 0; pass < 2; ++pass) {
      const bool authored = pass == 0;
      for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].authored != authored) continue;
        const std::shared_ptr<Listener> fn = entries_[i].fn;  // kept alive if it removes itself
        guarded("UI event listener", [&] { (*fn)(args...); });
      }
    }
    if (--depth_ == 0 && holes_) compact();
  }

 private:
  struct Entry {
    ListenerToken token;
    std::shared_ptr<Listener> fn;
    bool authored;
    bool removed = false;
    std::string description;
  };
  ListenerToken push(Listener fn, bool authored) {
    if (!fn) return 0;
    entries_.push_back({next_, std::make_shared<Listener>(std::move(fn)), authored});
    return next_++;
  }
  void markRemoved(Entry& e) {
    e.removed = true;
    holes_ = true;
  }
  void compactIfIdle() {
    if (depth_ == 0 && holes_) compact();
  }
  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    holes_ = false;
  }
  size_t count(bool authored) const {
    size_t c = 0;
    for (const Entry& e : entries_) c += !e.removed && e.authored == authored;
    return c;
  }

  std::vector<Entry> entries_;
  ListenerToken next_ = 1;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace kiosa::ui
