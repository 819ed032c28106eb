#include "engine/core/object.h"

namespace kiosa {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct TableState {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the empty id
  std::vector<uint32_t> free;
  size_t live = 0;
  int64_t nextInstanceId = 1;
};

TableState& table() {
  static TableState state;
  return state;
}

}  // namespace

Object::Object() : id_(ObjectTable::add(this)), instanceId_(table().nextInstanceId++) {}

Object::~Object() { ObjectTable::remove(id_); }

ObjectId ObjectTable::add(Object* o) {
  TableState& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = o;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::remove(ObjectId id) {
  TableState& t = table();
  Slot& s = t.slots[id.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  TableState& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectTable::liveCount() { return table().live; }

}  // namespace kiosa
