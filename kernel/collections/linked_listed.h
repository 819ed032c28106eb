#pragma once
// A doubly linked list that keeps the nodes it gives back and reuses them (oldest first), so that
// frequent insertions and removals stop allocating after warm-up. Nodes are stable handles:
// inserting or removing other nodes never moves or invalidates them.

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "kernel/base/exception.h"

namespace Zun {

template <class T>
class LinkedListed;

template <class T>
class LinkedListNode {
 public:
  explicit LinkedListNode(T value = T{}) : value_(std::move(value)) {}
  LinkedListNode(const LinkedListNode&) = delete;
  LinkedListNode& operator=(const LinkedListNode&) = delete;

  T& Value() { return value_; }
  const T& Value() const { return value_; }
  LinkedListNode* Next() const { return next_.get(); }
  LinkedListNode* Previous() const { return previous_; }
  /// The list the node is linked into; nullptr while detached or cached.
  const LinkedListed<T>* List() const { return list_; }

 private:
  friend class LinkedListed<T>;
  T value_;
  std::unique_ptr<LinkedListNode> next_;
  LinkedListNode* previous_ = nullptr;
  LinkedListed<T>* list_ = nullptr;
};

template <class T>
class LinkedListed {
 public:
  using Node = LinkedListNode<T>;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Iterator() = default;
    explicit Iterator(Node* node) : node_(node) {}
    T& operator*() const { return node_->Value(); }
    T* operator->() const { return &node_->Value(); }
    Iterator& operator++() {
      node_ = node_->Next();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Node* node_ = nullptr;
  };

  LinkedListed() = default;
  LinkedListed(const LinkedListed&) = delete;
  LinkedListed& operator=(const LinkedListed&) = delete;
  ~LinkedListed() {
    // Unlink iteratively so that a long chain never recurses through the node destructors.
    while (head_) head_ = std::move(head_->next_);
  }

  int Count() const { return count_; }
  int CachedNodeCount() const { return static_cast<int>(cache_.size()); }
  Node* First() const { return head_.get(); }
  Node* Last() const { return tail_; }
  bool IsReadOnly() const { return false; }
  bool IsSynchronized() const { return false; }

  Node* AddFirst(T value) { return linkBefore(head_.get(), acquireNode(std::move(value))); }
  Node* AddLast(T value) { return linkBefore(nullptr, acquireNode(std::move(value))); }
  Node* Add(T value) { return AddLast(std::move(value)); }
  Node* AddBefore(Node* node, T value) {
    requireMember(node);
    return linkBefore(node, acquireNode(std::move(value)));
  }
  Node* AddAfter(Node* node, T value) {
    requireMember(node);
    return linkBefore(node->Next(), acquireNode(std::move(value)));
  }

  /// Links a detached node supplied by the caller, as it is; the cache is not involved.
  Node* AddFirst(std::unique_ptr<Node> node) { return linkBefore(head_.get(), requireDetached(std::move(node))); }
  Node* AddLast(std::unique_ptr<Node> node) { return linkBefore(nullptr, requireDetached(std::move(node))); }
  Node* AddBefore(Node* node, std::unique_ptr<Node> newNode) {
    requireMember(node);
    return linkBefore(node, requireDetached(std::move(newNode)));
  }
  Node* AddAfter(Node* node, std::unique_ptr<Node> newNode) {
    requireMember(node);
    return linkBefore(node->Next(), requireDetached(std::move(newNode)));
  }

  /// Removes the first node holding a value equal to `value`.
  bool Remove(const T& value) {
    Node* node = Find(value);
    if (!node) return false;
    releaseNode(unlink(node));
    return true;
  }
  void Remove(Node* node) {
    requireMember(node);
    releaseNode(unlink(node));
  }
  void RemoveFirst() {
    if (!head_) throw Exception("First is invalid.");
    releaseNode(unlink(head_.get()));
  }
  void RemoveLast() {
    if (!tail_) throw Exception("Last is invalid.");
    releaseNode(unlink(tail_));
  }
  /// Gives every node, first to last, to the cache.
  void Clear() {
    while (head_) releaseNode(unlink(head_.get()));
  }
  void ClearCachedNodes() { cache_.clear(); }

  bool Contains(const T& value) const { return Find(value) != nullptr; }
  Node* Find(const T& value) const {
    for (Node* n = head_.get(); n; n = n->Next())
      if (n->Value() == value) return n;
    return nullptr;
  }
  Node* FindLast(const T& value) const {
    for (Node* n = tail_; n; n = n->Previous())
      if (n->Value() == value) return n;
    return nullptr;
  }
  /// Copies the values in list order into `array` from `index` on.
  void CopyTo(std::span<T> array, int index) const {
    if (index < 0) throw Exception("Index is invalid.");
    if (static_cast<std::size_t>(index) + static_cast<std::size_t>(count_) > array.size())
      throw Exception("Array is too small.");
    for (Node* n = head_.get(); n; n = n->Next()) array[static_cast<std::size_t>(index++)] = n->Value();
  }

  Iterator begin() const { return Iterator(head_.get()); }
  Iterator end() const { return Iterator(); }

 private:
  std::unique_ptr<Node> acquireNode(T value) {
    if (cache_.empty()) return std::make_unique<Node>(std::move(value));
    std::unique_ptr<Node> node = std::move(cache_.front());
    cache_.pop_front();
    node->value_ = std::move(value);
    return node;
  }
  void releaseNode(std::unique_ptr<Node> node) {
    node->value_ = T{};  // the cache keeps nothing alive
    cache_.push_back(std::move(node));
  }
  void requireMember(const Node* node) const {
    if (!node || node->list_ != this) throw Exception("Node is invalid.");
  }
  static std::unique_ptr<Node> requireDetached(std::unique_ptr<Node> node) {
    if (!node || node->list_) throw Exception("Node is invalid.");
    return node;
  }
  /// Links `node` before `position` (at the end when `position` is null).
  Node* linkBefore(Node* position, std::unique_ptr<Node> node) {
    Node* raw = node.get();
    raw->list_ = this;
    if (!position) {
      raw->previous_ = tail_;
      std::unique_ptr<Node>& slot = tail_ ? tail_->next_ : head_;
      slot = std::move(node);
      tail_ = raw;
    } else {
      std::unique_ptr<Node>& slot = position->previous_ ? position->previous_->next_ : head_;
      raw->previous_ = position->previous_;
      raw->next_ = std::move(slot);
      position->previous_ = raw;
      slot = std::move(node);
    }
    ++count_;
    return raw;
  }
  std::unique_ptr<Node> unlink(Node* node) {
    std::unique_ptr<Node>& slot = node->previous_ ? node->previous_->next_ : head_;
    std::unique_ptr<Node> owned = std::move(slot);
    slot = std::move(owned->next_);
    if (slot)
      slot->previous_ = owned->previous_;
    else
      tail_ = owned->previous_;
    owned->previous_ = nullptr;
    owned->list_ = nullptr;
    --count_;
    return owned;
  }

  std::unique_ptr<Node> head_;
  Node* tail_ = nullptr;
  int count_ = 0;
  std::deque<std::unique_ptr<Node>> cache_;
};

}  // namespace Zun
