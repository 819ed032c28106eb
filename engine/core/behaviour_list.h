#pragma once
// The enabled behaviours of a Player, ordered by (execution order, creation). Walks tolerate
// additions (served from the next walk) and removals (skipped at once) made during the walk.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiosa {

class Behaviour;

class BehaviourList {
 public:
  void add(Behaviour* b);
  void remove(Behaviour* b);
  size_t size() const { return entries_.size() - holes_ + pending_.size(); }

  template <class F>
  void forEach(F&& f) {
    mergePending();
    ++walking_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = entries_[i].behaviour) f(*b);
    if (--walking_ == 0) compact();
  }

 private:
  struct Entry {
    int order;
    int64_t creation;
    Behaviour* behaviour;
  };
  static bool before(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  }
  void mergePending();
  void compact();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  int walking_ = 0;
  size_t holes_ = 0;  // removed entries left in place until the next compaction
};

}  // namespace kiosa
