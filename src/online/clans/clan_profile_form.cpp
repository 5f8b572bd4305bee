/*
 * Builds the clan form in code and keeps its fields in step with a ClanProfileDraft. BuildInto
 * makes the objects; Init then binds the draft, attaches the listeners and loads the values
 * through Refresh. After that a text change goes to the draft's setter, and the code it returns
 * goes to SetValidation, which shows or hides the field's message. Text is loaded without
 * notification, so it does not come back as an edit. Focusing a field and ending the edit share
 * savedPosition_, focused_ and enabled_: the first locks the other inputs and may lift the form,
 * the second undoes both.
 */
#include "online/clans/clan_profile_form.h"

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "online/clans/clan_form_rules.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

const engine::Color kInputColour(0.93f, 0.88f, 0.76f, 1.0f);
// A locked field darkens its light ground and shows its text light on it.
const engine::Color kDisabledTextColour(1.0f, 1.0f, 1.0f, 1.0f);
// A tint multiplies the ground's colour: the input's red of 0.93 comes out near 0.37.
const engine::Color kLockedGroundTint(0.4f, 0.4f, 0.4f, 1.0f);
const engine::Color kMessageColour(0.95f, 0.45f, 0.35f, 1.0f);
const engine::Color kClanProfileFormTabColour(0.30f, 0.24f, 0.16f, 1.0f);
const engine::Color kSelectedTabColour(0.45f, 0.30f, 0.08f, 1.0f);

engine::Ref<engine::GameObject> ClanProfileFormPart(const char* name, engine::GameObject& parent,
                                                    engine::Vector2 size, engine::Vector2 at) {
  return prefab_kit::Child(parent.transform(), name, size, at);
}

// A white label of the interface font in a child of its own.
engine::Ref<LabelAlias> MakeLabel(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                  engine::Vector2 at, int fontSize, engine::TextAnchor anchor) {
  return prefab_kit::Label(parent.transform(), name, size, at, fontSize, engine::Color::white(), anchor);
}

engine::Ref<InputFieldEx> MakeInput(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                    engine::Vector2 at) {
  auto go = ClanProfileFormPart(name, parent, size, at);
  auto background = go->AddComponent<engine::Image>();
  background->set_color(kInputColour);
  auto input = go->AddComponent<InputFieldEx>();
  input->set_targetGraphic(background);
  // A locked field darkens its ground whole (not half see-through) under its light text.
  engine::ColorBlock colours = input->colors();
  // The block is a local copy, so the change counts only once set_colors hands it back.
  colours.disabledColor = kLockedGroundTint;
  input->set_colors(colours);
  // The text area is 20 narrower and 8 lower than the ground: 390 by 48 in the 410 by 56 name
  // field. The placeholder below uses the same area, so both start at the same place.
  auto text = MakeLabel(*go, "Text", {size.x - 20.0f, size.y - 8.0f}, {0.0f, 0.0f}, 26, engine::TextAnchor::MiddleLeft);
  text->set_color(UiPalette::TextColor());
  input->set_textComponent(text);
  auto placeholder = MakeLabel(*go, "Placeholder", {size.x - 20.0f, size.y - 8.0f}, {0.0f, 0.0f}, 26, engine::TextAnchor::MiddleLeft);
  input->set_placeholder(placeholder);
  return input;
}

engine::Ref<engine::Button> MakeTab(const char* name, engine::GameObject& parent, engine::Vector2 at) {
  auto go = ClanProfileFormPart(name, parent, {200.0f, 56.0f}, at);
  auto image = go->AddComponent<engine::Image>();
  image->set_color(kClanProfileFormTabColour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  // Left without text here; SetTabCaption later finds this label among the button's children.
  MakeLabel(*go, "Caption", {190.0f, 50.0f}, {0.0f, 0.0f}, 24, engine::TextAnchor::MiddleCenter);
  return button;
}

void SetTabCaption(const engine::Ref<engine::Button>& tab, const char* alias) {
  if (!tab) return;
  if (auto caption = tab->GetComponentInChildren<LabelAlias>()) caption->SetAlias(alias);
}

// Null without the content service or its clan settings; the callers then fall back to fixed
// limits. The pointer is borrowed, so callers read it at once and do not keep it.
const ClanSettings* Settings() {
  auto service = GameContent::Service();
  return service ? service->GetClanSettings().get() : nullptr;
}

}  // namespace

