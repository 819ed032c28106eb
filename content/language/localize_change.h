#pragma once
// The language module's change notification: subscribers without arguments, called in
// subscription order. A subscription is identified by the token Add returns. Adding and
// removing are safe from any thread; a raise calls the subscribers present when it began.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Zun {

using LanguageHandler = std::function<void()>;
using LanguageHandlerToken = uint64_t;

class LocalizeChangeEvent {
 public:
  /// A token that is never 0; an empty handler is not added and gives 0.
  LanguageHandlerToken Add(LanguageHandler handler);
  /// Removing an unknown or already removed token does nothing.
  void Remove(LanguageHandlerToken token);
  void Raise() const;
  /// Removes every subscriber.
  void Clear();
  size_t Count() const;

 private:
  mutable std::mutex lock_;
  std::vector<std::pair<LanguageHandlerToken, std::shared_ptr<const LanguageHandler>>> handlers_;
  LanguageHandlerToken next_ = 1;
};

}  // namespace Zun
