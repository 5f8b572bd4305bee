// The clan raid client's list: one raid per id through answers and pushes, the was-in-clan-raid
// flag, failed answers that end quietly, the invitation toast, the raid-exists box and the raid
// room's reminder.
#include "online/clans/clan_raid_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screens/screen_host.h"
#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/recording_hosts.h"

namespace riposte {
namespace {

using protocol::Command;

// Players 7 and 8 make up the clan that GiveClan builds. The ids 9 and 55 used in some raids stand
// for players outside it.
constexpr std::int64_t kClanRaidClientOwnId = 7;
constexpr std::int64_t kMateId = 8;
// The one boss the bossDef source knows; any other id gets no definition.
constexpr std::int32_t kBoss = 3;

// The order of members matters: the first is the raid's leader, so {7, 8} is a raid the own player
// leads and {8, 7} one the player merely stands in. An empty list is a raid without a leader.
std::shared_ptr<protocol::ClanRaid> Raid(std::int64_t id, std::vector<std::int64_t> members, bool inBattle = false,
                                         std::int32_t boss = kBoss) {
  auto raid = std::make_shared<protocol::ClanRaid>();
  raid->set_id(id);
  raid->set_boss_id(boss);
  raid->get_members() = std::move(members);
  raid->set_in_battle(inBattle);
  return raid;
}

// userState must be the state the client passed to send when the result answers a request, which
// is why the tests hand back states_.back(). Pushes leave it empty.
RequestResult Result(std::string_view command, std::shared_ptr<protocol::Message> payload, int code = 0,
                     std::any userState = {}) {
  return RequestResult(std::string(command), std::move(payload), code, std::nullopt, 1, std::move(userState));
}

RequestResult Id(std::string_view command, std::int64_t value) {
  auto id = std::make_shared<protocol::Int64>();
  id->set_value(value);
  return Result(command, id);
}

// The client runs on sources that record instead of acting. Its own events and the toasts, boxes,
// errors and page openings go into the single list events_, so a comparison checks their order
// against each other as well as their content.
class ClanRaidClientTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    client_ = std::make_unique<ClanRaidClient>();
    ClanRaidClient::Sources s;
    // Nothing is answered here: a test plays the server by calling the stored handler itself. The
    // recorded line is the command, followed by the number when the message is an Int64 or Int32,
    // so a request for boss 3 ends in " 3". The request numbers returned start at 1.
    s.send = [this](std::string_view command, const protocol::Message& message, ResultHandler answer,
                    std::any state) {
      std::string line(command);
      if (const auto* v = dynamic_cast<const protocol::Int64*>(&message)) line += " " + std::to_string(v->get_value());
      if (const auto* v = dynamic_cast<const protocol::Int32*>(&message)) line += " " + std::to_string(v->get_value());
      sent_.push_back(line);
      answers_.push_back(std::move(answer));
      states_.push_back(std::move(state));
      return static_cast<std::int32_t>(sent_.size());
    };
    s.localPlayerId = [] { return kClanRaidClientOwnId; };
    s.inClan = [] { return true; };
    s.dan = [this] { return dan_; };
    s.setWasInClanRaid = [this](bool flag) { flags_.push_back(flag); };
    s.busyInRaid = [this] { return busy_; };
    s.fightRunning = [] { return false; };
    // minDan_ is read on each lookup, so with the defaults a player of dan 5 meets the boss's
    // minimum of 1, and setting dan_ to 0 falls below it.
    s.bossDef = [this](std::int32_t bossId) -> std::shared_ptr<const RaidBossDef> {
      if (bossId != kBoss) return nullptr;
      auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
      boss->GetSettings().minimumDan = minDan_;
      return boss;
    };
    // The mate's name carries markup and a "{0}" on purpose: a name that was run through the text
    // formatting again would come out changed in the expected toast and box lines.
    s.memberName = [](std::int64_t id) -> std::optional<std::string> {
      if (id == kClanRaidClientOwnId) return std::string("Me");
      if (id == kMateId) return std::string("<b>@Mate{0}</b>");
      return std::nullopt;
    };
    // Only the line is logged. The result function is kept so that a test can answer the toast
    // later, with 0 to dismiss it or 1 to follow it.
    s.showToast = [this](const std::string& line, const std::string&, std::function<void(int)> result) {
      events_.push_back("toast " + line);
      toastResult_ = std::move(result);
    };
    s.showExistsBox = [this](const std::string& body, std::function<void(int)>) { events_.push_back("box " + body); };
    s.showError = [this](std::int32_t code) { events_.push_back("error " + std::to_string(code)); };
    s.openLobbyRaidPage = [this] { events_.push_back("lobby raid page"); };
    s.currentScreen = [this] { return screen_; };
    s.windowsOpen = [this] { return windowsOpen_; };
    s.raidsOnline = [] { return true; };
    s.openRoom = [this](const ClanRaidClient::RaidPtr& raid) { events_.push_back("room " + std::to_string(raid->get_id())); };
    s.notices = [this] { return &queue_; };
    client_->SetSources(s);
    // A test that replaces one source starts from this copy, since SetSources takes the whole set.
    sources_ = s;
    client_->RaidAdded.Add(this, [this](const ClanRaidClient::RaidPtr& r) { events_.push_back("added " + std::to_string(r->get_id())); });
    client_->RaidChanged.Add(this, [this](const ClanRaidClient::RaidPtr& r) { events_.push_back("changed " + std::to_string(r->get_id())); });
    client_->RaidRemoved.Add(this, [this](std::int64_t id) { events_.push_back("removed " + std::to_string(id)); });
    client_->RaidsReset.Add(this, [this](const ClanRaidClient::RaidList& l) { events_.push_back("reset " + std::to_string(l.size())); });
  }
  void TearDown() override {
    // The client goes first because its notices source points at queue_, which must still be there
    // while the client is torn down.
    client_.reset();
    queue_.Clear();
    EngineTest::TearDown();
  }