// Makes the parts and their places only. Most titles, the tab captions and the listeners come with
// Init, which has to follow before the form can edit anything.
engine::Ref<ClanProfileForm> ClanProfileForm::BuildInto(engine::GameObject& root) {
  // The size set next needs a rect transform, so a root without one gets it first.
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({860.0f, 600.0f});
  auto form = root.AddComponent<ClanProfileForm>();
  // The left column's centre: 410 wide around -215 it runs from -420 to -10, within the root's
  // half width of 430.
  constexpr float kLeft = -215.0f;
  constexpr float kColumn = 410.0f;
  const auto title = [&](const char* name, float y) {
    auto label = MakeLabel(root, name, {kColumn, 34.0f}, {kLeft, y}, 24, engine::TextAnchor::MiddleLeft);
    return label;
  };
  const auto message = [&](const char* name, float y) {
    auto label = MakeLabel(root, name, {kColumn, 28.0f}, {kLeft, y}, 20, engine::TextAnchor::MiddleLeft);
    label->set_color(kMessageColour);
    // Hidden from the start, so no empty message shows before the first validation.
    label->gameObject()->SetActive(false);
    return label;
  };
  form->titleLabel = MakeLabel(root, "FormTitle", {860.0f, 40.0f}, {0.0f, 280.0f}, 30, engine::TextAnchor::MiddleCenter);
  form->nameTitle = title("NameTitle", 232.0f);
  form->nameInput = MakeInput("NameInput", root, {kColumn, 56.0f}, {kLeft, 192.0f});
  form->nameMessage = message("NameMessage", 150.0f);
  form->descriptionTitle = title("DescriptionTitle", 116.0f);
  form->descriptionInput = MakeInput("DescriptionInput", root, {kColumn, 110.0f}, {kLeft, 50.0f});
  form->descriptionMessage = message("DescriptionMessage", -18.0f);
  form->ratingTitle = title("RatingTitle", -52.0f);
  form->ratingInput = MakeInput("RatingInput", root, {kColumn, 56.0f}, {kLeft, -92.0f});
  form->ratingMessage = message("RatingMessage", -132.0f);
  // The form keeps no reference to this title, so its alias has to be set here and not in Init
  // with the others.
  auto joinTitle = title("JoinTitle", -166.0f);
  joinTitle->SetAlias(kJoinTitleAlias);
  // Two tabs of 200, centred 105 to either side of the column's centre, fill its 410 with a gap of
  // 10 between them.
  form->byRequestTab = MakeTab("ByRequestTab", root, {kLeft - 105.0f, -212.0f});
  form->freeTab = MakeTab("FreeTab", root, {kLeft + 105.0f, -212.0f});
  auto editorRoot = ClanProfileFormPart("IconEditor", root, {0.0f, 0.0f}, {225.0f, 100.0f});
  form->iconEditor = ClanIconEditor::BuildInto(*editorRoot);
  // Shrinks the editor with everything in it: a part 500 wide takes up 220 of the form.
  editorRoot->transform()->set_localScale({0.44f, 0.44f, 1.0f});
  auto profile = ClanProfileFormPart("ProfilePart", root, {400.0f, 100.0f}, {225.0f, -180.0f});
  form->profilePart = profile;
  form->captionLabel = MakeLabel(*profile, "Caption", {400.0f, 100.0f}, {0.0f, 0.0f}, 20, engine::TextAnchor::MiddleCenter);
  return form;
}

