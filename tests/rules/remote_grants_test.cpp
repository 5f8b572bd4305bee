/*
 * Drives RemoteGrants through a fake host that holds the balances, the stored ids and the open
 * posts. A query brings a list of grants; those applied or skipped for their amount are kept by id
 * and posted for confirmation, and a confirmed id leaves the kept list but stays among the applied
 * ones. That second list prevents double credit when the service repeats a grant, even after a
 * restart, because both lists live with the host and not in the service object.
 */
#include "rules/remote_grants.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/remote_grants_fake.h"

namespace riposte {
namespace {

class RemoteGrantsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  // A fresh service over the same stored ids, as after a restart.
  void Start() {
    // Replacing the pointer destroys the earlier service, while host_ goes on with its balances
    // and ids. Whatever the new service knows of past grants must therefore come from the host.
    grants_ = std::make_unique<RemoteGrants>();
    grants_->SetHost(host_);
    // The second setting is the highest amount a single grant may have: 1000 is credited and 1001
    // is not.
    grants_->SetSettings({"https://grants.example", 1000});
  }
  // One query answered with the text; the confirmation it posts stays open.
  void Deliver(const std::string& answer) {
    // A failed ASSERT here leaves only this helper, not the test that called it, so later checks
    // still run.
    ASSERT_TRUE(grants_->Request());
    host_->Answer(true, answer);
  }

