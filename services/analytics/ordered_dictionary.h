#pragma once
// A dictionary from text keys that lists its entries in the order they were first added, with
// lookups in constant time. It maps to a JSON object in that order (key_type and mapped_type).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zun {

template <class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;
  using key_type = std::string;
  using mapped_type = V;

  /// The value of the key, added with V's default when absent.
  V& operator[](std::string_view key) {
    if (auto it = index_.find(std::string(key)); it != index_.end()) return entries_[it->second].second;
    index_.emplace(std::string(key), entries_.size());
    return entries_.emplace_back(std::string(key), V{}).second;
  }
  const V* find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(std::string_view key) {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  /// Removes the key, keeping the order of the others; false when it was absent.
  bool erase(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [name, index] : index_)
      if (index > at) --index;
    return true;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace Zun
