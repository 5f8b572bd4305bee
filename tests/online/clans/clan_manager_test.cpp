// The clan manager over recorded requests and pushes: the weighted rating, the notices of the
// first look at the clan after a login, the leader change's feed lines, the members' pushes,
// what every answer hands its caller, and names from the server kept as they stand.
#include "online/clans/clan_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_notices.h"
#include "online/clans/short_clan_cache.h"
#include "online/player_state.h"
#include "online/session/push_registry.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "rules/notice_queue.h"
#include "tests/support/clan_raid_hosts_fake.h"
#include "tests/support/profile_files_fixture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

namespace p = protocol;
using p::Command;

// Drives a ClanManager from both its ends: requests leave through a sender that stores each
// command with its handler, and pushes enter through a registry the manager has registered with.
// Load gives a test its own clan by asking for it and answering at once; from there the test calls
// the manager or dispatches a push. Results are read from the manager's events, the values stored
// through PlayerState, and the lists and counters the fixture's sources fill. A request stays open
// until the test answers it by its index, so the test decides when and how it ends.
constexpr std::int64_t kClanManagerOwnId = 7;
// The applied player, the clans built by Clan and the load all use this id, so that record,
// request and answer speak of one clan.
constexpr std::int64_t kClanId = 40;

// An empty name becomes "P" and the id, such as "P8" for player 8. The role is given as its
// number: 1 is the leader, 4 the novice.
std::shared_ptr<p::ClanMember> Member(std::int64_t id, int role, std::int32_t rating = 0, std::string name = {}) {
  auto m = std::make_shared<p::ClanMember>();
  m->set_player_id(id);
  m->set_role(static_cast<p::ClanRole>(role));
  m->set_rating(rating);
  m->set_display_name(name.empty() ? "P" + std::to_string(id) : name);
  return m;
}

std::shared_ptr<p::Clan> Clan(std::vector<std::shared_ptr<p::ClanMember>> members, std::string name = "Wolves") {
  auto clan = std::make_shared<p::Clan>();
  clan->set_clan_id(kClanId);
  clan->set_name(std::move(name));
  for (auto& m : members) clan->get_members().push_back(std::move(m));
  return clan;
}

// The handler is kept and not called, so a test can answer late, with a failure, or not at all.
struct Sent {
  std::string command;
  ResultHandler answer;
};

