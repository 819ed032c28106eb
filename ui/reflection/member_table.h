#pragma once
// A table of class members by name that keeps the order in which names first entered it.
// Setting a name that is present replaces its entry in place.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zun {

template <class Info>
class MemberTable {
 public:
  using Entry = std::pair<std::string, const Info*>;

  const Info* Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }
  bool Contains(std::string_view name) const { return index_.find(name) != index_.end(); }
  void Set(const std::string& name, const Info* info) {
    auto [it, added] = index_.try_emplace(name, entries_.size());
    if (added)
      entries_.emplace_back(name, info);
    else
      entries_[it->second].second = info;
  }
  /// Copies every entry into `other`, replacing same-named entries there.
  void MergeInto(MemberTable& other) const {
    for (const Entry& e : entries_) other.Set(e.first, e.second);
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

}  // namespace Zun
