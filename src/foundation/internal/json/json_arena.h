#pragma once
// The storage of the nodes one text is read into, and their one owner. A read node is held
// through the arena: every Ptr to it given out shares the arena's count, so a part of a read tree
// may outlive the rest, and the nodes go together when the last of them does (a whole reply's
// storage stays while any of its nodes lives). Inside the reading's own containers a child of the
// same reading is kept without a count, since the arena holds it; JsonNode::Shared turns such a
// child into a Ptr to keep.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json/json_node.h"

namespace riposte {

class JsonArena : public std::enable_shared_from_this<JsonArena> {
 public:
  explicit JsonArena(size_t expected);
  ~JsonArena();
  JsonArena(const JsonArena&) = delete;
  JsonArena& operator=(const JsonArena&) = delete;

  // Only the reader makes nodes, on one thread, while it holds the arena.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    static_assert(alignof(T) <= kAlign);
    if constexpr (kNeedsDestroy<T>) owned_.push_back(nullptr);  // room first: no node untracked
    // Default-initialised when made without arguments: the members have their own initialisers,
    // and value-initialising would clear the whole node first.
    T* node;
    if constexpr (sizeof...(Args) == 0) {
      node = new (Take(sizeof(T))) T;
    } else {
      node = new (Take(sizeof(T))) T(std::forward<Args>(args)...);
    }
    node->arena_ = this;
    if constexpr (kNeedsDestroy<T>) owned_.back() = node;
    return node;
  }
  // Room for the children of the reading's containers: taken by the reader while it reads, and
  // under a lock once the reading is given out (a read container may grow on any thread).
  void* ChildRoom(size_t bytes);
  // The reader is done: from here on the nodes may be used from any thread.
  void EndReading() { reading_ = false; }
  // A Ptr to keep: it holds the arena.
  JsonNode::Ptr Share(JsonNode* node) { return JsonNode::Ptr(shared_from_this(), node); }
  // A child kept inside a container of the same reading.
  static JsonNode::Ptr Held(JsonNode* node) { return JsonNode::Ptr(JsonNode::Ptr(), node); }

  static constexpr size_t kAlign = 8;

 private:
  struct Block;
  // Numbers and flags own nothing, and are left to the blocks.
  template <class T>
  static constexpr bool kNeedsDestroy = !std::is_same_v<T, JsonNumber> && !std::is_same_v<T, JsonBool>;

  void* Take(size_t bytes) {
    bytes = (bytes + (kAlign - 1)) & ~(kAlign - 1);
    if (static_cast<size_t>(end_ - at_) < bytes) Grow(bytes);
    void* p = at_;
    at_ += bytes;
    return p;
  }
  void Grow(size_t bytes);

  char* at_ = nullptr;
  char* end_ = nullptr;
  Block* blocks_ = nullptr;
  size_t next_size_ = 0;
  std::vector<JsonNode*> owned_;
  bool reading_ = true;
  std::mutex lock_;
};

}  // namespace riposte
