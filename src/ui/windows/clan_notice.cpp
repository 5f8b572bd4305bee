#include "ui/internal/windows/clan_notice.h"

#include "core/screens/screen_manager.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

const std::function<void()>& ClanChanged() {
  return UiHosts::Current().clanChanged;
}

}  // namespace

bool ClanNoticeHandler::CanShowNow() {
  const ScreenManager* screens = ScreenManager::Existing();
  return screens == nullptr || !screens->IsHubOrFight();
}

void ClanNoticeHandler::operator()() const {
  WindowHelpers::ShowNotice();
  if (kind_ == kClanChangedKind) {
    if (const std::function<void()> handler = ClanChanged()) handler();
  }
  if (continuation_) continuation_();
}

}  // namespace riposte
