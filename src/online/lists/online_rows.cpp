/*
 * Turns server records into list rows and handles the click on the league button. A raid
 * participant derives its status and local-player flag from the record it is given, in the
 * constructor and again in Update, and a null record reads as offline and not the local player. A
 * clan entry is filled once from a member record.
 */
#include "online/lists/online_rows.h"

#include <utility>

#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace {

bool IsLocalPlayer(const std::shared_ptr<const protocol::ShortPlayer>& record) {
  return record != nullptr && PlayerState::GetPlayerId() == record->get_player_id();
}

}  // namespace

// The record is moved into player last: members initialise in declaration order, and isMe and
// playerStatus, declared earlier, still read it.
RaidParticipant::RaidParticipant(std::shared_ptr<const protocol::ShortPlayer> record)
    : isMe(IsLocalPlayer(record)),
      playerStatus(record ? record->get_status() : protocol::PlayerStatus::OFFLINE),
      player(std::move(record)) {}

void RaidParticipant::Update(std::shared_ptr<const protocol::ShortPlayer> record) {
  playerStatus = record ? record->get_status() : protocol::PlayerStatus::OFFLINE;
  isMe = IsLocalPlayer(record);
  // Must stay last, since the two lines above read the record.
  player = std::move(record);
}

// Place, status, dan, isMe and the three rights keep their defaults here. A missing display name
// becomes an empty string.
std::shared_ptr<ClanMemberEntry> ClanMemberEntry::FromMember(const protocol::ClanMember& member) {
  auto entry = std::make_shared<ClanMemberEntry>();
  entry->displayName = member.get_display_name().value_or(std::string());
  entry->rating = member.get_rating();
  entry->playerId = member.get_player_id();
  entry->role = member.get_role();
  return entry;
}

bool HubLeagueButton::OnClick() {
  const auto leagues = OnlineServices::Current().Leagues();
  if (!leagues || !leagues->CurrentLeague()) {
    Log::Error(kNoLeague);
    return false;
  }
  WindowHelpers::ShowLeague();
  GameData::FireTrigger(kTrigger);
  SoundCues::PlayButton(1.0f);
  return true;
}

}  // namespace riposte
