#pragma once
// The shown entities the template module ticks, in show order, packed in one array together
// with what the tick tests before an update: the entity, a handle of its component (an entity
// destroyed by other means reads as gone) and its scene object. A walk reads this array and the
// entities, not list nodes and handle tables of scattered records.
//
// A removal leaves a hole that walks skip; a walk packs the array first once holes make up a
// quarter of it. An entry added during a walk is walked in it, unless the entry whose update
// added it was the last one listed when that update began.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "content/prefab/entity_ref.h"

namespace Zun {

class EntityTickList {
 public:
  struct Entry {
    int id = 0;
    IPrefabEntity* entity = nullptr;  // null: a hole
    kiosa::Handle<kiosa::Component> component;
    kiosa::SceneObject* object = nullptr;  // the component's object, alive while the component is
  };

  /// Lists the entity under its id (a listed id is replaced).
  void add(int id, const EntityRef& entity);
  /// Unlists the id when it lists that entity; false otherwise.
  bool remove(int id, const EntityRef& entity);
  void clear();
  size_t size() const { return at_.size(); }

  /// Walks the listed entries in order: gone(id) for one whose component was destroyed, live(entity)
  /// for one whose component lives and whose object is not being destroyed. Either may add and
  /// remove entries.
  template <class Live, class Gone>
  void walk(Live&& live, Gone&& gone) {
    if (holes_ * 4 > entries_.size()) pack();
    walking_ = true;
    cursor_ = 0;
    holesAhead_ = holes_;
    for (; cursor_ < entries_.size(); ++cursor_) {
      // The entities lie scattered on the heap: ask for one a few updates before it is reached.
      if (cursor_ + kPrefetchAhead < entries_.size()) __builtin_prefetch(entries_[cursor_ + kPrefetchAhead].entity);
      // Read in place, before the call: the call may grow the array.
      const Entry& entry = entries_[cursor_];
      IPrefabEntity* entity = entry.entity;
      if (!entity) {
        --holesAhead_;
        continue;
      }
      const bool last = entries_.size() - 1 - cursor_ == holesAhead_;
      if (!entry.component.alive())
        gone(entry.id);
      else if (!entry.object->destroyRequested())
        live(*entity);
      if (last) break;
    }
    walking_ = false;
  }

 private:
  static constexpr size_t kPrefetchAhead = 4;
  void pack();

  std::vector<Entry> entries_;
  std::unordered_map<int, size_t> at_;  // index in entries_ by id
  size_t holes_ = 0;
  bool walking_ = false;
  size_t cursor_ = 0;
  size_t holesAhead_ = 0;  // holes at the cursor and after it, until the cursor is reached
};

}  // namespace Zun
