// Pack purchases over a profile with a stand-in session: every path ends the purchase once,
// releases the input lock it took, fires trigger 53 before the completion on success only (its
// scripts see the pack by name and nothing of the caller's key), and
// holds a gem price while the request runs, keeping it only for a successful gem purchase.
#include "rules/pack_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/stage_variables.h"
#include "platform/engine/debug.h"
#include "profile/game_services.h"
#include "tests/support/pack_shop_fake.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

class PackShopTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    host_ = std::make_shared<testing::FakePackHost>();
    host_->packs["gemPack"] = {"gemPack", 30, {}, false, ""};
    host_->packs["tokenPack"] = {"tokenPack", 30, {{"tokens", 5}}, true, "hero"};
    host_->kinds = {{"hero", "fighter"}, {"axe", "inventoryItem"}, {"sword", "inventoryItem"}, {"potion", "potion"}};
    host_->currencies["tokens"] = 5;
    shop_.SetHost(host_);
  }
  // The completion records the status and whether trigger 53 had fired by then.
  PackCompletion Record() {
    return [this](PackPurchase& purchase) {
      statuses_.push_back(static_cast<int>(purchase.status));
      triggerBefore_.push_back(!scripts_->fired.empty() && scripts_->fired.back() == PackShop::kTriggerPackBought);
      if (purchase.loot) shop_.ApplyLoot(*purchase.loot);
      lastLoot_ = purchase.loot;
    };
  }
  static PackAnswer Success(std::vector<std::string> consumables = {}, int gems = 0) {
    PackAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::BuyPackResponse>();
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_loot_container_name(std::string("chest"));
    loot->set_gems(gems);
    for (const auto& name : consumables) {
      auto item = std::make_shared<protocol::CountableItem>();
      item->set_name(name);
      item->set_value(1);
      loot->get_consumables().push_back(item);
    }
    answer.response->set_loot(loot);
    answer.response->set_player(std::make_shared<protocol::Player>());
    return answer;
  }
  static PackAnswer Failure(int code) {
    PackAnswer answer;
    answer.code = code;
    return answer;
  }
  bool Unlocked() const { return host_->locks.empty() || !host_->locks.back(); }

  std::shared_ptr<testing::FakePackHost> host_;
  PackShop shop_;
  std::vector<int> statuses_;
  std::vector<bool> triggerBefore_;
  std::shared_ptr<protocol::Loot> lastLoot_;
  engine::LogCapture log_;
};

TEST_F(PackShopTest, AnswersEndThePurchaseOnceAndUnlock) {
  struct Case {
    const char* name;
    const char* pack;
    bool forCurrency;
    PackAnswer answer;
    int status;
    int64_t gems;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"gems, success", "gemPack", false, Success(), 0, 20, "pack.success.body"},
      {"gems, server short", "gemPack", false, Failure(10004), 2, 50, "pack.failure.gems"},
      {"gems, failure", "gemPack", false, Failure(7), 4, 50, "pack.failure.body"},
      {"currency, success", "tokenPack", true, Success(), 0, 50, "pack.success.body"},
      {"currency, failure", "tokenPack", true, Failure(1), 4, 50, "pack.failure.body"},
  };
  for (const Case& c : cases) {
    profile_->SetGems(50, 0);
    statuses_.clear();
    triggerBefore_.clear();
    scripts_->fired.clear();
    host_->dialogs.clear();
    ASSERT_TRUE(c.forCurrency ? shop_.BuyPackForCurrency(c.pack, Record()) : shop_.BuyPack(c.pack, Record())) << c.name;
    EXPECT_EQ(host_->timeouts.back(), PackShop::kRequestTimeoutMs);
    EXPECT_FALSE(Unlocked()) << c.name;
    host_->Answer(host_->answers.size() - 1, c.answer);
    EXPECT_TRUE(Unlocked()) << c.name << ": unlocked before the dialog";
    EXPECT_TRUE(statuses_.empty()) << c.name << ": the completion waits for the dialog";
    ASSERT_EQ(host_->dialogs.size(), 1u) << c.name;
    EXPECT_NE(host_->dialogs[0].find(c.body), std::string::npos) << c.name;
    host_->CloseDialog();
    EXPECT_EQ(statuses_, std::vector<int>{c.status}) << c.name;
    EXPECT_EQ(triggerBefore_, std::vector<bool>{c.status == 0}) << c.name;
    EXPECT_EQ(profile_->GetGems(), c.gems) << c.name;
    EXPECT_FALSE(shop_.Current()) << c.name;
    // A late second answer changes nothing.
    host_->Answer(host_->answers.size() - 1, Success());
    EXPECT_EQ(statuses_.size(), 1u) << c.name;
    EXPECT_EQ(profile_->GetGems(), c.gems) << c.name;
    EXPECT_TRUE(host_->openDialogs.empty()) << c.name;
  }
  EXPECT_EQ(host_->requests[3].get_currency_name(), std::optional<std::string>("tokens"));
  EXPECT_EQ(host_->requests[0].get_currency_name(), std::optional<std::string>(""));
  EXPECT_EQ(host_->selections[1], "hero") << "the auto-selected content";
}

