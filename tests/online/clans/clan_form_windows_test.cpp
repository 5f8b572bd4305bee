// The clan profile form and windows 32 and 33 over the shipped clan settings: what typing a
// name stores and shows, the states and their messages, the focus lift and the rating's default
// text, the join tabs; the create-clan window's price caption (50 without settings, the
// unaffordable colour), entries that survive a reopen with the join type free, the confirm button
// a disallowed character disables, a cancelled confirmation; the profile window's permissions,
// the last one lost, and an edit that never reaches the cached clan unsaved.
#include "online/clans/clan_profile_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/clans/create_clan_window.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using Scene = testing::ClanRoomScene;

// Gives each test a recording window host, a fresh clan scene and one shared result list. The
// results of all windows a test opens land in results in the order they arrive, so results.back()
// is the latest one.
class ClanFormWindowsTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    // The create window's entries outlive the window, so they are cleared on both sides of a test.
    // Without this a name typed in one test would already stand in the field of the next.
    CreateClanWindow::ResetSaved();
    scene_.Install();
  }
  void TearDown() override {
    // The windows go first, while the clan scene and the window host they were opened with are
    // still installed. The immediate destroy leaves nothing for a later frame, when both would be
    // gone.
    for (auto& w : opened_) {
      if (w) engine::Object::DestroyImmediate(w->gameObject());
    }
    CreateClanWindow::ResetSaved();
    scene_.Uninstall();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    LocalizedEngineTest::TearDown();
  }
  // The caption is a child with its own label because the windows write their price or Save text,
  // and the price colour, into it. A button without one would leave the caption tests nothing to
  // read.
  static engine::Ref<WindowButton> Button(const engine::Ref<engine::GameObject>& root, const char* name) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
    auto button = go->AddComponent<WindowButton>();
    button->caption = engine::GameObject::CreateWith<engine::RectTransform>("Caption", go->transform())
                          ->AddComponent<LabelAlias>();
    return button;
  }
  // Opens a window as the host would: the buttons are wired, then the result handler, then the
  // arguments go in. The refresh is skipped for a window that closed itself while opening, as one
  // given a wrong record does.
  template <class T>
  engine::Ref<T> Open(const std::any& args = {}) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Window");
    auto window = go->AddComponent<T>();
    window->firstButton = Button(go, "First");
    window->secondButton = Button(go, "Second");
    // Attached before OpenFromArgs, since a window can close during the opening and its zero would
    // otherwise reach nobody.
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results.push_back(r); }));
    window->OpenFromArgs(args);
    if (!window->get_IsClosed()) window->Refresh();
    opened_.push_back(window);
    return window;
  }
  void Type(const engine::Ref<InputFieldEx>& input, const std::string& text) { input->set_text(text); }

  Scene scene_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  // Held by the base type, so one loop in TearDown can destroy create and profile windows alike.
  std::vector<engine::Ref<WindowBase>> opened_;
  std::vector<WindowResult> results;
};

// The states are 0 for a valid name, 1 for a disallowed character, 2 for too short and 3 for
// empty. Typing two spaces, my and one more space shows MY with one trailing space but stores MY,
// whose two characters miss the minimum of 3, hence state 2.
TEST_F(ClanFormWindowsTest, TypedNamesAreStoredUpperCasedTrimmedAndCollapsedWithTheirStates) {
  auto window = Open<CreateClanWindow>();
  auto& form = *window->form;
  struct Case {
    const char* typed;
    const char* shown;
    const char* stored;
    int state;
    bool messageShown;
  } cases[] = {
      {"iron  wolves", "IRON WOLVES", "IRON WOLVES", 0, false},
      {"  my ", "MY ", "MY", 2, true},  // one space stays to type the next word
      {"", "", "", 3, true},
      {"wolf!", "WOLF!", "WOLF!", 1, true},
      {"ab c", "AB C", "AB C", 0, false},
  };
  // One window takes the cases in turn, so each also has to undo the one before: the message and
  // the disabled button of WOLF! must be gone again at AB C.
  for (const Case& c : cases) {
    form.nameInput->set_text(c.typed);
    EXPECT_EQ(form.nameInput->text(), c.shown) << c.typed;
    EXPECT_EQ(window->Draft()->StoredName(), c.stored) << c.typed;
    EXPECT_EQ(form.get_ValidationStates().at(ClanProfileForm::kNameKey), c.state) << c.typed;
    EXPECT_EQ(form.nameMessage->gameObject()->activeSelf(), c.messageShown) << c.typed;
    // A disallowed character disables the confirm; too short and empty only show the message.
    EXPECT_EQ(window->get_FirstButton()->interactable(), c.state != 1) << c.typed;
  }
  form.nameInput->set_text("ab");
  EXPECT_EQ(form.nameMessage->GetText(), "The name needs 3 to 20 characters.");
}

