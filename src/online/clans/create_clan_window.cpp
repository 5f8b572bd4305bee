#include "online/clans/create_clan_window.h"

#include "ui/widgets/emblem_view.h"
#include "ui/windows/dialog_window.h"

namespace riposte {

void CreateClanWindow::OpenFromArgs(const std::any&) {}
void CreateClanWindow::SetupButtons() {}
void CreateClanWindow::SetPriceCaption(WindowButton&) {}
int CreateClanWindow::Price() { return 50; }
void CreateClanWindow::Confirm() {}
void CreateClanWindow::Cancel() {}
void CreateClanWindow::OnReply(const RequestResult&) {}
void CreateClanWindow::OnNameStateChanged(int) {}
bool CreateClanWindow::IsValid() { return false; }
void CreateClanWindow::OnConfirmDialogClosed(const WindowResult&) {}
void CreateClanWindow::CloseWithResult(const WindowResult& result) { ClanWindowBase::CloseWithResult(result); }
void CreateClanWindow::TearDown() { ClanWindowBase::TearDown(); }
void CreateClanWindow::Update() {}
std::string CreateClanWindow::DumpState() const { return {}; }
const std::string& CreateClanWindow::SavedName() {
  static const std::string empty;
  return empty;
}
const std::shared_ptr<protocol::ClanProfile>& CreateClanWindow::SavedProfile() {
  static const std::shared_ptr<protocol::ClanProfile> none;
  return none;
}
void CreateClanWindow::ResetSaved() {}
void CreateClanWindow::OpenForm(const std::string&) {}
void CreateClanWindow::ClearDialog() {}

}  // namespace riposte
