#pragma once
// The clan profile form of windows 32 and 33: the name, description and rating inputs (keys 1,
// 2, 3) with their validation messages, the icon editor and the two join-type tabs over a
// ClanProfileDraft. A typed name is stored upper-cased, trimmed and with repeated spaces
// collapsed; the name's state reaches the window, which decides about its confirm button. While
// an input is focused only it is interactable and the form sits higher. A key whose input the
// prefab lacks is skipped. Main thread.
#include <cstdint>
#include <map>
#include <string>

#include "online/clans/clan_icon_editor.h"
#include "online/clans/clan_profile_draft.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"
#include "ui/windows/game_input_field.h"

namespace riposte {

using InputFieldEx = GameInputField;

class ClanProfileForm : public engine::MonoBehaviour {
 public:
  static constexpr int kNameKey = 1;
  static constexpr int kDescriptionKey = 2;
  static constexpr int kRatingKey = 3;
  // Join-type tabs.
  static constexpr int kByRequestTab = 0;
  static constexpr int kFreeTab = 1;
  static constexpr float kDescriptionLift = 300.0f;
  static constexpr float kRatingLift = 600.0f;
  static constexpr const char* kDefaultRatingText = "0";
  static constexpr const char* kCaptionAlias = "clan.form.caption";
  static constexpr const char* kNameTitleAlias = "clan.form.name";
  static constexpr const char* kDescriptionTitleAlias = "clan.form.description";
  static constexpr const char* kRatingTitleAlias = "clan.form.rating";
  static constexpr const char* kJoinTitleAlias = "clan.form.join";
  static constexpr const char* kByRequestAlias = "clan.form.by_request";
  static constexpr const char* kFreeAlias = "clan.form.free";
  static constexpr const char* kDisallowedAlias = "clan.form.disallowed";
  static constexpr const char* kTooShortAlias = "clan.form.too_short";
  static constexpr const char* kTooShortFirstArgument = "3";
  static constexpr const char* kEmptyNameAlias = "clan.form.empty_name";
  static engine::Color PlaceholderColour() { return engine::Color(166.0f / 255.0f, 131.0f / 255.0f, 88.0f / 255.0f, 1.0f); }

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<ClanIconEditor> iconEditor;
  engine::Ref<engine::GameObject> profilePart;
  engine::Ref<engine::Button> byRequestTab;
  engine::Ref<engine::Button> freeTab;
  engine::Ref<LabelAlias> captionLabel;
  engine::Ref<InputFieldEx> nameInput;
  engine::Ref<InputFieldEx> descriptionInput;
  engine::Ref<InputFieldEx> ratingInput;
  engine::Ref<LabelAlias> nameMessage;
  engine::Ref<LabelAlias> descriptionMessage;
  engine::Ref<LabelAlias> ratingMessage;
  engine::Ref<LabelAlias> nameTitle;
  engine::Ref<LabelAlias> descriptionTitle;
  engine::Ref<LabelAlias> ratingTitle;

  // The form's parts on the root (windows 32 and 33 build it so).
  static engine::Ref<ClanProfileForm> BuildInto(engine::GameObject& root);

  // Raised with the name's validation state.
  engine::Event<int> NameStateChanged;

  void Init(ClanProfileDraft* draft);
  void Refresh();
  void SetTitle(const std::string& alias);
  void SetProfilePartVisible(bool visible);
  void SetFieldEnabled(int key, bool enabled);
  void SetNameEnabled(bool enabled) { SetFieldEnabled(kNameKey, enabled); }
  void SetDescriptionEnabled(bool enabled) { SetFieldEnabled(kDescriptionKey, enabled); }
  void SetRatingEnabled(bool enabled) { SetFieldEnabled(kRatingKey, enabled); }
  void SetIconEditable(bool editable);
  void SetJoinTypeEditable(bool editable);
  bool JoinTypeEditable() const { return joinEditable_; }
  // Tab 0 for by request (2), tab 1 for any other value.
  void SetJoinType(int joinType);
  int SelectedTab() const { return selectedTab_; }
  void SelectTab(int tab);
  void SetValidation(int key, int state);
  const std::map<int, int>& get_ValidationStates() const { return states_; }
  bool IsFieldEnabled(int key) const;
  int FocusedKey() const { return focused_; }
  ClanProfileDraft* Draft() const { return draft_; }

  void OnNameChanged(const std::string& text);
  void OnDescriptionChanged(const std::string& text);
  void OnRatingChanged(const std::string& text);
  void OnIconChanged(const std::string& icon);
  void OnJoinTypeChanged();
  void OnInputFocused(InputFieldEx* input);
  void OnEndEdit();
  std::string DumpState() const override;


 private:
  void SetupInput(int key, const engine::Ref<InputFieldEx>& input);
  int KeyOf(const InputFieldEx* input) const;

  ClanProfileDraft* draft_ = nullptr;
  engine::Vector3 savedPosition_;
  std::map<int, engine::Ref<InputFieldEx>> inputs_;
  std::map<int, engine::Ref<LabelAlias>> messages_;
  std::map<int, int> states_;
  std::map<int, bool> enabled_;
  int focused_ = -1;
  int selectedTab_ = kFreeTab;
  bool joinEditable_ = true;
  bool tidying_ = false;
};

}  // namespace riposte
