// The answers of the commands the game sends today; feature work adds its own with SetHandler.
#include <algorithm>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

using protocol::Command;
namespace p = protocol;

// These refusals have a code of their own in the protocol. The other refusals made in this
// function's handlers use plain 1, the general error status, and differ only by their text.
constexpr std::int32_t kPlayerNotFound =
    static_cast<std::int32_t>(p::game::RequestErrorCode::PLAYER_NOT_FOUND);
constexpr std::int32_t kBadNickname =
    static_cast<std::int32_t>(p::game::RequestErrorCode::BAD_NICKNAME);
// A pack's gem price fails with this code and a price in a server currency with kNotEnoughItems,
// so the client can tell the two shortages apart without reading the text.
constexpr std::int32_t kServerHandlersNotEnoughGems =
    static_cast<std::int32_t>(p::game::RequestErrorCode::NOT_ENOUGH_GEMS);
constexpr std::int32_t kNotEnoughItems =
    static_cast<std::int32_t>(p::game::RequestErrorCode::NOT_ENOUGH_ITEMS);

// The cast is not checked at run time: T must be the type the command's request really has, or
// reading it is undefined. A handler that may be given another type needs a dynamic_cast, as
// GetLeague has.
template <class T>
const T& As(const p::Message& m) {
  return static_cast<const T&>(m);
}

Answer NoPlayer() {
  return Answer::Fail(kPlayerNotFound, "No player for this user");
}

std::shared_ptr<p::NullDTO> Empty() {
  return std::make_shared<p::NullDTO>();
}

// A handler that needs the user's player.
Handler WithPlayer(std::function<Answer(RequestContext&, ServerPlayer&, const p::Message&)> f) {
  // The player is looked up at every request, not once at registration, so a player created or
  // switched to since then is the one used. Without a player f is not called and the request fails
  // with PLAYER_NOT_FOUND; f can therefore take its player by reference and skip the check.
  return [f = std::move(f)](RequestContext& context, const p::Message& request) {
    ServerPlayer* player = context.server.players().Of(context.user);
    if (player == nullptr) return NoPlayer();
    return f(context, *player, request);
  };
}

// ExtendedOf's result is used without a null check, so the user must have a player by now:
// GetPlayer comes through WithPlayer, CreatePlayer has just created one, and SwitchPlayer comes
// here only after a switch that succeeded. The time is read for each answer, so the client gets
// the server clock with its player.
Answer Extended(RequestContext& context) {
  auto extended = context.server.players().ExtendedOf(context.user);
  context.server.leagues().Fill(*extended);
  auto now = std::make_shared<p::Timestamp>();
  now->set_value(context.server.NowMs());
  extended->set_timestamp(now);
  return Answer::Ok(extended);
}

}  // namespace

