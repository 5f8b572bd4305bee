/*
 * Shows an existing clan in the inherited create-clan form and turns its confirm step into a save.
 * The clan is unpacked from the opening arguments and its profile and name go into the draft; the
 * form is then redrawn and locked part by part by role. Role changes come back through the same
 * permission step, so a demotion while the window is open takes effect at once. Saving sends the
 * draft and closes without waiting for the answer.
 */
#include "online/clans/clan_profile_window.h"

#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/player_state.h"
#include "ui/ui_palette.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// The clan of the window's record, by pointer or by value; null for anything else.
std::shared_ptr<const protocol::Clan> ClanOf(const std::any& args) {
  // Arguments wrapped in ClanRecordArgs are unwrapped one level first. any_cast matches the exact
  // type, so the const and non-const pointers need separate tests. A clan held by value is copied,
  // so the result owns its record in that case too.
  const std::any* record = &args;
  if (const auto* wrapped = std::any_cast<ClanRecordArgs>(&args)) record = &wrapped->record;
  if (const auto* clan = std::any_cast<std::shared_ptr<protocol::Clan>>(record)) return *clan;
  if (const auto* clan = std::any_cast<std::shared_ptr<const protocol::Clan>>(record)) return *clan;
  if (const auto* clan = std::any_cast<protocol::Clan>(record)) return std::make_shared<protocol::Clan>(*clan);
  return nullptr;
}

}  // namespace

void ClanProfileWindow::OpenFromArgs(const std::any& args) {
  OpenForm(kProfileTitleAlias);
  clan_ = ClanOf(args);
  if (!clan_) {
    Log::Error(kNotAClanError);
    CloseWithResult(0);
    return;
  }
  if (firstButton) {
    firstButton->SetCaption(kSaveAlias, true);
    if (firstButton->caption) firstButton->caption->set_color(UiPalette::DefaultColor());
  }
  // The draft edits its own copy: the cached clan changes only by the server's answer or push.
  draft_->set_Profile(clan_->get_profile().get());
  // The draft is filled before Refresh so that the form draws this clan; a clan without a name
  // gives an empty one.
  draft_->SetName(clan_->get_name().value_or(""));
  form->Refresh();
  form->SetTitle(kProfileTitleAlias);
  form->SetProfilePartVisible(true);
  // Last, because it cancels the window when no part is editable.
  ApplyPermissions(clan_.get());
}

void ClanProfileWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  CreateClanWindow::SetupButton(button, kind);
  // Set after the base call, so the save caption is the one that stays on the confirm button.
  if (kind == 1 && button) button->SetCaption(kSaveAlias, true);
}

void ClanProfileWindow::ApplyPermissions(const protocol::Clan* clan) {
  // A null clan leaves the form as it is, which is what happens when a role change arrives while
  // there is no own clan.
  if (!clan || !form || get_IsClosed()) return;
  const std::int64_t player = PlayerState::GetPlayerId();
  form->SetNameEnabled(false);
  const bool description = ClanPermissions::Has(clan, kDescriptionPermission, player);
  form->SetDescriptionEnabled(description);
  const bool icon = ClanPermissions::Has(clan, kIconPermission, player);
  form->SetIconEditable(icon);
  const bool joinType = ClanPermissions::Has(clan, kJoinTypePermission, player);
  form->SetJoinTypeEditable(joinType);
  const bool rating = ClanPermissions::Has(clan, kRatingPermission, player);
  form->SetRatingEnabled(rating);
  // One remaining permission keeps the window open: with just the icon right, the other parts are
  // locked and the icon can still be saved.
  if (!description && !icon && !joinType && !rating) Cancel();
}

void ClanProfileWindow::Save() {
  if (!draft_ || get_IsClosed()) return;
  if (!IsValid()) return;
  // The reply handler is passed without this window, since the next line closes it before an
  // answer is handled.
  draft_->Save(&CreateClanWindow::ReplyAfterClose);
  CloseWithResult(1);
}

void ClanProfileWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) {
  if (!member || member->get_player_id() != PlayerState::GetPlayerId()) return;
  const auto clans = ClanManager::Current();
  ApplyPermissions(clans ? clans->OwnClan().get() : nullptr);
}

std::string ClanProfileWindow::DumpState() const {
  return CreateClanWindow::DumpState() + (clan_ ? " clan=" + clan_->get_name().value_or("") : std::string());
}

}  // namespace riposte
