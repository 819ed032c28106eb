#include "engine/core/object_pool.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <new>

namespace kiosa {

// A slab: this header, then its places. Bit i of freeBits is set while place i is free.
struct ObjectPool::Slab {
  static constexpr size_t kMaxPlaces = 4096;
  static constexpr size_t kWords = kMaxPlaces / 64;

  Slab* next = nullptr;
  uint32_t placeBytes = 0;
  uint32_t freeCount = 0;
  uint32_t firstFreeWord = 0;  // no word before it has a free place
  uint64_t freeBits[kWords] = {};

  static Slab* of(const void* place) {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(place) & ~(uintptr_t{kSlabBytes} - 1));
  }
  static size_t placesOffset() { return (sizeof(Slab) + 63) & ~size_t{63}; }
  std::byte* places() { return reinterpret_cast<std::byte*>(this) + placesOffset(); }
};

namespace {

size_t classOf(size_t size) { return ObjectPool::placeBytes(size) / ObjectPool::kGranule - 1; }

bool below(const void* a, const void* b) {
  return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
}

}  // namespace

void* ObjectPool::allocate(size_t size) {
  if (size > kMaxPooledSize) return ::operator new(size);
  const size_t classIndex = classOf(size);
  Slab* slab = slabWithFreePlace(classes_[classIndex], classIndex);
  uint32_t word = slab->firstFreeWord;
  while (slab->freeBits[word] == 0) ++word;
  const int bit = std::countr_zero(slab->freeBits[word]);
  slab->freeBits[word] &= slab->freeBits[word] - 1;
  slab->firstFreeWord = word;
  --slab->freeCount;
  return slab->places() + (size_t{word} * 64 + static_cast<size_t>(bit)) * slab->placeBytes;
}

void ObjectPool::release(void* place, size_t size) noexcept {
  if (size > kMaxPooledSize) {
    ::operator delete(place);
    return;
  }
  Slab* slab = Slab::of(place);
  assert(slab->placeBytes == (classOf(size) + 1) * kGranule);
  const size_t index = static_cast<size_t>(static_cast<std::byte*>(place) - slab->places()) / slab->placeBytes;
  const auto word = static_cast<uint32_t>(index / 64);
  slab->freeBits[word] |= uint64_t{1} << (index % 64);
  slab->firstFreeWord = std::min(slab->firstFreeWord, word);
  ++slab->freeCount;
  SizeClass& sizeClass = classes_[classOf(size)];
  if (below(slab, sizeClass.hint)) sizeClass.hint = slab;
}

ObjectPool::Slab* ObjectPool::slabWithFreePlace(SizeClass& sizeClass, size_t classIndex) {
  Slab* slab = sizeClass.hint;
  while (slab && slab->freeCount == 0) slab = slab->next;
  if (!slab) slab = addSlab(sizeClass, classIndex);
  sizeClass.hint = slab;
  return slab;
}

// Called only when every slab of the class is full, so the new one is the first with a free place
// wherever it lands in address order.
ObjectPool::Slab* ObjectPool::addSlab(SizeClass& sizeClass, size_t classIndex) {
  static_assert((kSlabBytes - sizeof(Slab)) / kGranule <= Slab::kMaxPlaces);
  // Held until releaseSlabs(); the process-wide pool keeps its slabs for the life of the process.
  void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
  if (!memory) throw std::bad_alloc();
  Slab* slab = ::new (memory) Slab;
  slab->placeBytes = static_cast<uint32_t>((classIndex + 1) * kGranule);
  slab->freeCount = static_cast<uint32_t>((kSlabBytes - Slab::placesOffset()) / slab->placeBytes);
  for (uint32_t i = 0; i < slab->freeCount; ++i) slab->freeBits[i / 64] |= uint64_t{1} << (i % 64);
  Slab** link = &sizeClass.first;
  while (*link && below(*link, slab)) link = &(*link)->next;
  slab->next = *link;
  *link = slab;
  ++slabCount_;
  return slab;
}

void ObjectPool::releaseSlabs() noexcept {
  for (SizeClass& sizeClass : classes_) {
    for (Slab* slab = sizeClass.first; slab;) {
      Slab* next = slab->next;
      std::free(slab);
      slab = next;
    }
    sizeClass = {};
  }
  slabCount_ = 0;
}

}  // namespace kiosa