// Handlers are stored under the command's name and keep no state of their own: what they change
// lives in the server's models or the player, reached through the RequestContext. Commands that
// act for the user's own player are wrapped in WithPlayer; the plain lambdas also answer a user
// who has none. A refusal has to return before the first change to the player, since nothing here
// rolls a change back.
void GameServer::RegisterDefaultHandlers() {
  SetHandler(
      std::string(Command::GetPlayer),
      WithPlayer([](RequestContext& c, ServerPlayer&, const p::Message&) { return Extended(c); }));
  SetHandler(std::string(Command::CreatePlayer), [](RequestContext& c, const p::Message& m) {
    const std::string nickname = As<p::CreatePlayerRequest>(m).get_nickname().value_or("");
    // The nickname is checked before the existing player, so a bad one gets its own code in either
    // case. A request without a nickname is checked as an empty one.
    if (!PlayerBook::IsValidNickname(nickname)) {
      return Answer::Fail(kBadNickname, "A nickname is 3 to 16 letters, digits or '_'");
    }
    // Create is reached only for a user without a player, so a repeated request is refused here
    // rather than replacing or doubling the player.
    if (c.server.players().Of(c.user) != nullptr) return Answer::Fail(1, "The user has a player");
    c.server.players().Create(c.user, nickname);
    return Extended(c);
  });
  SetHandler(std::string(Command::SwitchPlayer), [](RequestContext& c, const p::Message&) {
    if (!c.server.players().Switch(c.user)) return Answer::Fail(1, "No linked player");
    // Extended looks the user up again, so the answer shows the player the user has after the
    // switch.
    return Extended(c);
  });
  // The client's time goes back unchanged beside the server's, so the client can pair the answer
  // with its own clock. No player is needed.
  SetHandler(std::string(Command::Ping), [](RequestContext& c, const p::Message& m) {
    auto answer = std::make_shared<p::PingResponse>();
    auto client = std::make_shared<p::Timestamp>();
    client->set_value(As<p::Timestamp>(m).get_value());
    auto server = std::make_shared<p::Timestamp>();
    server->set_value(c.server.NowMs());
    answer->set_clientTimestamp(client);
    answer->set_serverTimestamp(server);
    return Answer::Ok(answer);
  });
  // Kept in a variable because RefreshFreeGems ends with the same answer and captures a copy of
  // it. It does not read its message, so it can be called with another command's request.
  const Handler gems = WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message&) {
    auto answer = std::make_shared<p::RefreshGemsResponse>();
    answer->set_gems(player.gems);
    return Answer::Ok(answer);
  });
  SetHandler(std::string(Command::RefreshGems), gems);
  // The client reports the view times it has not had counted; a report whose answer was lost
  // comes again, so each time is counted once.
  SetHandler(std::string(Command::RefreshFreeGems),
             WithPlayer([gems](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               const auto& request = As<p::RefreshFreeGemsRequest>(m);
               const auto& views = request.get_video_ads_views();
               // Both lists are bounded before anything is stored, so a refused report leaves the
               // player as it was. The bound on the views also limits the search below, which
               // compares each reported time with every counted one.
               if (views.size() > PlayerBook::kMaxVideoViews) return Answer::Fail(1, "Too many video views");
               if (request.get_single_mode_achievements().size() > PlayerBook::kMaxAchievements) {
                 return Answer::Fail(1, "Too many achievements");
               }
               // The achievements are replaced as a whole, not merged: an entry missing from this
               // report is gone from the player.
               player.achievements = request.get_single_mode_achievements();
               auto& counted = player.video_views;
               for (const auto& view : views) {
                 // The search covers times added earlier in this same loop, so a repeat inside one
                 // report is dropped too. With 10 and 20 counted, a report of 20, 30, 30 adds a
                 // single 30. Null entries are skipped.
                 if (!view || std::find(counted.begin(), counted.end(), view->get_value()) != counted.end()) continue;
                 counted.push_back(view->get_value());
               }
               // The oldest go first: a time that old is not reported again.
               if (counted.size() > PlayerBook::kMaxVideoViews) {
                 // New times are appended, so the front holds those counted longest ago. With the
                 // list full and 3 new times, the first 3 are erased and the size is back at the
                 // bound.
                 counted.erase(counted.begin(),
                               counted.begin() + static_cast<std::ptrdiff_t>(counted.size() - PlayerBook::kMaxVideoViews));
               }
               return gems(c, m);
             }));
  SetHandler(std::string(Command::SetTutorial),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message& m) {
               player.tutorial = As<p::Int64>(m).get_value();
               return Answer::Ok(Empty());
             }));
  SetHandler(std::string(Command::GetPlayerVar),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message& m) {
               auto answer = std::make_shared<p::Str>();
               // An unknown or missing key is no error: the answer is a Str whose value was not
               // set, which the client can tell from a stored empty string.
               const auto it = player.vars.find(As<p::Str>(m).get_value().value_or(""));
               if (it != player.vars.end()) answer->set_value(it->second);
               return Answer::Ok(answer);
             }));
  SetHandler(std::string(Command::SetPlayerVar),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message& m) {
               const auto& request = As<p::SetVar>(m);
               const std::string key = request.get_key().value_or("");
               const std::string value = request.get_val().value_or("");
               // The bound is on key and value together, so a long key leaves less room for the
               // value. An empty value is accepted and stored; it does not remove the variable.
               if (key.empty() || key.size() + value.size() > PlayerBook::kMaxVarBytes) {
                 return Answer::Fail(1, "Variable too long or without a key");
               }
               // Only a new key counts against the limit. A player with the full number of
               // variables can still overwrite one already held.
               if (!player.vars.contains(key) && player.vars.size() >= PlayerBook::kMaxVars) {
                 return Answer::Fail(1, "Too many variables");
               }
               player.vars[key] = value;
               return Answer::Ok(Empty());
             }));
  SetHandler(std::string(Command::UpdateClientProfile),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message& m) {
               const auto& bytes = As<p::UpdateClientProfileRequest>(m).get_client_profile();
               if (bytes && bytes->size() > kMaxClientProfileBytes) {
                 return Answer::Fail(1, "Client profile larger than 64 KiB");
               }
               // A request without bytes is accepted and clears the stored profile.
               player.client_profile = bytes.value_or(p::Bytes{});
               return Answer::Ok(Empty());
             }));
  SetHandler(std::string(Command::GetPublicPlayer), [](RequestContext& c, const p::Message& m) {
    // The id in the request is looked up, not the caller's user, so the caller needs no player.
    // PLAYER_NOT_FOUND here means the player asked for.
    ServerPlayer* player = c.server.players().ById(As<p::PlayerId>(m).get_value());
    if (player == nullptr) return NoPlayer();
    return Answer::Ok(PlayerBook::PublicOf(*player));
  });
  SetHandler(std::string(Command::GetLeague), [](RequestContext& c, const p::Message& m) {
    // The type is checked here, unlike in As: a message that is not an Int64 gives a null id and
    // the league is looked up with 0 instead of failing.
    const auto* id = dynamic_cast<const p::Int64*>(&m);
    auto response = std::make_shared<p::GetLeagueResponse>();
    response->set_league(c.server.leagues().ById(id ? id->get_value() : 0));
    return Answer::Ok(response);
  });
  SetHandler(std::string(Command::GetSeasonLeaderboard), [](RequestContext& c, const p::Message& m) {
    const auto& request = As<p::SeasonLeaderboardRequest>(m);
    return Answer::Ok(c.server.leagues().Leaderboard(request.get_season_id(), static_cast<std::int32_t>(request.get_type())));
  });
  SetHandler(std::string(Command::GetShortPlayers), [](RequestContext& c, const p::Message& m) {
    const auto& ids = As<p::PlayerIds>(m).get_values();
    // The protocol's own limit is applied before the first look-up, so an oversized list is
    // refused whole rather than cut short.
    if (ids.size() > static_cast<std::size_t>(p::QzvConstants().get_MAX_REQUESTED_PLAYER_COUNT())) {
      return Answer::Fail(1, "Too many players asked for");
    }
    auto answer = std::make_shared<p::ShortPlayers>();
    for (const std::int64_t id : ids) {
      // Unknown ids are left out without an error. The answer keeps the order asked for but can be
      // shorter, so it must be matched by player and not by position; an id asked for twice is
      // answered twice.
      if (ServerPlayer* player = c.server.players().ById(id)) {
        answer->get_values().push_back(PlayerBook::ShortOf(*player));
      }
    }
    return Answer::Ok(answer);
  });
  const Handler acknowledge = [](RequestContext&, const p::Message&) {
    return Answer::Ok(Empty());
  };
  SetHandler(std::string(Command::SendChatMessage),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.chat().Send(player, As<p::ChatRequest>(m));
             }));
  SetHandler(std::string(Command::JoinRaidMatcher),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               // Join takes the user as well as the player because a waiting join is kept by user
               // name in RaidModel, where LeaveMatcher finds it again.
               return c.server.raid().Join(c.user, player,
                                           As<p::JoinRaidMatcherRequest>(m).get_raid_id());
             }));
  // No player is needed to stop waiting: the user name alone finds the waiting join.
  SetHandler(std::string(Command::LeaveRaidMatcher), [](RequestContext& c, const p::Message&) {
    return c.server.raid().LeaveMatcher(c.user);
  });
  SetHandler(std::string(Command::GetRaidBattleInfo),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.raid().Info(player, As<p::RaidBattleId>(m).get_value());
             }));
  // A round is a pair of commands, StartRaidRound and then FinishRaidRound. The model keeps the
  // boss's health from the round's start in the member, as a report's damage is bounded against
  // that health and not the current one.
  SetHandler(std::string(Command::StartRaidRound),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.raid().StartRound(player, As<p::RaidBattleStartRoundRequest>(m));
             }));
  SetHandler(std::string(Command::FinishRaidRound),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.raid().FinishRound(player, As<p::RaidBattleFinishRoundRequest>(m));
             }));
  SetHandler(std::string(Command::FinishRaidBattle),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.raid().FinishBattle(player,
                                                   As<p::RaidBattlePlayerFinishRequest>(m));
             }));
  SetHandler(std::string(Command::LeaveRaidBattle),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.raid().Leave(player, As<p::RaidBattleId>(m).get_value());
             }));
  SetHandler(std::string(Command::GetCurrencies),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message&) {
               auto answer = std::make_shared<p::CountableItems>();
               for (const auto& [name, value] : player.currencies) {
                 auto item = std::make_shared<p::CountableItem>();
                 item->set_name(name);
                 item->set_value(value);
                 answer->get_values().push_back(std::move(item));
               }
               return Answer::Ok(answer);
             }));
  // A pack for its gems, or for its server currency when the request names that one; the
  // price is taken only when the whole price is there, and the loot's consumables are the
  // player's.
  SetHandler(std::string(Command::BuyPack),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               const auto& request = As<p::BuyPackRequest>(m);
               // The pack is looked up before the request id, so even a retry has to name a pack
               // the server still has.
               const PackLine* pack = c.server.FindPack(request.get_pack().value_or(""));
               if (pack == nullptr) return Answer::Fail(1, "No such pack");
               const std::string requestId = request.get_request_id().value_or("");
               if (requestId.size() > PlayerBook::kMaxRequestIdBytes) return Answer::Fail(1, "The request id is too long");
               // Purchases without an id are not remembered, so each of them is charged.
               if (!requestId.empty()) {
                 // A retry of a purchase whose answer was lost: the same loot, nothing taken again.
                 for (const auto& [id, loot] : player.pack_requests) {
                   if (id != requestId) continue;
                   auto again = std::make_shared<p::BuyPackResponse>();
                   again->set_loot(loot);
                   // The loot is the remembered one, but the player's record is made now, so it
                   // also shows what changed since the first answer.
                   again->set_player(PlayerBook::RecordOf(player));
                   return Answer::Ok(again);
                 }
               }
               const std::string currency = request.get_currency_name().value_or("");
               if (!currency.empty()) {
                 // A named currency must be the one the pack is sold for; the request cannot pick
                 // another. Leaving the name out pays with gems.
                 if (currency != pack->currency) return Answer::Fail(1, "The pack is not sold for that currency");
                 auto held = std::find_if(player.currencies.begin(), player.currencies.end(),
                                          [&](const auto& entry) { return entry.first == currency; });
                 // A currency the player has never held has no entry, which counts as too little.
                 if (held == player.currencies.end() || held->second < pack->currencyAmount) {
                   return Answer::Fail(kNotEnoughItems, "Not enough of the currency");
                 }
                 held->second -= pack->currencyAmount;
               } else {
                 // With 100 gems a pack of 80 leaves 20, while a pack of 120 is refused and leaves
                 // the 100 alone. This is the last refusal: from here on the purchase goes
                 // through, so a new check that can fail belongs above the two places that take
                 // the price.
                 if (player.gems < pack->gems)
                   return Answer::Fail(kServerHandlersNotEnoughGems, "Not enough gems");
                 player.gems -= pack->gems;
               }
               auto loot = std::make_shared<p::Loot>();
               loot->set_loot_container_name(pack->name);
               for (const auto& content : pack->items) {
                 // Named copies, not bindings: the look-up's lambda captures the name.
                 const auto& name = content.first;
                 const auto count = content.second;
                 auto item = std::make_shared<p::CountableItem>();
                 item->set_name(name);
                 item->set_value(count);
                 loot->get_consumables().push_back(std::move(item));
                 auto owned = std::find_if(player.consumables.begin(), player.consumables.end(),
                                           [&](const auto& entry) { return entry.first == name; });
                 // The first of a kind gets a new entry and later ones add to it. The comparison
                 // is turned round so that the sum itself cannot overflow: with INT32_MAX - 5
                 // held, 5 more are added, but 6 more leave the count unchanged, though the loot
                 // still lists them.
                 if (owned == player.consumables.end()) {
                   player.consumables.emplace_back(name, count);
                 } else if (owned->second <= INT32_MAX - count) {
                   owned->second += count;
                 }
               }
               // Currencies the pack gives go straight to the player and are not listed in the
               // loot. The look-up is made afresh for each because emplace_back can invalidate
               // earlier iterators, and because the pack may give the currency it was just paid
               // with.
               for (const auto& [name, amount] : pack->gives) {
                 auto held = std::find_if(player.currencies.begin(), player.currencies.end(),
                                          [&name = name](const auto& entry) { return entry.first == name; });
                 if (held == player.currencies.end()) {
                   player.currencies.emplace_back(name, amount);
                 } else if (held->second <= INT32_MAX - amount) {
                   held->second += amount;
                 }
               }
               if (!requestId.empty()) {
                 // Remembered only now, after the price and the goods, so a refused purchase can
                 // be tried again under the same id. The loot is shared with the answer and must
                 // not be changed afterwards.
                 player.pack_requests.emplace_back(requestId, loot);
                 // The oldest id goes first. A retry is recognised only while its id is among the
                 // last kMaxPackRequests; after that it counts as a new purchase.
                 if (player.pack_requests.size() > PlayerBook::kMaxPackRequests) player.pack_requests.pop_front();
               }
               auto answer = std::make_shared<p::BuyPackResponse>();
               answer->set_loot(std::move(loot));
               answer->set_player(PlayerBook::RecordOf(player));
               return Answer::Ok(answer);
             }));
  // The daily quests: rows 31 the list, 32 a free renewal, 33 a forced one.
  SetHandler(std::string(Command::GetDailyQuests), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               // A player made before the content's quests were read gets them now.
               if (player.quests.empty()) QuestModel::GiveStartingQuests(player, c.server.players().quest_table());
               return Answer::Ok(QuestModel::RecordOf(player));
             }));
  SetHandler(std::string(Command::RenewDailyQuest),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               // The quest table and the time come from the server, here and in the forced
               // renewal, so the request has no say in either.
               return QuestModel::Renew(player, c.server.players().quest_table(), As<p::Int32>(m).get_value(),
                                        c.server.NowMs());
             }));
  SetHandler(std::string(Command::ForceRenewDailyQuest),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return QuestModel::Force(player, c.server.players().quest_table(), As<p::DailyQuestRenewForceRequest>(m),
                                        c.server.NowMs());
             }));
  // The clan raid rows: 58 create, 59 join, 60 leave, 61 remove a member, 62 start, 63 disband.
  SetHandler(std::string(Command::CreateClanRaid),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan_raids().Create(player, As<p::Int32>(m).get_value());
             }));
  SetHandler(std::string(Command::JoinClanRaid),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan_raids().Join(player, As<p::Int64>(m).get_value());
             }));
  // The command's name does not tell what it does: GetClanRaid leaves the raid, ClanRaidAction
  // starts it and LeaveClanRaid disbands it. Go by the model's method when changing these rows.
  SetHandler(std::string(Command::GetClanRaid), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               return c.server.clan_raids().Leave(player);
             }));
  SetHandler(std::string(Command::KickFromClanRaid),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan_raids().Kick(player, As<p::Int64>(m).get_value());
             }));
  SetHandler(std::string(Command::ClanRaidAction),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               return c.server.clan_raids().Start(player);
             }));
  SetHandler(std::string(Command::LeaveClanRaid), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               return c.server.clan_raids().Disband(player);
             }));
  // The clan commands: the model answers for the user's player.
  SetHandler(std::string(Command::CreateClan), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().Create(player, As<p::ClanCreateRequest>(m));
             }));
  SetHandler(std::string(Command::LeaveClan), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               return c.server.clan().Leave(player);
             }));
  SetHandler(std::string(Command::KickClanMember),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().Kick(player, As<p::Int64>(m).get_value());
             }));
  SetHandler(std::string(Command::ChangeClanRole),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().ChangeRole(player, As<p::ClanChangeRoleRequest>(m));
             }));
  SetHandler(std::string(Command::JoinClan), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().Join(player, As<p::Int64>(m).get_value());
             }));
  // Looking at clans needs no player: this command, FindClans and GetShortClans pass on only the
  // request.
  SetHandler(std::string(Command::GetClan), [](RequestContext& c, const p::Message& m) {
    return c.server.clan().Get(As<p::Int64>(m).get_value());
  });
  SetHandler(std::string(Command::DisbandClan), WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message&) {
               return c.server.clan().Disband(player);
             }));
  SetHandler(std::string(Command::UpdateClanProfile),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().UpdateProfile(player, As<p::ClanProfile>(m));
             }));
  SetHandler(std::string(Command::TransferClanLeadership),
             WithPlayer([](RequestContext& c, ServerPlayer& player, const p::Message& m) {
               return c.server.clan().TransferLeadership(player, As<p::Int64>(m).get_value());
             }));
  SetHandler(std::string(Command::FindClans), [](RequestContext& c, const p::Message& m) {
    return c.server.clan().FindClans(As<p::ClanFindRequest>(m));
  });
  SetHandler(std::string(Command::GetShortClans), [](RequestContext& c, const p::Message& m) {
    return c.server.clan().ShortClans(As<p::ClanIdList>(m));
  });
  SetHandler(std::string(Command::SetResourceCheat),
             WithPlayer([](RequestContext&, ServerPlayer& player, const p::Message& m) {
               // Permissions are bits in one number, so the CHEATER bit is tested by itself and a
               // player with other permissions as well still passes. The test comes before the
               // request is read.
               if ((player.permissions & static_cast<std::int32_t>(p::Permission::CHEATER)) == 0) {
                 return Answer::Fail(1, "Not allowed");
               }
               const auto& request = As<p::SetResourceCheatRequest>(m);
               // Only a positive amount is set, and it replaces the gems rather than adding to
               // them: 500 makes the total 500, while 0 or less changes nothing.
               if (request.get_gems() > 0) player.gems = request.get_gems();
               // The answer is a copy of the request, not the player's state, so after an amount
               // of 0 it does not show the gems held.
               return Answer::Ok(std::make_shared<p::SetResourceCheatRequest>(request));
             }));
}

}  // namespace riposte::game_server
