#pragma once
// Lets non-owning references notice that an object has gone. An object whose lifetime someone
// else owns (a module held by its registry) keeps a LifeAnchor and answers lifeAnchor(); a Value
// referring to it (Value::Kind::Ref) then reads as empty once the anchor ended or was destroyed.
//
//   class Module { public: const kiosa::rt::LifeAnchor& lifeAnchor() const { return anchor_; } ... };
//
// The registry notices lifeAnchor() when the class is registered; pointers to such classes
// returned by registered methods and properties box as references.

#include <memory>

namespace kiosa::rt {

class LifeAnchor {
 public:
  LifeAnchor() = default;
  LifeAnchor(const LifeAnchor&) = delete;
  LifeAnchor& operator=(const LifeAnchor&) = delete;

  /// From now on every reference made through this anchor reads as gone; new ones are born gone.
  void end() {
    ended_ = true;
    token_.reset();
  }
  bool alive() const { return !ended_; }

  /// A weak pointer to `object` that expires when the anchor ends. The token is made on first use,
  /// so objects nobody refers to allocate nothing.
  std::weak_ptr<void> watch(void* object) const {
    if (ended_) return {};
    if (!token_) token_ = std::make_shared<char>();
    return std::shared_ptr<void>(token_, object);
  }

 private:
  mutable std::shared_ptr<char> token_;
  bool ended_ = false;
};

}  // namespace kiosa::rt
