#pragma once
// A module-level event: handlers of one typed argument class, called in subscription order.
// Raising creates the pooled arguments only when someone listens, and returns them to the
// reference pool after the last handler (also when a handler throws). The handler list is
// copied on change, never on raise, so raising allocates nothing and a handler may subscribe or
// unsubscribe while it runs (the change applies from the next raise).

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/events/event_handler.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

template <class T>
class ModuleEvent {
 public:
  using Handler = EventHandler<T>;

  /// Adds a handler; an empty handler is ignored. The same handler may be added twice.
  void Add(const Handler& handler) {
    if (!handler) return;
    auto next = std::make_shared<std::vector<Handler>>(handlers_ ? *handlers_ : std::vector<Handler>{});
    next->push_back(handler);
    handlers_ = std::move(next);
  }
  /// Removes the last subscription equal to `handler`; nothing happens when there is none.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return;
    auto next = std::make_shared<std::vector<Handler>>(*handlers_);
    next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
    handlers_ = next->empty() ? nullptr : std::move(next);
  }
  void Clear() { handlers_.reset(); }
  bool HasSubscribers() const { return handlers_ != nullptr; }
  int Count() const { return handlers_ ? static_cast<int>(handlers_->size()) : 0; }

  /// With subscribers: T::Create(args...), every handler, then the arguments back to the pool.
  template <class... A>
  void Raise(A&&... args) const {
    if (!handlers_) return;
    std::shared_ptr<const std::vector<Handler>> handlers = handlers_;
    struct ReleaseAtEnd {
      std::unique_ptr<T> e;
      ~ReleaseAtEnd() { ReferencePool::Release(std::move(e)); }
    } owned{T::Create(std::forward<A>(args)...)};
    for (const Handler& h : *handlers) h(*owned.e);
  }

 private:
  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace Zun
