/*
 * Takes a chat line through its checks, gathers the receiving users for its channel and posts the
 * delivery to the server's loop. Mutes live in each player's own map, keyed by channel: Send
 * consults them through IsMuted, and Mute changes them. Apply feeds scripted lines into the same
 * two methods, so a script's line meets the same refusals as a player's.
 */
#include "server/chat_model.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

using protocol::Command;
namespace p = protocol;

constexpr std::int32_t kCommon = 1;
constexpr std::int32_t kRaidBattle = 2;
constexpr std::int32_t kClan = 3;

}  // namespace

std::int64_t ChatModel::MutedUntil(std::int64_t player_id, std::int32_t channel) const {
  const ServerPlayer* player = server_.players().ById(player_id);
  if (player == nullptr) return 0;
  const auto it = player->mutes.find(channel);
  return it == player->mutes.end() ? 0 : it->second;
}

// A mute that has run out stays in the map and just stops counting: with an end of 65000 the
// player is muted at 64999 and free at 65000. kForGood is negative, so the clock comparison alone
// would miss it.
bool ChatModel::IsMuted(std::int64_t player_id, std::int32_t channel) const {
  const std::int64_t until = MutedUntil(player_id, channel);
  return until == kForGood || until > server_.NowMs();
}

void ChatModel::Mute(ServerPlayer& player, std::int32_t channel, std::int64_t ms) {
  // Turns a duration into an end on the server clock: at 5000, an ms of 60000 gives 65000.
  // kForGood is tested first, since as a negative number it would otherwise become 0 and lift the
  // mute.
  const std::int64_t until = ms == kForGood ? kForGood : ms <= 0 ? 0 : server_.NowMs() + ms;
  if (until == 0) {
    player.mutes.erase(channel);
  } else {
    player.mutes[channel] = until;
  }
  auto mute = std::make_shared<p::PlayerMute>();
  mute->set_type(static_cast<p::ChatMessageType>(channel));
  mute->set_millis(until);
  server_.clan().PushToPlayer(player.id, Command::PlayerMuted, mute);
}

Answer ChatModel::Send(ServerPlayer& player, const p::ChatRequest& request) {
  const auto channel = static_cast<std::int32_t>(request.get_type());
  // A missing message becomes an empty one, which the length check below refuses.
  const std::string text = request.get_message().value_or(std::string());
  if (channel < kCommon || channel > kClan) return Answer::Fail(kRefused, "No chat channel with this number");
  if (text.empty() || text.size() > kMaxLineBytes) return Answer::Fail(kRefused, "A chat line is 1 to 1024 bytes");
  if (IsMuted(player.id, channel)) return Answer::Fail(kRefused, "The player is muted on this channel");
  std::vector<std::string> users;
  if (channel == kClan) {
    const ServerClan* clan = server_.clan().OfPlayer(player);
    if (clan == nullptr) return Answer::Fail(kRefused, "The player is in no clan");
    for (const std::int64_t id : server_.clan().MemberIds(*clan)) {
      // A member with no user to push to is left out.
      if (auto user = server_.players().UserOf(id)) users.push_back(*user);
    }
  } else if (channel == kRaidBattle) {
    users = server_.raid().BattleUsersOf(player);
    if (users.empty()) return Answer::Fail(kRefused, "The player is in no raid battle");
  } else {
    users = server_.OnlineUsers();
  }
  auto event = std::make_shared<p::ChatEvent>();
  event->set_sender_id(player.id);
  event->set_sender_display_name(player.nickname);
  event->set_type(request.get_type());
  event->set_message(text);
  auto now = std::make_shared<p::Timestamp>();
  now->set_value(server_.NowMs());
  event->set_timestamp(now);
  // After the answer, so that the sender reads the answer before its own line.
  server_.Post([this, users = std::move(users), event] {
    // A user listed twice gets the line once. The job holds its own list and a share of the event,
    // because Send has returned by the time it runs.
    std::set<std::string> told;
    for (const std::string& user : users) {
      if (told.insert(user).second) server_.PushToUser(user, Command::ChatMessage, event.get());
    }
  });
  return Answer::Ok(std::make_shared<p::NullDTO>());
}

bool ChatModel::Apply(const ChatLine& line) {
  ServerPlayer* player = server_.players().Of(line.user);
  if (player == nullptr) return false;
  if (line.mute) {
    Mute(*player, line.channel, line.ms);
    return true;
  }
  p::ChatRequest request;
  request.set_type(static_cast<p::ChatMessageType>(line.channel));
  request.set_message(line.text);
  return Send(*player, request).status == 0;
}

}  // namespace riposte::game_server
