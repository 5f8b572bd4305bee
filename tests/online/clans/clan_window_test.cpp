// The clan window (37 and 38) with its members and card pages over the clan of the raid room's
// scene (the player 7 with members 21 and 22): the buttons each viewer gets, the member actions'
// confirmations and what they send, the card's texts, level rows and buttons, the join's reply,
// and the window's tabs, silent first tab and clan changes.
#include "online/clans/clan_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/clans/clan_card_page.h"
#include "online/clans/clan_level_table.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_member_list.h"
#include "online/clans/clan_members_page.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/online_host_fake.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::ClanRole;
using protocol::Command;
// The scene's own id is 7; the pages get it in Init to tell the viewer from the other members.
constexpr std::int64_t kClanWindowOwnId = testing::ClanRoomScene::kOwnId;

// The pages, windows and manager are the real ones, with recorders around them. A press opens a
// box recorded by windows_, ConfirmLastBox runs its callback, the manager's request lands in
// sent_, and the test gives the server's answer by calling the stored handler.
class ClanWindowTest : public testing::LocalizedEngineTest {
 protected:
  struct Sent {
    std::string command;
    std::string detail;
    // The handler is kept and not called by itself, so a test can look at the state between
    // request and answer.
    ResultHandler answer;
  };

  void SetUp() override {
    LocalizedEngineTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    online_ = std::make_shared<testing::RecordingOnlineHost>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.client = online_; });
    scene_.Install();
    ClanManager::Sources sources;
    sources.send = [this](std::string_view command, const protocol::Message& message, ResultHandler answer) {
      Sent s{std::string(command), {}, std::move(answer)};
      // The detail depends on the message: an Int64 gives "21", a role change "21 to 2". For other
      // messages it stays empty and Commands() shows the bare name, such as "LeaveClan".
      if (const auto* value = dynamic_cast<const protocol::Int64*>(&message)) s.detail = std::to_string(value->get_value());
      if (const auto* role = dynamic_cast<const protocol::ClanChangeRoleRequest*>(&message)) {
        s.detail = std::to_string(role->get_target()) + " to " + std::to_string(static_cast<int>(role->get_target_role()));
      }
      sent_.push_back(std::move(s));
      // The size after adding serves as the request id, so ids start at 1 and rise by one until a
      // test clears sent_.
      return static_cast<std::int32_t>(sent_.size());
    };
    sources.showError = [](std::int32_t) {};
    // The sources go to the manager the scene holds, so this comes after the scene is installed.
    scene_.clans->SetSources(std::move(sources));
  }
  void TearDown() override {
    // Pages and windows are destroyed first, while the scene and the hosts they use still stand.
    // The check passes over references that are empty by then.
    for (auto& object : objects_) {
      if (object) engine::Object::DestroyImmediate(object);
    }
    scene_.Uninstall();
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.client = nullptr; });
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    LocalizedEngineTest::TearDown();
  }

  // The own clan with the player in the role; `alone` leaves the player its only member.
  std::shared_ptr<protocol::Clan> OwnClan(ClanRole role, bool alone = false,
                                          std::shared_ptr<protocol::ClanRaid> raid = nullptr) {
    scene_.SetClan(raid, role);
    // Keeping the first member keeps the player, who stands first in the scene's clan; a scene
    // that listed another member first would break the lone leader cases.
    if (alone) scene_.clan->get_members().resize(1);
    return scene_.clan;
  }
  // A clan the player is not in: id 90, one member 31, an empty profile and a name with markup in
  // it. Each call builds a new record, so a test that compares pointers has to hold on to its own.
  static std::shared_ptr<protocol::Clan> OtherClan() {
    auto clan = std::make_shared<protocol::Clan>();
    clan->set_clan_id(90);
    clan->set_name("<b>Hermits</b>");
    clan->set_clan_level(1);
    clan->set_profile(std::make_shared<protocol::ClanProfile>());
    auto member = std::make_shared<protocol::ClanMember>();
    member->set_player_id(31);
    member->set_role(ClanRole::LEADER);
    clan->get_members().push_back(member);
    return clan;
  }
  static void LeaveTheClan() {
    // This clears the id in PlayerState and leaves the scene's clan record alone, so a test can
    // still show that record or put it into a reply.
    PlayerState::ClearClanId();
  }

  // The parts are made here because no window does it for a page that stands alone, and the tests
  // read its buttons and labels directly.
  template <class P>
  engine::Ref<P> Page() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Page");
    objects_.push_back(go);
    auto page = go->AddComponent<P>();
    page->EnsureParts();
    return page;
  }
  engine::Ref<ClanWindow> Window(std::shared_ptr<protocol::Clan> clan, int tab, bool own) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("ClanWindow");
    objects_.push_back(go);
    auto window = go->AddComponent<ClanWindow>();
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results_.push_back(r); }));
    // The arguments come before Start, which then sets up the tabs for the clan, the tab index and
    // the own flag already given.
    window->OpenFromArgs(ClanWindowArgs{std::move(clan), tab, own});
    window->Start();
    return window;
  }
  static std::vector<std::string> Names(const std::vector<engine::Ref<WindowButton>>& buttons) {
    std::vector<std::string> names;
    // A button that is shown but can't be pressed gets " off" after its name, so one list of texts
    // checks presence, order and state together.
    for (const auto& b : buttons) names.push_back(b->gameObject()->name() + (b->interactable() ? "" : " off"));
    return names;
  }
  std::vector<DialogArgs> Boxes() const {
    std::vector<DialogArgs> boxes;
    for (const auto& object : engine::Object::FindObjectsOfType<testing::RecordedWindow>()) {
      // The pointer form of any_cast gives null for other contents, so recorded windows that are
      // no dialogs are left out. Callers take the last entry as the newest box.
      if (const auto* args = std::any_cast<DialogArgs>(&object->args)) boxes.push_back(*args);
    }
    return boxes;
  }
  // Presses the first button of the newest box.
  void ConfirmLastBox(int result = 1) {
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    ASSERT_TRUE(boxes.back().callback);
    // The boxes are copies of the recorded arguments: calling the callback runs the page's handler
    // but leaves the recorded window in place. By default 1 is passed; the tests also use 0 for
    // the second button and 3 for a ticked hint.
    boxes.back().callback(result);
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& s : sent_) commands.push_back(s.command + (s.detail.empty() ? "" : " " + s.detail));
    return commands;
  }
  // The name carries markup so that a test can see whether a box takes it literally. The role is
  // the caller's choice and need not match the scene's record of that member.
  static std::shared_ptr<ClanMemberEntry> Entry(std::int64_t id, ClanRole role) {
    auto entry = std::make_shared<ClanMemberEntry>();
    entry->playerId = id;
    entry->role = role;
    entry->displayName = "<i>Fighter</i> " + std::to_string(id);
    return entry;
  }

  testing::ClanRoomScene scene_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<testing::RecordingOnlineHost> online_;
  std::vector<Sent> sent_;
  std::vector<WindowResult> results_;
  std::vector<engine::Ref<engine::GameObject>> objects_;
};