// The draft already holds a one-letter name, which typing would mark as too short. Init still
// reports 0 and shows no message, so the player isn't scolded before touching the field, and the x
// goes in without being upper-cased.
TEST_F(ClanFormWindowsTest, InitHidesEveryMessageAndRaisesTheNameStateOnceWithZero) {
  ClanProfileDraft draft;
  draft.SetName("x");
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Form");
  auto form = ClanProfileForm::BuildInto(*go);
  std::vector<int> states;
  // Subscribed before Init because the state is raised inside that call; a listener added
  // afterwards would record nothing.
  form->NameStateChanged += engine::Delegate<void(int)>([&](int s) { states.push_back(s); });
  form->Init(&draft);
  EXPECT_EQ(states, std::vector<int>{0});
  for (const auto& label : {form->nameMessage, form->descriptionMessage, form->ratingMessage}) {
    EXPECT_FALSE(label->gameObject()->activeSelf());
  }
  EXPECT_EQ(form->nameInput->text(), "x");
}

// Focus does two things that OnEndEdit must undo exactly: it moves the form and it locks the other
// inputs. The name is disabled beforehand to show that the undo restores the window's own choice
// and doesn't simply enable everything.
TEST_F(ClanFormWindowsTest, FocusLiftsTheFormLocksTheOthersAndTheRatingKeepsItsDefaultText) {
  auto window = Open<CreateClanWindow>();
  auto& form = *window->form;
  form.SetRatingEnabled(true);
  form.SetNameEnabled(false);  // as window 33 does
  // The resting height is the base for both lifts. The rating's lift further down is measured from
  // the same y, so a lift left over from the description would show up there.
  const float y = form.transform()->localPosition().y;
  form.OnInputFocused(form.descriptionInput.get());
  EXPECT_EQ(form.transform()->localPosition().y, y + ClanProfileForm::kDescriptionLift);
  EXPECT_FALSE(form.ratingInput->interactable());
  form.OnEndEdit();
  EXPECT_EQ(form.transform()->localPosition().y, y);
  EXPECT_TRUE(form.ratingInput->interactable());
  EXPECT_FALSE(form.nameInput->interactable()) << "what the window disabled stays disabled";

  EXPECT_EQ(form.ratingInput->text(), "0");
  form.OnInputFocused(form.ratingInput.get());
  EXPECT_EQ(form.ratingInput->text(), "") << "the player types over an empty field";
  EXPECT_EQ(form.transform()->localPosition().y, y + ClanProfileForm::kRatingLift);
  // Nothing was typed, so ending the edit puts the default 0 back in place of the empty text.
  form.OnEndEdit();
  EXPECT_EQ(form.ratingInput->text(), "0");
  // The rating reaches the draft as soon as the text changes; no end of edit or confirm is needed
  // for the 300 to be there.
  form.ratingInput->set_text("300");
  EXPECT_EQ(window->Draft()->get_Profile()->get_rating_to_join(), 300);
}

// Tab and draft are checked in both directions: a join type set from code selects a tab, and a
// click on a tab writes the type. The number 7 belongs to neither tab, and the form stays on the
// free one.
TEST_F(ClanFormWindowsTest, JoinTypesSelectTheirTabsAndTheTabsTheDraftsJoinType) {
  auto window = Open<CreateClanWindow>();
  auto& form = *window->form;
  form.SetJoinType(2);
  EXPECT_EQ(form.SelectedTab(), ClanProfileForm::kByRequestTab);
  form.SetJoinType(1);
  EXPECT_EQ(form.SelectedTab(), ClanProfileForm::kFreeTab);
  form.SetJoinType(7);
  EXPECT_EQ(form.SelectedTab(), ClanProfileForm::kFreeTab);
  form.byRequestTab->onClick().Invoke();
  EXPECT_EQ(window->Draft()->get_Profile()->get_join_type(), protocol::ClanJoinType::BY_REQUEST);
  // With the join type locked, a click that still reaches the free tab must leave the draft on
  // BY_REQUEST.
  form.SetJoinTypeEditable(false);
  form.freeTab->onClick().Invoke();
  EXPECT_EQ(window->Draft()->get_Profile()->get_join_type(), protocol::ClanJoinType::BY_REQUEST);
}

