// The timed offers on a server clock the test moves: which packs become offers (start 0, an end
// in the past, an end this second, a future start), starts and ends on the clock's beats in
// order, a rebuild that drops offers and their calls, the offers by state and by product id;
// then against the project's game server, with the server's clock shifted.
#include "online/timed_offer_schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/server_time_scheduler.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "support/online_host_fake.h"
#include "support/online_test_hosts.h"
#include "support/recorded_window_host.h"
#include "support/session_host_fake.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

using State = TimedOfferSchedule::OfferState;

constexpr std::int64_t kNow = 1'800'000'000;  // seconds of server time

PackDef Pack(std::string id, std::int64_t start, std::int64_t end) {
  PackDef pack;
  pack.id = std::move(id);
  pack.title = pack.id + " title";
  pack.startTime = start;
  pack.endTime = end;
  return pack;
}

class TimedOfferScheduleTest : public ::testing::Test {
 protected:
  TimedOfferScheduleTest() {
    scheduler_ = std::make_shared<ServerTimeScheduler>([this] { return nowMs_; });
    TimedOfferSchedule::Clock clock;
    clock.scheduler = [this] { return clientUp_ ? scheduler_ : nullptr; };
    clock.nowSeconds = [this] { return nowMs_ / 1000; };
    schedule_ = std::make_unique<TimedOfferSchedule>(clock);
    schedule_->OfferStarted().Add(this, [this](const ShopItemPtr& item) { events_.push_back("start " + item->Id); });
    schedule_->OfferEnded().Add(this, [this](const ShopItemPtr& item) { events_.push_back("end " + item->Id); });
  }

  // The server clock moves to the second given; a ping answer is the beat that runs what is due.
  void Beat(std::int64_t seconds) {
    nowMs_ = seconds * 1000;
    scheduler_->OnPingResult(true);
  }
  void Rebuild(std::vector<PackDef> packs) {
    index_.packs = std::move(packs);
    schedule_->Rebuild(&index_);
  }
  std::vector<std::string> Ids(State state) const { return schedule_->ProductIds(state); }

  std::int64_t nowMs_ = kNow * 1000;
  bool clientUp_ = true;  // false: no online client (no scheduler) yet
  std::shared_ptr<ServerTimeScheduler> scheduler_;
  std::unique_ptr<TimedOfferSchedule> schedule_;
  ItemIndexTable index_;
  std::vector<std::string> events_;
};

TEST_F(TimedOfferScheduleTest, WhichPacksBecomeOffersAndInWhichState) {
  const struct {
    const char* what;
    std::int64_t start, end;
    bool offer;
    State state;
    std::vector<std::string> events;  // while rebuilding
  } cases[] = {
      {"start 0", 0, kNow + 60, false, State::NotStarted, {}},
      {"negative start", -5, kNow + 60, false, State::NotStarted, {}},
      {"end 0", kNow - 60, 0, false, State::NotStarted, {}},
      {"end past", kNow - 60, kNow - 1, false, State::NotStarted, {}},
      {"end now", kNow - 60, kNow, true, State::Ended, {"end p"}},
      {"end now, start later", kNow + 60, kNow, true, State::Ended, {"end p"}},
      {"running", kNow - 60, kNow + 60, true, State::Running, {}},
      {"starts now", kNow, kNow + 60, true, State::Running, {}},
      {"future", kNow + 60, kNow + 120, true, State::NotStarted, {}},
  };
  for (const auto& c : cases) {
    events_.clear();
    Rebuild({Pack("p", c.start, c.end)});
    EXPECT_EQ(schedule_->All().size(), c.offer ? 1u : 0u) << c.what;
    EXPECT_EQ(events_, c.events) << c.what;
    for (State state : {State::NotStarted, State::Running, State::Ended}) {
      const bool here = c.offer && state == c.state;
      EXPECT_EQ(Ids(state), here ? std::vector<std::string>{"p"} : std::vector<std::string>{}) << c.what;
    }
    // Only a pending or running offer waits for a call.
    const bool waits = c.offer && c.state != State::Ended;
    EXPECT_EQ(scheduler_->size(), waits ? 1u : 0u) << c.what;
  }
}

TEST_F(TimedOfferScheduleTest, AFutureOfferStartsThenEndsOnTheBeatsAfterItsTimes) {
  Rebuild({Pack("spring", kNow + 60, kNow + 120), Pack("starter", kNow - 60, kNow + 90)});
  ASSERT_EQ(Ids(State::NotStarted), std::vector<std::string>{"spring"});
  Beat(kNow + 59);
  EXPECT_TRUE(events_.empty());
  Beat(kNow + 65);  // a beat a little after the start, as pings come
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring"}));
  EXPECT_EQ(Ids(State::Running), (std::vector<std::string>{"starter", "spring"}));
  EXPECT_TRUE(Ids(State::NotStarted).empty());
  Beat(kNow + 200);  // both ends are due: the earlier first
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring", "end starter", "end spring"}));
  EXPECT_EQ(Ids(State::Ended), (std::vector<std::string>{"starter", "spring"}));
  EXPECT_TRUE(Ids(State::Running).empty());
  EXPECT_EQ(scheduler_->size(), 0u);
  EXPECT_EQ(schedule_->StatusLine(), "offers not started: -; running: -; ended: starter, spring");
}