  // A clan of the own player and one mate holding the raids given.
  void GiveClan(std::vector<std::shared_ptr<protocol::ClanRaid>> raids) {
    auto clan = std::make_shared<protocol::Clan>();
    for (std::int64_t id : {kClanRaidClientOwnId, kMateId}) {
      auto member = std::make_shared<protocol::ClanMember>();
      member->set_player_id(id);
      clan->get_members().push_back(member);
    }
    clan->get_raids() = std::move(raids);
    client_->SetClan(clan);
    // Events raised by taking the clan are dropped, so a test compares just what follows. flags_
    // is not cleared here.
    events_.clear();
  }
  std::vector<std::int64_t> Ids() const {
    std::vector<std::int64_t> ids;
    for (const auto& raid : client_->CopyRaids()) ids.push_back(raid->get_id());
    return ids;
  }

  std::unique_ptr<ClanRaidClient> client_;
  NoticeQueue queue_;
  std::vector<std::string> sent_;
  std::vector<ResultHandler> answers_;
  // Filled in step with answers_: the same index gives a request's handler and its state.
  std::vector<std::any> states_;
  std::vector<std::string> events_;
  ClanRaidClient::Sources sources_;
  std::vector<bool> flags_;
  std::function<void(int)> toastResult_;
  std::int32_t dan_ = 5;
  std::int32_t minDan_ = 1;
  bool busy_ = false;
  int screen_ = 2;
  bool windowsOpen_ = false;
};

TEST_F(ClanRaidClientTest, WithoutAClanNothingIsHeldAndNoneKeepsThePreviousClan) {
  EXPECT_FALSE(client_->IsInAnyRaid());
  EXPECT_EQ(client_->GetOwnRaid(), nullptr);
  // Without a clan there is no list to add to, so the raid is dropped and no event is raised.
  client_->AddRaid(Raid(1, {kClanRaidClientOwnId}));
  EXPECT_TRUE(client_->CopyRaids().empty());
  EXPECT_TRUE(events_.empty());

  GiveClan({Raid(1, {kMateId})});
  client_->SetClan(nullptr);
  EXPECT_TRUE(events_.empty()) << "no reset for a missing clan";
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1}));
}

