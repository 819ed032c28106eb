#pragma once
// One key to many values. All values live in one shared LinkedListed; each key owns a contiguous
// block of it, in the order the values were added, closed by a terminal node of its own that
// holds the empty value. Blocks lie in the order in which their keys were first added.

#include <unordered_map>
#include <utility>

#include "kernel/collections/linked_list_range.h"
#include "kernel/collections/linked_listed.h"

namespace Zun {

template <class TKey, class TValue>
class MultiDictionary {
 public:
  using Range = LinkedListRange<TValue>;
  using Node = LinkedListNode<TValue>;

  int Count() const { return static_cast<int>(dictionary_.size()); }

  /// The key's range, or an empty range (not valid) when the key is absent.
  Range operator[](const TKey& key) const {
    auto it = dictionary_.find(key);
    return it == dictionary_.end() ? Range() : it->second;
  }
  bool Contains(const TKey& key) const { return dictionary_.count(key) != 0; }
  bool Contains(const TKey& key, const TValue& value) const {
    auto it = dictionary_.find(key);
    return it != dictionary_.end() && it->second.Contains(value);
  }
  bool TryGetValue(const TKey& key, Range& range) const {
    auto it = dictionary_.find(key);
    if (it == dictionary_.end()) return false;
    range = it->second;
    return true;
  }

  void Add(const TKey& key, TValue value) {
    auto it = dictionary_.find(key);
    if (it != dictionary_.end()) {
      list_.AddBefore(it->second.Terminal(), std::move(value));
      return;
    }
    Node* first = list_.AddLast(std::move(value));
    Node* terminal = list_.AddLast(TValue{});
    dictionary_.emplace(key, Range(first, terminal));
  }

  bool Remove(const TKey& key, const TValue& value) {
    auto it = dictionary_.find(key);
    if (it == dictionary_.end()) return false;
    Range& range = it->second;
    Node* found = nullptr;
    for (Node* n = range.First(); n && n != range.Terminal(); n = n->Next()) {
      if (n->Value() == value) {
        found = n;
        break;
      }
    }
    if (!found) return false;
    if (found == range.First()) {
      Node* next = found->Next();
      if (next == range.Terminal()) {
        list_.Remove(next);
        dictionary_.erase(it);
      } else {
        range = Range(next, range.Terminal());
      }
    }
    list_.Remove(found);
    return true;
  }

  bool RemoveAll(const TKey& key) {
    auto it = dictionary_.find(key);
    if (it == dictionary_.end()) return false;
    Range range = it->second;
    dictionary_.erase(it);
    Node* terminal = range.Terminal();
    for (Node* n = range.First(); n;) {
      Node* next = n->Next();
      list_.Remove(n);
      if (n == terminal) break;
      n = next;
    }
    return true;
  }

  void Clear() {
    dictionary_.clear();
    list_.Clear();
  }

  /// The shared list of every key's values and terminals.
  const LinkedListed<TValue>& SharedList() const { return list_; }

  /// (key, range) pairs in no particular order.
  auto begin() const { return dictionary_.begin(); }
  auto end() const { return dictionary_.end(); }

 private:
  LinkedListed<TValue> list_;
  std::unordered_map<TKey, Range> dictionary_;
};

}  // namespace Zun
