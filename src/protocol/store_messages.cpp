/*
 * Builds the descriptors of the season, store, gift, cheat and variable records, each once on
 * first use in a function-local static. Every one passes 2 as its second argument, where the
 * session records pass 1, so a record moved between the two files needs that number changed.
 * Within a record each field has its own number, and the presence rule chosen here decides what a
 * reader may rely on.
 */
#include "protocol/store_messages.h"

#include "protocol/internal/record_reader.h"

namespace riposte::protocol {

using detail::MakeDescriptor;

// loot is Optional, so a reward that only reports dan_changed is complete. Code that handles
// SeasonFinishEvent, where the reward itself is Required, still has to check for loot.
const MessageDescriptor& SeasonReward::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonReward>(
      "SeasonReward", 2,
      Optional<&SeasonReward::loot_, 1>("loot"),
      Required<&SeasonReward::dan_changed_, 2>("dan_changed"));
  return d;
}

// An answer without a league is valid, so check before using it.
const MessageDescriptor& GetLeagueResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<GetLeagueResponse>(
      "GetLeagueResponse", 2,
      Optional<&GetLeagueResponse::league_, 1>("league"));
  return d;
}

// A Repeated field may have no entries; an empty currencies_delta is a valid event.
const MessageDescriptor& SeasonStartEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonStartEvent>(
      "SeasonStartEvent", 2,
      Required<&SeasonStartEvent::player_, 1>("player"),
      Repeated<&SeasonStartEvent::currencies_delta_, 2>("currencies_delta"));
  return d;
}

const MessageDescriptor& SeasonFinishEvent::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SeasonFinishEvent>(
      "SeasonFinishEvent", 2,
      Required<&SeasonFinishEvent::player_, 1>("player"),
      Required<&SeasonFinishEvent::reward_, 2>("reward"),
      Required<&SeasonFinishEvent::finished_league_, 3>("finished_league"));
  return d;
}

// With every field Optional, a request can name a single resource, for example rating alone, and
// leave the rest out.
const MessageDescriptor& SetResourceCheatRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SetResourceCheatRequest>(
      "SetResourceCheatRequest", 2,
      Optional<&SetResourceCheatRequest::gems_, 1>("gems"),
      Optional<&SetResourceCheatRequest::currency_, 2>("currency"),
      Optional<&SetResourceCheatRequest::consumable_, 3>("consumable"),
      Optional<&SetResourceCheatRequest::rating_, 4>("rating"));
  return d;
}

// Only pack is Required. A request without request_id is still complete, but then it has no id by
// which a repeat could be recognised.
const MessageDescriptor& BuyPackRequest::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<BuyPackRequest>(
      "BuyPackRequest", 2,
      Required<&BuyPackRequest::pack_, 1>("pack"),
      Optional<&BuyPackRequest::currency_name_, 2>("currency_name"),
      Optional<&BuyPackRequest::request_id_, 3>("request_id"));
  return d;
}

const MessageDescriptor& BuyPackResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<BuyPackResponse>(
      "BuyPackResponse", 2,
      Required<&BuyPackResponse::loot_, 1>("loot"),
      Required<&BuyPackResponse::player_, 2>("player"));
  return d;
}

const MessageDescriptor& ReceiveGiftResponse::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<ReceiveGiftResponse>(
      "ReceiveGiftResponse", 2,
      Required<&ReceiveGiftResponse::loot_, 1>("loot"),
      Required<&ReceiveGiftResponse::player_, 2>("player"));
  return d;
}

const MessageDescriptor& SetVar::Descriptor() {
  static const MessageDescriptor d = MakeDescriptor<SetVar>(
      "SetVar", 2,
      Required<&SetVar::key_, 1>("key"),
      Required<&SetVar::val_, 2>("val"));
  return d;
}

}  // namespace riposte::protocol
