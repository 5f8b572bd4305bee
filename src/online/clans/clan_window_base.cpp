/*
 * Ties three membership events of the clan manager to the time the window is open: Open adds the
 * handlers, and closing and teardown both remove them. The handlers drop events for a closed
 * window, sort the local player from other members where that matters, and pass the event to a
 * virtual hook.
 */
#include "online/clans/clan_window_base.h"

#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/player_state.h"

namespace riposte {

void ClanWindowBase::Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
                          int buttonMode) {
  OnlineWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
  // A window opened again listens once, never twice.
  StopListeningToClan();
  clans_ = ClanManager::Current();
  if (!clans_) return;
  clans_->MemberKicked.Add(this, &ClanWindowBase::OnMemberKickedEvent);
  clans_->MemberLeft.Add(this, &ClanWindowBase::OnMemberLeftEvent);
  clans_->MemberRoleChanged.Add(this, &ClanWindowBase::OnRoleChangedEvent);
}

void ClanWindowBase::CloseWithResult(const WindowResult& result) {
  StopListeningToClan();
  OnlineWindowBase::CloseWithResult(result);
}

void ClanWindowBase::TearDown() {
  StopListeningToClan();
  OnlineWindowBase::TearDown();
}

// The manager is kept from Open until here, so the handlers leave the same object they were added
// to even if the current manager has changed. The reset makes a second call harmless.
void ClanWindowBase::StopListeningToClan() {
  if (!clans_) return;
  clans_->MemberKicked.Remove(this, &ClanWindowBase::OnMemberKickedEvent);
  clans_->MemberLeft.Remove(this, &ClanWindowBase::OnMemberLeftEvent);
  clans_->MemberRoleChanged.Remove(this, &ClanWindowBase::OnRoleChangedEvent);
  clans_.reset();
}

void ClanWindowBase::OnMemberLeftEvent(std::int64_t playerId) {
  if (get_IsClosed()) return;
  if (playerId != PlayerState::GetPlayerId()) {
    OnMemberLeft(playerId);
    return;
  }
  OnOwnLeft(playerId);
  // The own hook has run while the window was still open. This call is virtual, so a derived
  // window releases its own holdings as well.
  CloseWithResult(0);
}

void ClanWindowBase::OnMemberKickedEvent(std::int64_t playerId) {
  if (get_IsClosed()) return;
  if (playerId != PlayerState::GetPlayerId()) {
    OnMemberKicked(playerId);
    return;
  }
  OnOwnKicked(playerId);
  CloseWithResult(0);
}

void ClanWindowBase::OnRoleChangedEvent(std::shared_ptr<protocol::ClanMember> member) {
  if (get_IsClosed()) return;
  if (!member) {
    Log::Error(kNullMemberError);
    return;
  }
  OnMemberRoleChanged(member);
}

}  // namespace riposte
