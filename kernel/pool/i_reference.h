#pragma once
// The one operation of every pooled object: Clear returns it to the state of a freshly
// constructed one.

namespace Zun {

namespace detail {
struct ReferencePoolAccess;
}

class IReference {
 public:
  IReference() = default;
  IReference(const IReference&) {}
  IReference& operator=(const IReference&) { return *this; }
  virtual ~IReference() = default;

  virtual void Clear() = 0;

 private:
  friend struct detail::ReferencePoolAccess;
  bool inPool_ = false;  // true while the object waits in a free queue (guarded by that queue's lock)
};

namespace detail {
/// The reference pool's access to the in-pool flag.
struct ReferencePoolAccess {
  static bool& InPool(IReference& r) { return r.inPool_; }
};
}  // namespace detail

}  // namespace Zun
