#pragma once
// Small integer ids for callbacks that wait for a server answer. Ids start at 1 and are never
// handed out twice; a window that closes cuts its callbacks out by naming itself as the target,
// so late answers find nothing to call.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generic/callback_target.h"

namespace riposte {

// T is a callback with a target: engine::Delegate<...> or anything with owner() and a null state.
template <class T>
class IdRegistry {
 public:
  IdRegistry() = default;
  virtual ~IdRegistry() = default;

  int Add(T callback) {
    ++last_id_;
    items_[last_id_] = std::move(callback);
    return last_id_;
  }

  // Null for an absent id and for a callback that was cut out.
  T Find(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? T{} : it->second;
  }

  bool Remove(int id) { return items_.erase(id) > 0; }

  // Cuts out every callback bound to the target; the ids stay (found as null) until removed.
  template <class O>
  void RemoveByTarget(const O* target) {
    const void* address = CallbackTarget(target);
    if (!address) return;
    std::vector<int> ids;
    for (const auto& [id, callback] : items_) {
      if (callback && callback.owner() == address) ids.push_back(id);
    }
    for (int id : ids) items_[id] = T{};
  }

  std::size_t size() const { return items_.size(); }

 private:
  std::unordered_map<int, T> items_;
  int last_id_ = 0;
};

}  // namespace riposte
