/*
 * Gives each Object its memory, its slot in the object table and its instance id, and takes the
 * first two back on deletion. The constructor registers the object and the destructor retires the
 * slot, which turns the remaining handles to it empty.
 */
#include "engine/core/object.h"

#include <new>
#include <type_traits>

#include "engine/core/object_pool.h"

namespace kiosa {

namespace {
// Trivially destructible: objects deleted during static destruction still find their slabs.
static_assert(std::is_trivially_destructible_v<ObjectPool>);
[[maybe_unused]] constinit ObjectPool objectPool;  // unused under AddressSanitizer
}  // namespace

void* Object::operator new(size_t size) {
  if constexpr (kObjectsPooled) return objectPool.allocate(size);
  return ::operator new(size);
}

void Object::operator delete(void* object, size_t size) noexcept {
  if constexpr (kObjectsPooled) {
    objectPool.release(object, size);
  } else {
    ::operator delete(object);
  }
}

Object::Object() : id_(ObjectTable::add(this)), instanceId_(ObjectTable::nextInstanceId_++) {}

Object::~Object() { ObjectTable::remove(id_); }

ObjectId ObjectTable::add(Object* o) {
  if (slots_.empty()) slots_.emplace_back();  // slot 0 is the empty id
  uint32_t index;
  if (!free_.empty()) {
    // Reuses the most recently freed slot; its generation was already advanced by remove(), so old
    // ids do not match the new object.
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
  // On overflow skips 0, the generation of an empty ObjectId, so a slot in use never carries it.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
}

}  // namespace kiosa
