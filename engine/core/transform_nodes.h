#pragma once
// What marking a subtree of transforms stale reads and writes, for every live transform, in one
// dense array apart from the transforms: the stale flags and the list of the children rebuilt
// since their parent was last marked. A move of a crowd of objects marks many small subtrees each frame;
// here that walk reads a few lines of this array instead of one line of each transform. Main
// thread only, like the object table.

#include <cstdint>
#include <vector>

namespace kiosa {

class TransformNodes {
 public:
  using Index = uint32_t;  // 0 is never a live node: it ends the lists

  struct Node {
    Index firstCurrent = 0;  // the first of the children rebuilt since this one was marked stale
    Index nextCurrent = 0;   // the next in the parent's list, while listedCurrent
    Index prevCurrent = 0;   // the one before in the parent's list; not kept at the front
    bool stale = true;       // the transform's world data needs a rebuild
    bool basisStale = true;  // its local rotation or scale changed, or its parent, since the last rebuild
    bool listedCurrent = false;
  };

  /// A node for a new transform: stale, in no list.
  static Index add() {
    if (nodes_.empty()) nodes_.resize(1);  // node 0 ends the lists
    if (free_.empty()) {
      nodes_.emplace_back();
      return static_cast<Index>(nodes_.size() - 1);
    }
    const Index index = free_.back();
    free_.pop_back();
    nodes_[index] = Node{};
    return index;
  }
  /// Gives back the node of a transform going away; it must be in no list and list none.
  static void remove(Index index) { free_.push_back(index); }

  static Node& at(Index index) { return nodes_[index]; }

 private:
  // Constant-initialised, so safe to use from any static; only live transforms own nodes.
  static inline std::vector<Node> nodes_;
  static inline std::vector<Index> free_;
};

}  // namespace kiosa