TEST_F(ClanWindowTest, TheMembersPageShowsTheButtonsTheViewerMayUse) {
  struct Case {
    const char* name;
    ClanRole role;
    bool alone;
    bool inRaid;
    bool noClan;
    // The page shows OtherClan() while the role still belongs to the player's own clan. A leader's
    // rights must not carry over, so that case leaves the close button alone.
    bool foreign;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {"no clan, any clan shown", ClanRole::NOVICE, false, false, true, true, {"CloseButton", "JoinButton"}},
      {"a lone leader disbands", ClanRole::LEADER, true, false, false, false,
       {"CloseButton", "DisbandButton", "NewRaidButton"}},
      {"a leader among members", ClanRole::LEADER, false, false, false, false,
       {"CloseButton", "LeaveButton", "NewRaidButton"}},
      {"a novice leaves, no raids", ClanRole::NOVICE, false, false, false, false, {"CloseButton", "LeaveButton"}},
      {"in a clan raid", ClanRole::ADEPT, false, true, false, false, {"CloseButton", "LeaveButton off"}},
      {"a member looking at another clan", ClanRole::LEADER, false, false, false, true, {"CloseButton"}},
  };
  for (const Case& c : cases) {
    sent_.clear();
    auto raid = c.inRaid ? testing::ClanRoomScene::Raid({kClanWindowOwnId, 21}) : nullptr;
    auto own = OwnClan(c.role, c.alone, raid);
    // This has to follow OwnClan, which puts the player into the clan; the other way round the
    // case would run with a membership.
    if (c.noClan) LeaveTheClan();
    auto page = Page<ClanMembersPage>();
    page->Init(kClanWindowOwnId, {});
    page->SetData(std::any(c.foreign ? OtherClan() : own));
    EXPECT_EQ(Names(page->ShownButtons()), c.buttons) << c.name;
    for (const auto& button : page->ShownButtons()) EXPECT_TRUE(button->gameObject()->activeSelf()) << c.name;
    // Disbanding is for a leader who is alone and leaving is for the rest, so the two buttons must
    // not show together.
    EXPECT_FALSE(page->disbandButton->gameObject()->activeSelf() && page->leaveButton->gameObject()->activeSelf())
        << c.name;
    // LeaveTheClan changed state that the later cases share, so the scene is installed again
    // before they run.
    if (c.noClan) scene_.Install();
  }
}

