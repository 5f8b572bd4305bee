#pragma once
// The handlers of server pushes, by command. Each push goes to every handler of its command in
// the order they were added; an exception of one is logged and the next still runs. Handlers
// carry their owner, so a closing window can take its handlers off in one call. Main thread.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "online/session/request_result.h"
#include "platform/engine/event.h"

namespace riposte {

class PushRegistry {
 public:
  using Handler = ResultListener;

  // Appends to the command's list; no duplicate check.
  void Add(std::string_view command, Handler handler);
  void Add(std::string_view command, ResultHandler handler) { Add(command, Handler(std::move(handler))); }
  void AddHandler(std::string_view command, Handler handler) { Add(command, std::move(handler)); }

  // Removes every equal handler of the command; an unknown command is ignored.
  void Remove(std::string_view command, const Handler& handler);
  void RemoveHandler(std::string_view command, const Handler& handler) { Remove(command, handler); }
  // Removes every handler the owner holds, of every command.
  template <class T>
  void RemoveHandlersOf(const T* owner) {
    RemoveHandlersOfOwner(engine::detail::OwnerAddress(owner));
  }
  void RemoveHandlersOfOwner(const void* owner);

  // Every handler of the command, in order; true when the command had any.
  bool Dispatch(std::string_view command, const RequestResult& result) const;

  std::size_t HandlerCount(std::string_view command) const;
  void Clear() { handlers_.clear(); }

 private:
  std::map<std::string, std::vector<Handler>, std::less<>> handlers_;
};

}  // namespace riposte
