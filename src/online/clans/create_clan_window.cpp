/*
 * Turns a form over a draft into a clan creation request. OpenForm builds the draft from the saved
 * slots and hands it to the form. Confirm checks the name, the settings and the gems, opens a box
 * and lets FollowDialog dress it frame by frame, and OnConfirmDialogClosed then sends the request
 * or drops back to the form. dialog_ marks a question as pending, and ClearDialog ends that state.
 * CloseWithResult copies the draft into the static slots, so what the player typed outlives the
 * window object.
 */
#include "online/clans/create_clan_window.h"

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/event_hub.h"
#include "foundation/text/string_utils.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_utils.h"
#include "online/online_hosts.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "rules/pack_shop.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// The name is held beside the profile, since OpenForm restores the two separately: the profile
// seeds the draft, then the name is set on top when it is not empty.
struct SavedDraft {
  std::string name;
  std::shared_ptr<protocol::ClanProfile> profile;
};

// A function-local static: one slot for the whole process, built on first use and shared by this
// class's windows. It lasts until ResetSaved or a later close overwrites it.
SavedDraft& Saved() {
  static SavedDraft saved;
  return saved;
}

// Null when there is no content service or it holds no clan settings. Price passes the null on to
// FoundingPrice, while Confirm stops on it.
const ClanSettings* CreateClanWindowSettings() {
  auto service = GameContent::Service();
  return service ? service->GetClanSettings().get() : nullptr;
}

}  // namespace

const std::string& CreateClanWindow::SavedName() { return Saved().name; }
const std::shared_ptr<protocol::ClanProfile>& CreateClanWindow::SavedProfile() { return Saved().profile; }
void CreateClanWindow::ResetSaved() { Saved() = SavedDraft{}; }

int CreateClanWindow::Price() {
  return ClanSettings::FoundingPrice(CreateClanWindowSettings());
}

// The form is built once and reused on a later open, but the draft is new each time. The base
// opens with the plain yes and no captions, so the confirm caption has to be set after it.
void CreateClanWindow::OpenForm(const std::string& titleAlias) {
  OnlineHost::Current().ShowHubFor(gameObject(), transform()->parent());
  ClanWindowBase::Open(titleAlias, kYesAlias, kNoAlias, 3);
  if (firstButton) firstButton->SetCaption(kConfirmAlias, true);
  if (!form) {
    auto holder = formHolder ? formHolder : transform();
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("ClanProfileForm", holder);
    form = ClanProfileForm::BuildInto(*go);
  }
  // The saved profile is null until a window has closed with a draft, and the draft then starts
  // without one. draft_ keeps ownership; the form below gets a bare pointer.
  draft_ = std::make_unique<ClanProfileDraft>(Saved().profile.get());
  if (!Saved().name.empty()) draft_->SetName(Saved().name);
  if (Saved().profile) {
    // A restored profile always comes back free to join.
    draft_->SetJoinType(static_cast<int>(protocol::ClanJoinType::FREE));
  }
  // Unsubscribing first keeps a reopened window from hearing each change twice. The handler goes
  // back on only after Init, so changes raised while the form fills itself do not reach the
  // confirm button.
  form->NameStateChanged.RemoveAll(this);
  form->Init(draft_.get());
  form->NameStateChanged += engine::Delegate<void(int)>(this, [this](int state) { OnNameStateChanged(state); });
  form->SetProfilePartVisible(false);
  form->SetTitle(titleAlias);
}

void CreateClanWindow::OpenFromArgs(const std::any&) {
  OpenForm(kTitleAlias);
  // A restored name is checked at once so that its validation marks show; the returned verdict is
  // not needed here. An empty first form opens without these checks.
  if (!Saved().name.empty()) IsValid();
}

// Kind 1 is the confirm button and other kinds are cancel. The value 1 or 0 set here matches the
// test in OnButton.
void CreateClanWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  if (!button) return;
  button->gameObject()->SetActive(true);
  const bool confirm = kind == 1;
  button->SetStyle(confirm ? 1 : 0);
  button->SetValue(confirm ? 1 : 0);
  button->SetCaption(confirm ? kConfirmAlias : kNoAlias, true);
  // The handler is removed before it is added, so setting the same button up again leaves one
  // registration and one click does not confirm twice.
  const auto handler = EventMap<int>::Callback::Of(this, &CreateClanWindow::OnButton);
  button->handlers().RemoveHandler(WindowButton::kClicked, handler);
  button->handlers().AddHandler(WindowButton::kClicked, handler);
  // The caption set above has just replaced the price text, so the price goes back on last.
  if (confirm) SetupButtons();
}

