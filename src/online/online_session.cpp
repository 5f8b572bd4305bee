/*
 * Keeps the id of the player's own clan and runs the notice of a clan left: it is queued, shows a
 * message box and finishes once that box closes.
 */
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

// An id of zero or below is stored as 0, meaning no clan, and drops the held clan record.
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
        // The box may outlive the notice; the weak pointer keeps the callback off a destroyed
        // `this`.
        if (alive.lock()) Done();
      },
      1, 0, false, false, {}, 0);
  if (!box) Done();
}

void KickedFromClanNotice::Done() {
  // Makes a repeated call harmless, so Finish runs once.
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
