#include "online/online_session.h"

#include <utility>

#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {

std::array<std::string, 3>& Selections() {
  static std::array<std::string, 3> selections;
  return selections;
}

}  // namespace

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

engine::Event<>& OnlineNotifier::Changed() {
  static engine::Event<> event;
  return event;
}

}  // namespace riposte
