#include "online/server_time_notice.h"

#include <limits>
#include <vector>

#include "core/screens/screen_manager.h"
#include "online/online_session.h"
#include "online/online_texts.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"

namespace riposte {

ServerTimeNotice::ServerTimeNotice(std::int64_t timeMs, Clock now)
    : QueuedNotice(0, 0), timeMs_(timeMs), now_(std::move(now)) {}

ServerTimeNotice::~ServerTimeNotice() {
  *alive_ = false;
  if (!subscribed_) return;
  if (auto toast = ToastPanel::Existing()) toast->Closed().Remove(this, &ServerTimeNotice::OnToastClosed);
}

bool ServerTimeNotice::CanShow() {
  ScreenManager* manager = ScreenManager::Existing();
  return !(manager && manager->IsHubOrFight());
}

std::int32_t ServerTimeNotice::MinutesLeft(std::int64_t timeMs, std::int64_t nowMs) {
  // Wrapping arithmetic, as the clock's: a difference beyond 64 bits stays defined.
  const std::int64_t diff = static_cast<std::int64_t>(static_cast<std::uint64_t>(timeMs) -
                                                      static_cast<std::uint64_t>(nowMs));
  const std::int64_t minutes = diff / 60000;
  if (minutes > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (minutes < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(minutes);
}

std::string ServerTimeNotice::Text(std::int32_t minutes) {
  return Localization::Get(online_texts::kRestartLead) + std::to_string(minutes) +
         Localization::Get(online_texts::kRestartTrail);
}

void ServerTimeNotice::Show() {
  const std::int64_t now = now_ ? now_() : OnlineClient::ServerNowMs();
  // The toast has no title of its own: the title is its first line, beside the warning icon.
  const std::vector<std::string> items{Localization::Get(online_texts::kRestartTitle),
                                       Text(MinutesLeft(timeMs_, now))};
  auto toast = ToastPanel::Instance();
  if (!toast) {
    Done();
    return;
  }
  toast->Closed().Add(this, &ServerTimeNotice::OnToastClosed);
  subscribed_ = true;
  // The caption is an alias: the toast translates it.
  toast->Show(kIcon, items,
              [this, alive = std::weak_ptr<bool>(alive_)](const std::any&) {
                if (alive.lock()) OnToastButton();
              }, online_texts::kRestartButton, 5, 0,
              0, 5.0f, true);
}

void ServerTimeNotice::OnToastClosed() {
  // The close of the toast shown before this one, which waited for it to go.
  if (auto toast = ToastPanel::Existing(); toast && toast->ReshowPending()) return;
  Done();
}

void ServerTimeNotice::OnToastButton() { Done(); }

void ServerTimeNotice::Done() {
  if (subscribed_) {
    if (auto toast = ToastPanel::Existing()) toast->Closed().Remove(this, &ServerTimeNotice::OnToastClosed);
    subscribed_ = false;
  }
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
