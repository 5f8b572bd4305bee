#include "online/clans/clan_search_windows.h"

namespace riposte {

void ClanSearchWindow::EnsureParts() {}
void ClanSearchWindow::OpenFromArgs(const std::any&) { Open("", kConfirmCaption, kCancelCaption, 0); }
void ClanSearchWindow::Open(const std::string& title, const std::string& firstCaption,
                            const std::string& secondCaption, int buttonMode) {
  OnlineWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
}
void ClanSearchWindow::WireControls() {}
void ClanSearchWindow::CreatePanel() {}
void ClanSearchWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  OnlineWindowBase::SetupButton(button, kind);
}
void ClanSearchWindow::OnCreateClicked() {}
std::string ClanSearchWindow::DumpState() const { return OnlineWindowBase::DumpState(); }
void ClanSearchWindow::Start() { OnlineWindowBase::Start(); }

void NoClanWindow::EnsureParts() {}
void NoClanWindow::OpenFromArgs(const std::any&) { Open("", kConfirmCaption, kCancelCaption, 0); }
void NoClanWindow::Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
                        int buttonMode) {
  OnlineWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
}
void NoClanWindow::OnCreateClicked() {}
void NoClanWindow::OnFindClicked() {}

}  // namespace riposte