// The draft is edited in place and not copied, so it has to outlive the form's use of it. Call
// this with the form at its resting place: the position read here is the one each lift starts from
// and OnEndEdit returns to.
void ClanProfileForm::Init(ClanProfileDraft* draft) {
  savedPosition_ = transform()->localPosition();
  draft_ = draft;
  if (iconEditor) {
    const engine::Ref<ClanProfileForm> self(this);
    iconEditor->Init([self](const std::string& icon) {
      if (self) self->OnIconChanged(icon);
    });
  }
  const engine::Ref<ClanProfileForm> self(this);
  for (const auto& [tab, index] : {std::pair{byRequestTab, kByRequestTab}, std::pair{freeTab, kFreeTab}}) {
    if (!tab) continue;
    // Clears the listeners of an earlier Init, so one click is not handled twice.
    tab->onClick().RemoveAllListeners();
    tab->onClick().AddListener([self, index = index] {
      // A locked join type ignores the click here too, besides the tab's own interactable flag.
      if (!self || !self->joinEditable_) return;
      // The selection comes first, because OnJoinTypeChanged reads selectedTab_ to tell the draft.
      self->SelectTab(index);
      self->OnJoinTypeChanged();
    });
  }
  SetTabCaption(byRequestTab, kByRequestAlias);
  SetTabCaption(freeTab, kFreeAlias);
  if (captionLabel) captionLabel->SetAlias(kCaptionAlias);
  messages_ = {{kNameKey, nameMessage}, {kDescriptionKey, descriptionMessage}, {kRatingKey, ratingMessage}};
  for (const auto& input : {nameInput, descriptionInput, ratingInput}) {
    if (input) input->Clear();
  }
  SetupInput(kNameKey, nameInput);
  SetupInput(kDescriptionKey, descriptionInput);
  SetupInput(kRatingKey, ratingInput);
  // Seeded with 1 so that the calls below count as changes: SetValidation returns early on an
  // equal state, and with 0 here it would neither hide the messages nor raise NameStateChanged.
  // The name thus starts at 0 even when empty, and its real code comes with the first edit.
  states_ = {{kNameKey, 1}, {kDescriptionKey, 1}, {kRatingKey, 1}};
  SetValidation(kNameKey, 0);
  SetValidation(kDescriptionKey, 0);
  SetValidation(kRatingKey, 0);
  focused_ = -1;
  const std::pair<engine::Ref<LabelAlias>, const char*> titles[] = {
      {nameTitle, kNameTitleAlias}, {descriptionTitle, kDescriptionTitleAlias}, {ratingTitle, kRatingTitleAlias}};
  for (const auto& [label, alias] : titles) {
    if (!label) continue;
    label->SetAlias(alias);
    label->set_color(UiPalette::LabelColor());
  }
  // Comes after the inputs were cleared above, so the draft's values are what remains in them.
  Refresh();
}

void ClanProfileForm::SetupInput(int key, const engine::Ref<InputFieldEx>& input) {
  if (!input) return;
  inputs_[key] = input;
  // emplace keeps an entry that is already there, so a field disabled earlier stays disabled in
  // enabled_ through a second Init.
  enabled_.emplace(key, true);
  if (auto placeholder = input->placeholder()) placeholder->set_color(PlaceholderColour());
  input->onValueChanged().RemoveAllListeners();
  input->onEndEdit().RemoveAllListeners();
  const engine::Ref<ClanProfileForm> self(this);
  const ClanSettings* settings = Settings();
  if (key == kNameKey) {
    input->set_lineType(engine::InputField::LineType::SingleLine);
    input->onValueChanged().AddListener([self](const std::string& text) {
      if (self) self->OnNameChanged(text);
    });
    // The same limit, with the same fallback of 20, is quoted in the too-short message of
    // SetValidation.
    input->set_characterLimit(settings ? settings->shortTextLimit : 20);
  } else if (key == kDescriptionKey) {
    input->set_lineType(engine::InputField::LineType::MultiLineNewline);
    input->onValueChanged().AddListener([self](const std::string& text) {
      if (self) self->OnDescriptionChanged(text);
    });
    input->set_characterLimit(settings ? settings->longTextLimit : 200);
  } else {
    input->set_contentType(engine::InputField::ContentType::IntegerNumber);
    input->onValueChanged().AddListener([self](const std::string& text) {
      if (self) self->OnRatingChanged(text);
    });
    input->set_characterLimit(0);
  }
  // Removed before it is added, so a repeated setup leaves one handler for this form.
  input->Focused.RemoveAll(this);
  input->Focused += engine::Delegate<void(GameInputField*)>(this, [this](GameInputField* field) { OnInputFocused(field); });
  input->onEndEdit().AddListener([self](const std::string&) {
    if (self) self->OnEndEdit();
  });
}

