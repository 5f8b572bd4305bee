// Whatever the server sends goes through the session's dispatch. The first byte chooses how many
// requests wait (with and without time-outs) and whether push handlers listen; the rest is read
// as the transport's frames, each an envelope of a command ("c", or "i" as an index into the
// commands the requests use) and its parameters ("p"). Every request's callback runs at most once
// while the frames arrive, and exactly once when the rest is cancelled; the table stays bounded.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "online/session/server_session.h"
#include "online/session/session_names.h"
#include "platform/realtime/transport.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"

using namespace riposte;

namespace {

constexpr std::string_view kCommands[] = {protocol::Command::Ping, protocol::Command::GetPlayer,
                                          protocol::Command::CreatePlayer, protocol::Command::ReceiveGift,
                                          protocol::Command::Kicked, protocol::Command::RestartNotice};

std::shared_ptr<ServerSession> MakeSession() {
  protocol::CommandTypeRegistry::RegisterAll();
  auto session = std::make_shared<ServerSession>();
  // A client that never connects: requests are taken and wait, and no answer comes but ours.
  engine::realtime::ConnectionSettings settings;
  settings.host = "127.0.0.1";
  settings.port = 1;
  settings.connectTimeoutMs = 1;
  session->Connect(settings);
  return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::shared_ptr<ServerSession> session = MakeSession();
  if (size == 0) return 0;
  const int requests = data[0] & 7;
  const bool handlers = (data[0] & 8) != 0;
  protocol::ProtocolRequest::SetRequestCounterForTests(1);
  std::map<std::int32_t, int> calls;
  for (int i = 0; i < requests; ++i) {
    const std::string_view command = kCommands[i % 4];
    auto message = protocol::CommandTypeRegistry::GetRequestType(command)->New();
    auto id = std::make_shared<std::int32_t>(-1);
    *id = session->SendRequest(
        command, *message, [&calls, id](const RequestResult&) { ++calls[*id]; }, {},
        (i & 1) ? 1000.0f : 0.0f);
    if (*id == -1) __builtin_trap();
    calls[*id] = 0;
  }
  int pushes = 0;
  if (handlers) {
    for (std::string_view command : kCommands) {
      session->PushHandlers().Add(command, [&pushes](const RequestResult& r) {
        if (r.GetRequestId() != -1) __builtin_trap();
        ++pushes;
      });
    }
  }
  engine::realtime::wire::FrameReader reader;
  reader.Feed(std::span(data + 1, size - 1));
  try {
    while (auto envelope = reader.Next()) {
      engine::realtime::RealtimeEvent event;
      event.kind = engine::realtime::EventKind::ExtensionResponse;
      if (envelope->Contains("i")) {
        event.cmd = std::string(kCommands[static_cast<std::uint32_t>(envelope->GetInt("i")) % std::size(kCommands)]);
      } else {
        event.cmd = envelope->GetText("c").value_or("");
      }
      event.params = envelope->GetObject("p");
      if (!event.params) event.params = engine::realtime::ParamObject::New();
      session->OnExtensionResponse(event);
      for (const auto& [id, n] : calls) {
        if (n > 1) __builtin_trap();
      }
      if (session->PendingCount() > names::session::kMaxPendingRequests) __builtin_trap();
    }
  } catch (const engine::realtime::ParamFormatError&) {
  }
  session->CancelAllRequests();
  for (const auto& [id, n] : calls) {
    if (n != 1) __builtin_trap();
  }
  if (session->PendingCount() != 0) __builtin_trap();
  session->PushHandlers().Clear();
  // The kit's log lines of the unsent requests: taken, so that one input's memory ends with it.
  session->ProcessEvents();
  return 0;
}