TEST_F(ClanWindowTest, TheNewRaidButtonWaitsWhileTheRaidScreenOrABattleHoldsThePlayer) {
  auto own = OwnClan(ClanRole::LEADER);
  auto page = Page<ClanMembersPage>();
  page->Init(kClanWindowOwnId, {});
  // The raid client's state alone has to hide the button here, as the player's status is not
  // changed until after the loop.
  for (int state : {1, 2}) {
    RaidClient::Instance().SetState(state);
    page->SetData(std::any(own));
    EXPECT_FALSE(page->newRaidButton->gameObject()->activeSelf()) << state;
  }
  // The state goes back to 0 first, so the next check can fail or pass just by the player's
  // status.
  RaidClient::Instance().SetState(0);
  PlayerState::SetStatus(protocol::PlayerStatus::IN_RAID_BATTLE);
  page->Refresh();
  EXPECT_FALSE(page->newRaidButton->gameObject()->activeSelf());
  PlayerState::SetStatus(protocol::PlayerStatus::ONLINE);
  // Both obstacles are gone now. This shows that the button was hidden by them and not by the
  // role, since a leader may open raids.
  page->Refresh();
  EXPECT_TRUE(page->newRaidButton->gameObject()->activeSelf());
}

TEST_F(ClanWindowTest, MemberActionsAskFirstAndSendByTheirRoles) {
  struct Case {
    const char* name;
    // A pointer to the page's method, so that promoting, demoting and kicking run through the same
    // steps below.
    void (ClanMembersPage::*request)(std::shared_ptr<ClanMemberEntry>);
    ClanRole role;
    const char* caption;
    std::vector<std::string> sent;
  };
  // A smaller role number ranks higher. An adept is 3, so promoting sends 2 and demoting sends 4.
  // An officer is 2 already, and the next step up is the leader's own place, so that goes out as a
  // transfer of leadership under a caption of its own.
  const Case cases[] = {
      {"promote an adept", &ClanMembersPage::OnPromoteRequested, ClanRole::ADEPT, WindowBase::kConfirmCaption,
       {"ChangeClanRole 21 to 2"}},
      {"promote an officer: the hand-over", &ClanMembersPage::OnPromoteRequested, ClanRole::OFFICER,
       ClanMembersPage::kLeadershipCaption, {"TransferClanLeadership 21"}},
      {"demote an adept", &ClanMembersPage::OnDemoteRequested, ClanRole::ADEPT, WindowBase::kConfirmCaption,
       {"ChangeClanRole 21 to 4"}},
      {"demote a novice: nothing", &ClanMembersPage::OnDemoteRequested, ClanRole::NOVICE,
       WindowBase::kConfirmCaption, {}},
      {"kick", &ClanMembersPage::OnKickRequested, ClanRole::NOVICE, WindowBase::kConfirmCaption,
       {"KickClanMember 21"}},
  };
  auto own = OwnClan(ClanRole::LEADER);
  auto page = Page<ClanMembersPage>();
  page->Init(kClanWindowOwnId, {});
  page->SetData(std::any(own));
  for (const Case& c : cases) {
    sent_.clear();
    // The page has to go by the role in this entry: the scene's own record of member 21 is not
    // changed from case to case.
    const auto entry = Entry(21, c.role);
    (page.get()->*c.request)(entry);
    // The member stays selected while the box is open, and the selection is gone once the box has
    // been confirmed.
    EXPECT_EQ(page->SelectedMember(), entry) << c.name;
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty()) << c.name;
    EXPECT_EQ(boxes.back().firstCaption, c.caption) << c.name;
    // The name stands as it is, never as markup or an alias.
    EXPECT_NE(boxes.back().body.find("<i>Fighter</i> 21"), std::string::npos) << c.name;
    EXPECT_TRUE(boxes.back().bodyIsLiteral) << c.name << ": the box reads no markup in it";
    EXPECT_TRUE(sent_.empty()) << c.name;
    // Refusing comes first and has to send nothing. The action is then requested a second time,
    // and the newer box is the one confirmed.
    ConfirmLastBox(0);
    EXPECT_TRUE(sent_.empty()) << c.name << ": the second button sends nothing";
    (page.get()->*c.request)(entry);
    ConfirmLastBox(1);
    // For the novice a box is shown and confirmed like the others, yet the list stays empty,
    // because there is no role below to send.
    EXPECT_EQ(Commands(), c.sent) << c.name;
    EXPECT_FALSE(page->SelectedMember()) << c.name;
  }
}

