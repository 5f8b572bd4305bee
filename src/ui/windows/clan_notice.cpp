/*
 * Shows a notice, then runs the clan-changed handler if the kind matches, and last the
 * continuation.
 */
#include "ui/internal/windows/clan_notice.h"

#include "core/screens/screen_manager.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

std::function<void()>& ClanChanged() {
  static auto* handler = new std::function<void()>();
  return *handler;
}

}  // namespace

bool ClanNoticeHandler::CanShowNow() {
  const ScreenManager* screens = ScreenManager::Existing();
  // With no screen manager yet, nothing stands in the way.
  return screens == nullptr || !screens->IsHubOrFight();
}

void ClanNoticeHandler::SetClanChangedHandler(std::function<void()> handler) {
  ClanChanged() = std::move(handler);
}

void ClanNoticeHandler::operator()() const {
  WindowHelpers::ShowNotice();
  if (kind_ == kClanChangedKind) {
    // Runs a copy, so the handler may replace the registered one while it is running.
    if (const std::function<void()> handler = ClanChanged()) handler();
  }
  if (continuation_) continuation_();
}

}  // namespace riposte