// A rebuild forgets the old offers; their calls go with them, so none of them moves into the new
// lists or raises an event later.
TEST_F(TimedOfferScheduleTest, ARebuildCancelsTheCallsOfTheOffersItDrops) {
  Rebuild({Pack("old_future", kNow + 10, kNow + 20), Pack("old_running", kNow - 10, kNow + 15)});
  ASSERT_EQ(scheduler_->size(), 2u);
  Rebuild({Pack("new", kNow + 30, kNow + 40)});
  EXPECT_EQ(scheduler_->size(), 1u);
  Beat(kNow + 50);
  EXPECT_EQ(events_, (std::vector<std::string>{"start new"}));
  Beat(kNow + 51);
  EXPECT_EQ(events_, (std::vector<std::string>{"start new", "end new"}));
  EXPECT_EQ(Ids(State::Ended), std::vector<std::string>{"new"});
  EXPECT_TRUE(Ids(State::Running).empty());

  Rebuild({Pack("again", kNow + 100, kNow + 200)});
  schedule_->Clear();
  EXPECT_EQ(scheduler_->size(), 0u) << "a clear cancels too";
  EXPECT_TRUE(schedule_->All().empty());
  schedule_->Rebuild(nullptr);
  EXPECT_TRUE(schedule_->All().empty());
}

// Offers built before the online client exists wait for it; attaching twice schedules once.
TEST_F(TimedOfferScheduleTest, OffersBuiltWithoutAClientAreScheduledWhenItIsReady) {
  clientUp_ = false;
  Rebuild({Pack("spring", kNow + 60, kNow + 120), Pack("starter", kNow - 60, kNow + 90)});
  EXPECT_EQ(scheduler_->size(), 0u);
  schedule_->AttachScheduler();
  EXPECT_EQ(scheduler_->size(), 0u) << "still no client";
  clientUp_ = true;
  schedule_->AttachScheduler();
  schedule_->AttachScheduler();
  EXPECT_EQ(scheduler_->size(), 2u);
  Beat(kNow + 200);  // in time order; the end of spring is asked for by its start
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring", "end starter"}));
  Beat(kNow + 201);
  EXPECT_EQ(events_, (std::vector<std::string>{"start spring", "end starter", "end spring"}));
}

TEST_F(TimedOfferScheduleTest, AHandlerThatRebuildsEndsTheWorkOfTheCallThatRaisedIt) {
  schedule_->OfferStarted().Add(this, [this](const ShopItemPtr& item) {
    if (item->Id == "first") Rebuild({Pack("second", kNow + 500, kNow + 600)});
  });
  Rebuild({Pack("first", kNow + 10, kNow + 20)});
  Beat(kNow + 10);
  EXPECT_EQ(Ids(State::NotStarted), std::vector<std::string>{"second"});
  EXPECT_TRUE(Ids(State::Running).empty()) << "the dropped offer never entered the new lists";
  Beat(kNow + 30);
  EXPECT_EQ(events_, (std::vector<std::string>{"start first"}));
}