TEST_F(ClanWindowTest, ALeaderWhoLeavesIsToldToHandOverAndLeavingOrDisbandingOpensTheirWindows) {
  auto own = OwnClan(ClanRole::LEADER);
  auto page = Page<ClanMembersPage>();
  page->Init(kClanWindowOwnId, {});
  page->SetData(std::any(own));
  page->OnLeavePressed();
  ASSERT_EQ(Boxes().size(), 1u);
  // Without a second caption the box is a message with nothing to decide: a leader among members
  // can't leave, so nothing is sent.
  EXPECT_TRUE(Boxes().back().secondCaption.empty());
  EXPECT_NE(Boxes().back().body.find("Officer"), std::string::npos) << Boxes().back().body;
  EXPECT_TRUE(sent_.empty());

  own = OwnClan(ClanRole::ADEPT);
  page->SetData(std::any(own));
  page->OnLeavePressed();
  ConfirmLastBox(1);
  ASSERT_EQ(Commands(), (std::vector<std::string>{"LeaveClan"}));
  // The page acts on the answer, not on the press, so the windows checked next open when this
  // handler is called.
  sent_.back().answer(RequestResult(std::string(Command::LeaveClan), std::make_shared<protocol::NullDTO>(), 0,
                                    std::nullopt, 1, {}));
  EXPECT_EQ(windows_->opened.back(), "DialogWindow");
  // The search window is looked for in the whole list because the dialog opens after it and is the
  // last entry.
  EXPECT_NE(std::find(windows_->opened.begin(), windows_->opened.end(), "ClanSearchWindow"), windows_->opened.end());

  own = OwnClan(ClanRole::LEADER, true);
  page->SetData(std::any(own));
  // The leave request from above is still recorded and would otherwise stand before "DisbandClan"
  // in the comparison.
  sent_.clear();
  page->OnDisbandPressed();
  ConfirmLastBox(1);
  ASSERT_EQ(Commands(), (std::vector<std::string>{"DisbandClan"}));
  sent_.back().answer(RequestResult(std::string(Command::DisbandClan), std::make_shared<protocol::NullDTO>(), 0,
                                    std::nullopt, 1, {}));
  EXPECT_EQ(windows_->opened.back(), "NoClanWindow");
}