// The sources capture the fixture, so the manager must not outlive it. SetUp applies the player
// and installs the raid recorder before the manager is made, and TearDown undoes this from the
// manager outwards.
class ClanManagerTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"languages.xml"});
    std::filesystem::copy(testing::SourceAssets() / "data" / "languages", resources() / "data" / "languages");
    Localization::Init();
    protocol::CommandTypeRegistry::RegisterAll();
    NoticeQueue::ResetForTests();
    OnlineServices::ResetForTests();
    OnlineServices::Current().makers.player = [] {
      return std::make_shared<PlayerState>(
          [](std::string_view, const p::Message&, ResultHandler, std::any) { return std::int32_t{1}; });
    };
    // The sender accepts requests and never answers, so the short clans hold just what the code
    // under test or a test itself puts there.
    OnlineServices::Current().makers.shortClans = [] {
      return std::make_shared<Service15>([](const p::ClanIdList&, ResultHandler, std::any) { return 1; });
    };
    auto settings = std::make_shared<ClanSettings>();
    // The first position counts whole, the second by half, the third by a quarter. The expected
    // sums in the rating tests rest on these three weights.
    settings->coefficients = {{1, {1, 1.0f}}, {2, {2, 0.5f}}, {3, {3, 0.25f}}};
    GameContent::Service()->SetClanSettings(settings);
    ApplyPlayer(kClanId);
    raids_.Install();
    ClanManager::Sources sources;
    // Returns the number of requests so far as the request id, so the request at index i has id i
    // + 1. Answer builds its results by the same count.
    sources.send = [this](std::string_view command, const p::Message&, ResultHandler answer) {
      sent_.push_back({std::string(command), std::move(answer)});
      return static_cast<std::int32_t>(sent_.size());
    };
    // Channel, read state and text go into one string, so a single comparison checks all three
    // along with the order of the lines.
    sources.addFeedMessage = [this](const std::string& text, int channel, bool unread) {
      feed_.push_back(std::to_string(channel) + (unread ? " unread " : " read ") + text);
    };
    sources.showError = [this](std::int32_t code) { errors_.push_back(code); };
    sources.showRaidEndedBox = [this] { ++raidEndedBoxes_; };
    sources.showNoAnswer = [this] { ++noAnswerBoxes_; };
    // Continues at once, so no test has to answer a request for players before a push or an answer
    // takes effect.
    sources.fetchPlayers = [](const p::PlayerIds&, std::function<void()> then) { then(); };
    // Notices land in the fixture's own list, where Notices can name them.
    sources.queueNotice = [this](std::shared_ptr<QueuedNotice> notice) { notices_.push_back(std::move(notice)); };
    clans_ = std::make_unique<ClanManager>(sources);
    // Without this, Push would dispatch to a registry that has no handler of the manager.
    clans_->RegisterPushes(pushes_);
  }
  void TearDown() override {
    // The manager goes first, while the raid hosts and services it was working with are still in
    // place.
    clans_.reset();
    testing::RecordingClanRaids::Remove();
    NoticeQueue::ResetForTests();
    OnlineServices::ResetForTests();
    ProfileFilesTest::TearDown();
  }
  // A clan id of 0 stands for a player without a clan, as the join tests start out.
  static void ApplyPlayer(std::int64_t clanId) {
    auto player = std::make_shared<p::Player>();
    auto pub = std::make_shared<p::PublicPlayer>();
    auto shortPlayer = std::make_shared<p::ShortPlayer>();
    shortPlayer->set_player_id(kClanManagerOwnId);
    shortPlayer->set_clan_id(clanId);
    pub->set_short_player(shortPlayer);
    player->set_public_player(pub);
    PlayerState::Apply(player);
  }
  // The load of the clan with its answer.
  void Load(std::shared_ptr<p::Clan> clan) {
    // The call only sends; the clan arrives with the answer to the newest request. A failing
    // ASSERT here leaves Load and not the test that called it, so that test would run on without a
    // clan.
    clans_->LoadOwnClan(kClanId);
    ASSERT_FALSE(sent_.empty());
    Answer(sent_.size() - 1, clan);
  }
  // Code 0 with a payload is a passing answer. A test passes a null payload with a code for a
  // refusal, or with code 0 for an answer that could not be read. The index counts from zero over
  // everything sent in the test, loads included.
  void Answer(std::size_t index, std::shared_ptr<p::Message> payload, std::int32_t code = 0) {
    sent_.at(index).answer(RequestResult(sent_[index].command, std::move(payload), code, std::nullopt,
                                         static_cast<std::int32_t>(index + 1), {}));
  }
  void Push(std::string_view command, std::shared_ptr<p::Message> payload) {
    pushes_.Dispatch(command, RequestResult(std::string(command), std::move(payload), 0, std::nullopt, 0, {}));
  }
  // Writes a role notice as new role / previous role, so a step from 4 to 3 reads "role 3/4". A
  // notice of another type adds nothing to the list, so comparing the result does not reveal one.
  std::vector<std::string> Notices() const {
    std::vector<std::string> kinds;
    for (const auto& notice : notices_) {
      if (const auto* role = dynamic_cast<const ClanRoleNotice*>(notice.get())) {
        kinds.push_back("role " + std::to_string(role->NewRole()) + "/" + std::to_string(role->PreviousRole()));
      } else if (const auto* left = dynamic_cast<const KickedFromClanNotice*>(notice.get())) {
        kinds.push_back("left " + left->ClanName());
      } else if (dynamic_cast<const ClanLeaderNotice*>(notice.get())) {
        kinds.push_back("leader");
      }
    }
    return kinds;
  }

  std::vector<Sent> sent_;
  std::vector<std::shared_ptr<QueuedNotice>> notices_;
  std::vector<std::string> feed_;
  std::vector<std::int32_t> errors_;
  int raidEndedBoxes_ = 0;
  int noAnswerBoxes_ = 0;
  testing::RecordingClanRaids raids_;
  PushRegistry pushes_;
  std::unique_ptr<ClanManager> clans_;
};

