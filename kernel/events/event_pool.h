#pragma once
// The event mechanism: handlers per event id in subscription order, a queue drained once per tick,
// and immediate dispatch. Handlers may subscribe and unsubscribe during a dispatch: a handler
// removed before its turn does not run; one added behind the running handler runs in the same
// dispatch unless the running handler is the id's last. The arguments go back to the reference
// pool when their dispatch ends, also when a handler throws (the exception then propagates and,
// in a drain, the events still queued wait for the next tick).
//
// Threads: Fire may be called from any thread; everything else belongs to the main thread. The
// queue's lock is re-entrant and is held for the whole drain, handlers included.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/exception.h"
#include "kernel/collections/multi_dictionary.h"
#include "kernel/events/event_handler.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

namespace detail {
/// Dev line for an Unsubscribe of a pair that is not subscribed.
void LogUnsubscribeMissing(const std::string& id);
}  // namespace detail

template <class T>
class EventPool {
 public:
  using Handler = EventHandler<T>;

  /// The pooled queue entry of one event.
  class Event : public IReference {
   public:
    static std::unique_ptr<Event> Create(std::unique_ptr<T> e) {
      std::unique_ptr<Event> wrapper = ReferencePool::Acquire<Event>();
      wrapper->eventArgs_ = std::move(e);
      return wrapper;
    }
    T* EventArgs() const { return eventArgs_.get(); }
    std::unique_ptr<T> Take() { return std::move(eventArgs_); }
    /// Arguments still held go back to the pool with the wrapper.
    void Clear() override {
      if (eventArgs_) ReferencePool::Release(std::move(eventArgs_));
    }

   private:
    std::unique_ptr<T> eventArgs_;
  };

  EventPool() = default;
  EventPool(const EventPool&) = delete;
  EventPool& operator=(const EventPool&) = delete;
  ~EventPool() { Shutdown(); }

  int iEventHandlerCount() const { return handlers_.Count(); }
  int iEventCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(events_.size());
  }
  int Count(const std::string& id) const { return handlers_[id].Count(); }

  bool Check(const std::string& id, const Handler& handler) const {
    RequireHandler(handler);
    return handlers_.Contains(id, handler);
  }

  void Subscribe(const std::string& id, const Handler& handler) {
    RequireHandler(handler);
    if (handlers_.Contains(id, handler)) return;
    handlers_.Add(id, handler);
  }

  void Unsubscribe(const std::string& id, const Handler& handler) {
    RequireHandler(handler);
    // Dispatches whose next handler is this one go on with the handler after it.
    for (auto& [args, node] : cachedNodes_) {
      if (node && node->Value() == handler) tempNodes_.emplace_back(args, node->Next());
    }
    for (auto& [args, next] : tempNodes_) SetCachedNode(args, next);
    tempNodes_.clear();
    if (!handlers_.Remove(id, handler)) detail::LogUnsubscribeMissing(id);
  }

  void SetDefaultHandler(const Handler& handler) { defaultHandler_ = handler; }

  /// Queues the event until the next Update.
  void Fire(std::unique_ptr<T> e) {
    if (!e) throw Exception("Event is invalid.");
    std::unique_ptr<Event> wrapper = Event::Create(std::move(e));
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(wrapper));
  }

  /// Dispatches the event at once on the caller's thread.
  void FireNow(std::unique_ptr<T> e) {
    if (!e) throw Exception("Event is invalid.");
    HandleEvent(std::move(e));
  }

  /// Drains the queue, events queued by handlers included.
  void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    std::lock_guard lock(mutex_);
    while (!events_.empty()) {
      std::unique_ptr<Event> wrapper = std::move(events_.front());
      events_.pop_front();
      std::unique_ptr<T> e = wrapper->Take();
      ReferencePool::Release(std::move(wrapper));
      HandleEvent(std::move(e));
    }
  }

  /// Discards the queued events undelivered (their arguments go back to the pool).
  void Clear() {
    std::lock_guard lock(mutex_);
    while (!events_.empty()) {
      std::unique_ptr<Event> wrapper = std::move(events_.front());
      events_.pop_front();
      ReferencePool::Release(std::move(wrapper));
    }
  }

  void Shutdown() {
    Clear();
    handlers_.Clear();
    ++generation_;  // dispatches in progress stop after their running handler
    cachedNodes_.clear();
    tempNodes_.clear();
    defaultHandler_ = Handler();
  }

 private:
  using Node = LinkedListNode<Handler>;
  using Range = LinkedListRange<Handler>;

  static void RequireHandler(const Handler& handler) {
    if (!handler) throw Exception("Event handler is invalid.");
  }

  Node** CachedNode(const T* args) {
    for (auto& entry : cachedNodes_)
      if (entry.first == args) return &entry.second;
    return nullptr;
  }
  void SetCachedNode(const T* args, Node* node) {
    if (Node** slot = CachedNode(args)) *slot = node;
  }

  /// Ends a dispatch on every path: forgets its next node and releases the arguments.
  struct DispatchEnd {
    EventPool& pool;
    std::unique_ptr<T>& e;
    ~DispatchEnd() {
      auto& nodes = pool.cachedNodes_;
      nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [&](const auto& entry) { return entry.first == e.get(); }),
                  nodes.end());
      ReferencePool::Release(std::move(e));
    }
  };

  void HandleEvent(std::unique_ptr<T> e) {
    DispatchEnd end{*this, e};
    const std::string& id = e->Id();
    Range range;
    if (!handlers_.TryGetValue(id, range)) {
      if (defaultHandler_) {
        Handler handler = defaultHandler_;
        handler(*e);
      }
      return;
    }
    const uint64_t generation = generation_;
    cachedNodes_.emplace_back(e.get(), nullptr);
    Node* node = range.First();
    while (node) {
      Node* next = node->Next();
      if (next == range.Terminal()) next = nullptr;
      SetCachedNode(e.get(), next);
      Handler handler = node->Value();  // the node may be recycled while the handler runs
      handler(*e);
      if (generation != generation_) return;
      Node** cached = CachedNode(e.get());
      node = cached ? *cached : nullptr;
      // Stop when the id lost its handlers or the walk reached the id's terminal.
      if (!node || !handlers_.TryGetValue(id, range) || node == range.Terminal() || !node->List()) return;
    }
  }

  MultiDictionary<std::string, Handler> handlers_;
  std::deque<std::unique_ptr<Event>> events_;
  mutable std::recursive_mutex mutex_;
  std::vector<std::pair<const T*, Node*>> cachedNodes_;
  std::vector<std::pair<const T*, Node*>> tempNodes_;
  Handler defaultHandler_;
  uint64_t generation_ = 0;
};

}  // namespace Zun
