#pragma once
// The objects one per-frame pass drives, kept in creation order (the order a walk over all
// live objects would meet them), so a frame touches only those and not every live object.
// Owners add an object when it starts to count (enabled) and remove it when it stops
// (disabled, destroyed); the pass takes a copy first, so callbacks may change the list.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/object.h"

namespace engine::detail {

template <class T>
class PassList {
 public:
  // Adding twice keeps one entry.
  void Add(T* obj) {
    if (!obj) return;
    if (items_.empty() || Order(items_.back()) < Order(obj)) {
      items_.push_back(obj);  // the usual case: the newest object
      return;
    }
    auto it = Find(obj);
    if (it != items_.end() && *it == obj) return;
    items_.insert(it, obj);
  }
  void Remove(const T* obj) {
    if (!obj) return;
    auto it = Find(obj);
    if (it != items_.end() && *it == obj) items_.erase(it);
  }
  bool Contains(const T* obj) const {
    auto it = Find(obj);
    return obj && it != items_.end() && *it == obj;
  }
  size_t size() const { return items_.size(); }
  // The members as references, into `out` (its storage is reused, so a steady frame
  // allocates nothing); objects destroyed meanwhile read as null.
  void CopyTo(std::vector<Ref<T>>& out) const {
    out.clear();
    for (T* obj : items_) out.emplace_back(obj);
  }

 private:
  static uint64_t Order(const T* obj) { return static_cast<const Object*>(obj)->creation_order(); }
  typename std::vector<T*>::const_iterator Find(const T* obj) const {
    return std::lower_bound(items_.begin(), items_.end(), Order(obj),
                            [](const T* a, uint64_t order) { return Order(a) < order; });
  }
  typename std::vector<T*>::iterator Find(const T* obj) {
    return std::lower_bound(items_.begin(), items_.end(), Order(obj),
                            [](const T* a, uint64_t order) { return Order(a) < order; });
  }

  std::vector<T*> items_;
};

}  // namespace engine::detail
