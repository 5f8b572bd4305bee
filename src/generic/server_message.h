#pragma once
// The one typed entry to server data: an answer's or push's body as the message type the handler
// expects, checked against the command table. A mismatch is logged and the caller still gets the
// body when it fits; otherwise none.
//
// Also: forgetting every answer listener of one target (a closing window) in the requests that
// still wait for their answers.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/log.h"
#include "generic/type_util.h"
#include "protocol/command_table.h"
#include "protocol/message.h"

namespace riposte {

class ServerMessage {
 public:
  // `result` is a request result: GetCommand() gives the command name, GetBody() the decoded
  // body (a shared protocol record, null without one).
  template <class T, class Result>
  static std::shared_ptr<T> GetPayload(const Result& result) {
    static_assert(std::is_base_of_v<protocol::Message, T>, "payloads are protocol messages");
    const std::shared_ptr<protocol::Message>& body = result.GetBody();
    if (!body) return nullptr;
    const std::string command(result.GetCommand());
    const protocol::MessageDescriptor* registered =
        protocol::CommandTypeRegistry::GetResponseType(command);
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(body);
    if (registered == &T::Descriptor() && typed) return typed;
    Log::Error("Payload of command " + command + " is registered as " +
               std::string(registered ? registered->name() : "") + " but was asked for as " +
               std::string(T::Descriptor().name()));
    return typed;
  }
  // A missing result is the caller's error.
  template <class T, class Result>
  static std::shared_ptr<T> GetPayload(const std::shared_ptr<Result>& result) {
    return GetPayload<T>(*Guard::NotNull(result, "result"));
  }

  // Removes the target's listeners from every pending request of the table; the requests left
  // without a listener are removed after the walk, their timers stopped.
  // `table.entries()` maps request ids to requests (or pointers to them); a request's
  // RemoveCallbacksOf(target) removes that target's listeners and answers whether none is left;
  // `table.Remove(id, stopTimer)` removes one request.
  template <class Table, class T>
  static void RemoveByTarget(Table& table, const T* target) {
    std::vector<int> emptied;
    for (auto& [id, request] : table.entries()) {
      if (Deref(request).RemoveCallbacksOf(target)) emptied.push_back(id);
    }
    for (int id : emptied) table.Remove(id, true);
  }

 private:
  template <class R>
  static auto& Deref(R& request) {
    if constexpr (requires { *request; }) {
      return *request;
    } else {
      return request;
    }
  }
};

}  // namespace riposte