// The scripts of trigger 53 read the bought pack by its name, with no entry key and no text of
// whatever fired before; the key the caller had is back after them. A failed purchase leaves the
// context as it was.
TEST_F(PackShopTest, TheBoughtPacksScriptsSeeThePackAloneAndTheCallersKeyComesBack) {
  class ContextScripts : public testing::RecordingScripts {
   public:
    StageVariablesPtr context = std::make_shared<StageVariables>();
    StageVariablesPtr GetScriptContext() override { return context; }
    bool FireTrigger(int kind) override {
      if (kind == PackShop::kTriggerPackBought) {
        seen.push_back(context->entryKey.first + "|" + context->entryKey.second + "|" + context->text + "|" +
                       slots["item"]);
      }
      return RecordingScripts::FireTrigger(kind);
    }
    std::vector<std::string> seen;
  };
  const auto scripts = std::make_shared<ContextScripts>();
  InstallTestGameServices(scripts);
  const struct {
    const char* pack;
    PackAnswer answer;
    const char* seen;
  } cases[] = {
      {"gemPack", Success(), "|||gemPack"},
      {"gemPack", Failure(7), nullptr},
  };
  for (const auto& c : cases) {
    profile_->SetGems(50, 0);
    scripts->seen.clear();
    scripts->slots.clear();
    scripts->context->entryKey = {"campaign", "first"};
    scripts->context->text = "an earlier text";
    ASSERT_TRUE(shop_.BuyPack(c.pack, Record()));
    host_->Answer(host_->answers.size() - 1, c.answer);
    host_->CloseDialog();
    EXPECT_EQ(scripts->seen, c.seen ? std::vector<std::string>{c.seen} : std::vector<std::string>{});
    EXPECT_EQ(scripts->context->entryKey.first, "campaign") << "the caller's key comes back";
    EXPECT_EQ(scripts->context->entryKey.second, "first");
    if (!c.seen) {
      EXPECT_EQ(scripts->context->text, "an earlier text");
    }
  }
  InstallTestGameServices(scripts_);
}

