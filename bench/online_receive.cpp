// The session's receive path for a logged-in player's answer (header, command table, decode,
// the waiting request found and its callback run) beside the decode of the same body alone, in
// the same run. Goal: the whole path costs at most twice the decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/job_runner.h"
#include "online/session/server_session.h"
#include "online/session/session_names.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "protocol_samples.h"

namespace {

using namespace riposte;

// Holds the requests' time-out jobs without running them: no frame passes in a benchmark.
class IdleJobRunner : public IJobRunner {
 public:
  engine::Routine Add(engine::Routine routine, bool) override { return routine; }
  void Remove(const engine::Routine&) override {}
  bool IsPaused() const override { return false; }
};

const std::vector<std::uint8_t>& Body() {
  static const std::vector<std::uint8_t> bytes =
      protocol::ProtocolSerializer::Serialize(bench_samples::MakeExtendedPlayer());
  return bytes;
}

void BM_ExtendedPlayer_Decode(benchmark::State& state) {
  protocol::CommandTypeRegistry::RegisterAll();
  const protocol::MessageDescriptor* type = protocol::CommandTypeRegistry::GetResponseType(protocol::Command::GetPlayer);
  for (auto _ : state) {
    auto player = protocol::ProtocolSerializer::Deserialize(Body(), type);
    benchmark::DoNotOptimize(player);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body().size()));
}

void BM_ExtendedPlayer_ReceivePath(benchmark::State& state) {
  protocol::CommandTypeRegistry::RegisterAll();
  IdleJobRunner runner;
  auto session = std::make_shared<ServerSession>(&runner);
  // A client that never connects: the requests wait, and the answers are ours.
  engine::realtime::ConnectionSettings settings;
  settings.port = 1;
  settings.connectTimeoutMs = 1;
  session->Connect(settings);
  auto data = std::make_shared<engine::realtime::ByteArray>(Body());
  std::int64_t received = 0;
  const ResultHandler onPlayer = [&received](const RequestResult& result) {
    if (result.GetPayload<protocol::ExtendedPlayer>()) ++received;
  };
  protocol::NullDTO none;
  std::vector<engine::realtime::RealtimeEvent> answers;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == answers.size()) {
      state.PauseTiming();
      answers.clear();
      next = 0;
      session->ProcessEvents();  // the kit's lines about the unsent requests
      for (std::size_t i = 0; i < names::session::kMaxPendingRequests; ++i) {
        const std::int32_t id = session->SendRequest(protocol::Command::GetPlayer, none, onPlayer);
        auto params = engine::realtime::ParamObject::New();
        params->PutInt(protocol::RequestEntries::kRequestId, id);
        params->PutInt(protocol::RequestEntries::kStatus, 0);
        params->PutByteArray(protocol::RequestEntries::kData, data);
        engine::realtime::RealtimeEvent event;
        event.kind = engine::realtime::EventKind::ExtensionResponse;
        event.cmd = std::string(protocol::Command::GetPlayer);
        event.params = std::move(params);
        answers.push_back(std::move(event));
      }
      state.ResumeTiming();
    }
    session->OnExtensionResponse(answers[next++]);
  }
  if (received != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("an answer went missing");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body().size()));
}

BENCHMARK(BM_ExtendedPlayer_Decode);
BENCHMARK(BM_ExtendedPlayer_ReceivePath);

}  // namespace
