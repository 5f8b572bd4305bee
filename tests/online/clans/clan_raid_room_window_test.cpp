// Window 34 over a recording clan raid client: which buttons the leader and the members see and
// when start can be pressed (a boss needing nobody shows the bar full), the raid updates that
// close the room or redraw it, removals of this raid and of others, leave and disband, the
// leader who loses the raid permission, and the member rows with their kick and its confirmation.
#include "online/clans/clan_raid_room_window.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::Command;

constexpr std::int64_t kOwnId = testing::ClanRoomScene::kOwnId;
constexpr std::int64_t kRaidId = testing::ClanRoomScene::kRaidId;

// The first id in the list is the raid's leader: {7, 21} is the local player's own raid and {21,
// 7} is one where he is a member. Pass another id to get a raid that is not the one in the window.
std::shared_ptr<protocol::ClanRaid> ClanRaidRoomWindowRaid(std::vector<std::int64_t> members,
                                                           bool inBattle = false,
                                                           std::int64_t id = kRaidId) {
  return testing::ClanRoomScene::Raid(std::move(members), inBattle, id);
}

// The fixture has no server. A button press ends up as a recorded command in the scene, the test
// plays the server by calling Answer or by invoking the clients' events directly, and the outcome
// is read from results, Boxes and the window. The scene must be installed before a window opens.
class ClanRaidRoomTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    scene_.Install();
  }
  void TearDown() override {
    // The windows listen to the events of the scene's clients, so they are destroyed before the
    // scene is uninstalled.
    for (auto& w : opened_) {
      if (w) engine::Object::DestroyImmediate(w->gameObject());
    }
    scene_.Uninstall();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    LocalizedEngineTest::TearDown();
  }
  engine::Ref<ClanRaidRoomWindow> Open(const std::shared_ptr<protocol::ClanRaid>& raid) {
    // A clan set earlier is kept, which lets a test choose the player's role through SetClan
    // first. A loop that opens several raids has to reset scene_.clan before each one, or the clan
    // would still list the previous raid.
    if (!scene_.clan) scene_.SetClan(raid);
    auto window = engine::GameObject::CreateWith<engine::RectTransform>("Room")->AddComponent<ClanRaidRoomWindow>();
    // Added before OpenFromArgs, so that a room closing during its opening is recorded too.
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results.push_back(r); }));
    window->OpenFromArgs(ClanRecordArgs{raid});
    opened_.push_back(window);
    return window;
  }
  ClanRaidClient& Raids() { return scene_.Raids(); }
  // The message boxes opened so far.
  std::vector<DialogArgs> Boxes() const {
    std::vector<DialogArgs> boxes;
    for (const auto& object : engine::Object::FindObjectsOfType<testing::RecordedWindow>()) {
      // The pointer form of any_cast gives null for a window opened with other arguments, so those
      // are skipped. Boxes answered earlier in the test are still listed, which is why callers
      // compare with a count taken before or read back() for the newest.
      if (const auto* args = std::any_cast<DialogArgs>(&object->args)) boxes.push_back(*args);
    }
    return boxes;
  }
  std::vector<std::string> Commands() const { return scene_.Commands(); }
  // The index is the position among the sent commands, so 0 answers the first one.
  void Answer(std::size_t index, std::shared_ptr<protocol::Message> payload) { scene_.Answer(index, std::move(payload)); }

  testing::ClanRoomScene scene_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::vector<WindowResult> results;
  std::vector<engine::Ref<ClanRaidRoomWindow>> opened_;
};