TEST_F(ClanRaidClientTest, PushesKeepOneRaidPerIdAndRefreshTheFlagUnlessThePlayerLedTheRaid) {
  GiveClan({Raid(1, {kClanRaidClientOwnId, kMateId}), Raid(2, {kMateId})});
  struct Case {
    const char* name;
    std::string_view command;
    std::shared_ptr<protocol::Message> payload;
    std::vector<std::int64_t> ids;
    std::vector<std::string> events;
    std::vector<bool> flags;
  };
  // The cases share one list, so their order matters. A change or removal push sets the flag to
  // whether the player still stands in a held raid: true while raid 1 remains, false once it is
  // removed and just 2 and 3 are left. The change of raid 1, which the player leads, sets nothing,
  // and neither does a raid that is added or opened.
  const Case cases[] = {
      {"a change of an unknown raid adds it",
       Command::ClanRaidUpdated,
       Raid(3, {kMateId}),
       {1, 2, 3},
       {"added 3"},
       {}},
      {"a change of the led raid keeps the flag",
       Command::ClanRaidUpdated,
       Raid(1, {kClanRaidClientOwnId}),
       {1, 2, 3},
       {"changed 1"},
       {}},
      {"a change of another raid refreshes it",
       Command::ClanRaidUpdated,
       Raid(2, {kMateId, 9}),
       {1, 2, 3},
       {"changed 2"},
       {true}},
      {"the removal of an unknown raid is told all the same",
       Command::ClanRaidRemoved,
       nullptr,
       {1, 2, 3},
       {"removed 44"},
       {true}},
      {"a removal takes the raid out",
       Command::ClanRaidRemoved,
       nullptr,
       {2, 3},
       {"removed 1"},
       {false}},
      {"an opened raid held already replaces it",
       Command::ClanRaidCreated,
       Raid(2, {kMateId}),
       {2, 3},
       {"changed 2"},
       {}},
  };
  // The removal cases have no payload of their own: the first sends the unknown id 44, the second
  // the held id 1.
  std::int64_t removeId = 44;
  for (const Case& c : cases) {
    events_.clear();
    flags_.clear();
    if (c.command == Command::ClanRaidRemoved) {
      client_->OnRaidRemovedPush(Id(c.command, removeId));
      removeId = 1;
    } else if (c.command == Command::ClanRaidCreated) {
      client_->OnRaidCreatedPush(Result(c.command, c.payload));
    } else {
      client_->OnRaidChangedPush(Result(c.command, c.payload));
    }
    EXPECT_EQ(Ids(), c.ids) << c.name;
    EXPECT_EQ(events_, c.events) << c.name;
    EXPECT_EQ(flags_, c.flags) << c.name;
  }
  // The own player stands in raid 2 now.
  client_->OnRaidChangedPush(
      Result(Command::ClanRaidUpdated, Raid(2, {kMateId, kClanRaidClientOwnId}, true)));
  EXPECT_TRUE(client_->IsInAnyRaid());
  EXPECT_FALSE(client_->IsInOpenRaid()) << "a raid in battle is not open";
  // A raid with no members has no first entry to compare, so the answer must be false.
  EXPECT_FALSE(client_->IsLeader(Raid(5, {}).get()));
}

TEST_F(ClanRaidClientTest, TheCreateAnswerAndTheOpenedPushHoldTheRaidOnceAndTheCallbackGetsTheHeldOne) {
  for (const bool pushFirst : {false, true}) {
    // The empty clan also clears the raid of the previous round; a held raid against boss 3 would
    // make Request refuse locally and send nothing.
    GiveClan({});
    ClanRaidClient::RaidPtr given;
    int calls = 0;
    client_->Request(kBoss, [&](const ClanRaidClient::RaidPtr& raid) {
      given = raid;
      ++calls;
    });
    ASSERT_EQ(sent_.back(), std::string(Command::CreateClanRaid) + " 3");
    // Two separate records share id 10, so comparing pointers shows which of them the client
    // holds.
    const auto answer = Raid(10, {kClanRaidClientOwnId});
    const auto push = Raid(10, {kClanRaidClientOwnId});
    if (pushFirst) client_->OnRaidCreatedPush(Result(Command::ClanRaidCreated, push));
    answers_.back()(Result(Command::CreateClanRaid, answer, 0, states_.back()));
    if (!pushFirst) client_->OnRaidCreatedPush(Result(Command::ClanRaidCreated, push));

    ASSERT_EQ(Ids(), (std::vector<std::int64_t>{10})) << pushFirst;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_->CopyRaids()[0], pushFirst ? answer : push) << "the later record replaces the earlier";
    // If the push came first, the answer replaces it and is handed over. If the answer came first,
    // it is handed over at once and the push replaces it in the list afterwards. The callback's
    // record is the same in both orders.
    EXPECT_EQ(given, answer) << "the callback gets the entry held when the answer came";
    EXPECT_EQ(events_, (std::vector<std::string>{"added 10", "changed 10"}));
    EXPECT_EQ(std::count_if(events_.begin(), events_.end(), [](const std::string& e) { return e.rfind("toast", 0) == 0; }),
              0)
        << "no invitation to the own raid";
  }
}