// Positions go from the lowest rating up, so the strongest members weigh least. For 100, 300 and
// 200 that is 100 x 1 + 200 x 0.5 + 300 x 0.25 = 275. Adding a member with 900 puts it fourth and
// leaves the sum at 275.
TEST_F(ClanManagerTest, TheRatingWeightsMembersOrderedByRatingAndTruncatesEachTerm) {
  struct Case {
    std::vector<std::int32_t> ratings;
    std::int32_t sum;
  } cases[] = {
      {{100, 300, 200}, 100 + 100 + 75},
      {{100, 300, 200, 900}, 100 + 100 + 75},  // a fourth position has no weight
      {{3, 3}, 3 + 1},                         // 0.5 x 3 adds 1, not 1.5 or 2
      {{}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<p::ClanMember>> members;
    for (std::size_t i = 0; i < c.ratings.size(); ++i) members.push_back(Member(100 + static_cast<std::int64_t>(i), 4, c.ratings[i]));
    EXPECT_EQ(ClanManager::WeightedRating(members), c.sum) << c.ratings.size();
  }
}

TEST_F(ClanManagerTest, ARatingPushSetsTheClanRatingAndTheCachedShortClan) {
  auto cached = std::make_shared<p::ShortClan>();
  cached->set_clan_id(kClanId);
  // A starting value that none of the sums can give, so reading 150 later shows that the cached
  // record was really written.
  cached->set_rating(1);
  ShortClanCache::Current()->Put(cached);
  Load(Clan({Member(kClanManagerOwnId, 4, 100), Member(8, 4, 300), Member(9, 4, 200)}));
  int changes = 0;
  // Added after the load, so the count holds the changes made by the pushes and not the arrival of
  // the clan.
  clans_->OwnClanChanged.Add(this, [&](std::shared_ptr<p::Clan>) { ++changes; });

  auto push = std::make_shared<p::ClanMemberRatingEvent>();
  push->set_member_id(8);
  push->set_new_rating(50);
  Push(Command::ClanMemberRatingChanged, push);
  // Ordered 50, 100, 200: 50 + 50 + 50.
  EXPECT_EQ(clans_->OwnClan()->get_clan_rating(), 150);
  EXPECT_EQ(ShortClanCache::Current()->Get(kClanId)->get_rating(), 150);
  EXPECT_EQ(changes, 1);

  push->set_member_id(99);  // no such member: nothing moves
  Push(Command::ClanMemberRatingChanged, push);
  EXPECT_EQ(changes, 1);
}

// The role stored on the device is compared with the one the server lists, then replaced by it.
// Becoming leader (2 to 1) queues the leader notice in place of the role notice; equal roles queue
// nothing.
TEST_F(ClanManagerTest, TheFirstLookAfterALoginComparesTheStoredRoleOnce) {
  struct Case {
    int stored;
    int server;
    std::vector<std::string> notices;
  } cases[] = {
      {4, 3, {"role 3/4"}},
      {2, 1, {"leader"}},
      {3, 3, {}},
  };
  for (const auto& c : cases) {
    notices_.clear();
    PlayerState::SetClanRole(c.stored, true);
    Load(Clan({Member(kClanManagerOwnId, c.server)}));
    EXPECT_EQ(Notices(), c.notices) << c.stored << " to " << c.server;
    EXPECT_EQ(PlayerState::GetStoredClanRole(), c.server);
    EXPECT_FALSE(clans_->IsLoading());
    // A later change before the next login compares nothing.
    PlayerState::SetClanRole(4, true);
    // The stored role is 4 again while the server's is 3 or 1, so a second comparison would queue
    // another notice. The list stays the same, because the first look has used up the comparison.
    clans_->NotifyClanChanged();
    EXPECT_EQ(Notices(), c.notices);
  }
}

// The box needs both halves: the stored flag says the player was in a raid, and the raids now say
// there is no open one. Afterwards the stored flag takes the present state, true or false, ready
// for the next login.
TEST_F(ClanManagerTest, ARaidThatEndedWhileAwayIsToldOnceAndTheFlagFollowsTheRaids) {
  struct Case {
    bool stored;
    bool inOpenRaid;
    int boxes;
  } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    raidEndedBoxes_ = 0;
    // The manager and the recorder serve all four cases. Clearing the list lets the later check
    // show that one load hands over the clan exactly once, and as the same object.
    raids_.clans.clear();
    raids_.inOpenRaid = c.inOpenRaid;
    PlayerState::SetWasInClanRaid(c.stored, true);
    const auto clan = Clan({Member(kClanManagerOwnId, 4)});
    Load(clan);
    EXPECT_EQ(raidEndedBoxes_, c.boxes) << c.stored << c.inOpenRaid;
    EXPECT_EQ(PlayerState::GetStoredRaidFlag(), c.inOpenRaid);
    EXPECT_EQ(raids_.clans, (std::vector<std::shared_ptr<p::Clan>>{clan})) << "the raid client has the clan";
    clans_->NotifyClanChanged();
    EXPECT_EQ(raidEndedBoxes_, c.boxes) << "once per login";
  }
}

