#pragma once
// An event handler: a callable taking the event's arguments, identified by its target object and
// method so that a handler built anew at each subscription site still finds its subscription.
// A handler may hold several targets (+= adds, -= removes), called in the order they were added.
// Copying a handler never allocates.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Zun {

template <class T>
class EventHandler {
 public:
  EventHandler() = default;

  /// A method of an object; equal to every handler bound to the same object and method.
  template <class C, class M>
    requires std::is_base_of_v<M, C>
  static EventHandler Bind(C* target, void (M::*method)(T&)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
    EventHandler h;
    h.target_ = static_cast<M*>(target);
    h.class_ = typeid(M);
    std::memcpy(h.method_.data(), &method, sizeof(method));
    h.thunk_ = &CallMember<M>;
    return h;
  }

  /// A free function; equal to every handler of the same function.
  static EventHandler Function(void (*function)(T&)) {
    EventHandler h;
    h.class_ = typeid(void (*)(T&));
    std::memcpy(h.method_.data(), &function, sizeof(function));
    h.thunk_ = &CallFunction;
    return h;
  }

  /// Any callable, identified by (target, key): subscribe and unsubscribe with the same pair.
  static EventHandler Keyed(const void* target, std::string key, std::function<void(T&)> callable) {
    EventHandler h;
    h.target_ = const_cast<void*>(target);
    h.class_ = typeid(std::function<void(T&)>);
    h.key_ = std::make_shared<const Callable>(Callable{std::move(key), std::move(callable)});
    h.thunk_ = &CallKeyed;
    return h;
  }

  explicit operator bool() const { return thunk_ != nullptr; }
  void operator()(T& e) const { thunk_(*this, e); }

  bool operator==(const EventHandler& o) const {
    if (list_ || o.list_) return list_ && o.list_ && *list_ == *o.list_;
    if (thunk_ != o.thunk_ || target_ != o.target_ || class_ != o.class_ || method_ != o.method_) return false;
    if (!key_ || !o.key_) return key_ == o.key_;
    return key_->key == o.key_->key;
  }

  /// The targets of `other` are called after this handler's own.
  EventHandler& operator+=(const EventHandler& other) {
    std::vector<EventHandler> all = Targets();
    for (EventHandler& t : other.Targets()) all.push_back(std::move(t));
    return Assign(std::move(all));
  }
  /// Removes the last run of targets equal to `other`'s; nothing when there is none.
  EventHandler& operator-=(const EventHandler& other) {
    std::vector<EventHandler> all = Targets();
    const std::vector<EventHandler> gone = other.Targets();
    if (gone.empty() || gone.size() > all.size()) return *this;
    for (size_t start = all.size() - gone.size() + 1; start-- > 0;) {
      if (!std::equal(gone.begin(), gone.end(), all.begin() + static_cast<std::ptrdiff_t>(start))) continue;
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(start),
                all.begin() + static_cast<std::ptrdiff_t>(start + gone.size()));
      return Assign(std::move(all));
    }
    return *this;
  }
  /// The single-target handlers this one calls, in order.
  std::vector<EventHandler> Targets() const {
    if (list_) return *list_;
    if (thunk_) return {*this};
    return {};
  }
  size_t TargetCount() const { return list_ ? list_->size() : (thunk_ ? 1 : 0); }

 private:
  using MethodBytes = std::array<unsigned char, 16>;
  using Thunk = void (*)(const EventHandler&, T&);
  struct Callable {
    std::string key;
    std::function<void(T&)> fn;
  };

  template <class M>
  static void CallMember(const EventHandler& h, T& e) {
    void (M::*method)(T&);
    std::memcpy(&method, h.method_.data(), sizeof(method));
    (static_cast<M*>(h.target_)->*method)(e);
  }
  static void CallFunction(const EventHandler& h, T& e) {
    void (*function)(T&);
    std::memcpy(&function, h.method_.data(), sizeof(function));
    function(e);
  }
  static void CallKeyed(const EventHandler& h, T& e) { h.key_->fn(e); }
  static void CallList(const EventHandler& h, T& e) {
    const std::shared_ptr<const std::vector<EventHandler>> targets = h.list_;  // a target may reassign h
    for (const EventHandler& target : *targets) target(e);
  }

  EventHandler& Assign(std::vector<EventHandler> targets) {
    if (targets.size() <= 1) {
      *this = targets.empty() ? EventHandler() : std::move(targets.front());
      return *this;
    }
    EventHandler h;
    h.list_ = std::make_shared<const std::vector<EventHandler>>(std::move(targets));
    h.thunk_ = &CallList;
    *this = std::move(h);
    return *this;
  }

  void* target_ = nullptr;
  std::type_index class_ = typeid(void);
  MethodBytes method_{};
  std::shared_ptr<const Callable> key_;
  std::shared_ptr<const std::vector<EventHandler>> list_;  // set when there are several targets
  Thunk thunk_ = nullptr;
};

}  // namespace Zun