// The scene's settings ask 40 gems, so 100 gems leave the caption in its normal colour and 10 turn
// it to the unaffordable one. Each balance is checked on a newly opened window.
TEST_F(ClanFormWindowsTest, ThePriceCaptionShowsTheSettingsPriceOr50AndTheUnaffordableColour) {
  GameData::Profile()->SetGems(100, 0);
  auto window = Open<CreateClanWindow>();
  EXPECT_EQ(window->get_FirstButton()->caption->GetText(), "Found 40");
  EXPECT_NE(window->get_FirstButton()->caption->color(), CreateClanWindow::UnaffordableColour());
  GameData::Profile()->SetGems(10, 0);
  auto poor = Open<CreateClanWindow>();
  EXPECT_EQ(poor->get_FirstButton()->caption->color(), CreateClanWindow::UnaffordableColour());

  GameContent::Service()->SetClanSettings(nullptr);
  // The balance is raised again so that too few gems can't be the reason why the confirmation
  // below stays away.
  GameData::Profile()->SetGems(100, 0);
  auto bare = Open<CreateClanWindow>();
  EXPECT_EQ(bare->get_FirstButton()->caption->GetText(), "Found 50");
  int sent = 0;
  bare->Draft()->SetSources({[&](const protocol::ClanCreateRequest&, ClanProfileDraft::Callback) { return ++sent; },
                             nullptr});
  // A valid name rules out the other cause: with 100 gems and six letters, only the absent
  // settings can stop Confirm. The 50 in the caption is therefore a text to show and not a price
  // that can be paid.
  bare->form->nameInput->set_text("ravens");
  bare->Confirm();
  EXPECT_FALSE(bare->ConfirmDialog()) << "no settings: nothing to confirm";
  EXPECT_EQ(sent, 0);
}

TEST_F(ClanFormWindowsTest, EntriesSurviveAReopenAndComeBackFreeToJoin) {
  auto first = Open<CreateClanWindow>();
  first->form->nameInput->set_text("ravens");
  first->form->descriptionInput->set_text("We fight at dawn.");
  // Chosen so that it differs from the default. If the join type were kept with the texts, the
  // second window would open on the by-request tab.
  first->form->byRequestTab->onClick().Invoke();
  // Cancelling closes with 0 and still keeps the typed texts for the next opening.
  first->Cancel();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results.back(), WindowResult(0));
  auto again = Open<CreateClanWindow>();
  EXPECT_EQ(again->form->nameInput->text(), "RAVENS");
  EXPECT_EQ(again->form->descriptionInput->text(), "We fight at dawn.");
  EXPECT_EQ(again->Draft()->get_Profile()->get_join_type(), protocol::ClanJoinType::FREE);
  EXPECT_EQ(again->form->SelectedTab(), ClanProfileForm::kFreeTab);
}

// Confirm goes through three gates in turn: the name must be valid, then the dialog must be
// answered, and only kConfirmResult sends. A zero from the dialog removes dialog and icon but
// leaves the window open for another try.
TEST_F(ClanFormWindowsTest, ACancelledConfirmationSendsNothingAndKeepsTheWindow) {
  GameData::Profile()->SetGems(100, 0);
  auto window = Open<CreateClanWindow>();
  int sent = 0;
  window->Draft()->SetSources(
      {[&](const protocol::ClanCreateRequest&, ClanProfileDraft::Callback) { return ++sent; }, nullptr});
  window->form->nameInput->set_text("ab");
  window->Confirm();
  EXPECT_FALSE(window->ConfirmDialog()) << "too short: only the message";
  window->form->nameInput->set_text("ravens");
  window->Confirm();
  ASSERT_TRUE(window->ConfirmDialog());
  EXPECT_TRUE(window->DialogIcon());
  window->OnConfirmDialogClosed(0);
  EXPECT_FALSE(window->ConfirmDialog());
  EXPECT_FALSE(window->DialogIcon());
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_EQ(sent, 0);
  // The second Confirm shows that a cancelled dialog doesn't block a new one.
  window->Confirm();
  // The source counts the request and never calls its callback, so the window closes on sending
  // and doesn't wait for the server's answer.
  window->OnConfirmDialogClosed(CreateClanWindow::kConfirmResult);
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results.back(), WindowResult(CreateClanWindow::kConfirmResult));
}

// Adds an own clan whose profile has known contents, on top of the shared window and scene setup.
class ClanProfileWindowTest : public ClanFormWindowsTest {
 protected:
  // The own clan with a profile; the player holds the role.
  void SetClan(protocol::ClanRole role) {
    scene_.SetClan(nullptr, role);
    auto profile = std::make_shared<protocol::ClanProfile>();
    profile->set_description("Old words");
    profile->set_icon("2,1,3");
    scene_.clan->set_profile(profile);
  }
};