TEST_F(ClanRaidClientTest, AFailedOrEmptyAnswerEndsWithoutTheCallbackAndOnlyTheServersCodesShowABox) {
  GiveClan({Raid(1, {kMateId})});
  struct Case {
    const char* name;
    int code;
    bool payload;
    std::vector<std::string> events;
  };
  // The positive codes reach the error box and the negative ones end quietly. Code 0 without a
  // raid shows no box but is logged as an error. The first case carries a payload with the own
  // player in it, which must be ignored because the code is a failure.
  const Case cases[] = {
      {"the raid is full", 10112, true, {"error 10112"}},
      {"recently kicked", 10110, false, {"error 10110"}},
      {"the connection was lost", -102, false, {}},
      {"the session's ceiling", -100, false, {}},
      {"ok without the raid", 0, false, {}},
  };
  for (const Case& c : cases) {
    events_.clear();
    int calls = 0;
    client_->JoinRaid(1, [&](const ClanRaidClient::RaidPtr&) { ++calls; });
    engine::LogCapture log;
    answers_.back()(Result(Command::JoinClanRaid,
                           c.payload ? Raid(1, {kMateId, kClanRaidClientOwnId}) : nullptr, c.code,
                           states_.back()));
    EXPECT_EQ(calls, 0) << c.name;
    EXPECT_EQ(events_, c.events) << c.name;
    EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1})) << c.name;
    EXPECT_FALSE(client_->IsMember(client_->FindRaid(1).get())) << c.name;
    if (c.code == 0) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, "without its raid")) << c.name;
    }
  }
}

TEST_F(ClanRaidClientTest, TheRaidRowsGoByTheirCommandsAndDisbandCallsBackBeforeTheRaidGoes) {
  GiveClan({Raid(1, {kClanRaidClientOwnId, kMateId})});
  // The commands do not follow the method names: LeaveRaid goes out as GetClanRaid, while
  // DisbandRaid goes out as LeaveClanRaid. Both the leave and the kick stay unanswered here.
  client_->LeaveRaid(nullptr);
  client_->KickMember(kMateId, nullptr);
  int started = 0;
  client_->StartBattle([&] { ++started; });
  answers_.back()(Result(Command::ClanRaidAction, std::make_shared<protocol::NullDTO>(), 0, states_.back()));
  std::vector<std::string> order;
  // The callback counts the raids while it runs: "held 1" shows that raid 1 is still in the list
  // then, and the last check that it is gone afterwards.
  client_->DisbandRaid([&](std::int64_t id) {
    order.push_back("callback " + std::to_string(id) + " held " + std::to_string(Ids().size()));
  });
  answers_.back()(Result(Command::LeaveClanRaid, Id(Command::LeaveClanRaid, 1).GetPayloadObject(), 0, states_.back()));
  EXPECT_EQ(sent_, (std::vector<std::string>{std::string(Command::GetClanRaid),
                                             std::string(Command::KickFromClanRaid) + " 8",
                                             std::string(Command::ClanRaidAction), std::string(Command::LeaveClanRaid)}));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback 1 held 1"}));
  EXPECT_TRUE(Ids().empty());
}

TEST_F(ClanRaidClientTest, AnotherMembersRaidInvitesOnlyWhenThePlayerCanJoinIt) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> members;
    bool busy;
    std::int32_t dan;
    std::int32_t boss;
    bool toast;
  };
  // The first case meets every condition, and each later one breaks a single condition. The raid
  // is added in all of them; only the invitation depends on the conditions.
  const Case cases[] = {
      {"a mate's raid", {kMateId}, false, 5, kBoss, true},
      {"busy in a raid", {kMateId}, true, 5, kBoss, false},
      {"dan below the boss's", {kMateId}, false, 0, kBoss, false},
      {"a boss without a definition", {kMateId}, false, 5, 99, false},
      {"a leader outside the clan", {55}, false, 5, kBoss, false},
      {"no members", {}, false, 5, kBoss, false},
      {"the own raid", {kClanRaidClientOwnId}, false, 5, kBoss, false},
  };
  std::int64_t id = 20;
  for (const Case& c : cases) {
    GiveClan({});
    busy_ = c.busy;
    dan_ = c.dan;
    client_->OnRaidCreatedPush(Result(Command::ClanRaidCreated, Raid(++id, c.members, false, c.boss)));
    const std::vector<std::string> expected =
        c.toast ? std::vector<std::string>{"added " + std::to_string(id),
                                           "toast Clan raid: <b>@Mate{0}</b> opened a raid. Join in!"}
                : std::vector<std::string>{"added " + std::to_string(id)};
    EXPECT_EQ(events_, expected) << c.name;
  }
  events_.clear();
  ASSERT_TRUE(toastResult_);
  // The result function still belongs to the first case, the one case that raised a toast.
  toastResult_(0);
  EXPECT_TRUE(events_.empty()) << "a dismissed toast does nothing";
  toastResult_(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"lobby raid page"}));
}