// An answer that never came (a time-out, a lost connection) may have been applied: the purchase
// ends as unknown, never as failed, and keeps its gems; the record is read again before the
// retry box; a retry sends the same request id without taking the gems again, and its answer
// settles the purchase. Closing the box keeps the id for the next purchase of the same pack.
TEST_F(PackShopTest, ALostAnswerIsUnknownUntilARetryWithTheSameIdSettlesIt) {
  struct Case {
    const char* name;
    int lost;                // the session's code
    bool retryFromTheBox;    // else the player closes it and buys the pack again
    PackAnswer retryAnswer;
    int retryStatus;
    int64_t gemsAfter;
  };
  const std::vector<Case> cases = {
      {"time-out, retried: bought", -100, true, Success(), 0, 20},
      {"disconnect, retried: bought", -102, true, Success(), 0, 20},
      {"time-out, retried: refused, the gems come back", -100, true, Failure(7), 4, 50},
      {"time-out, closed, bought again later", -100, false, Success(), 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackShop shop;
    host_ = std::make_shared<testing::FakePackHost>();
    host_->packs["gemPack"] = {"gemPack", 30, {}, false, ""};
    shop.SetHost(host_);
    profile_->SetGems(50, 0);
    statuses_.clear();
    ASSERT_TRUE(shop.BuyPack("gemPack", Record()));
    const std::string id = host_->requests.back().get_request_id().value_or("");
    EXPECT_EQ(id.size(), 32u);
    host_->Answer(0, Failure(c.lost));
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(host_->dialogs.empty()) << "nothing is told before the record is read again";
    ASSERT_EQ(host_->rereads.size(), 1u);
    host_->rereads[0]();
    ASSERT_EQ(host_->retryDialogs.size(), 1u);
    EXPECT_NE(host_->dialogs.back().find("pack.unknown.body"), std::string::npos);
    EXPECT_EQ(host_->dialogs.back().find("failure"), std::string::npos);
    EXPECT_EQ(profile_->GetGems(), 20) << "the price stays taken: it may have been charged";
    host_->retryDialogs[0](c.retryFromTheBox);
    const int unknown = static_cast<int>(PackPurchaseStatus::Unknown);
    // A retry from the box goes on with the same purchase; a closed box ends it as unknown.
    const std::vector<int> closedEarly = c.retryFromTheBox ? std::vector<int>() : std::vector<int>({unknown});
    EXPECT_EQ(statuses_, closedEarly);
    EXPECT_TRUE(shop.HasUnsettled());
    if (!c.retryFromTheBox) ASSERT_TRUE(shop.BuyPack("gemPack", Record()));
    ASSERT_EQ(host_->requests.size(), 2u);
    EXPECT_EQ(host_->requests[1].get_request_id(), std::optional<std::string>(id)) << "the same purchase";
    EXPECT_EQ(profile_->GetGems(), 20) << "its gems are not taken twice";
    host_->Answer(1, c.retryAnswer);
    host_->CloseDialog();
    const std::vector<int> ended =
        c.retryFromTheBox ? std::vector<int>({c.retryStatus}) : std::vector<int>({unknown, c.retryStatus});
    EXPECT_EQ(statuses_, ended);
    EXPECT_EQ(profile_->GetGems(), c.gemsAfter);
    EXPECT_FALSE(shop.HasUnsettled());
    // A later purchase is a new one.
    profile_->SetGems(50, 0);
    ASSERT_TRUE(shop.BuyPack("gemPack", Record()));
    EXPECT_NE(host_->requests.back().get_request_id(), std::optional<std::string>(id));
    host_->Answer(2, Failure(7));
    host_->CloseDialog();
  }
}

TEST_F(PackShopTest, LocalRefusalsCompleteBeforeReturningAndLockNothing) {
  struct Case {
    const char* pack;
    bool forCurrency;
    int64_t gems;
    int64_t tokens;
    int status;
    int notices;
  };
  const std::vector<Case> cases = {
      {"nope", false, 50, 5, 3, 0},     {"gemPack", false, 29, 5, 1, 1},
      {"tokenPack", true, 50, 4, 1, 1}, {"nope", true, 50, 5, 3, 0},
  };
  for (const Case& c : cases) {
    profile_->SetGems(c.gems, 0);
    host_->currencies["tokens"] = c.tokens;
    statuses_.clear();
    host_->notEnoughNotices = 0;
    EXPECT_FALSE(c.forCurrency ? shop_.BuyPackForCurrency(c.pack, Record()) : shop_.BuyPack(c.pack, Record()));
    EXPECT_EQ(statuses_, std::vector<int>{c.status}) << c.pack;
    EXPECT_EQ(host_->notEnoughNotices, c.notices) << c.pack;
    EXPECT_TRUE(host_->locks.empty());
    EXPECT_TRUE(host_->requests.empty());
    EXPECT_EQ(profile_->GetGems(), c.gems);
  }
  // A price equal to the balance buys.
  profile_->SetGems(30, 0);
  EXPECT_TRUE(shop_.BuyPack("gemPack", Record()));
}

TEST_F(PackShopTest, ASendThatFailsFinishesAtOnceAndASecondPurchaseIsRefused) {
  host_->canSend = false;
  EXPECT_FALSE(shop_.BuyPack("gemPack", Record()));
  EXPECT_EQ(statuses_, std::vector<int>{4});
  EXPECT_TRUE(host_->locks.empty());
  EXPECT_FALSE(shop_.Current());

  host_->canSend = true;
  statuses_.clear();
  ASSERT_TRUE(shop_.BuyPack("gemPack", Record()));
  EXPECT_FALSE(shop_.BuyPackForCurrency("tokenPack", Record())) << "one purchase at a time";
  EXPECT_EQ(statuses_, std::vector<int>{4});
  ASSERT_TRUE(shop_.Current());
  EXPECT_EQ(shop_.Current()->packName, "gemPack") << "the running purchase keeps its place";
  host_->Answer(0, Success());
  host_->CloseDialog();
  EXPECT_EQ(statuses_, (std::vector<int>{4, 0}));
  EXPECT_EQ(profile_->GetGems(), 20);
  EXPECT_TRUE(Unlocked());
}

TEST_F(PackShopTest, LootGivesNewInventoryItemsAndDropsOwnedOnes) {
  GameData::GiveItem("sword", 1);
  ASSERT_TRUE(shop_.BuyPack("gemPack", Record()));
  host_->Answer(0, Success({"sword", "sword", "axe", "potion", "ghost"}, 5));
  host_->CloseDialog();
  ASSERT_TRUE(Owned(axe_));
  EXPECT_EQ(Owned(axe_)->Count(), 1);
  EXPECT_EQ(Owned(sword_)->Count(), 1) << "owned items are not given again";
  EXPECT_TRUE(axe_->IsNew());
  EXPECT_EQ(host_->grantRequests, 1) << "gems come through the grants";
  EXPECT_EQ(host_->inventoryRefreshes, 1);
  // What the loot keeps to show: the new item and what the server holds.
  ASSERT_TRUE(lastLoot_);
  std::vector<std::string> left;
  for (const auto& entry : lastLoot_->get_consumables()) left.push_back(entry->get_name().value_or(""));
  EXPECT_EQ(left, (std::vector<std::string>{"axe", "potion", "ghost"}));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "ghost"));
  EXPECT_EQ(profile_->GetState(), StoredData::kClean) << "the given item was saved at once";
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The price is taken when the request goes out: gems spent while it runs cannot leave the pack
// uncharged, and a failed purchase gives them back.
TEST_F(PackShopTest, TheGemPriceIsHeldWhileTheRequestRuns) {
  profile_->SetGems(50, 0);
  ASSERT_TRUE(shop_.BuyPack("gemPack", Record()));
  EXPECT_EQ(profile_->GetGems(), 20) << "held at once";
  EXPECT_FALSE(GameData::AddGems(-40, 0, false)) << "the held gems cannot be spent meanwhile";
  host_->Answer(host_->answers.size() - 1, Success());
  host_->CloseDialog();
  EXPECT_EQ(profile_->GetGems(), 20) << "charged once";

  profile_->SetGems(30, 0);
  ASSERT_TRUE(shop_.BuyPack("gemPack", Record()));
  EXPECT_EQ(profile_->GetGems(), 0);
  host_->Answer(host_->answers.size() - 1, Failure(7));
  host_->CloseDialog();
  EXPECT_EQ(profile_->GetGems(), 30) << "a failure gives the held price back";
}

}  // namespace
}  // namespace riposte