// An officer reaches level 2 but not 3, which splits the form: description and rating open, icon
// and join type locked. The name is locked as well, although its text is shown.
TEST_F(ClanProfileWindowTest, AnOfficerEditsOnlyTheDescriptionAndTheRating) {
  SetClan(protocol::ClanRole::OFFICER);  // edit_description and edit_rating need 2, icon and join type 3
  auto window = Open<ClanProfileWindow>(ClanRecordArgs{scene_.clan});
  ASSERT_FALSE(window->get_IsClosed());
  auto& form = *window->form;
  EXPECT_FALSE(form.IsFieldEnabled(ClanProfileForm::kNameKey));
  EXPECT_TRUE(form.IsFieldEnabled(ClanProfileForm::kDescriptionKey));
  EXPECT_TRUE(form.IsFieldEnabled(ClanProfileForm::kRatingKey));
  EXPECT_FALSE(form.iconEditor->IsEditable());
  EXPECT_FALSE(form.JoinTypeEditable());
  EXPECT_NE(form.nameInput->textComponent()->color(), form.descriptionInput->textComponent()->color())
      << "a locked input keeps the disabled text colour";
  EXPECT_EQ(window->get_FirstButton()->caption->GetText(), "Save");
}

// A leader may edit the description, so the typed words are accepted and only the missing save
// keeps them out. The window has to edit a copy: other views read the same cached clan and would
// show words nobody saved.
TEST_F(ClanProfileWindowTest, AnUnsavedEditNeverReachesTheCachedClan) {
  SetClan(protocol::ClanRole::LEADER);
  auto window = Open<ClanProfileWindow>(ClanRecordArgs{scene_.clan});
  window->form->descriptionInput->set_text("Unsaved words");
  window->Cancel();
  // Read through the clan service, which is where other code gets the own clan from.
  EXPECT_EQ(scene_.clans->OwnClan()->get_profile()->get_description(), std::optional<std::string>("Old words"));
}

// Member 0 is the player and member 1 somebody else. A role event for the other member must not
// close the window; the player's own drop to NOVICE takes away both rights an officer had, and the
// window closes.
TEST_F(ClanProfileWindowTest, LosingTheLastPermissionClosesWithZeroAndOthersChangeNothing) {
  SetClan(protocol::ClanRole::OFFICER);
  auto window = Open<ClanProfileWindow>(ClanRecordArgs{scene_.clan});
  auto other = std::make_shared<protocol::ClanMember>(*scene_.clan->get_members()[1]);
  other->set_role(protocol::ClanRole::OFFICER);
  window->OnRoleChangedEvent(other);
  EXPECT_FALSE(window->get_IsClosed());
  // The clan's record changes before the event is raised, so the window finds the new role whether
  // it looks at the clan or at the event's member.
  scene_.clan->get_members()[0]->set_role(protocol::ClanRole::NOVICE);
  window->OnRoleChangedEvent(scene_.clan->get_members()[0]);
  EXPECT_TRUE(window->get_IsClosed());
  // back() on an empty vector is undefined, so the test stops here if no result arrived.
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.back(), WindowResult(0));
}

// The argument holds a string where a clan is expected. The window logs the error and closes with
// 0 within Open, so Refresh is never called on it.
TEST_F(ClanProfileWindowTest, ARecordOtherThanAClanIsLoggedAndCloses) {
  auto window = Open<ClanProfileWindow>(ClanRecordArgs{std::string("not a clan")});
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, ClanProfileWindow::kNotAClanError));
  EXPECT_EQ(results.back(), WindowResult(0));
}

TEST_F(ClanProfileWindowTest, SavingWithAnInvalidNameSendsNothing) {
  SetClan(protocol::ClanRole::LEADER);
  // The one-letter name comes with the clan and isn't typed, so Save has to check the draft itself
  // and can't rely on a state left by the input.
  scene_.clan->set_name("X");
  auto window = Open<ClanProfileWindow>(ClanRecordArgs{scene_.clan});
  int saved = 0;
  window->Draft()->SetSources({nullptr, [&](const protocol::ClanProfile&, ClanProfileDraft::Callback) { return ++saved; }});
  window->Save();
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(window->get_IsClosed());
  // Set on the draft directly because the name input is locked in this window. Three characters
  // are the shortest valid name. The save then closes with 1, which tells the opener apart from
  // the 0 of a cancel.
  window->Draft()->SetName("XYZ");
  window->Save();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(results.back(), WindowResult(1));
}

}  // namespace
}  // namespace riposte