TEST_F(ClanRaidClientTest, TheGoToRaidAnswerBringsUpTheLobbysClanPageThroughTheScreenHost) {
  auto screens = std::make_shared<testing::RecordingScreenHost>();
  const auto saved = ScreenHost::Current();
  ScreenHost::Install(screens);
  ClanRaidClient::Sources s = sources_;
  // With no page source set, the client has to go through the installed ScreenHost, here the
  // recording one. The previous host is put back at the end so that later tests do not meet the
  // recorder.
  s.openLobbyRaidPage = nullptr;
  client_->SetSources(s);
  GiveClan({});
  client_->OnRaidCreatedPush(Result(Command::ClanRaidCreated, Raid(70, {kMateId}, false, kBoss)));
  ASSERT_TRUE(toastResult_);
  toastResult_(0);
  EXPECT_TRUE(screens->calls.empty()) << "a dismissed toast does nothing";
  toastResult_(1);
  EXPECT_EQ(screens->calls, (std::vector<std::string>{"lobby page 3"}));
  ScreenHost::Install(saved);
}

TEST_F(ClanRaidClientTest, ASecondRaidOfABossIsRefusedLocallyNamingItsLeaderOrTheFallback) {
  // The three raids cover the ways to name a leader: player 8 has a name, player 55 has none, and
  // raid 3 has no leader at all. Bosses 4 and 6 have no definition, yet are refused too, so a held
  // raid against the boss is enough.
  GiveClan({Raid(1, {kMateId}), Raid(2, {55}, false, 4), Raid(3, {}, false, 6)});
  client_->Request(kBoss, nullptr);
  client_->Request(4, nullptr);
  client_->Request(6, nullptr);
  EXPECT_TRUE(sent_.empty());
  const std::string tail = " has already opened a raid against this boss. Join it instead?";
  EXPECT_EQ(events_, (std::vector<std::string>{"box <b>@Mate{0}</b>" + tail, "box A former member" + tail,
                                               "box A former member" + tail}))
      << "the leader's name as the server gave it, else the fallback";
}

TEST_F(ClanRaidClientTest, TheRoomReminderQueuesOnceAndOnlyAScreenChangeQueuesItAgain) {
  screen_ = 2;
  // Taking the clan queues the reminder by itself, as the player stands in a raid that is not in
  // battle. Screen 2 is not the one it waits for, so it stays in the queue.
  GiveClan({Raid(1, {kMateId, kClanRaidClientOwnId})});
  ASSERT_EQ(queue_.Waiting().size(), 1u) << "parked until the list screen";
  client_->RemindRaidRoom();
  EXPECT_EQ(queue_.Waiting().size(), 1u) << "one reminder while one waits";

  screen_ = 4;
  // Screen 4 lets the waiting reminder through, which opens the room and empties the queue.
  client_->RetryReminder();
  EXPECT_EQ(events_, (std::vector<std::string>{"room 1"}));
  EXPECT_TRUE(queue_.Waiting().empty());

  events_.clear();
  client_->RetryReminder();
  EXPECT_TRUE(events_.empty()) << "closing the room does not reopen it";
  // RetryReminder only delivers what is already waiting, so it did nothing the second time.
  // RemindAndRetry queues a new reminder first and then delivers it.
  client_->RemindAndRetry();
  EXPECT_EQ(events_, (std::vector<std::string>{"room 1"})) << "a screen change brings it back";

  events_.clear();
  // The same raid is now in battle, which rules out a reminder even on screen 4. The push raises
  // its own events, so they are cleared before the check.
  client_->OnRaidChangedPush(
      Result(Command::ClanRaidUpdated, Raid(1, {kMateId, kClanRaidClientOwnId}, true)));
  events_.clear();
  client_->RemindAndRetry();
  EXPECT_TRUE(events_.empty()) << "no reminder for a raid in battle";
}

}  // namespace
}  // namespace riposte
