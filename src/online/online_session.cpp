#include "online/online_session.h"

#include <algorithm>
#include <utility>

#include "foundation/event_hub.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "online/online_texts.h"
#include "protocol/command_table.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace {

PlayerState::CurrencyTable& Currencies() {
  static PlayerState::CurrencyTable table;
  return table;
}

bool& NewCurrency() {
  static bool flag = false;
  return flag;
}

bool& InClan() {
  static bool inClan = false;
  return inClan;
}

std::array<std::string, 3>& Selections() {
  static std::array<std::string, 3> selections;
  return selections;
}

}  // namespace

std::int64_t PlayerState::GetCurrency(const std::string& name) {
  for (const auto& [key, amount] : Currencies()) {
    if (key == name) return amount;
  }
  return 0;
}

const PlayerState::CurrencyTable& PlayerState::GetCurrencyTable() { return Currencies(); }

void PlayerState::ApplyCurrency(const std::string& name, std::int32_t amount) {
  auto& table = Currencies();
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
  const std::int32_t before = it == table.end() ? 0 : it->second;
  if (it == table.end()) {
    table.emplace_back(name, amount);
  } else {
    it->second = amount;
  }
  if (before <= 0 && amount > 0 && name.find(kFlaggedMarker) != std::string::npos) NewCurrency() = true;
  CurrenciesChanged().Invoke();
}

bool PlayerState::IsInClan() { return InClan(); }
void PlayerState::SetInClan(bool inClan) { InClan() = inClan; }

void PlayerState::ClearCurrencies() {
  Currencies().clear();
  NewCurrency() = false;
  CurrenciesChanged().Invoke();
}

engine::Event<>& PlayerState::CurrenciesChanged() {
  // Never destroyed: hosts held in other statics leave it in their destructors at exit.
  static auto* event = new engine::Event<>();
  return *event;
}

bool PlayerState::NewCurrencyFlag() { return NewCurrency(); }
void PlayerState::SetNewCurrencyFlag(bool on) { NewCurrency() = on; }

const std::array<std::string, 3>& PlayerState::GetSelections() { return Selections(); }

void PlayerState::SetSelections(const std::array<std::string, 3>& selections) { Selections() = selections; }

void PlayerState::SetFirstSelection(std::string text, bool save) {
  Selections()[0] = std::move(text);
  if (!save) return;
  if (const std::shared_ptr<PlayerProfile>& profile = GameData::Profile()) profile->StoreContentChoices();
}

engine::Event<>& RaidClient::AvailabilityChanged() {
  static engine::Event<> event;
  return event;
}

int& RaidClient::State() {
  static int state = 0;
  return state;
}


namespace {
struct RaidRecord {
  std::shared_ptr<const protocol::RaidBattleInfo> info;
  std::shared_ptr<const protocol::Timestamp> coolDownEnd;
  bool resultPending = false;
  bool available = false;
};
RaidRecord& Raid() {
  static RaidRecord record;
  return record;
}

// The server's side of the player.
struct ServerPlayer {
  std::shared_ptr<const protocol::Player> player;
  std::int64_t gems = -1;
  std::int32_t prevSeasonId = -1;
  std::int64_t banUntil = 0;
  std::string storedClanName;
  std::int32_t storedClanRole = 4;
};
ServerPlayer& Server() {
  static ServerPlayer record;
  return record;
}

const protocol::ShortPlayer* ShortOf(const protocol::Player* player) {
  if (!player || !player->get_public_player()) return nullptr;
  return player->get_public_player()->get_short_player().get();
}
}  // namespace

bool RaidClient::IsAvailable() { return Raid().available; }

void RaidClient::SetRaidAvailable(bool available) {
  if (Raid().available == available) return;
  Raid().available = available;
  AvailabilityChanged().Invoke();
}

void RaidClient::RequestBattleInfo(std::int64_t battleId) {
  protocol::RaidBattleId request;
  request.set_value(battleId);
  OnlineClient::SendWithTimeout(protocol::Command::GetRaidBattleInfo, request, [](const RequestResult& result) {
    const auto answer = result.GetPayload<protocol::RaidBattleGetInfoResponse>();
    if (!result.IsOk() || !answer || !answer->get_battle()) return;
    ApplyBattleInfo(answer->get_battle(), answer->get_cool_down_finish_time());
  });
}

