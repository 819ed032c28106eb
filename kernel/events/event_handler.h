#pragma once
// An event handler: a callable taking the event's arguments, identified by its target object and
// method so that a handler built anew at each subscription site still finds its subscription.
// Copying a handler never allocates.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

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
    if (thunk_ != o.thunk_ || target_ != o.target_ || class_ != o.class_ || method_ != o.method_) return false;
    if (!key_ || !o.key_) return key_ == o.key_;
    return key_->key == o.key_->key;
  }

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

  void* target_ = nullptr;
  std::type_index class_ = typeid(void);
  MethodBytes method_{};
  std::shared_ptr<const Callable> key_;
  Thunk thunk_ = nullptr;
};

}  // namespace Zun