// A click that arrives after the window has closed is dropped.
void CreateClanWindow::OnButton(int value) {
  if (get_IsClosed()) return;
  if (value == 1) {
    Confirm();
  } else {
    Cancel();
  }
}

void CreateClanWindow::SetupButtons() {
  if (firstButton && ShowsPrice()) SetPriceCaption(*firstButton);
}

// Static because it serves both this window's button and the box's. With a confirm text of
// "Create" and a price of 500 the caption reads "Create 500". The false passed to SetCaption marks
// it as finished text, not an alias to look up.
void CreateClanWindow::SetPriceCaption(WindowButton& button) {
  const int price = Price();
  button.SetCaption(Localization::Get(kConfirmAlias) + kPriceSeparator + engine::FormatInt(price), false);
  // With false, HasEnoughGems only answers the question; Confirm passes true to bring up the
  // shop's offer as well. An affordable price leaves the colour as it is.
  if (button.caption && !PackShop::Instance().HasEnoughGems(price, false)) button.caption->set_color(UnaffordableColour());
}

// Has to build the same text as SetPriceCaption: FollowDialog compares the two, and a difference
// would make it set the caption again on each frame.
std::string CreateClanWindow::PriceCaptionText() const {
  return Localization::Get(kConfirmAlias) + kPriceSeparator + engine::FormatInt(Price());
}

// Only a disallowed character blocks the button while typing. Other name states leave it
// clickable, and IsValid stops them on confirm.
void CreateClanWindow::OnNameStateChanged(int state) {
  if (firstButton) firstButton->set_interactable(state != ClanProfileDraft::kDisallowedCharacter);
}

bool CreateClanWindow::IsValid() {
  if (!form || !draft_) return false;
  // The three checks run before the verdict is read, so the player sees the marks of all failing
  // fields together, not just the first.
  form->SetValidation(ClanProfileForm::kNameKey, draft_->ValidateName());
  form->SetValidation(ClanProfileForm::kDescriptionKey, draft_->ValidateDescription());
  form->SetValidation(ClanProfileForm::kRatingKey, draft_->ValidateRatingToJoin());
  // The form's whole state map is read, so a non-zero state under another key blocks the
  // confirmation too.
  for (const auto& [key, state] : form->get_ValidationStates()) {
    if (state != 0) return false;
  }
  return true;
}

// Runs from the confirm click up to the open box; the request itself waits for
// OnConfirmDialogClosed. A failed check leaves the form open with its draft.
void CreateClanWindow::Confirm() {
  // A pending box makes further clicks do nothing, so two boxes cannot be stacked.
  if (!draft_ || dialog_) return;
  std::string name = draft_->get_Name();
  // Trimming comes before validation, so the name that is checked, shown in the box and sent is
  // the same one: "Foxes  " becomes "Foxes".
  draft_->SetName(StringUtils::TrimEndInPlace(name));
  if (!IsValid()) return;
  if (!CreateClanWindowSettings()) return;
  const int price = Price();
  // Short of gems the pack shop shows its offer and the form keeps its content.
  if (!PackShop::Instance().HasEnoughGems(price, true)) return;
  // Reserves room for the emblem with a blank inline picture; a width of 150 gives "extent=150".
  // FollowDialog later lays the real icon over it.
  const std::string iconMarkup = std::string(kBodyIconStart) + engine::FormatInt(static_cast<int>(kBodyIconWidth)) +
                                 kBodyIconEnd;
  const std::string body = Localization::Get(kBodyAlias, {iconMarkup, draft_->get_Name()});
  // The body is laid out as markup (the icon's place); the name passed the name rule, so it
  // holds no markup characters.
  const int aliasFlags = WindowHelpers::kAllAliases & ~0x01;
  const engine::Ref<CreateClanWindow> self(this);
  WindowRef opened = WindowHelpers::ShowMessageBox(
      kDialogTitleAlias, body, std::string(kYesAlias), std::string(kNoAlias),
      [self](const WindowResult& result) {
        if (self) self->OnConfirmDialogClosed(result);
      },
      kConfirmResult, 0, false, false, {}, aliasFlags);
  dialog_ = opened;
  // Without a box dialog_ stays empty, so the next click can try again.
  if (!dialog_) return;
  dialogIcon_ = ClanUtils::CreateClanIcon(dialog_->transform(), draft_->get_Profile()->get_icon().value_or(""), 0,
                                          kDialogIconScale);
  // The icon stays hidden until FollowDialog knows where the body text has put its placeholder;
  // otherwise it would show for a moment at the box's origin.
  if (dialogIcon_) {
    dialogIcon_->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    dialogIcon_->gameObject()->SetActive(false);
  }
  if (auto* box = dynamic_cast<DialogWindow*>(dialog_.get()); box && box->firstButton) SetPriceCaption(*box->firstButton);
  // Paired with the removal in ClearDialog, which has to run before this window goes away.
  if (auto hub = EventHub::Instance()) hub->FrameUpdate().Add(this, &CreateClanWindow::FollowDialog);
}

