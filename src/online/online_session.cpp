#include "online/online_session.h"

#include <algorithm>
#include <utility>

#include "foundation/event_hub.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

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

engine::Event<>& OnlineClient::Ready() {
  static engine::Event<> event;
  return event;
}

int64_t OnlineClient::ServerNowMs() { return EventHub::NowMillis(); }

engine::Event<>& OnlineNotifier::Changed() {
  static engine::Event<> event;
  return event;
}

}  // namespace riposte
