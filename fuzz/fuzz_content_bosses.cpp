// The game server's reader of the served online groups table over any text: an error keeps no
// line, the bosses stay within their bound, and what it reads is applied to a server's raid model.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/content_bosses.h"
#include "server/game_server.h"
#include "server/raid_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace riposte::game_server;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ContentBosses read = ContentBossReader::Read(text);
  if (read.error && !read.lines.empty()) __builtin_trap();
  ServerOptions options;
  options.seed = 1;
  GameServer server(options);
  std::size_t bosses = 0;
  for (const RaidLine& line : read.lines) {
    if (line.what == RaidLine::What::Boss) ++bosses;
    else if (line.what != RaidLine::What::Place) __builtin_trap();
    server.raid().Apply(line);
  }
  if (bosses > ContentBossReader::kMaxBosses) __builtin_trap();
  return 0;
}