  // Built by its initializer, so it exists before SetUp calls Start. Being declared before
  // grants_, it is also destroyed after it.
  std::shared_ptr<testing::FakeGrantsHost> host_ = std::make_shared<testing::FakeGrantsHost>();
  std::unique_ptr<RemoteGrants> grants_;
  engine::LogCapture log_;
};

// The tickets grant is credited to the currency named "ticket", and its target "x" does not
// prevent that.
const char* kTwoGrants =
    R"([{"id":1,"name":"gems","target":"player","amount":50},{"id":2,"name":"tickets","target":"x","amount":3}])";

TEST_F(RemoteGrantsTest, TheSameAnswerTwiceAppliesEachGrantOnce) {
  Deliver(kTwoGrants);
  EXPECT_EQ(host_->gems, 50);
  EXPECT_EQ(host_->gemReasons, std::vector<int>{RemoteGrants::kReasonSingleGrant});
  EXPECT_EQ(host_->currencies["ticket"], 3);
  EXPECT_EQ(host_->kept, (std::vector<int64_t>{1, 2}));
  ASSERT_EQ(host_->Open(), 1u) << "the confirmation is posted";
  EXPECT_EQ(host_->posts.back().url, "https://grants.example/grants/confirm");
  EXPECT_NE(host_->posts.back().body.find("\"1,2\""), std::string::npos);
  host_->Answer(false, "");  // the confirmation failed: the ids stay kept
  Deliver(kTwoGrants);
  EXPECT_EQ(host_->gems, 50);
  EXPECT_EQ(host_->currencies["ticket"], 3);
  host_->Answer(false, "");
  // After a restart the kept ids still hold.
  Start();
  Deliver(kTwoGrants);
  EXPECT_EQ(host_->gems, 50);
  // Ids 1 and 2 are both waiting, but the answer lists only 1. The answer decides what is settled,
  // not what was posted.
  host_->Answer(true, "[1]");
  EXPECT_EQ(host_->kept, std::vector<int64_t>{2}) << "only the confirmed id leaves";
}

TEST_F(RemoteGrantsTest, AmountsOutsideTheCapAreSkippedButKept) {
  // Below zero, one above the cap, the largest 64-bit value as text, text that is no number, and
  // exactly the cap: only the last is credited.
  Deliver(R"([{"id":5,"name":"gems","target":"player","amount":-40},)"
          R"({"id":6,"name":"gems","target":"player","amount":1001},)"
          R"({"id":7,"name":"gems","target":"player","amount":"9223372036854775807"},)"
          R"({"id":8,"name":"gems","target":"player","amount":"lots"},)"
          R"({"id":9,"name":"gems","target":"player","amount":1000}])");
  EXPECT_EQ(host_->gems, 1000);
  EXPECT_EQ(host_->kept, (std::vector<int64_t>{5, 6, 7, 8, 9})) << "never asked for again once confirmed";
}

TEST_F(RemoteGrantsTest, AnswersThatAreNoArrayChangeNothing) {
  // Calling OnGrants directly skips Request, so no query has to be open. The first text is a valid
  // grant but not inside an array, so even its id must not be kept.
  for (const char* answer : {R"({"id":1,"name":"gems","target":"player","amount":5})", "", "not json ]]", "42",
                             "[1,2"}) {
    grants_->OnGrants(true, answer);
  }
  // Elements without an id are skipped; an unclosed array is read as far as it goes.
  EXPECT_EQ(host_->gems, 0);
  EXPECT_TRUE(host_->kept.empty());
  EXPECT_EQ(host_->Open(), 0u);
  grants_->OnGrants(false, kTwoGrants);
  EXPECT_EQ(host_->gems, 0) << "a failed query changes nothing";
  host_->profile = false;
  grants_->OnGrants(true, kTwoGrants);
  EXPECT_EQ(host_->gems, 0) << "no profile, nothing applied";
  EXPECT_TRUE(host_->kept.empty());
}

TEST_F(RemoteGrantsTest, AnEmptyAnswerStillConfirmsKeptIds) {
  host_->kept = {4};
  Deliver("[]");
  ASSERT_EQ(host_->Open(), 1u);
  // 99 was never kept, so its confirmation has no effect; 4 leaves the list.
  host_->Answer(true, "[4, 99]");
  EXPECT_TRUE(host_->kept.empty());
  Deliver("[]");
  EXPECT_EQ(host_->Open(), 0u) << "nothing kept, nothing to confirm";
}

TEST_F(RemoteGrantsTest, TotalGrantsAreCreditedTogetherOnce) {
  // Grants 1 and 2 have the target "total" and are summed to 50 for one credit. Grant 3 has the
  // same name but another target, so its 5 gems are credited alone, giving 55. The total is
  // credited after the single grants, which is why ids 1 and 2 come last in the kept list.
  Deliver(R"([{"id":1,"name":"bonusGems","target":"total","amount":30},)"
          R"({"id":2,"name":"bonusGems","target":"total","amount":20},)"
          R"({"id":3,"name":"bonusGems","target":"other","amount":5},)"
          R"({"id":4,"name":"coins","target":"player","amount":7},)"
          R"({"id":5,"name":"mystery","target":"player","amount":7}])");
  EXPECT_EQ(host_->gems, 55);
  EXPECT_EQ(host_->gemReasons, (std::vector<int>{RemoteGrants::kReasonSingleGrant, RemoteGrants::kReasonGrantTotal}));
  EXPECT_EQ(host_->grantedGems, 50);
  EXPECT_EQ(host_->coins, 7);
  // The grant nothing takes stays with the service rather than being confirmed away.
  EXPECT_EQ(host_->kept, (std::vector<int64_t>{3, 4, 1, 2}));
}

// A grant that fails to apply is neither kept nor confirmed: it comes again and applies once
// there is room.
TEST_F(RemoteGrantsTest, AGrantThatCannotBeAppliedStaysPending) {
  // Only 10 more gems fit in 64 bits, so both the 50 and the 40 would overflow. They must be
  // refused whole, not cut to fit, and the coins behind them must still be credited.
  host_->gems = LLONG_MAX - 10;
  const char* answer = R"([{"id":1,"name":"gems","target":"player","amount":50},)"
                       R"({"id":2,"name":"shells","target":"x","amount":3},)"
                       R"({"id":3,"name":"bonusGems","target":"total","amount":40},)"
                       R"({"id":4,"name":"coins","target":"player","amount":5}])";
  Deliver(answer);
  EXPECT_EQ(host_->gems, LLONG_MAX - 10);
  EXPECT_EQ(host_->coins, 5);
  EXPECT_EQ(host_->kept, std::vector<int64_t>{4});
  ASSERT_EQ(host_->Open(), 1u);
  EXPECT_NE(host_->posts.back().body.find("\"4\""), std::string::npos) << "only the applied grant is confirmed";
  host_->Answer(true, "[4]");
  host_->gems = 0;
  Deliver(answer);
  // 50 from the single grant and 40 from the total.
  EXPECT_EQ(host_->gems, 90) << "the pending gems apply once there is room";
  EXPECT_EQ(host_->coins, 5) << "the confirmed grant is not credited again";
}

// The service may send a grant again after it was confirmed (its answer crossed ours): the
// applied ids outlive the confirmation, so it is credited once and confirmed again.
TEST_F(RemoteGrantsTest, AConfirmedGrantSentAgainIsCreditedOnce) {
  Deliver(kTwoGrants);
  host_->Answer(true, "[1,2]");
  EXPECT_TRUE(host_->kept.empty());
  EXPECT_EQ(host_->applied, (std::vector<int64_t>{1, 2}));
  // The kept list is empty by now, so only the applied ids can tell the new service that these
  // grants were credited.
  Start();
  Deliver(kTwoGrants);
  EXPECT_EQ(host_->gems, 50);
  EXPECT_EQ(host_->currencies["ticket"], 3);
  EXPECT_EQ(host_->kept, (std::vector<int64_t>{1, 2})) << "confirmed again";
  ASSERT_EQ(host_->Open(), 1u);
}

TEST_F(RemoteGrantsTest, AppliedIdsAreBoundedTheOldestDroppedFirst) {
  // Fills the list to its limit with 1, 2, 3 and so on, so one more id pushes out 1 and leaves 2
  // in front. The added id must lie outside that range, or it would count as a repeat.
  for (int64_t id = 1; id <= static_cast<int64_t>(RemoteGrants::kMaxAppliedIds); ++id) host_->applied.push_back(id);
  Deliver(R"([{"id":999999,"name":"coins","target":"player","amount":5}])");
  ASSERT_EQ(host_->applied.size(), RemoteGrants::kMaxAppliedIds);
  EXPECT_EQ(host_->applied.front(), 2);
  EXPECT_EQ(host_->applied.back(), 999999);
}

TEST_F(RemoteGrantsTest, NothingIsConfirmedWhenTheAppliedIdsCouldNotBeSaved) {
  host_->failSaves = true;
  Deliver(kTwoGrants);
  // Confirming first would risk a second credit: after a restart nothing stored would show that a
  // grant sent again had been applied.
  EXPECT_EQ(host_->Open(), 0u);
}

TEST_F(RemoteGrantsTest, KeptIdsReadBackAndAnOlderListIsUnconfirmed) {
  const KeptGrantIds ids{{3}, {1, 2, 3}};
  const std::string text = RemoteGrants::FormatKeptIds(ids);
  // The text puts the second member of the struct before the first, with a semicolon between them.
  EXPECT_EQ(text, "1,2,3;3");
  const KeptGrantIds back = RemoteGrants::ParseKeptIds(text);
  EXPECT_EQ(back.applied, ids.applied);
  EXPECT_EQ(back.unconfirmed, ids.unconfirmed);
  // Text without a semicolon is a single list, and its ids go into both members. The "x" and the
  // empty piece are skipped without losing the 8 behind them.
  const KeptGrantIds older = RemoteGrants::ParseKeptIds("7,x,,8");
  EXPECT_EQ(older.unconfirmed, (std::vector<int64_t>{7, 8}));
  EXPECT_EQ(older.applied, (std::vector<int64_t>{7, 8}));
  EXPECT_TRUE(RemoteGrants::ParseKeptIds(";").applied.empty());
}

TEST_F(RemoteGrantsTest, OnlyHttpAddressesAreAskedAndOneRequestRunsAtATime) {
  struct Case {
    const char* address;
    bool usable;
  };
  // A usable address needs the http or https scheme and a host after the slashes, and holds no
  // space.
  for (const Case& c : std::vector<Case>{{"https://a.example", true}, {"http://a.example/x", true},
                                         {"ftp://a.example", false}, {"file:///etc", false},
                                         {"https://", false}, {"https:///x", false}, {"", false},
                                         {"https://a b", false}}) {
    EXPECT_EQ(RemoteGrants::IsUsableAddress(c.address), c.usable) << c.address;
  }
  grants_->SetSettings({"file:///tmp/grants", 1000});
  EXPECT_FALSE(grants_->Request());
  EXPECT_TRUE(host_->posts.empty());
  // The refused call must not count as a running request, or the next one would be turned down as
  // well.
  grants_->SetSettings({"https://grants.example", 1000});
  ASSERT_TRUE(grants_->Request());
  EXPECT_FALSE(grants_->Request()) << "a second query waits for the first";
  EXPECT_EQ(host_->posts.size(), 1u);
  EXPECT_EQ(host_->posts[0].url, "https://grants.example/grants/pending");
  // The answer after the service is gone is dropped.
  grants_.reset();
  // The host still holds the callback of the destroyed service, so the callback must notice that
  // its owner is gone before touching it.
  host_->Answer(true, kTwoGrants);
  EXPECT_EQ(host_->gems, 0);
}

TEST_F(RemoteGrantsTest, AnswersAreBoundedBeforeTheyAreRead) {
  std::string many = "[";
  // The loop includes kMaxGrants itself, which makes one element more than allowed.
  for (size_t i = 0; i <= RemoteGrants::kMaxGrants; ++i) many += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
  many += "]";
  std::vector<RemoteGrant> parsed;
  EXPECT_FALSE(RemoteGrants::ParseGrants(many, parsed));
  EXPECT_FALSE(RemoteGrants::ParseGrants(std::string(RemoteGrants::kMaxAnswerBytes + 1, ' '), parsed));
  EXPECT_FALSE(RemoteGrants::ParseGrants(std::string(5000, '['), parsed));
  // Only the first element is an object with an id. The same vector went through the refused calls
  // above, so a size of 1 also shows that nothing of them remains. A missing amount reads as 0.
  EXPECT_TRUE(RemoteGrants::ParseGrants(R"([{"id":3,"name":"gems"},7,"x",{"name":"gems"}])", parsed));
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].amount, 0);
}

}  // namespace
}  // namespace riposte
