#include "online/clans/clan_profile_form.h"

namespace riposte {

engine::Ref<ClanProfileForm> ClanProfileForm::BuildInto(engine::GameObject& root) {
  return root.AddComponent<ClanProfileForm>();
}
void ClanProfileForm::Init(ClanProfileDraft* draft) { draft_ = draft; }
void ClanProfileForm::Refresh() {}
void ClanProfileForm::SetTitle(const std::string&) {}
void ClanProfileForm::SetProfilePartVisible(bool) {}
void ClanProfileForm::SetFieldEnabled(int key, bool enabled) { enabled_[key] = enabled; }
void ClanProfileForm::SetIconEditable(bool) {}
void ClanProfileForm::SetJoinTypeEditable(bool editable) { joinEditable_ = editable; }
void ClanProfileForm::SetJoinType(int joinType) { selectedTab_ = joinType == 2 ? kByRequestTab : kFreeTab; }
void ClanProfileForm::SelectTab(int tab) { selectedTab_ = tab; }
void ClanProfileForm::SetValidation(int key, int state) { states_[key] = state; }
bool ClanProfileForm::IsFieldEnabled(int key) const {
  const auto it = enabled_.find(key);
  return it == enabled_.end() || it->second;
}
void ClanProfileForm::OnNameChanged(const std::string&) {}
void ClanProfileForm::OnDescriptionChanged(const std::string&) {}
void ClanProfileForm::OnRatingChanged(const std::string&) {}
void ClanProfileForm::OnIconChanged(const std::string&) {}
void ClanProfileForm::OnJoinTypeChanged() {}
void ClanProfileForm::OnInputFocused(InputFieldEx*) {}
void ClanProfileForm::OnEndEdit() {}
std::string ClanProfileForm::DumpState() const { return {}; }
std::string ClanProfileForm::TidyName(const std::string& text) { return text; }
void ClanProfileForm::SetupInput(int, const engine::Ref<InputFieldEx>&) {}
int ClanProfileForm::KeyOf(const InputFieldEx*) const { return -1; }

}  // namespace riposte
