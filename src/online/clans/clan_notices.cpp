#include "online/clans/clan_notices.h"
#include "ui/text/server_text.h"

#include <optional>

#include "online/clans/clan_permissions.h"
#include "online/clans/clan_texts.h"
#include "online/online_texts.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

std::string ClanRoleNotice::Text() const {
  return ServerText::Fill(ClanTexts::kRoleToast, {ClanRoles::GetRoleText(newRole_)});
}

void ClanRoleNotice::Show() {
  if (const auto toast = ToastPanel::WithRoot()) toast->Show("clan", {Text()}, nullptr);
  // Out of the lowest role the clan's own handling follows.
  if (previousRole_ == 4) {
    if (const auto& handler = UiHosts::Current().clanChanged) handler();
  }
  Finish();
}

void KickedFromClanNotice::Show() {
  // The notice is done when its box closes; a box that cannot open ends it at once.
  std::weak_ptr<bool> alive = alive_;
  WindowRef box = WindowHelpers::ShowMessageBox(
      Localization::Get(online_texts::kErrorTitle), ServerText::Fill(online_texts::kClanLeft, {clanName_}),
      Localization::Get(online_texts::kClose), std::nullopt,
      [this, alive](const WindowResult&) {
        if (alive.lock()) Done();
      },
      1, 0, false, false, {}, ServerText::BoxFlags(0));
  if (!box) Done();
}

void KickedFromClanNotice::Done() {
  if (finished_) return;
  finished_ = true;
  Finish();
}

}  // namespace riposte
