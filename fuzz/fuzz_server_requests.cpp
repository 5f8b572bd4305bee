// The game server's handling of what a client sends: any bytes as frames, through the handshake,
// the login and every command's handler. The first byte: bit 0 logs the connection in first
// (the digest needs the server's token, which no input can know); the other bits, the size of
// the reads the rest is cut into (0: one read). Each read moves the server clock a second on.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/realtime/transport.h"
#include "protocol/protocol_request.h"
#include "protocol/session_messages.h"
#include "server/game_server.h"

namespace {

namespace wire = engine::realtime::wire;
using riposte::game_server::GameServer;

void Feed(GameServer& server, std::uint64_t id, const engine::realtime::ParamObject& envelope) {
  const auto frame = wire::EncodeFrame(envelope);
  server.Receive(id, frame);
}

void LogIn(GameServer& server, std::uint64_t id) {
  Feed(server, id, wire::Envelope(wire::FrameKind::Handshake));
  const auto out = server.TakeOutput(id);
  wire::FrameReader reader;
  reader.Feed(out);
  const auto ok = reader.Next();
  const std::string token = ok ? ok->GetText(wire::key::kToken).value_or("") : "";
  riposte::protocol::LoginRequest login;
  login.set_version(35);
  login.set_primary_auth_token(riposte::protocol::ProtocolRequest::CreateDeviceAuthToken(
      "fuzz-user", riposte::game_server::LoginDigest(token, "fuzz-user")));
  engine::realtime::ParamObject envelope = wire::Envelope(wire::FrameKind::Login);
  envelope.PutText(wire::key::kZone, "riposte");
  envelope.PutObject(wire::key::kParams, riposte::protocol::ProtocolRequest::Create(login));
  Feed(server, id, envelope);
  server.TakeOutput(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  riposte::game_server::ServerOptions options;
  options.seed = 1;
  options.manual_clock_ms = 1800000000000;
  GameServer server(options);
  // A player and a raid boss with a participant, so the raid commands meet battles, and clans
  // the player is in and may join, so the clan commands meet members.
  const auto script = riposte::game_server::ScriptReader::ReadText(
      "player fuzz-user Fuzzer cheater\nraid wait 500\n"
      "player clan-lead Lead\nclan create 1 Wolves\nclan member 1 clan-lead role 1\n"
      "clan member 1 fuzz-user role 2\nclan create 2 Ravens rating 5\n"
      "raid boss 11 hp 600 cooldown 1 skip 1 2 time 20000 members 3 factor 0.1\n"
      "raid place 11 2 rating 5 gems 3 loot box\nraid participant 11 Brute\n"
      "raid round 11 Brute 1000 50\nraid leave 11 Brute 3000\n");
  for (const auto& command : script.commands) server.Run(command);
  const std::uint64_t id = server.OpenVirtual();
  if (data[0] & 1) LogIn(server, id);
  const std::size_t piece = data[0] >> 1;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  while (!rest.empty()) {
    const std::size_t n = piece == 0 ? rest.size() : std::min(piece, rest.size());
    server.Receive(id, rest.first(n));
    rest = rest.subspan(n);
    // Each read a second later on the server clock: the matcher, the pushes, the battle's end.
    server.AdvanceClock(1000);
    server.RunOnce(0);
  }
  server.TakeOutput(id);
  return 0;
}
