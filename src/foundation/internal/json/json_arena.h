#pragma once
// The storage of the nodes one text is read into: blocks taken in order and given back all at
// once. Each node keeps its own shared count, its control block in the blocks beside it, and
// each of them holds the storage: the storage never owns a node, so a read node may go into any
// tree (the reading's own included) without a cycle, and a part of a read tree may outlive the
// rest. That trade keeps a whole reply's storage while any of its nodes lives.
#include <ext/atomicity.h>

#include <cstddef>

namespace riposte {

class JsonArena {
 public:
  // An arena held once by its maker (Drop gives that hold back); `expected` sizes the first
  // block.
  static JsonArena* Make(size_t expected);

  JsonArena(const JsonArena&) = delete;
  JsonArena& operator=(const JsonArena&) = delete;

  // Only the reader takes storage, on its one thread, while it holds the arena.
  void* Take(size_t bytes) {
    bytes = (bytes + (kAlign - 1)) & ~(kAlign - 1);
    if (static_cast<size_t>(end_ - at_) < bytes) Grow(bytes);
    void* p = at_;
    at_ += bytes;
    return p;
  }
  // Counted as shared counts are, since nodes may be let go on any thread.
  void Hold() { __gnu_cxx::__atomic_add_dispatch(&holds_, 1); }
  void Drop() {
    if (__gnu_cxx::__exchange_and_add_dispatch(&holds_, -1) == 1) Free();
  }

  static constexpr size_t kAlign = 16;

 private:
  struct Block;
  JsonArena() = default;
  void Grow(size_t bytes);
  void Free();

  _Atomic_word holds_ = 1;
  char* at_ = nullptr;
  char* end_ = nullptr;
  Block* blocks_ = nullptr;
  size_t next_size_ = 0;
};

// The allocator of nodes read into an arena: every allocation holds the arena until it is
// given back.
template <class T>
class JsonArenaAllocator {
 public:
  using value_type = T;
  static_assert(alignof(T) <= JsonArena::kAlign);

  explicit JsonArenaAllocator(JsonArena* arena) : arena_(arena) {}
  template <class U>
  JsonArenaAllocator(const JsonArenaAllocator<U>& other) : arena_(other.arena()) {}

  T* allocate(size_t n) {
    void* p = arena_->Take(n * sizeof(T));
    arena_->Hold();
    return static_cast<T*>(p);
  }
  void deallocate(T*, size_t) { arena_->Drop(); }
  JsonArena* arena() const { return arena_; }

  template <class U>
  bool operator==(const JsonArenaAllocator<U>& other) const {
    return arena_ == other.arena();
  }

 private:
  JsonArena* arena_;
};

}  // namespace riposte
