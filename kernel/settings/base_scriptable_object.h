#pragma once
// The base of every settings asset: one lazily found, process-wide instance per type T.
//
// instance() returns the packaged asset of T once it has been found. While none is found it
// returns a stand-by object with T's constructor defaults (the same object every time) and looks
// for the asset again on the next access.

#include <memory>

namespace Zun {

template <class T>
class BaseScriptableObject {
 public:
  static T& instance() {
    if (_instance) return *_instance;
    if (!_temInstance) _temInstance = std::make_unique<T>();
    return *_temInstance;
  }

  /// Forgets the asset and the stand-by object.
  static void Clear() {
    _instance.reset();
    _temInstance.reset();
  }

 protected:
  BaseScriptableObject() = default;

 private:
  static inline std::shared_ptr<T> _instance;
  static inline std::unique_ptr<T> _temInstance;
};

}  // namespace Zun