// Dropping the clan is an event of its own: listeners get a null clan, but only when there was one
// to drop. The id then reads -1, not 0.
TEST_F(ClanManagerTest, ALoadWithoutAClanDropsTheCachedOneAndSendsNothing) {
  int nulls = 0;
  clans_->OwnClanChanged.Add(this, [&](std::shared_ptr<p::Clan> clan) { nulls += clan ? 0 : 1; });
  clans_->LoadOwnClan(0);
  EXPECT_EQ(nulls, 0) << "nothing was cached";
  EXPECT_TRUE(sent_.empty());
  Load(Clan({Member(kClanManagerOwnId, 4)}));
  clans_->LoadOwnClan(0);
  EXPECT_EQ(nulls, 1);
  EXPECT_EQ(clans_->OwnClanId(), -1);
  EXPECT_FALSE(clans_->IsLoading());
  clans_->TryRequestClanInfo(0);
  // The one request is the one Load made. Neither a load with id 0 nor an info request for id 0
  // reaches the sender.
  EXPECT_EQ(sent_.size(), 1u);
}

// The feed and the role events run in opposite orders: the feed names the former leader first, as
// read, and the new one second, as unread, while the events raise 7:1 before 8:2. The former
// leader drops to role 2. As the new leader is the own player, the stored role becomes 1 and the
// leader notice is queued.
TEST_F(ClanManagerTest, ALeaderChangeTellsTheFormerLeaderFirstAsRead) {
  Load(Clan({Member(kClanManagerOwnId, 2, 0, "Me"), Member(8, 1, 0, "Old")}));
  // Drops whatever the first look after the load may have queued, so the list below holds the
  // push's notice alone.
  notices_.clear();
  std::vector<std::string> roles;
  clans_->MemberRoleChanged.Add(this, [&](std::shared_ptr<p::ClanMember> m) {
    roles.push_back(std::to_string(m->get_player_id()) + ":" + std::to_string(static_cast<int>(m->get_role())));
  });
  auto push = std::make_shared<p::ClanChangeLeaderEvent>();
  push->set_new_leader(kClanManagerOwnId);
  push->set_prev_leader(8);
  Push(Command::ClanLeaderChanged, push);
  EXPECT_EQ(feed_, (std::vector<std::string>{"3 read " + Localization::Get("clan.feed.role_changed", {"Old", Localization::Get("clan.role.2")}),
                                             "3 unread " + Localization::Get("clan.feed.role_changed", {"Me", Localization::Get("clan.role.1")})}));
  EXPECT_EQ(roles, (std::vector<std::string>{"7:1", "8:2"}));
  EXPECT_EQ(PlayerState::GetStoredClanRole(), 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"leader"}));
}

