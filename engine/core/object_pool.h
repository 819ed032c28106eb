#pragma once
// Places for engine objects, grouped by size class.
//
// Each size class (16-byte granules up to kMaxPooledSize bytes; above kLineFrom bytes, whole cache
// lines, so that an object's fields fall on the lines its layout plans for) owns 64 KB slabs
// aligned to their size; a place finds its slab by masking its address. A request always takes the free place of
// lowest address in its class, so a scene built after another one was destroyed is laid out in
// creation order again and walks over it in that order stay close in memory. Larger requests go
// to ::operator new. Main thread only, like the object table.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kiosa {

/// Whether engine objects live in the pool: not under AddressSanitizer, so that it still sees use
/// after delete.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kObjectsPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kObjectsPooled = false;
#else
inline constexpr bool kObjectsPooled = true;
#endif
#else
inline constexpr bool kObjectsPooled = true;
#endif

class ObjectPool {
 public:
  static constexpr size_t kGranule = 16;
  static constexpr size_t kLine = 64;
  static constexpr size_t kLineFrom = 128;  // larger places are whole lines, line-aligned
  static constexpr size_t kMaxPooledSize = 1024;

  /// The bytes of the place a request of `size` gets.
  static constexpr size_t placeBytes(size_t size) {
    const size_t unit = size > kLineFrom ? kLine : kGranule;
    return size ? (size + unit - 1) / unit * unit : kGranule;
  }
  static constexpr size_t kSlabBytes = size_t{64} << 10;

  constexpr ObjectPool() = default;

  /// A place of placeBytes(size) bytes, aligned to 16 bytes, or to a line when above kLineFrom. Throws std::bad_alloc when memory is out.
  void* allocate(size_t size);
  /// Gives back a place from allocate(size), with the same size.
  void release(void* place, size_t size) noexcept;

  /// Slabs held, over every class.
  size_t slabCount() const { return slabCount_; }
  /// Frees every slab. Only when no place of this pool is in use any more.
  void releaseSlabs() noexcept;

 private:
  struct Slab;
  struct SizeClass {
    Slab* first = nullptr;  // slabs sorted by address
    Slab* hint = nullptr;   // every slab before it is full
  };
  static constexpr size_t kClassCount = kMaxPooledSize / kGranule;

  Slab* slabWithFreePlace(SizeClass& sizeClass, size_t classIndex);
  Slab* addSlab(SizeClass& sizeClass, size_t classIndex);

  std::array<SizeClass, kClassCount> classes_{};
  size_t slabCount_ = 0;
};

}  // namespace kiosa
