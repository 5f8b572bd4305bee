/*
 * Declares the season, league, store, gift, cheat and variable records whose descriptors
 * store_messages.cpp defines. Several answers and events carry a Player next to what changed, so
 * the receiver gets the player record and the reason in one message. A new field needs a macro
 * line here and an entry in the descriptor.
 */
#pragma once
// Records of the season, league answer, store, gift, cheat and player-variable messages (game
// file).
#include "protocol/enums.h"
#include "protocol/message.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

class SeasonReward final : public Message {
  RIPOSTE_RECORD(SeasonReward)
  RIPOSTE_RECORD_FIELD(Loot, loot)
  RIPOSTE_VALUE(bool, dan_changed, false)
};

class GetLeagueResponse final : public Message {
  RIPOSTE_RECORD(GetLeagueResponse)
  RIPOSTE_RECORD_FIELD(League, league)
};

class SeasonStartEvent final : public Message {
  RIPOSTE_RECORD(SeasonStartEvent)
  RIPOSTE_RECORD_FIELD(Player, player)
  RIPOSTE_RECORD_LIST(CountableItem, currencies_delta)
};

// The reward is a nested SeasonReward, so its loot is reached through two records, either of which
// should be checked before use.
class SeasonFinishEvent final : public Message {
  RIPOSTE_RECORD(SeasonFinishEvent)
  RIPOSTE_RECORD_FIELD(Player, player)
  RIPOSTE_RECORD_FIELD(SeasonReward, reward)
  RIPOSTE_RECORD_FIELD(League, finished_league)
};

// gems and rating start at 0, so the value alone does not tell an omitted field from one set to
// zero.
class SetResourceCheatRequest final : public Message {
  RIPOSTE_RECORD(SetResourceCheatRequest)
  RIPOSTE_VALUE(std::int32_t, gems, 0)
  RIPOSTE_RECORD_FIELD(CountableItem, currency)
  RIPOSTE_RECORD_FIELD(CountableItem, consumable)
  RIPOSTE_VALUE(std::int32_t, rating, 0)
};

class BuyPackRequest final : public Message {
  RIPOSTE_RECORD(BuyPackRequest)
  RIPOSTE_TEXT(pack, std::nullopt)
  RIPOSTE_TEXT(currency_name, "")
  // The client's id of the purchase: a repeated request with the same id is applied once.
  RIPOSTE_TEXT(request_id, "")
};

class BuyPackResponse final : public Message {
  RIPOSTE_RECORD(BuyPackResponse)
  RIPOSTE_RECORD_FIELD(Loot, loot)
  RIPOSTE_RECORD_FIELD(Player, player)
};

class ReceiveGiftResponse final : public Message {
  RIPOSTE_RECORD(ReceiveGiftResponse)
  RIPOSTE_RECORD_FIELD(Loot, loot)
  RIPOSTE_RECORD_FIELD(Player, player)
};

// Both texts have no default, matching their Required entries in the descriptor.
class SetVar final : public Message {
  RIPOSTE_RECORD(SetVar)
  RIPOSTE_TEXT(key, std::nullopt)
  RIPOSTE_TEXT(val, std::nullopt)
};

}  // namespace riposte::protocol