TEST_F(TimedOfferScheduleTest, OffersAreFoundByProductIdWithTheirRecord) {
  Rebuild({Pack("starter", kNow - 60, kNow + 60), Pack("spring", kNow + 60, kNow + 120), Pack("gone", 0, 5)});
  const SaleOfferPtr starter = schedule_->Find("starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->StartTime, kNow - 60);
  EXPECT_EQ(starter->EndTime, kNow + 60);
  EXPECT_EQ(starter->Label, "starter title");
  ASSERT_NE(schedule_->Find("spring"), nullptr) << "pending offers too";
  EXPECT_EQ(schedule_->Find("gone"), nullptr);
  EXPECT_EQ(schedule_->Find(""), nullptr);

  // The slot's schedule answers OfferIndex.
  OnlineServices::ResetForTests();
  EXPECT_EQ(OfferIndex::Find("starter"), nullptr) << "no schedule in the slot";
  OnlineServices::ResetForTests();
  TimedOfferSchedule* made = nullptr;
  OnlineServices::Current().makers.offers = [&] {
    TimedOfferSchedule::Clock clock;
    clock.nowSeconds = [] { return kNow; };
    auto schedule = std::make_shared<TimedOfferSchedule>(clock);
    made = schedule.get();
    return schedule;
  };
  OnlineServices::Current().EnsureMade();
  ASSERT_NE(made, nullptr);
  made->Rebuild(&index_);
  EXPECT_EQ(OfferIndex::Find("starter")->EndTime, kNow + 60);
  OnlineServices::ResetForTests();
}

// The shipped content's packs as the content service reads them, at a time in 2030: the undated
// reference crate is no offer.
TEST_F(TimedOfferScheduleTest, TheShippedPacksGiveRunningOffersAndAPendingOne) {
  ContentService content;
  std::string error;
  ASSERT_TRUE(content.LoadFolder((testing::SourceRoot() / "assets/data/content").string(), error)) << error;
  ASSERT_NE(content.GetItemIndex(), nullptr);
  nowMs_ = 1'900'000'000LL * 1000;
  schedule_->Rebuild(content.GetItemIndex().get());
  EXPECT_EQ(schedule_->StatusLine(),
            "offers not started: spring_duel; running: starter, elixir_crate_deal, elixir_crate_small; ended: -");
  ASSERT_NE(schedule_->Find("spring_duel"), nullptr);
  EXPECT_EQ(schedule_->Find("spring_duel")->Label, "Spring duel pack");
}

// ---- against the game server ----

class TimedOfferServerTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    protocol::CommandTypeRegistry::RegisterAll();
    Frame();
    testing::OnlineTestHosts hosts;
    hosts.Install();
    host_ = hosts.client;
    journal_ = hosts.session;
    windows_ = hosts.windows;
    OnlineNotifier::SetOnlineMode(true);
    game_server::ServerOptions options;
    options.seed = 5;
    server_ = std::make_unique<game_server::GameServer>(options);
    server_->Start({0, -1});
    server_->RunThread();
    GameData::Instance().SetUserId(kUser);
    Script(std::string("player ") + kUser + " Tester_8");
    client_ = OnlineClient::Instance();
    client_->SetSettings(OnlineSettings());
    ServerListProvider& list = client_->ServerList();
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    list.SetPoster([port = server_->port()](const std::string&, const std::string&, ServerListProvider::Done done) {
      done(true, "{\"127.0.0.1:" + std::to_string(port) + "\": 1}");
    });
    OnlineClient::Ready().Add(this, [this] { ++ready_; });
    client_->Ping().PingResult().Add(this, [this](bool ok) { pings_ += ok ? 1 : 0; });
  }
  void TearDown() override {
    schedule_.reset();
    client_->Ping().PingResult().RemoveAll(this);
    OnlineClient::Ready().RemoveAll(this);
    client_.reset();
    OnlineClient::ResetForTests();
    server_->Stop();
    testing::OnlineTestHosts::Remove();
    LocalizedEngineTest::TearDown();
  }
  void Script(const std::string& line) {
    const auto error = server_->Execute(line);
    ASSERT_FALSE(error) << error->Text();
  }
  // Frames of a tenth of a second until the condition holds; bounded (60 s of game time).
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      client_->WaitForEvents(std::chrono::milliseconds(20));
      Frame(0.1);
    }
    return done();
  }

  static constexpr const char* kUser = "user-8";
  std::unique_ptr<game_server::GameServer> server_;
  std::shared_ptr<testing::RecordingOnlineHost> host_;
  std::shared_ptr<testing::RecordingSessionHost> journal_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<OnlineClient> client_;
  std::unique_ptr<TimedOfferSchedule> schedule_;
  int ready_ = 0;
  int pings_ = 0;
};

// The offers run on the online client's clock: moving the server's clock an hour, then another,
// starts the offer and then ends it on the next pings.
TEST_F(TimedOfferServerTest, AnOfferStartsAndEndsAsTheServersClockIsShifted) {
  client_->Start();
  ASSERT_TRUE(Pump([&] { return ready_ > 0 && pings_ > 0; }));
  const std::int64_t now = OnlineClient::ServerNowSeconds();
  ItemIndexTable index;
  index.packs = {Pack("spring", now + 1800, now + 5400), Pack("starter", now - 60, now + 9000)};
  schedule_ = std::make_unique<TimedOfferSchedule>();
  std::vector<std::string> events;
  schedule_->OfferStarted().Add(this, [&](const ShopItemPtr& item) { events.push_back("start " + item->Id); });
  schedule_->OfferEnded().Add(this, [&](const ShopItemPtr& item) { events.push_back("end " + item->Id); });
  schedule_->Rebuild(&index);
  EXPECT_EQ(schedule_->StatusLine(), "offers not started: spring; running: starter; ended: -");

  Script("clock 3600000");
  ASSERT_TRUE(Pump([&] { return !events.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"start spring"}));
  EXPECT_EQ(schedule_->StatusLine(), "offers not started: -; running: starter, spring; ended: -");

  Script("clock 7200000");
  ASSERT_TRUE(Pump([&] { return events.size() > 1; }));
  EXPECT_EQ(events, (std::vector<std::string>{"start spring", "end spring"}));
  EXPECT_EQ(schedule_->StatusLine(), "offers not started: -; running: starter; ended: spring");
}

}  // namespace
}  // namespace riposte
