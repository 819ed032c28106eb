#pragma once
// Engine objects and generation-checked handles.
//
// Every engine object (scene objects, components, assets) derives from Object and gets a slot in
// the object table. A Handle<T> names a slot and a generation; once the object is deleted the
// generation moves on and the handle turns empty. Dereferencing an empty handle throws
// DestroyedObjectError, never undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiosa {

class DestroyedObjectError : public std::logic_error {
 public:
  explicit DestroyedObjectError(const std::string& what) : std::logic_error(what) {}
};

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects of one size sit together, reused lowest address first (see ObjectPool). The size is
  // the dynamic type's: the destructor is virtual.
  static void* operator new(size_t size);
  static void operator delete(void* object, size_t size) noexcept;

  ObjectId id() const { return id_; }
  /// Unique per object for the whole run (slot indices are reused, instance ids are not).
  int64_t instanceId() const { return instanceId_; }

 private:
  ObjectId id_;
  int64_t instanceId_;
};

/// The table of live objects. Main thread only.
class ObjectTable {
 public:
  /// Inline: every handle dereference comes here.
  static Object* resolve(ObjectId id) {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];  // slot 0 never holds an object
    return s.generation == id.generation ? s.object : nullptr;
  }
  static size_t liveCount() { return live_; }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static ObjectId add(Object* o);
  static void remove(ObjectId id);

  static inline std::vector<Slot> slots_;  // constant-initialised: safe to use from any static
  static inline std::vector<uint32_t> free_;
  static inline size_t live_ = 0;
  static inline int64_t nextInstanceId_ = 1;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // Through Object: a class of the game may have a member of its own named `id`.
  Handle(const T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  Handle(const T& object) : id_(static_cast<const Object&>(object).id()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

  /// The object, or nullptr once it was deleted.
  T* get() const { return static_cast<T*>(ObjectTable::resolve(id_)); }
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }

  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  /// The object, or throws DestroyedObjectError.
  T* checked() const {
    T* p = get();
    if (!p) throw DestroyedObjectError("The object of type has been destroyed but you are still trying to access it.");
    return p;
  }

  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return !alive(); }

  /// A handle to a subtype, empty when the object is not one.
  template <class U>
  Handle<U> as() const { return Handle<U>(dynamic_cast<U*>(get())); }

 private:
  ObjectId id_;
};

}  // namespace kiosa
