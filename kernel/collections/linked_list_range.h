/*
 * Gives a bounded view over consecutive list nodes and two ways to walk it. MultiDictionary keeps
 * one per key, ending at that key's terminal node, so a walk stops before the next key's values.
 * The range holds bare node pointers, so it must be replaced when its first or terminal node
 * leaves the list.
 */
#pragma once
// A half-open run [first, terminal) of nodes of a LinkedListed<T>. It owns nothing.

#include <cstddef>
#include <iterator>
#include <utility>

#include "kernel/base/exception.h"
#include "kernel/collections/linked_listed.h"

namespace Zun {

template <class T>
class LinkedListRange {
 public:
  using Node = LinkedListNode<T>;

  /// Walks the values; the next node is read at each step, so the caller may remove the node
  /// whose value was just returned before stepping again.
  class Enumerator {
   public:
    explicit Enumerator(const LinkedListRange& range) : range_(range), current_(range.First()) {
      if (!range.IsValid()) throw Exception("Range is invalid.");
    }
    bool MoveNext() {
      if (!current_ || current_ == range_.Terminal()) return false;
      // Removing a node resets its value and takes its link, so both are read before the caller
      // regains control. The upcoming node is already held and must stay linked: with a, b,
      // terminal, returning a leaves current_ on b.
      currentValue_ = current_->Value();
      current_ = current_->Next();
      return true;
    }
    const T& Current() const { return currentValue_; }
    void Reset() {
      current_ = range_.First();
      currentValue_ = T{};
    }
    void Dispose() {}

   private:
    LinkedListRange range_;
    Node* current_;
    T currentValue_{};
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Iterator() = default;
    Iterator(Node* node, Node* terminal) : node_(node), terminal_(terminal) {}
    T& operator*() const { return node_->Value(); }
    Iterator& operator++() {
      node_ = node_->Next();
      // The terminal becomes null to match end(): with a, b, terminal, stepping from b ends the
      // loop. The current node must still be linked when stepping.
      if (node_ == terminal_) node_ = nullptr;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const { return node_ == other.node_; }

   private:
    Node* node_ = nullptr;
    Node* terminal_ = nullptr;
  };

  /// An empty range: not valid, counts 0.
  LinkedListRange() = default;
  // That terminal can be reached from first is not checked here; the caller must ensure it.
  LinkedListRange(Node* first, Node* terminal) : first_(first), terminal_(terminal) {
    if (!first || !terminal || first == terminal) throw Exception("Range is invalid.");
  }

  bool IsValid() const { return first_ && terminal_ && first_ != terminal_; }
  Node* First() const { return first_; }
  Node* Terminal() const { return terminal_; }

  int Count() const {
    if (!IsValid()) return 0;
    int count = 0;
    for (Node* n = first_; n && n != terminal_; n = n->Next()) ++count;
    return count;
  }
  bool Contains(const T& value) const {
    for (Node* n = first_; n && n != terminal_; n = n->Next())
      if (n->Value() == value) return true;
    return false;
  }

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  // An invalid range begins at null and loops zero times, whereas GetEnumerator throws.
  Iterator begin() const { return Iterator(IsValid() ? first_ : nullptr, terminal_); }
  Iterator end() const { return Iterator(nullptr, terminal_); }

 private:
  Node* first_ = nullptr;
  Node* terminal_ = nullptr;
};

}  // namespace Zun