void ClanProfileForm::Refresh() {
  if (!draft_) return;
  // Without notification: otherwise loading would run OnNameChanged and validate a name the player
  // has not touched.
  if (nameInput) nameInput->SetTextWithoutNotify(draft_->get_Name());
  const auto& profile = draft_->get_Profile();
  if (!profile) return;
  const std::string description = profile->get_description().value_or("");
  if (descriptionInput && !description.empty()) descriptionInput->SetTextWithoutNotify(description);
  if (ratingInput) ratingInput->SetTextWithoutNotify(engine::FormatInt(profile->get_rating_to_join()));
  if (iconEditor) iconEditor->SetIcon(profile->get_icon().value_or(""));
  SetJoinType(static_cast<int>(profile->get_join_type()));
}

void ClanProfileForm::SetTitle(const std::string& alias) {
  if (titleLabel) titleLabel->SetAlias(alias);
}

void ClanProfileForm::SetProfilePartVisible(bool visible) {
  if (profilePart) profilePart->SetActive(visible);
}

// Works only after Init, since a key without an input is ignored. The wish is stored in enabled_
// as well as applied, because OnEndEdit restores the inputs from there.
void ClanProfileForm::SetFieldEnabled(int key, bool enabled) {
  const auto it = inputs_.find(key);
  if (it == inputs_.end() || !it->second) return;
  enabled_[key] = enabled;
  if (auto text = it->second->textComponent()) text->set_color(enabled ? UiPalette::TextColor() : kDisabledTextColour);
  it->second->set_interactable(enabled);
}

bool ClanProfileForm::IsFieldEnabled(int key) const {
  const auto it = enabled_.find(key);
  // An unknown key counts as disabled.
  return it != enabled_.end() && it->second;
}

void ClanProfileForm::SetIconEditable(bool editable) {
  if (iconEditor) iconEditor->SetEditable(editable);
}

void ClanProfileForm::SetJoinTypeEditable(bool editable) {
  joinEditable_ = editable;
  for (const auto& tab : {byRequestTab, freeTab}) {
    if (tab) tab->set_interactable(editable);
  }
}

void ClanProfileForm::SetJoinType(int joinType) {
  // Any value other than BY_REQUEST selects the free tab. The draft is not written, so Refresh can
  // use this for loading.
  SelectTab(joinType == static_cast<int>(protocol::ClanJoinType::BY_REQUEST) ? kByRequestTab : kFreeTab);
}

void ClanProfileForm::SelectTab(int tab) {
  // Any other number falls back to the free tab, so selectedTab_ holds one of the two known tabs.
  selectedTab_ = tab == kByRequestTab ? kByRequestTab : kFreeTab;
  const std::pair<engine::Ref<engine::Button>, int> tabs[] = {{byRequestTab, kByRequestTab}, {freeTab, kFreeTab}};
  for (const auto& [button, index] : tabs) {
    if (!button) continue;
    if (auto image = button->GetComponent<engine::Image>()) {
      image->set_color(index == selectedTab_ ? kSelectedTabColour : kClanProfileFormTabColour);
    }
  }
}

// States 1, 2 and 3 show the disallowed, too-short and empty texts, and 0 hides the label. Another
// number is stored but leaves the label as it was.
void ClanProfileForm::SetValidation(int key, int state) {
  const auto found = states_.find(key);
  // A repeated state ends here, so typing on under the same error neither sets the label again nor
  // raises the event.
  if (found != states_.end() && found->second == state) return;
  states_[key] = state;
  const auto it = messages_.find(key);
  const engine::Ref<LabelAlias> label = it == messages_.end() ? engine::Ref<LabelAlias>() : it->second;
  if (label) {
    if (state == 0) {
      label->gameObject()->SetActive(false);
    } else if (state == 1) {
      label->gameObject()->SetActive(true);
      label->SetAlias(kDisallowedAlias);
    } else if (state == 2) {
      const ClanSettings* settings = Settings();
      label->gameObject()->SetActive(true);
      label->SetText(Localization::Get(kTooShortAlias, {kTooShortFirstArgument,
                                                       engine::FormatInt(settings ? settings->shortTextLimit : 20)}));
    } else if (state == 3) {
      label->gameObject()->SetActive(true);
      label->SetAlias(kEmptyNameAlias);
    }
  }
  // Raised even where the name has no message label, as listeners follow the state and not the
  // label.
  if (key == kNameKey) NameStateChanged.Invoke(state);
}

