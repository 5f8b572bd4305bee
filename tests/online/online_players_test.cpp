// The player cache: cached ids answered at once, only the missing ones sent, every callback
// called exactly once (records, an empty list, none on an error or an unsent request, nothing
// after its target left), pushes replacing records, offline emptying, Retain, the callback ids.
#include "online/online_players.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/online_session.h"
#include "protocol/command_table.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace p = protocol;

// Runs the player cache against a recorded sender: the fixture keeps each request's ids, answer
// handler and state in requests_ instead of sending them, and Listen() makes callbacks that write
// what they get into heard_. A test asks with Get or RequestOne, looks at requests_, plays the
// server with Answer() and then checks heard_ and the cache. No answer comes by itself, so a test
// picks the order of the answers and can give one twice or leave it out.
std::shared_ptr<p::ShortPlayer> Short(std::int64_t id, const std::string& name) {
  auto player = std::make_shared<p::ShortPlayer>();
  player->set_player_id(id);
  player->set_display_name(name);
  return player;
}

p::PlayerIds Ids(std::vector<std::int64_t> values) {
  p::PlayerIds ids;
  ids.get_values() = std::move(values);
  return ids;
}

// The ids of each callback's records, or none.
using Heard = std::vector<std::optional<std::vector<std::int64_t>>>;

class OnlinePlayersTest : public engine::testing::EngineTest {
 protected:
  // The state is whatever the cache handed over with the request. Answer() gives it back
  // unchanged, because the cache finds the waiting callback by it.
  struct Request {
    std::vector<std::int64_t> ids;
    ResultHandler answer;
    std::any state;
  };

  void SetUp() override {
    EngineTest::SetUp();
    cache_ = std::make_unique<OnlinePlayers>(
        [this](const p::PlayerIds& ids, ResultHandler answer, std::any state) {
          // A result of -1 stands for a request that was not sent; nothing is recorded and the
          // answer handler is dropped uncalled.
          if (refuse_) return -1;
          requests_.push_back({ids.get_values(), std::move(answer), std::move(state)});
          return static_cast<std::int32_t>(requests_.size());
        });
  }
  void TearDown() override {
    // The cache goes before the base fixture takes the engine down, the reverse of SetUp.
    cache_.reset();
    EngineTest::TearDown();
  }
  PlayersCallback Listen() {
    // Every callback made here has the fixture as its target, so one RemoveListener(this) silences
    // them all. A missing list is noted as nullopt and an empty list as an empty vector, which
    // keeps an error apart from an answer without players.
    return PlayersCallback(this, [this](std::shared_ptr<const p::ShortPlayers> records) {
      if (!records) {
        heard_.push_back(std::nullopt);
        return;
      }
      std::vector<std::int64_t> ids;
      for (const auto& r : records->get_values()) ids.push_back(r->get_player_id());
      heard_.push_back(ids);
    });
  }
  // The request's answer: its players, or an error code.
  void Answer(std::size_t request, std::vector<std::shared_ptr<p::ShortPlayer>> players,
              std::int32_t code = 0) {
    auto payload = std::make_shared<p::ShortPlayers>();
    payload->get_values() = std::move(players);
    // With a code other than 0 the payload is null whatever players were passed in. The request
    // number is the index plus one, the same number the sender returned for it.
    requests_.at(request).answer(RequestResult(
        std::string(p::Command::GetShortPlayers), code == 0 ? payload : nullptr, code, std::nullopt,
        static_cast<std::int32_t>(request + 1), requests_.at(request).state));
  }

  std::unique_ptr<OnlinePlayers> cache_;
  std::vector<Request> requests_;
  Heard heard_;
  bool refuse_ = false;
};

TEST_F(OnlinePlayersTest, CachedIdsAreAnsweredAtOnceInTheirOrderAndOnlyMissingOnesTravel) {
  cache_->Store(Short(2, "two"));
  cache_->Store(Short(5, "five"));
  cache_->Get(Ids({5, 2, 5}), Listen());
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(heard_, (Heard{std::vector<std::int64_t>{5, 2, 5}}))
      << "an id twice gives its record twice";

  heard_.clear();
  cache_->Get(Ids({1, 2, 3}), Listen());
  ASSERT_EQ(requests_.size(), 1u);
  // Id 2 is cached, so of 1, 2 and 3 only 1 and 3 travel. The callback then hears 1 and 3 alone:
  // the cached record is not merged into a partly sent ask.
  EXPECT_EQ(requests_[0].ids, (std::vector<std::int64_t>{1, 3}));
  EXPECT_TRUE(heard_.empty());
  Answer(0, {Short(1, "one"), Short(3, "three")});
  EXPECT_EQ(heard_, (Heard{std::vector<std::int64_t>{1, 3}}))
      << "the callback gets the sent ids' records";
  for (std::int64_t id : {1, 2, 3}) EXPECT_TRUE(cache_->Find(id)) << id;
  EXPECT_EQ(cache_->WaitingCount(), 0u);
}

