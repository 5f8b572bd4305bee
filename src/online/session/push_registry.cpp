/*
 * Keeps a list of handlers for each command and delivers a push to them in list order. Add creates
 * the list on first use; removing handlers leaves an emptied list in the map, which Dispatch
 * treats like an unknown command. Handlers added or removed during a push count from the next one.
 */
#include "online/session/push_registry.h"

#include <algorithm>
#include <exception>

#include "platform/engine/debug.h"

namespace riposte {

void PushRegistry::Add(std::string_view command, Handler handler) {
  if (!handler) return;
  auto it = handlers_.find(command);
  if (it == handlers_.end()) it = handlers_.emplace(std::string(command), std::vector<Handler>{}).first;
  it->second.push_back(std::move(handler));
}

void PushRegistry::Remove(std::string_view command, const Handler& handler) {
  auto it = handlers_.find(command);
  if (it == handlers_.end()) return;
  std::erase(it->second, handler);
}

void PushRegistry::RemoveHandlersOfOwner(const void* owner) {
  // Null is refused because it would match every handler whose owner() is null.
  if (owner == nullptr) return;
  for (auto& [command, list] : handlers_) {
    (void)command;
    std::erase_if(list, [owner](const Handler& h) { return h.owner() == owner; });
  }
}

bool PushRegistry::Dispatch(std::string_view command, const RequestResult& result) const {
  auto it = handlers_.find(command);
  if (it == handlers_.end() || it->second.empty()) return false;
  // A copy: a handler may add or remove handlers of this command.
  const std::vector<Handler> handlers = it->second;
  for (const Handler& handler : handlers) {
    // Asked right before the call, since an earlier handler in this loop may have ended this one's
    // owner.
    if (!handler || !handler.target_alive()) continue;
    try {
      handler(result);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
  // Also true when every handler was skipped or threw.
  return true;
}

std::size_t PushRegistry::HandlerCount(std::string_view command) const {
  auto it = handlers_.find(command);
  return it == handlers_.end() ? 0 : it->second.size();
}

}  // namespace riposte