TEST_F(ClanRaidRoomTest, TheLeaderSeesCancelAndStartPressableOnlyWhenFullTheOthersOnlyLeave) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> members;
    int needed;  // -1: the boss has no definition
    bool leader;
    bool startPressable;
    float progress;
    const char* count;
    const char* title;
  };
  // Progress is members over needed, 1 of 3 giving a third. With 0 needed there is nothing to
  // divide by and the bar is full, so the leader can start alone. A boss without a definition (-1)
  // behaves the same, shows 0 as the needed number and takes the fallback title.
  const Case cases[] = {
      {"leader, one of three", {kOwnId}, 3, true, false, 1.0f / 3.0f, "Fighters: 1 / 3", "Swamp Ogre"},
      {"leader, full", {kOwnId, 21, 22}, 3, true, true, 1.0f, "Fighters: 3 / 3", "Swamp Ogre"},
      {"member, two of three", {21, kOwnId}, 3, false, false, 2.0f / 3.0f, "Fighters: 2 / 3", "Swamp Ogre"},
      {"leader, a boss needing nobody", {kOwnId}, 0, true, true, 1.0f, "Fighters: 1 / 0", "Swamp Ogre"},
      {"leader, an unknown boss", {kOwnId, 21}, -1, true, true, 1.0f, "Fighters: 2 / 0", "Clan raid"},
  };
  for (const Case& c : cases) {
    // Both are set before Open: the empty clan makes Open list this case's raid, and the first
    // drawing already uses this case's needed number.
    scene_.clan.reset();
    scene_.needed = c.needed;
    auto window = Open(ClanRaidRoomWindowRaid(c.members));
    ASSERT_TRUE(window) << c.name;
    EXPECT_EQ(window->IsLeader(), c.leader) << c.name;
    EXPECT_EQ(window->leaderButton->gameObject()->activeSelf(), c.leader) << c.name;
    EXPECT_EQ(window->startButton->gameObject()->activeSelf(), c.leader) << c.name;
    EXPECT_EQ(window->leaveButton->gameObject()->activeSelf(), !c.leader) << c.name;
    // Checked for members too: their start button is hidden and also not pressable.
    EXPECT_EQ(window->startButton->interactable(), c.startPressable) << c.name;
    EXPECT_FLOAT_EQ(window->Progress(), c.progress) << c.name;
    EXPECT_FLOAT_EQ(window->progressFill->fillAmount(), c.progress) << c.name;
    EXPECT_EQ(window->countLabel->GetText(), c.count) << c.name;
    // The window's title field holds a text alias, not the shown caption, so the case's caption
    // just selects which alias to expect: one starting with S means the boss's own, the other the
    // fallback.
    EXPECT_EQ(window->title, c.title[0] == 'S' ? "raid_ogre_caption" : ClanRaidRoomWindow::kFallbackTitle) << c.name;
    // Closed here so that no room from this case is still open when the next one starts.
    window->CloseWithResult(0);
  }
}

TEST_F(ClanRaidRoomTest, RaidUpdatesRedrawTheRoomOrCloseIt) {
  struct Case {
    const char* name;
    std::shared_ptr<protocol::ClanRaid> update;
    bool closed;
    WindowResult result;
    const char* box;  // the box's text, or none
    int count;
  };
  // The second row carries id 999, so its three members must not reach this room and the count
  // stays 1. A started battle closes with 0 and no box; an update without the own id closes with
  // no result and a box saying why. The count is compared just for the rows that leave the room
  // open.
  const Case cases[] = {
      {"a member joins", ClanRaidRoomWindowRaid({kOwnId, 21}), false, std::nullopt, nullptr, 2},
      {"another raid changes", ClanRaidRoomWindowRaid({kOwnId, 21, 22}, false, 999), false,
       std::nullopt, nullptr, 1},
      {"the battle starts", ClanRaidRoomWindowRaid({kOwnId, 21}, true), true, 0, nullptr, 2},
      {"the player was removed", ClanRaidRoomWindowRaid({21}), true, std::nullopt,
       ClanRaidRoomWindow::kNotInRaid, 1},
  };
  for (const Case& c : cases) {
    scene_.clan.reset();
    // A case that stays open closes its window with 0 at the end, and that result must not leak
    // into the next case.
    results.clear();
    const std::size_t boxesBefore = Boxes().size();
    auto window = Open(ClanRaidRoomWindowRaid({kOwnId}));
    // Invoked on the client's event directly, so the room reacts within this call and can be
    // checked on the next line.
    Raids().RaidChanged.Invoke(c.update);
    EXPECT_EQ(window->get_IsClosed(), c.closed) << c.name;
    if (c.closed) {
      EXPECT_EQ(results, std::vector<WindowResult>{c.result}) << c.name;
    } else {
      EXPECT_TRUE(results.empty()) << c.name;
      EXPECT_EQ(window->Count(), c.count) << c.name;
      window->CloseWithResult(0);
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), boxesBefore + (c.box ? 1 : 0)) << c.name;
    if (c.box) EXPECT_EQ(boxes.back().body, c.box) << c.name;
  }
}