void CreateClanWindow::FollowDialog(float) {
  auto* box = dynamic_cast<DialogWindow*>(dialog_.get());
  if (!box) return;
  // The dialog's own first refresh sets its captions: the price caption goes back on.
  if (box->firstButton && box->firstButton->caption && box->firstButton->caption->GetText() != PriceCaptionText()) {
    SetPriceCaption(*box->firstButton);
  }
  // The icon takes the place of the body's inline picture once the text is laid out.
  const auto& body = box->get_BodyLabel();
  // The text's inline elements appear only once it has been laid out, so this waits and tries
  // again on the next frame.
  if (!body || !dialogIcon_ || body->elements().empty()) return;
  const auto& rect = body->elements().front().rect;
  if (!rect) return;
  // The rectangle is in the element's own space. Its centre is turned into a world position,
  // because the icon hangs under the box and not under the text.
  const engine::Rect r = rect->rect();
  engine::Vector3 centre = rect->TransformPoint({r.center().x, r.center().y, 0.0f});
  centre.z = 0.0f;
  dialogIcon_->transform()->set_position(centre);
  if (!dialogIcon_->gameObject()->activeSelf()) dialogIcon_->gameObject()->SetActive(true);
}

// An empty result and 0 both mean no: the box state is cleared and the player is back in the form
// with the draft untouched.
void CreateClanWindow::OnConfirmDialogClosed(const WindowResult& result) {
  if (result && *result != 0 && draft_) {
    // The window has closed when the answer comes; the answer still opens the own clan.
    draft_->Create(&CreateClanWindow::ReplyAfterClose);
    ClearDialog();
    // Comes after Create, and goes through this class's own close, so the draft is saved on
    // success as well.
    CloseWithResult(*result);
    return;
  }
  ClearDialog();
}

// Static, so the answer needs no living window. Closing has to come before the clan window is
// shown, or it would close that one too.
void CreateClanWindow::ReplyAfterClose(const RequestResult&) {
  if (auto* manager = WindowManager::Existing()) manager->CloseUntilPinned();
  if (const auto clans = ClanManager::Current()) clans->ShowOwnClanWindow(ClanManager::kViewTab);
}

void CreateClanWindow::OnReply(const RequestResult& answer) { ReplyAfterClose(answer); }

// Forgets the box without closing it. It runs after an answer and again from TearDown, so it has
// to cope with a box and icon that are already gone.
void CreateClanWindow::ClearDialog() {
  if (auto hub = EventHub::Instance()) hub->FrameUpdate().Remove(this, &CreateClanWindow::FollowDialog);
  if (dialogIcon_) engine::Object::Destroy(dialogIcon_->gameObject());
  dialogIcon_ = nullptr;
  dialog_ = nullptr;
}

// Cancelling also goes through CloseWithResult, so the typed text is kept for the next opening.
void CreateClanWindow::Cancel() { CloseWithResult(0); }

void CreateClanWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

void CreateClanWindow::CloseWithResult(const WindowResult& result) {
  // Saving and releasing the hub happen only on the first close; a repeated call reaches just the
  // base. The profile is copied, so the slot does not depend on this window's draft.
  if (draft_ && !get_IsClosed()) {
    Saved().name = draft_->get_Name();
    Saved().profile = std::make_shared<protocol::ClanProfile>(*draft_->get_Profile());
  }
  // Gives back the hub that OpenForm asked for, and must precede the base call, after which the
  // window may already count as closed.
  if (!get_IsClosed()) OnlineHost::Current().ReleaseHubFrom(gameObject());
  ClanWindowBase::CloseWithResult(result);
}

void CreateClanWindow::TearDown() {
  ClearDialog();
  if (form) form->NameStateChanged.RemoveAll(this);
  ClanWindowBase::TearDown();
}

std::string CreateClanWindow::DumpState() const {
  std::string text = WindowBase::DumpState();
  if (draft_) text += " name=" + draft_->get_Name();
  if (form) text += " " + form->DumpState();
  if (dialog_) text += " confirming";
  return text;
}

}  // namespace riposte
