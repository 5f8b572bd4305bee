// Player records as the server may send them, decoded from any bytes, go through the online
// player state: each decoded record is applied in turn (so every record after the first is
// compared with the one held), then every getter reads it, a currency list replaces its
// currencies and the merges write into it. Nothing may crash, and the getters keep their
// bounds: the clan id and places never negative, the status one of the three.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>

#include "fuzz_decode.h"
#include "online/player_state.h"
#include "protocol/player_messages.h"

using namespace riposte;
using riposte::fuzzing::Check;
using riposte::fuzzing::Decode;

namespace riposte::fuzzing {
// The state the stubs' services slot holds.
void SetPlayerState(std::shared_ptr<PlayerState> state);
}  // namespace riposte::fuzzing

namespace {

void ReadEverything() {
  (void)PlayerState::GetRecord();
  (void)PlayerState::GetPlayer();
  (void)PlayerState::GetPlayerId();
  (void)PlayerState::GetDisplayName();
  const std::string nickname = PlayerState::GetNickname();
  Check(nickname.empty() || nickname[0] == '#');
  (void)PlayerState::GetDan();
  const protocol::PlayerStatus status = PlayerState::GetStatus();
  Check(status == protocol::PlayerStatus::OFFLINE || status == protocol::PlayerStatus::ONLINE ||
        status == protocol::PlayerStatus::IN_RAID_BATTLE);
  Check(PlayerState::GetClanId() >= 0);
  Check(PlayerState::IsInClan() == (PlayerState::GetClanId() > 0));
  (void)PlayerState::GetGems();
  (void)PlayerState::GetPrevLeagueId();
  Check(PlayerState::GetPrevLeaderboardPlace() >= 0);
  (void)PlayerState::GetLastRaidBattleId();
  (void)PlayerState::HasPermission(PlayerState::kTesterPermission);
  (void)PlayerState::HasReceivedGift("gift");
  (void)PlayerState::GetMute(protocol::ChatMessageType::CLAN);
  for (const auto& [name, amount] : PlayerState::GetCurrencyTable()) {
    Check(PlayerState::IsTracked(name));
    (void)PlayerState::GetCurrency(name);
  }
  for (const auto& item : PlayerState::GetConsumables()) {
    if (item && item->get_name()) (void)PlayerState::GetConsumable(*item->get_name());
  }
  Check(PlayerState::GetConsumableCount() >= 0);
  (void)PlayerState::FindUsablePotion();
  (void)PlayerState::IsTutorialDone();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh state per input; nothing it sends leaves the target.
  fuzzing::SetPlayerState(std::make_shared<PlayerState>(
      [](std::string_view, const protocol::Message&, ResultHandler, std::any) { return 1; }));
  std::span<const std::uint8_t> rest(data, size);
  // Up to three records, each led by its length byte; the tail is a currency list.
  for (int i = 0; i < 3 && !rest.empty(); ++i) {
    const std::size_t length = std::min<std::size_t>(rest[0], rest.size() - 1);
    const auto record = Decode<protocol::Player>(rest.subspan(1, length));
    rest = rest.subspan(1 + length);
    PlayerState::Apply(record);
    ReadEverything();
  }
  if (const auto items = Decode<protocol::CountableItems>(rest)) {
    PlayerState::ApplyCountableItems(*items);
    for (const auto& item : items->get_values()) {
      if (!item) continue;
      PlayerState::MergeCurrencies(item);
      PlayerState::SetConsumable(std::make_shared<protocol::CountableItem>(*item));
    }
  }
  PlayerState::SetStatus(protocol::PlayerStatus::ONLINE);
  PlayerState::ClearClanId();
  PlayerState::SetLastRaidBattleId(7);
  PlayerState::ClearConsumables();
  ReadEverything();
  fuzzing::SetPlayerState(nullptr);
  return 0;
}