TEST_F(ClanRaidRoomTest, AnotherRaidsRemovalKeepsOneSubscriptionAndThisRaidsClosesTheRoom) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  // Two removals of other raids come first on purpose. If the room subscribed again each time it
  // ignored one, the removal of its own raid would be handled several times and show several
  // boxes.
  Raids().RaidRemoved.Invoke(999);
  Raids().RaidRemoved.Invoke(998);
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_TRUE(Boxes().empty());
  Raids().RaidRemoved.Invoke(kRaidId);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results, std::vector<WindowResult>{std::nullopt});
  ASSERT_EQ(Boxes().size(), 1u) << "one handler, one box";
  EXPECT_EQ(Boxes().front().body, ClanRaidRoomWindow::kRemoved);
}

TEST_F(ClanRaidRoomTest, StartAsksTheServerAndTheRoomWaitsForTheBattle) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21, 22}));
  window->startButton->onClick().Invoke();
  EXPECT_EQ(Commands(), std::vector<std::string>{std::string(Command::ClanRaidAction)});
  EXPECT_FALSE(window->get_IsClosed()) << "the start's answer changes nothing";
  // An empty answer to the start is no sign that the battle began. The room closes on the raid
  // update with inBattle set, which every member's client can react to alike.
  Answer(0, std::make_shared<protocol::NullDTO>());
  EXPECT_FALSE(window->get_IsClosed());
  Raids().RaidChanged.Invoke(ClanRaidRoomWindowRaid({kOwnId, 21, 22}, true));
  EXPECT_EQ(results, std::vector<WindowResult>{0});
}

TEST_F(ClanRaidRoomTest, AMemberLeavesAndIgnoresUpdatesUntilTheAnswerClosesTheRoom) {
  auto window = Open(ClanRaidRoomWindowRaid({21, kOwnId}));
  window->leaveButton->onClick().Invoke();
  // Leaving goes out as GetClanRaid, while the leader's disbanding goes out as LeaveClanRaid.
  EXPECT_EQ(Commands(), std::vector<std::string>{std::string(Command::GetClanRaid)});
  EXPECT_TRUE(window->IsLeaving());
  // Handled as usual, this update would raise the count from 2 to 3.
  Raids().RaidChanged.Invoke(ClanRaidRoomWindowRaid({21, kOwnId, 22}));
  EXPECT_EQ(window->Count(), 2) << "ignored while leaving";
  // The answered raid no longer holds the own id. In an update that would mean "removed", with a
  // box and no result; as the answer to a leave it gives kLeftResult.
  Answer(0, ClanRaidRoomWindowRaid({21}));
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results, std::vector<WindowResult>{ClanRaidRoomWindow::kLeftResult});
  // The result carries the raid the server answered with, the player no longer in it.
  ASSERT_EQ(results.size(), 1u);
  const auto left = results[0].Record<protocol::ClanRaid>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->get_members(), std::vector<std::int64_t>{21});
}

TEST_F(ClanRaidRoomTest, TheLeadersCancelAsksFirstAndOnlyTheFirstButtonDisbands) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  window->leaderButton->onClick().Invoke();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].body, ClanRaidRoomWindow::kDisbandQuestion);
  // The callback takes the number of the button: 0 keeps the raid, 1 disbands it.
  Boxes()[0].callback(0);
  EXPECT_TRUE(scene_.sent.empty()) << "the second button keeps the raid";
  window->leaderButton->onClick().Invoke();
  Boxes().back().callback(1);
  EXPECT_EQ(Commands(), std::vector<std::string>{std::string(Command::LeaveClanRaid)});
  // The server answers a disband with the id of the raid that is gone.
  auto disbanded = std::make_shared<protocol::Int64>();
  disbanded->set_value(kRaidId);
  Answer(0, disbanded);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results, std::vector<WindowResult>{std::nullopt});
  EXPECT_EQ(Boxes().back().body, ClanRaidRoomWindow::kRemoved);
  // The three are the two questions and one removal notice. The answer and the removal it causes
  // both concern this room, so a handler still active after the close would add a fourth.
  EXPECT_EQ(Boxes().size(), 3u) << "the removal after the answer shows no second box";
}