TEST_F(ClanWindowTest, TheCardShowsTheClanItsLevelsAndTheViewersButton) {
  struct Case {
    const char* name;
    ClanRole role;
    bool noClan;
    bool foreign;
    // The profile button needs both the own clan and a sufficient role: the officer gets it, the
    // novice does not, and neither does the leader who looks at another clan.
    bool profile;
    bool join;
  };
  const Case cases[] = {
      {"no clan: join", ClanRole::NOVICE, true, true, false, true},
      {"a novice of the own clan: neither", ClanRole::NOVICE, false, false, false, false},
      {"an officer (description, rating): profile", ClanRole::OFFICER, false, false, true, false},
      {"a leader looking at another clan: neither", ClanRole::LEADER, false, true, false, false},
  };
  for (const Case& c : cases) {
    auto own = OwnClan(c.role);
    own->set_clan_level(2);
    if (c.noClan) LeaveTheClan();
    auto page = Page<ClanCardPage>();
    page->Init(kClanWindowOwnId);
    page->SetClan(std::any(c.foreign ? OtherClan() : own));
    EXPECT_EQ(page->profileButton->gameObject()->activeSelf(), c.profile) << c.name;
    EXPECT_EQ(page->joinButton->gameObject()->activeSelf(), c.join) << c.name;
    EXPECT_TRUE(page->closeButton->gameObject()->activeSelf()) << c.name;
    if (c.noClan) scene_.Install();
  }
  auto other = OtherClan();
  auto page = Page<ClanCardPage>();
  page->Init(kClanWindowOwnId);
  page->SetClan(std::any(other));
  // The tags stay in the text and the label has rich text turned off, so players see the name as
  // it was typed and it can't style the card.
  EXPECT_EQ(page->nameLabel->GetText(), "<b>Hermits</b>");
  EXPECT_FALSE(page->nameLabel->supportRichText());
  // OtherClan() has a profile without a description, and the card puts this sentence in its place.
  // The text set further down replaces it.
  EXPECT_EQ(page->descriptionLabel->GetText(), "This clan has not written about itself yet.");
  EXPECT_EQ(page->memberLabel->GetText(), "Fighters: 1 / 10");
  EXPECT_EQ(page->ratingLabel->GetText(), "Rating: 0");
  EXPECT_FALSE(page->byRequestMarker->activeSelf());
  EXPECT_TRUE(page->IconObject());
  // A later fill keeps the icon object; a record that is no clan keeps what is shown.
  const auto icon = page->IconObject();
  other->get_profile()->set_description("We <3 hills");
  other->get_profile()->set_join_type(protocol::ClanJoinType::BY_REQUEST);
  // The same record is passed again with a changed profile, so the card has to fill itself anew
  // even though the pointer is equal.
  page->SetClan(std::any(other));
  EXPECT_EQ(page->IconObject(), icon);
  EXPECT_EQ(page->descriptionLabel->GetText(), "We <3 hills");
  EXPECT_TRUE(page->byRequestMarker->activeSelf());
  // The page takes a std::any, so a wrong type shows up at run time; the text is ignored and the
  // earlier clan remains.
  page->SetClan(std::any(std::string("clan")));
  EXPECT_EQ(page->Clan(), other);
  // Level 1 of the three shipped levels is the current one; the others stripe from row 0.
  const auto& rows = page->levelTable->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Level(), 1u);
}

TEST_F(ClanWindowTest, AJoinFromTheCardReopensTheOwnClanAndHintsUntilTicked) {
  // The record is fetched while the player is a member and serves later as the reply's clan;
  // clearing the id then makes the card offer the join.
  auto own = OwnClan(ClanRole::NOVICE);
  LeaveTheClan();
  auto page = Page<ClanCardPage>();
  page->Init(kClanWindowOwnId);
  page->SetClan(std::any(OtherClan()));
  for (int round = 0; round < 2; ++round) {
    sent_.clear();
    page->Join();
    ASSERT_EQ(Commands(), (std::vector<std::string>{"JoinClan 90"})) << round;
    auto info = std::make_shared<protocol::ClanJoinInfo>();
    // The reply carries the scene's clan, which has the player among its members, while clan 90
    // lists just member 31.
    info->set_clan(own);
    sent_.back().answer(RequestResult(std::string(Command::JoinClan), info, 0, std::nullopt, 1, {}));
    // The own clan's window opens on the clan tab; the hint follows it until its box is ticked.
    const std::vector<std::string> expected =
        round == 0 ? std::vector<std::string>{"ClanWindow", "ValueDialogWindow"} : std::vector<std::string>{"ClanWindow"};
    // The list of opened windows grows over both rounds, so only its tail is compared. In the
    // second round the tail is one entry long, and a hint opened after the clan window would stand
    // there instead.
    const std::vector<std::string> last(windows_->opened.end() - static_cast<long>(expected.size()), windows_->opened.end());
    EXPECT_EQ(last, expected) << round;
    if (round == 0) {
      // Result 3 reports the ticked box and turns the hint's flag off in the profile. The flag
      // stays off for the second round, which is why that round expects no hint.
      ConfirmLastBox(3);
      EXPECT_FALSE(GameData::Profile()->IsClanHint3());
    }
  }
}

