#pragma once
// The server's chat: a line goes as a ChatEvent to the members of its channel (1 everybody
// online, 2 the sender's raid battle, 3 the sender's clan), the sender included; a muted sender's
// line is refused. Mutes are pushed to the muted player as PlayerMute. Everything runs on the
// server's loop.
#include <cstdint>
#include <string>

#include "protocol/clan_messages.h"
#include "server/server_script.h"

namespace riposte::game_server {

class GameServer;
struct Answer;
struct ServerPlayer;

class ChatModel {
 public:
  static constexpr std::size_t kMaxLineBytes = 1024;
  static constexpr std::int32_t kRefused = 1;
  // A mute's end: for good.
  static constexpr std::int64_t kForGood = -1;

  explicit ChatModel(GameServer& server) : server_(server) {}

  // The player's line (command 43).
  Answer Send(ServerPlayer& player, const protocol::ChatRequest& request);
  // A script line: a scripted member's chat line or a mute.
  bool Apply(const ChatLine& line);
  // Mutes the player on the channel for the milliseconds from now (kForGood: for good, 0: lifts it)
  // and pushes the mute's end to the player.
  void Mute(ServerPlayer& player, std::int32_t channel, std::int64_t ms);
  // The mute's end on the server clock; 0 none, kForGood for good. The player's record carries it.
  std::int64_t MutedUntil(std::int64_t player_id, std::int32_t channel) const;

 private:
  bool IsMuted(std::int64_t player_id, std::int32_t channel) const;

  GameServer& server_;
};

}  // namespace riposte::game_server