void ClanProfileForm::OnNameChanged(const std::string& text) {
  if (!nameInput || tidying_ || !draft_) return;
  // The input keeps one space after the last word, so a name of two words can be typed; the
  // draft stores the name trimmed at both ends.
  std::string shown = ClanFormRules::TidyName(text + "|");
  // Takes off the bar added above, which kept the last space from being a trailing one. Typing
  // "Red " tidies "Red |" and leaves "Red " in the field, while the draft gets "Red" below.
  shown.pop_back();
  StringUtils::TrimStartInPlace(shown);
  // Makes a change event raised by this rewrite return at the top instead of tidying again.
  tidying_ = true;
  nameInput->SetTextWithoutNotify(shown);
  tidying_ = false;
  SetValidation(kNameKey, draft_->SetName(ClanFormRules::TidyName(shown)));
}

void ClanProfileForm::OnDescriptionChanged(const std::string& text) {
  if (draft_) SetValidation(kDescriptionKey, draft_->SetDescription(text));
}

void ClanProfileForm::OnRatingChanged(const std::string& text) {
  // Text that gives no number, such as an emptied field, sets the draft's rating to 0.
  if (draft_) SetValidation(kRatingKey, draft_->SetRatingToJoin(ParseUtils::IntOrDefault(std::string_view(text), 0)));
}

void ClanProfileForm::OnIconChanged(const std::string& icon) {
  if (draft_) draft_->SetIcon(icon);
}

void ClanProfileForm::OnJoinTypeChanged() {
  if (!draft_) return;
  // With neither tab present the draft gets FREE, whatever selectedTab_ says.
  const bool byRequest = (byRequestTab || freeTab) && selectedTab_ == kByRequestTab;
  draft_->SetJoinType(static_cast<int>(byRequest ? protocol::ClanJoinType::BY_REQUEST : protocol::ClanJoinType::FREE));
}

int ClanProfileForm::KeyOf(const InputFieldEx* input) const {
  for (const auto& [key, field] : inputs_) {
    if (field.get() == input) return key;
  }
  // No key matches, so OnInputFocused ignores the field.
  return -1;
}

// Leaves one input usable while it is being edited; OnEndEdit lifts the lock.
void ClanProfileForm::OnInputFocused(InputFieldEx* input) {
  const int key = KeyOf(input);
  if (key < 0) return;
  for (const auto& [other, field] : inputs_) {
    if (other != key && field) field->set_interactable(false);
  }
  focused_ = key;
  // Blanks the default so the player types into an empty field. The draft is not told, and
  // OnEndEdit puts the default back if nothing was typed.
  if (key == kRatingKey && ratingInput && ratingInput->text() == kDefaultRatingText) ratingInput->SetTextWithoutNotify("");
  const float lift = key == kDescriptionKey ? kDescriptionLift : key == kRatingKey ? kRatingLift : 0.0f;
  // Starts from the saved position and not the current one, so moving from field to field does not
  // add up the lifts.
  engine::Vector3 position = savedPosition_;
  position.y += lift;
  transform()->set_localPosition(position);
}

void ClanProfileForm::OnEndEdit() {
  transform()->set_localPosition(savedPosition_);
  // Has to run before focused_ is reset below, since it depends on which field was being edited.
  if (focused_ == kRatingKey && ratingInput && ratingInput->text().empty()) {
    ratingInput->SetTextWithoutNotify(kDefaultRatingText);
  }
  focused_ = -1;
  // The focus lock ends; what the window disabled stays disabled.
  for (const auto& [key, field] : inputs_) {
    if (field) field->set_interactable(IsFieldEnabled(key));
  }
}

// One line of text: the validation state of each key, the selected tab, and the focused key only
// while a field is being edited.
std::string ClanProfileForm::DumpState() const {
  std::string text = "form";
  for (const auto& [key, state] : states_) text += " s" + engine::FormatInt(key) + "=" + engine::FormatInt(state);
  text += selectedTab_ == kByRequestTab ? " by_request" : " free";
  if (focused_ >= 0) text += " focused=" + engine::FormatInt(focused_);
  return text;
}

}  // namespace riposte
