#pragma once
// Push handlers by server command: each command keeps its handlers in the order they came (the
// same handler may come twice). A dispatch runs a copy of the command's list, each handler in
// its own guard, so a failing handler is logged and the others still run, and handlers added or
// removed meanwhile change only later dispatches. R is the push's result and answers
// GetCommand().
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/callbacks.h"
#include "platform/engine/event.h"

namespace riposte {

template <class R>
class HandlerListMap {
 public:
  using Handler = engine::Delegate<void(const R&)>;

  void Subscribe(const std::string& command, Handler handler) {
    map_[command].push_back(std::move(handler));
  }
  // The first occurrence only; an unknown command or handler changes nothing.
  void Unsubscribe(std::string_view command, const Handler& handler) {
    auto it = map_.find(command);
    if (it == map_.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
  }
  void Dispatch(const R& result) {
    auto it = map_.find(result.GetCommand());
    if (it == map_.end()) return;
    const std::vector<Handler> handlers = it->second;
    Callbacks::SafeForEach(handlers, [&](const Handler& h) {
      if (h.target_alive()) h(result);
    });
  }
  void Clear() { map_.clear(); }
  std::size_t Count(std::string_view command) const {
    auto it = map_.find(command);
    return it == map_.end() ? 0 : it->second.size();
  }

 private:
  std::map<std::string, std::vector<Handler>, std::less<>> map_;
};

// A map of its own made as a copy of another holder's, entry by entry in its order.
template <class K, class V>
class MapCopyHolder {
 public:
  MapCopyHolder() = default;
  explicit MapCopyHolder(const MapCopyHolder& other) : map(other.map) {}
  MapCopyHolder& operator=(const MapCopyHolder&) = default;
  std::map<K, V> map;
};

}  // namespace riposte