TEST_F(ClanWindowTest, WindowThirtyEightHasTwoTabsAndTheFirstIsSelectedSilently) {
  // A window for another clan has the tabs 0 and 1. The asked tab 2 is out of range, so nothing is
  // selected and the index stays at -1.
  auto window = Window(OtherClan(), 2, false);
  ASSERT_TRUE(window->Tabs());
  EXPECT_EQ(window->Tabs()->Count(), 2);
  EXPECT_EQ(window->Tabs()->CurrentIndex(), -1) << "tab 2 is beyond the tabs of 38";
  EXPECT_FALSE(window->listTabButton->gameObject()->activeSelf());

  auto own = OwnClan(ClanRole::LEADER);
  auto mine = Window(own, 1, true);
  EXPECT_EQ(mine->Tabs()->Count(), 3);
  EXPECT_EQ(mine->Tabs()->CurrentIndex(), 1);
  // Selecting the first tab goes through without a click sound; the count rises to 1 with the
  // player's own press below.
  EXPECT_EQ(mine->ClickSounds(), 0);
  // The shown tab's button can't be pressed, and switching has to free it again and block the new
  // one.
  EXPECT_FALSE(mine->cardTabButton->interactable());
  EXPECT_TRUE(mine->CardPage()->IsShown());
  EXPECT_EQ(mine->CardPage()->Clan(), own);
  mine->membersTabButton->onClick().Invoke();
  EXPECT_EQ(mine->Tabs()->CurrentIndex(), 0);
  EXPECT_EQ(mine->ClickSounds(), 1);
  EXPECT_TRUE(mine->cardTabButton->interactable());
  EXPECT_FALSE(mine->membersTabButton->interactable());
  EXPECT_FALSE(mine->CardPage()->IsShown());
  EXPECT_EQ(mine->MembersPage()->ShownClan(), own);
  // The shown tab's button again: no sound, nothing switches.
  mine->membersTabButton->onClick().Invoke();
  EXPECT_EQ(mine->Tabs()->CurrentIndex(), 0);
  EXPECT_EQ(mine->ClickSounds(), 1);
  EXPECT_TRUE(mine->MembersPage()->IsShown());
  EXPECT_FALSE(mine->membersTabButton->interactable());
  // Both windows of this test are open and hold the hub once each. Closing the second gives one
  // release, while the first keeps its hold.
  EXPECT_EQ(online_->hubHolders.size(), 2u);
  // A page's request closes the window.
  mine->MembersPage()->closeButton->onClick().Invoke();
  EXPECT_TRUE(mine->get_IsClosed());
  EXPECT_EQ(online_->hubReleases, 1);
}

TEST_F(ClanWindowTest, TheWindowFollowsItsOwnClanAndItsMembersRolesOnly) {
  auto own = OwnClan(ClanRole::LEADER);
  auto mine = Window(own, 0, true);
  auto other = Window(OtherClan(), 0, false);
  // A new record with the same clan id. The own window has to take it over, while the other
  // window, which shows clan 90, must stay as it is.
  auto newer = std::make_shared<protocol::Clan>(*own);
  newer->set_clan_rating(999);
  scene_.clans->OwnClanChanged.Invoke(newer);
  EXPECT_EQ(mine->ShownClan(), newer);
  EXPECT_EQ(mine->MembersPage()->ShownClan(), newer);
  EXPECT_EQ(other->ShownClan()->get_clan_id(), 90);

  auto role = std::make_shared<protocol::ClanMember>();
  role->set_player_id(21);
  role->set_role(ClanRole::OFFICER);
  scene_.clans->MemberRoleChanged.Invoke(role);
  EXPECT_EQ(mine->ShownClan()->FindMember(21)->get_role(), ClanRole::OFFICER);
  // The window's copy changed, not the record the manager handed out.
  EXPECT_EQ(newer->FindMember(21)->get_role(), ClanRole::NOVICE);
  // The pointer is compared and not the contents, so the other window may not even replace its
  // clan with an equal copy when the member is not in it.
  const auto before = other->ShownClan();
  scene_.clans->MemberRoleChanged.Invoke(role);
  EXPECT_EQ(other->ShownClan(), before) << "21 is not in the other clan";
}

TEST_F(ClanWindowTest, ARecordThatIsNoClanWindowRecordOpensNothing) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("ClanWindow");
  objects_.push_back(go);
  auto window = go->AddComponent<ClanWindow>();
  window->OpenFromArgs(std::string("clan"));
  EXPECT_FALSE(window->ShownClan());
  EXPECT_TRUE(online_->hubHolders.empty());
  // Start has to cope with a window that never got a clan: it still sets up two tabs, as for a
  // clan that is not the player's own.
  window->Start();
  EXPECT_EQ(window->Tabs()->Count(), 2);
}

}  // namespace
}  // namespace riposte
