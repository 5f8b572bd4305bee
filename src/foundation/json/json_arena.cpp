#include "foundation/internal/json/json_arena.h"

#include <algorithm>
#include <new>

namespace riposte {

struct alignas(JsonArena::kAlign) JsonArena::Block {
  Block* next;
  size_t size;
};

namespace {

// Blocks double up to this size; the tree of a large text takes several.
constexpr size_t kLargestBlock = (size_t{64} << 10) - 64;
constexpr size_t kSmallestBlock = 512;
// Largest blocks kept per thread for the next reading: without them every large reply would
// fault its pages in afresh, since malloc gives the top of the heap back when they are freed.
constexpr int kKeptBlocks = 16;

void* NewBlock(size_t size) {
  return ::operator new(size, std::align_val_t{JsonArena::kAlign});
}
void DeleteBlock(void* block) {
  ::operator delete(block, std::align_val_t{JsonArena::kAlign});
}

struct KeptBlocks {
  void* blocks[kKeptBlocks];
  int count = 0;
  ~KeptBlocks() {
    while (count > 0) DeleteBlock(blocks[--count]);
  }
};
thread_local KeptBlocks kept;

}  // namespace

JsonArena* JsonArena::Make(size_t expected) {
  auto* arena = new JsonArena();
  arena->next_size_ = std::clamp(expected, kSmallestBlock, kLargestBlock);
  return arena;
}

void JsonArena::Grow(size_t bytes) {
  const size_t size = std::max(next_size_, bytes);
  void* raw = size == kLargestBlock && kept.count > 0 ? kept.blocks[--kept.count]
                                                      : NewBlock(sizeof(Block) + size);
  auto* block = new (raw) Block{blocks_, size};
  blocks_ = block;
  at_ = reinterpret_cast<char*>(block + 1);
  end_ = at_ + size;
  next_size_ = std::min(next_size_ * 2, kLargestBlock);
}

void JsonArena::Free() {
  for (Block* b = blocks_; b;) {
    Block* next = b->next;
    if (b->size == kLargestBlock && kept.count < kKeptBlocks) {
      kept.blocks[kept.count++] = b;
    } else {
      DeleteBlock(b);
    }
    b = next;
  }
  delete this;
}

}  // namespace riposte