// Members are kept by player id. The second join of 9 raises no event, and five pushes leave four
// feed lines. When the own player leaves, MemberLeft comes before LeftClan; the clan is then gone
// and the player's clan id is 0.
TEST_F(ClanManagerTest, MembersComeAndGoByThePushesAndStayUnique) {
  // Matches the role the server lists for the player, so the load finds no role change to tell.
  PlayerState::SetClanRole(4, true);
  Load(Clan({Member(kClanManagerOwnId, 4), Member(8, 4), Member(8, 3)}));
  EXPECT_EQ(clans_->OwnClan()->get_members().size(), 2u) << "a player listed twice keeps one entry";
  std::vector<std::string> events;
  clans_->MemberJoined.Add(this, [&](std::shared_ptr<p::ClanMember> m) { events.push_back("joined " + std::to_string(m->get_player_id())); });
  clans_->MemberLeft.Add(this, [&](std::int64_t id) { events.push_back("left " + std::to_string(id)); });
  clans_->MemberKicked.Add(this, [&](std::int64_t id) { events.push_back("kicked " + std::to_string(id)); });
  clans_->LeftClan.Add(this, [&] { events.push_back("left clan"); });

  Push(Command::ClanMemberJoined, Member(9, 4));
  Push(Command::ClanMemberJoined, Member(9, 4));
  Push(Command::ClanMemberLeft, Member(8, 4));
  auto kick = std::make_shared<p::ClanMemberKickEvent>();
  kick->set_target(9);
  Push(Command::ClanMemberKicked, kick);
  EXPECT_EQ(clans_->GetMemberIdList()->get_values(),
            (std::vector<std::int64_t>{kClanManagerOwnId}));
  Push(Command::ClanMemberLeft, Member(kClanManagerOwnId, 4));
  EXPECT_EQ(events, (std::vector<std::string>{"joined 9", "left 8", "kicked 9", "left 7", "left clan"}));
  EXPECT_FALSE(clans_->OwnClan());
  EXPECT_EQ(PlayerState::GetClanId(), 0);
  EXPECT_EQ(feed_.size(), 4u);
}

// The notice has to take the name while the clan is still held, since by the end the clan is gone
// and the stored name is empty. A kick raises MemberKicked alone, without MemberLeft for the same
// player, and the stored role ends at 4.
TEST_F(ClanManagerTest, TheOwnKickQueuesTheNoticeWithTheClanNameBeforeTheClanGoes) {
  Load(Clan({Member(kClanManagerOwnId, 4), Member(8, 1)}, "Iron Wolves"));
  std::vector<std::string> events;
  clans_->MemberKicked.Add(this, [&](std::int64_t id) { events.push_back("kicked " + std::to_string(id)); });
  clans_->MemberLeft.Add(this, [&](std::int64_t id) { events.push_back("left " + std::to_string(id)); });
  auto kick = std::make_shared<p::ClanMemberKickEvent>();
  kick->set_initiator(8);
  kick->set_target(kClanManagerOwnId);
  Push(Command::ClanMemberKicked, kick);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"left Iron Wolves"}));
  EXPECT_EQ(events, (std::vector<std::string>{"kicked 7"}));
  EXPECT_FALSE(clans_->OwnClan());
  EXPECT_EQ(PlayerState::GetStoredClanName(), "");
  EXPECT_EQ(PlayerState::GetStoredClanRole(), 4);
}

TEST_F(ClanManagerTest, EveryPassingAnswerHandsItsCallerTheResult) {
  Load(Clan({Member(kClanManagerOwnId, 1)}));
  using Request = std::function<void(ClanManager&, ClanManager::Callback)>;
  // One entry for each way of asking, all with the same callback type, so the loop can put them
  // through the same answers. The ids and bodies are placeholders; what counts is how the answer
  // comes back.
  const std::pair<const char*, Request> requests[] = {
      {"get", [](ClanManager& c, ClanManager::Callback cb) { c.RequestClanInfo(3, cb); }},
      {"kick", [](ClanManager& c, ClanManager::Callback cb) { c.KickMember(3, cb); }},
      {"hand-over", [](ClanManager& c, ClanManager::Callback cb) { c.TransferLeadership(3, cb); }},
      {"role", [](ClanManager& c, ClanManager::Callback cb) { c.ChangeRole(p::ClanChangeRoleRequest(), cb); }},
      {"profile", [](ClanManager& c, ClanManager::Callback cb) { c.UpdateProfile(p::ClanProfile(), cb); }},
      {"find", [](ClanManager& c, ClanManager::Callback cb) { c.FindClans("wol", false, cb); }},
  };
  for (const auto& [what, request] : requests) {
    std::vector<std::int32_t> seen;
    request(*clans_, [&](const RequestResult& r) { seen.push_back(r.GetRequestId()); });
    Answer(sent_.size() - 1, std::make_shared<p::NullDTO>());
    // The request answered is the newest, so its id equals the number sent so far. Seeing that id
    // proves the caller got this very result and got it once.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{static_cast<std::int32_t>(sent_.size())})) << what;
    // A refusal shows its error and calls nothing; a request the session ended shows none.
    for (const std::int32_t code : {10108, -100, -102}) {
      // The callback writes to the same list as the passing answer did, so a size above 1 would
      // show that a failure had reached the caller.
      request(*clans_, [&](const RequestResult& r) { seen.push_back(r.GetCode()); });
      errors_.clear();
      Answer(sent_.size() - 1, nullptr, code);
      EXPECT_EQ(seen.size(), 1u) << what << " " << code;
      EXPECT_EQ(errors_, code > 0 ? std::vector<std::int32_t>{code} : std::vector<std::int32_t>{}) << what;
    }
  }
}