TEST_F(ClanRaidRoomTest, ALeaderWhoLosesTheRaidPermissionDisbandsTheRaid) {
  // Set before Open, which would otherwise install a clan of its own without this role.
  scene_.SetClan(ClanRaidRoomWindowRaid({kOwnId, 21}), protocol::ClanRole::LEADER);
  auto window = Open(scene_.clan->get_raids().front());
  auto member = scene_.clan->FindMember(kOwnId);
  // The role is changed on the clan's own member record before the event is fired, so the room
  // sees the new role whether it reads the event's member or the clan.
  member->set_role(protocol::ClanRole::NOVICE);
  scene_.clans->MemberRoleChanged.Invoke(member);
  // The disband is sent at once, with no question to the player.
  EXPECT_EQ(Commands(), std::vector<std::string>{std::string(Command::LeaveClanRaid)});
  auto disbanded = std::make_shared<protocol::Int64>();
  disbanded->set_value(kRaidId);
  Answer(0, disbanded);
  EXPECT_TRUE(window->get_IsClosed());
  ASSERT_EQ(Boxes().size(), 1u);
  // The text differs from the one after the leader's own cancel, which is kRemoved.
  EXPECT_EQ(Boxes()[0].body, ClanRaidRoomWindow::kDisbanded);
}

TEST_F(ClanRaidRoomTest, ALeaderWhoKeepsThePermissionOrAnotherMembersChangeDisbandsNothing) {
  scene_.SetClan(ClanRaidRoomWindowRaid({kOwnId, 21}), protocol::ClanRole::LEADER);
  auto window = Open(scene_.clan->get_raids().front());
  // The event comes with the role unchanged, so the room has to look at the permission itself and
  // not take the event as its loss. The second event is a real change, but of member 21.
  scene_.clans->MemberRoleChanged.Invoke(scene_.clan->FindMember(kOwnId));
  auto other = scene_.clan->FindMember(21);
  other->set_role(protocol::ClanRole::OFFICER);
  scene_.clans->MemberRoleChanged.Invoke(other);
  EXPECT_TRUE(scene_.sent.empty());
  EXPECT_FALSE(window->get_IsClosed());
}

TEST_F(ClanRaidRoomTest, TheOwnClanNoLongerListingTheRaidClosesTheRoomWithZero) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  // The event carries a copy with an empty raid list, as a fresh state of the clan would. This way
  // of losing the raid closes with 0, whereas a RaidRemoved event closes with no result.
  auto clan = std::make_shared<protocol::Clan>(*scene_.clan);
  clan->get_raids().clear();
  scene_.clans->OwnClanChanged.Invoke(clan);
  EXPECT_EQ(results, std::vector<WindowResult>{0});
}

TEST_F(ClanRaidRoomTest, TheLocalPlayerKickedFromTheClanClosesTheRoom) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  // The event alone closes the room with 0, as the raid has not been touched. When the player is
  // taken out of the raid first, that update closes the room with no result instead.
  scene_.clans->MemberKicked.Invoke(kOwnId);
  EXPECT_EQ(results, std::vector<WindowResult>{0});
}

TEST_F(ClanRaidRoomTest, ARecordOtherThanARaidIsLoggedAndClosesWithNoResult) {
  // Built by hand, since Open takes a raid and this test needs a string as the record. The window
  // is not in opened_, so the test destroys it itself at the end.
  auto window = engine::GameObject::CreateWith<engine::RectTransform>("Room")->AddComponent<ClanRaidRoomWindow>();
  window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results.push_back(r); }));
  window->OpenFromArgs(ClanRecordArgs{std::string("raid")});
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results, std::vector<WindowResult>{std::nullopt});
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Clan raid room"));
  engine::Object::DestroyImmediate(window->gameObject());
}

TEST_F(ClanRaidRoomTest, TheListEndsWithOneEmptyRowAndOnlyTheLeaderKicksOthers) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> members;
    std::vector<std::string> rows;
  };
  // The local player is member 7. The kick mark appears when he leads, and not on his own row. Id
  // 99 is not in the cache and gets no row at all, so a raid of two shows one member and the empty
  // row.
  const Case cases[] = {
      {"the leader's room", {kOwnId, 21, 22}, {"member 7", "member 21 kick", "member 22 kick", "member empty"}},
      {"a member's room", {21, kOwnId}, {"member 21", "member 7", "member empty"}},
      {"a member the cache cannot name", {kOwnId, 99}, {"member 7", "member empty"}},
  };
  for (const Case& c : cases) {
    scene_.clan.reset();
    auto window = Open(ClanRaidRoomWindowRaid(c.members));
    std::vector<std::string> rows;
    for (const auto& row : window->memberList->Rows()) rows.push_back(row->DumpState());
    EXPECT_EQ(rows, c.rows) << c.name;
    window->CloseWithResult(0);
  }
}