TEST_F(OnlinePlayersTest, EveryCallbackIsCalledOnceWithRecordsAnEmptyListOrNone) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<p::ShortPlayer>> answer;
    std::int32_t code;
    std::optional<std::vector<std::int64_t>> heard;
    bool cached;
  };
  const Case cases[] = {
      {"records", {Short(7, "seven")}, 0, std::vector<std::int64_t>{7}, true},
      {"an empty answer", {}, 0, std::vector<std::int64_t>{}, false},
      {"an error", {Short(7, "seven")}, 10001, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the clearing, the 7 cached by the first case would answer the next ones at once, and
    // no request would be made.
    cache_->Clear();
    requests_.clear();
    heard_.clear();
    cache_->Get(Ids({7}), Listen());
    ASSERT_EQ(requests_.size(), 1u);
    Answer(0, c.answer, c.code);
    Answer(0, c.answer, c.code);  // a duplicated answer finds its callback gone
    EXPECT_EQ(heard_, (Heard{c.heard}));
    EXPECT_EQ(static_cast<bool>(cache_->Find(7)), c.cached);
    EXPECT_EQ(cache_->WaitingCount(), 0u);
  }
}

TEST_F(OnlinePlayersTest, TwoAsksForOneUncachedIdSendTwiceAndBothHear) {
  cache_->Get(Ids({4}), Listen());
  cache_->Get(Ids({4}), Listen());
  ASSERT_EQ(requests_.size(), 2u);
  // The second request is answered first. Each answer must find its own callback by its state, not
  // by the id or the order of sending.
  Answer(1, {Short(4, "four")});
  Answer(0, {Short(4, "four")});
  EXPECT_EQ(heard_, (Heard{std::vector<std::int64_t>{4}, std::vector<std::int64_t>{4}}));
}

TEST_F(OnlinePlayersTest, AnUnsentRequestAnswersNoneAtOnceAndKeepsNoId) {
  refuse_ = true;
  // The sender's -1 is passed on to the caller, and the callback has already been called with none
  // by then.
  EXPECT_EQ(cache_->RequestOne(8, Listen()), -1);
  cache_->Get(Ids({8, 9}), Listen());
  EXPECT_EQ(heard_, (Heard{std::nullopt, std::nullopt}));
  EXPECT_EQ(cache_->WaitingCount(), 0u) << "nothing waits for an answer that cannot come";
}

TEST_F(OnlinePlayersTest, CallbackIdsCountFromOneAndARemovedListenerHearsNothing) {
  cache_->RequestOne(1, Listen());
  cache_->RequestOne(2, Listen());
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(std::any_cast<OnlinePlayers::RequestState>(requests_[0].state).callbackId, 1);
  EXPECT_EQ(std::any_cast<OnlinePlayers::RequestState>(requests_[1].state).callbackId, 2);
  cache_->RemoveListener(this);
  Answer(0, {Short(1, "one")});
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(cache_->Find(1)) << "the answer is still cached";
  // The answer to request 0 took its entry away although nobody was left to hear it. Request 1
  // still waits, so removing a listener leaves the entries in place.
  EXPECT_EQ(cache_->WaitingCount(), 1u);
  // An answer without its state is logged and calls nothing.
  requests_[1].answer(
      RequestResult(std::string(p::Command::GetShortPlayers), nullptr, 0, std::nullopt, 2, {}));
  EXPECT_EQ(cache_->WaitingCount(), 1u);
}

TEST_F(OnlinePlayersTest, APushReplacesTheRecordWhileAnOldReaderKeepsItsCopy) {
  cache_->Store(Short(3, "old"));
  // Holds the record itself, not its id. A push must therefore put a new record in the cache and
  // not write into the old one, or this reader would see the name change.
  const auto before = cache_->Find(3);
  cache_->OnShortPlayer(RequestResult(std::string(p::Command::ShortPlayerUpdated), Short(3, "new"),
                                      0, std::nullopt, -1, {}));
  cache_->OnShortPlayer(
      RequestResult(std::string(p::Command::ShortPlayerUpdated), nullptr, 0, std::nullopt, -1, {}));
  // Also shows that the push without a payload, which came last, did not remove or blank the
  // record.
  EXPECT_EQ(cache_->GetDisplayName(3, false), "new");
  EXPECT_EQ(before->get_display_name(), "old");
  EXPECT_EQ(cache_->GetDisplayName(99, false), std::nullopt);
  EXPECT_EQ(cache_->GetDisplayName(99, true), std::string(OnlinePlayers::kFallbackName));
}

TEST_F(OnlinePlayersTest, GoingOfflineAndRetainingNoneEmptyTheCacheButKeepWaitingCallbacks) {
  cache_->Store(Short(1, "one"));
  cache_->Store(Short(2, "two"));
  cache_->Retain(Ids({2, 6}));
  EXPECT_FALSE(cache_->Find(1));
  EXPECT_TRUE(cache_->Find(2));
  // An empty list means keep none; it is not read as a missing filter.
  cache_->Retain(Ids({}));
  EXPECT_EQ(cache_->CachedCount(), 0u);
  EXPECT_FALSE(cache_->GetRandom());

  cache_->Store(Short(1, "one"));
  // With a single record cached the random pick has one possible result.
  EXPECT_EQ(cache_->GetRandom()->get_player_id(), 1);
  cache_->RequestOne(5, Listen());
  OnlineClient::WentOffline().Invoke();
  EXPECT_FALSE(cache_->Find(1));
  EXPECT_FALSE(cache_->GetRandom());
  Answer(0, {Short(5, "five")});
  EXPECT_EQ(heard_, (Heard{std::vector<std::int64_t>{5}}))
      << "a request sent before still completes";
}

}  // namespace
}  // namespace riposte