// OwnClanSet is raised on both sides of the caller's callback, so a listener runs twice for one
// join. The stored role 3 comes from the player's own entry in the member list of the answer.
TEST_F(ClanManagerTest, AJoinAnswerSetsTheClanAroundTheCallersCompletion) {
  ApplyPlayer(0);
  std::vector<std::string> order;
  clans_->OwnClanSet.Add(this, [&] { order.push_back("set"); });
  clans_->JoinClan(kClanId, [&](const RequestResult&) { order.push_back("callback"); });
  auto info = std::make_shared<p::ClanJoinInfo>();
  info->set_clan(Clan({Member(8, 1), Member(kClanManagerOwnId, 3)}, "Wolves"));
  Answer(0, info);
  EXPECT_EQ(order, (std::vector<std::string>{"set", "callback", "set"}));
  EXPECT_EQ(PlayerState::GetStoredClanName(), "Wolves");
  EXPECT_EQ(PlayerState::GetStoredClanRole(), 3);
  EXPECT_EQ(clans_->OwnClanId(), kClanId);
}

// A join whose answer went astray may have been taken: the player's record (read again, or the
// next login's when the connection ended) decides between the clan, its caller told once as by
// the answer, and the no-answer box with the join to press again.
TEST_F(ClanManagerTest, AJoinWhoseAnswerWentAstrayIsSettledByThePlayersRecord) {
  // Three ways to lose the answer: a timeout result, a passing code without a payload, and the
  // result for an ended connection. The first two leave the session running, so the record can be
  // read at once; the third has to wait for a login.
  enum class Astray { TimedOut, Unreadable, ConnectionEnded };
  struct Case {
    const char* what;
    Astray astray;
    bool taken;
  } const cases[] = {
      {"timed out, taken", Astray::TimedOut, true},
      {"timed out, not taken", Astray::TimedOut, false},
      {"unreadable, taken", Astray::Unreadable, true},
      {"connection ended, taken", Astray::ConnectionEnded, true},
      {"connection ended, not taken", Astray::ConnectionEnded, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApplyPlayer(0);
    // One manager goes through all cases, so each starts with no clan, an empty request list and
    // the player's clan id at 0. The join is then the request at index 0.
    clans_->ResetOwnClan();
    sent_.clear();
    noAnswerBoxes_ = 0;
    int called = 0;
    clans_->JoinClan(kClanId, [&](const RequestResult&) { ++called; });
    ASSERT_EQ(sent_.size(), 1u);
    if (c.astray == Astray::TimedOut) {
      sent_[0].answer(RequestResult::Timeout("JoinClan", 1, {}, "no answer"));
    } else if (c.astray == Astray::Unreadable) {
      Answer(0, nullptr);
    } else {
      sent_[0].answer(RequestResult::Error102("JoinClan", {}, "connection ended"));
      // Nothing is told until the next login's record.
      EXPECT_EQ(sent_.size(), 1u);
      EXPECT_EQ(noAnswerBoxes_, 0);
      ApplyPlayer(c.taken ? kClanId : 0);
      // Stands for the next login. The id from the player's record settles the join: 40 makes the
      // manager fetch the clan, 0 means the join was not taken and brings up the box.
      clans_->LoadOwnClan(c.taken ? kClanId : 0);
    }
    if (c.astray != Astray::ConnectionEnded) {
      // The manager asks for the player's record by itself as its second request. The clan id in
      // the answer, 40 or 0, decides between the two outcomes.
      ASSERT_EQ(sent_.size(), 2u);
      EXPECT_EQ(sent_[1].command, "GetPlayer");
      auto shortPlayer = std::make_shared<p::ShortPlayer>();
      shortPlayer->set_player_id(kClanManagerOwnId);
      shortPlayer->set_clan_id(c.taken ? kClanId : 0);
      auto pub = std::make_shared<p::PublicPlayer>();
      pub->set_short_player(shortPlayer);
      auto player = std::make_shared<p::Player>();
      player->set_public_player(pub);
      auto players = std::make_shared<p::ExtendedPlayer>();
      players->set_primary_player(player);
      Answer(1, players);
    }
    if (c.taken) {
      ASSERT_FALSE(sent_.empty());
      // The record proves membership but does not hold the clan, so the clan is fetched before the
      // join counts as done. The answer lists player 7 with role 4, which becomes the stored role.
      EXPECT_EQ(sent_.back().command, "GetClan");
      Answer(sent_.size() - 1, Clan({Member(8, 1), Member(kClanManagerOwnId, 4)}, "Wolves"));
    }
    EXPECT_EQ(called, c.taken ? 1 : 0);
    EXPECT_EQ(noAnswerBoxes_, c.taken ? 0 : 1);
    EXPECT_EQ(clans_->OwnClanId(), c.taken ? kClanId : -1);
    EXPECT_EQ(PlayerState::GetClanId(), c.taken ? kClanId : 0);
    if (c.taken) {
      EXPECT_EQ(PlayerState::GetStoredClanName(), "Wolves");
      EXPECT_EQ(PlayerState::GetStoredClanRole(), 4);
    }
    // A later login does not tell the join again.
    const int before = called;
    // A login without a clan, which must find no join left to settle. A callback kept after the
    // first settling would raise the count here.
    clans_->LoadOwnClan(0);
    EXPECT_EQ(called, before);
  }
  EXPECT_EQ(Notices(), std::vector<std::string>{}) << "a join's role is no role change";
}

// The new role must not be applied ahead of the answer: member 8 is still a novice after the
// refusal. ChangeRole is called without a callback, so the manager has to manage without one while
// it reports the error.
TEST_F(ClanManagerTest, AFailedRoleChangeLeavesTheRoleAsItWas) {
  Load(Clan({Member(kClanManagerOwnId, 1), Member(8, 4)}));
  p::ClanChangeRoleRequest request;
  request.set_target(8);
  request.set_target_role(p::ClanRole::OFFICER);
  clans_->ChangeRole(request);
  Answer(sent_.size() - 1, nullptr, 10108);
  EXPECT_EQ(errors_, (std::vector<std::int32_t>{10108}));
  EXPECT_EQ(clans_->FindMember(8)->get_role(), p::ClanRole::NOVICE);
}

TEST_F(ClanManagerTest, NamesFromTheServerReachTheFeedAsTheyStand) {
  Load(Clan({Member(kClanManagerOwnId, 4)}));
  // Each name has something a text routine might act on: a key-like start, placeholders, percent
  // signs, markup. Formatting the finished line again would change them, and the search for the
  // exact name would fail.
  for (const std::string name : {"%online.close", "{0}{1}", "100%% sure", "<b>Bold</b>"}) {
    feed_.clear();
    // The id grows with the length of the name: 63, 56, 60 and 61. They have to differ, because a
    // join of a member already in the list adds nothing to the feed.
    Push(Command::ClanMemberJoined, Member(50 + static_cast<std::int64_t>(name.size()), 4, 0, name));
    ASSERT_EQ(feed_.size(), 1u);
    EXPECT_NE(feed_[0].find(name), std::string::npos) << feed_[0];
  }
}

// The player's record names clan 40, but no clan has been loaded, so the manager has no member
// list to change. Even a kick of the own player is dropped without notice or event, and a push
// with a null payload must pass without being read.
TEST_F(ClanManagerTest, PushesWithoutAClanChangeNothing) {
  std::vector<std::string> events;
  clans_->MemberJoined.Add(this, [&](std::shared_ptr<p::ClanMember>) { events.push_back("joined"); });
  clans_->LeftClan.Add(this, [&] { events.push_back("left"); });
  auto kick = std::make_shared<p::ClanMemberKickEvent>();
  kick->set_target(kClanManagerOwnId);
  Push(Command::ClanMemberJoined, Member(9, 4));
  Push(Command::ClanMemberKicked, kick);
  Push(Command::ClanMemberJoined, nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(feed_.empty());
}

}  // namespace
}  // namespace riposte