TEST_F(ClanRaidRoomTest, NamesFromTheServerShowAsTheyStand) {
  // The name mixes a tag, format placeholders and an @ marker. Each would change the text if the
  // name were used as a format or read as markup after being put into the question.
  const std::string name = "<b>{0}</b> @gems@ {1}";
  testing::ClanRoomScene::Cache(21, name);
  // This setting is the kick's confirmation; with it off the press would send the kick and open no
  // box to look at.
  GameData::Profile()->SetClanHint2(true);
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  ASSERT_GE(window->memberList->Rows().size(), 2u);
  // Rows follow the member order, so index 1 is member 21, after the own row.
  EXPECT_EQ(window->memberList->Rows()[1]->nameLabel->GetText(), name);
  window->memberList->Rows()[1]->kickButton->onClick().Invoke();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].body, "Remove " + name + " from the raid?") << "the kick's question too";
  EXPECT_TRUE(Boxes()[0].bodyIsLiteral) << "and the box reads no markup in it";
}

TEST_F(ClanRaidRoomTest, KickAsksWhileTheConfirmationIsOnAndItsCheckboxTogglesIt) {
  struct Case {
    const char* name;
    bool confirmation;
    std::optional<int> answer;  // none: no box expected
    std::vector<std::string> sent;
    bool confirmationAfter;
  };
  // The recorded kick carries the player's id after the command, so the comparison also proves who
  // is kicked.
  const std::string kick = std::string(Command::KickFromClanRaid) + " 21";
  // Answers 0 and 1 are the buttons, 3 and 4 the checkbox being ticked and cleared. Ticking it
  // turns the confirmation off but sends no kick: the player still has to press a button. With the
  // confirmation off beforehand, the press sends the kick straight away.
  const Case cases[] = {
      {"confirmation off", false, std::nullopt, {kick}, false},
      {"first button", true, 1, {kick}, true},
      {"second button", true, 0, {}, true},
      {"checkbox ticked", true, 3, {}, false},
      {"checkbox cleared", true, 4, {}, true},
  };
  for (const Case& c : cases) {
    // The sent commands pile up over the cases, so they are emptied together with the clan;
    // otherwise a kick from an earlier case would be compared again.
    scene_.clan.reset();
    scene_.sent.clear();
    GameData::Profile()->SetClanHint2(c.confirmation);
    const std::size_t boxesBefore = Boxes().size();
    auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
    const auto row = window->memberList->Rows().at(1);
    row->kickButton->onClick().Invoke();
    if (c.answer) {
      ASSERT_EQ(Boxes().size(), boxesBefore + 1) << c.name;
      // Copied, because Boxes returns a temporary vector that is gone after this statement.
      const DialogArgs box = Boxes().back();
      EXPECT_EQ(box.body, "Remove Fighter 21 from the raid?") << c.name;
      // The body is finished text with the name in it, not an alias to look up.
      EXPECT_FALSE(box.bodyIsAlias) << c.name;
      EXPECT_TRUE(box.checkboxShown) << c.name;
      box.callback(*c.answer);
    } else {
      EXPECT_EQ(Boxes().size(), boxesBefore) << c.name;
    }
    EXPECT_EQ(Commands(), c.sent) << c.name;
    EXPECT_EQ(GameData::Profile()->IsClanHint2(), c.confirmationAfter) << c.name;
    window->CloseWithResult(0);
  }
}

TEST_F(ClanRaidRoomTest, TheCloseShowsItsHintUntilTheCheckboxStopsIt) {
  auto window = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  window->CloseWithHint();
  // The room closes with 0 without waiting for the hint to be answered.
  EXPECT_EQ(results, std::vector<WindowResult>{0});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].body, ClanRaidRoomWindow::kHint);
  // The box outlives the room: its callback still reaches the profile after the close, and 3 is
  // the ticked checkbox as in the kick's question.
  Boxes()[0].callback(3);
  EXPECT_FALSE(GameData::Profile()->IsClanHint1());
  scene_.clan.reset();
  auto again = Open(ClanRaidRoomWindowRaid({kOwnId, 21}));
  again->CloseWithHint();
  // The first box is still counted, so 1 means that the second close added none.
  EXPECT_EQ(Boxes().size(), 1u) << "no hint once stopped";
}

}  // namespace
}  // namespace riposte