void RaidClient::ApplyBattleInfo(std::shared_ptr<const protocol::RaidBattleInfo> info,
                                 std::shared_ptr<const protocol::Timestamp> coolDownEnd) {
  Raid().info = std::move(info);
  Raid().coolDownEnd = std::move(coolDownEnd);
}
std::shared_ptr<const protocol::RaidBattleInfo> RaidClient::BattleInfo() { return Raid().info; }
void RaidClient::SetResultPending(bool pending) { Raid().resultPending = pending; }
bool RaidClient::IsResultPending() { return Raid().resultPending; }
void RaidClient::ResetForTests() {
  Raid() = RaidRecord();
  State() = 0;
}

std::shared_ptr<const protocol::Player> PlayerState::GetPlayer() { return Server().player; }

void PlayerState::Apply(const protocol::Player& player) {
  auto copy = std::make_shared<protocol::Player>(player);
  Server().player = copy;
  Server().gems = copy->get_gems();
  SetInClan(copy->IsInClan());
  for (const auto& currency : copy->get_currencies()) {
    if (currency && currency->get_name()) ApplyCurrency(*currency->get_name(), currency->get_value());
  }
}

void PlayerState::ApplyLoggedInPlayer(const protocol::Player& player) { Apply(player); }

void PlayerState::SetGems(std::int64_t gems) { Server().gems = gems; }
std::int64_t PlayerState::GetGems() { return Server().gems; }

bool PlayerState::HasPermission(std::uint32_t bit) {
  const auto& player = Server().player;
  return player && (static_cast<std::uint32_t>(player->get_permissions()) & bit) != 0;
}

std::string PlayerState::GetDisplayName() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(Server().player.get());
  if (!shortPlayer) return {};
  return shortPlayer->get_display_name().value_or(shortPlayer->get_nickname().value_or(""));
}

std::int64_t PlayerState::GetPlayerId() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(Server().player.get());
  return shortPlayer ? shortPlayer->get_player_id() : 0;
}

std::int32_t PlayerState::GetDan() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(Server().player.get());
  return shortPlayer ? shortPlayer->get_dan() : 0;
}

std::int32_t PlayerState::GetPrevSeasonId() { return Server().prevSeasonId; }
void PlayerState::SetPrevSeasonId(std::int32_t id) { Server().prevSeasonId = id; }
std::int64_t PlayerState::BanUntil() { return Server().banUntil; }
void PlayerState::SetBanUntil(std::int64_t seconds) { Server().banUntil = seconds; }
const std::string& PlayerState::GetStoredClanName() { return Server().storedClanName; }
void PlayerState::SetStoredClanName(std::string name) { Server().storedClanName = std::move(name); }
std::int32_t PlayerState::StoredClanRole() { return Server().storedClanRole; }

void PlayerState::ResetStoredClan() {
  Server().storedClanName.clear();
  Server().storedClanRole = 4;
}

void PlayerState::ResetForTests() {
  Server() = ServerPlayer();
  InClan() = false;
}

void ClanManager::LoadOwnClan(std::int64_t clanId) {
  ownClanId_ = clanId > 0 ? clanId : 0;
  if (ownClanId_ == 0) playerClan_.reset();
}

void ClanManager::QueueClanLeftNotice(std::int64_t playerId, const std::string& clanName) {
  NoticeQueue::Instance().Enqueue(std::make_shared<KickedFromClanNotice>(playerId, clanName));
}

void KickedFromClanNotice::Show() {
  // The notice is done when its box closes; a box that cannot open ends it at once.
  std::weak_ptr<bool> alive = alive_;
  WindowRef box = WindowHelpers::ShowMessageBox(
      Localization::Get(online_texts::kErrorTitle), Localization::Get(online_texts::kClanLeft, {clanName_}),
      Localization::Get(online_texts::kClose), std::nullopt,
      [this, alive](const WindowResult&) {
        if (alive.lock()) Done();
      },
      1, 0, false, false, {}, 0);
  if (!box) Done();
}

void KickedFromClanNotice::Done() {
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
