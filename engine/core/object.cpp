#include "engine/core/object.h"

namespace kiosa {

Object::Object() : id_(ObjectTable::add(this)), instanceId_(ObjectTable::nextInstanceId_++) {}

Object::~Object() { ObjectTable::remove(id_); }

ObjectId ObjectTable::add(Object* o) {
  if (slots_.empty()) slots_.emplace_back();  // slot 0 is the empty id
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = o;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::remove(ObjectId id) {
  Slot& s = slots_[id.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
}

}  // namespace kiosa
