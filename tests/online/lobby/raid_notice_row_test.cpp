// The clan raid notice row over a recording world: what its fill shows for the player and the
// raid, and the join: at once, through the buy dialog and a purchase, or not at all.
#include "online/lobby/raid_notice_row.h"
#include "content/items/currency_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "online/online_records.h"
#include "online/online_services.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "protocol/clan_messages.h"
#include "tests/support/localized_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

// The switches and the record behind the row's sources. The fixture's lambdas read these fields at
// each call, so a test changes a field and the row's next question gets the new answer. The
// defaults describe a player who may join and can pay. The row's actions land in calls as text in
// the order they were made, which lets a test compare the whole sequence and so also catch an
// extra call.
struct World {
  int64_t ownId = 7;
  int32_t ownDan = 5;
  bool inRaid = false;
  bool inClanRaid = false;
  // Counts how often the row asked the raid client, so a test can tell a question that was skipped
  // from one answered with no.
  int raidAsks = 0;
  bool affordable = true;
  bool bossKnown = true;
  RaidNoticeRow::Price price{"coins", 100, "coin_pack"};
  // Empty means the shop has no such pack; the buy box then has nothing to sell.
  std::optional<int64_t> packGems = 40;
  bool enoughGems = true;
  bool purchaseOk = true;
  std::vector<std::string> calls;
  // The answer callback the row gave to the box. It is kept, not run, so the test decides when and
  // how the box is answered; it stays empty if the row passed none.
  std::function<void(int)> boxResult;
  Ref<engine::Button> boxButton;
};

// Installs sources over world_ in the shared online services and makes one row from the lobby's
// own prefab, so its labels and buttons are wired as the prefab wires them.
class RaidNoticeRowTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    RaidNoticeRow::Sources s;
    s.ownId = [this] { return world_.ownId; };
    s.ownDan = [this] { return world_.ownDan; };
    // The held amount is 30 for any currency; this is the "you have 30" of the expected box texts.
    s.held = [](const std::string&) { return int64_t{30}; };
    s.inRaid = [this] {
      ++world_.raidAsks;
      return world_.inRaid;
    };
    s.inAnyClanRaid = [this] { return world_.inClanRaid; };
    // Only player 11, the default sender, is cached, with dan 9. Any other id comes back empty,
    // which is the case of an unknown leader.
    s.cachedDan = [](int64_t id) { return id == 11 ? std::optional<int64_t>(9) : std::nullopt; };
    s.badgePath = [](int64_t) { return std::nullopt; };
    s.bossPrice = [this](int32_t) { return world_.bossKnown ? std::optional(world_.price) : std::nullopt; };
    s.canAfford = [this](int32_t) { return world_.affordable; };
    s.leaveRaidBattle = [this] { world_.calls.push_back("leave battle"); };
    // Answers within the call with a raid of the same id, so "room 501" follows "join 501" without
    // a frame in between.
    s.joinRaid = [this](int64_t id, std::function<void(std::shared_ptr<protocol::ClanRaid>)> joined) {
      world_.calls.push_back("join " + std::to_string(id));
      auto raid = std::make_shared<protocol::ClanRaid>();
      raid->set_id(id);
      joined(raid);
    };
    s.packGemPrice = [this](const std::string&) { return world_.packGems; };
    s.hasGems = [this](int64_t) { return world_.enoughGems; };
    // The player becomes able to pay before done runs. The join that follows the purchase then
    // meets a true canAfford; with the two lines swapped it would still be told that the currency
    // is short.
    s.buyPack = [this](const std::string& name, std::function<void(bool)> done) {
      world_.calls.push_back("buy " + name);
      if (world_.purchaseOk) world_.affordable = true;
      done(world_.purchaseOk);
    };
    s.openProfile = [this](int64_t id) { world_.calls.push_back("profile " + std::to_string(id)); };
    s.showBox = [this](const std::string& title, const std::string& body, const std::string& first,
                       const std::string& second, std::function<void(int)> result) {
      world_.calls.push_back("box " + title + " | " + body + " | " + first + " | " + second);
      world_.boxResult = std::move(result);
      // The row gets a real button with a graphic, since it colours that graphic when the gems are
      // short.
      auto go = engine::GameObject::CreateWith<engine::RectTransform>("BoxButton");
      auto button = go->AddComponent<engine::Button>();
      button->set_targetGraphic(go->AddComponent<engine::Image>());
      world_.boxButton = button;
      return button;
    };
    s.openRoom = [this](std::shared_ptr<protocol::ClanRaid> raid) {
      // A null raid is written as "room 0", so a lost raid shows up as a wrong record and not as a
      // crash.
      world_.calls.push_back("room " + std::to_string(raid ? raid->get_id() : 0));
    };
    OnlineServices::Current().noticeRowSources = std::move(s);
    // The prefab is built before its template is looked up by path on the next line.
    RaidLobby::BuildPrefab();
    row_ = engine::Object::Instantiate(engine::Prefabs::Template("UI/RaidLobby/NoticeRow"))->GetComponent<RaidNoticeRow>();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use row_
    // without a check.
    ASSERT_TRUE(row_);
  }
  void TearDown() override {
    // The lambdas hold this fixture's address and the services outlive it, so they are dropped
    // while the fixture still exists.
    OnlineServices::Current().noticeRowSources = {};
    LocalizedEngineTest::TearDown();
  }
  // A notice the default player may join: the sender is 11 and not 7, 1 of 3 places is taken, and
  // the minimum dan 5 equals the player's 5. Each call makes a new one, so a test can change
  // fields freely.
  static std::shared_ptr<RaidNotice> Notice() {
    auto notice = std::make_shared<RaidNotice>();
    notice->SetChannel(3);
    notice->message = "Ann opened a raid";
    notice->sender = "Ann";
    notice->senderId = 11;
    notice->raidId = 501;
    notice->bossId = 21;
    notice->memberCount = 1;
    notice->membersNeeded = 3;
    notice->minimumDan = 5;
    notice->bossTitle = "raid.boss.ogre";
    notice->bossFighter = "ogre";
    notice->priceCurrency = "coins";
    notice->priceText = "currency_coins";
    notice->priceAmount = 100;
    return notice;
  }
  World world_;
  Ref<RaidNoticeRow> row_;
};

// Each case after the first changes one condition of the joinable notice. A hidden button and a
// disabled one are different results: a raid the player has no place in hides the button, while a
// low dan leaves it visible, dimmed and not interactable.
TEST_F(RaidNoticeRowTest, TheFillShowsTheJoinButtonOnlyWhenThePlayerMayJoin) {
  struct Case {
    const char* what;
    int64_t sender;
    bool inClanRaid, inRaid;
    int32_t members, ownDan, price;
    bool shown, interactable, lowDan;
    // Null leaves the caption unchecked for that case.
    const char* caption;
  };
  const Case cases[] = {
      {"another member's raid", 11, false, false, 1, 5, 100, true, true, false, "^lobby.raid_join^ 100 ^currency_coins^"},
      {"the player's own raid", 7, false, false, 1, 5, 100, false, true, false, nullptr},
      {"in a clan raid", 11, true, false, 1, 5, 100, false, true, false, nullptr},
      {"in a raid battle or the matcher", 11, false, true, 1, 5, 100, false, true, false, nullptr},
      {"a full raid", 11, false, false, 3, 5, 100, false, true, false, nullptr},
      {"dan below the minimum", 11, false, false, 1, 4, 100, true, false, true, "^lobby.raid_join^ 100 ^currency_coins^"},
      {"dan equal to the minimum", 11, false, false, 1, 5, 100, true, true, false, nullptr},
      {"a free raid", 11, false, false, 1, 5, 0, true, true, false, "^lobby.raid_join_free^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world_.inClanRaid = c.inClanRaid;
    world_.inRaid = c.inRaid;
    world_.ownDan = c.ownDan;
    // Reset for each case, since the count is compared with exactly 0 or 1 below.
    world_.raidAsks = 0;
    auto notice = Notice();
    notice->senderId = c.sender;
    notice->memberCount = c.members;
    notice->priceAmount = c.price;
    row_->Fill(notice.get());
    EXPECT_EQ(row_->JoinShown(), c.shown);
    EXPECT_EQ(row_->joinButton->interactable(), c.interactable);
    // The low dan look has four parts that must change together: the button's alpha, the boss
    // tint, the marker and the minimum label. The equal case, 5 against 5, must show none of them.
    EXPECT_FLOAT_EQ(row_->joinButton->targetGraphic()->color().a, c.lowDan ? row_->lowDanJoinAlpha : row_->joinAlpha);
    EXPECT_EQ(row_->bossImage->color(), c.lowDan ? row_->lowDanTint : engine::Color::white());
    EXPECT_EQ(row_->lowDanMarker->activeSelf(), c.lowDan);
    EXPECT_EQ(row_->minimumDanLabel->gameObject()->activeSelf(), c.lowDan);
    if (c.caption) {
      // The alias holds the unresolved pieces between carets, GetText the resolved sentence. Both
      // are checked because a piece with no text would still leave the alias right.
      EXPECT_EQ(row_->joinCaption->get_Alias(), c.caption);
      // What the player reads: every piece found in the language.
      EXPECT_EQ(row_->joinCaption->GetText(), c.price ? "Join for 100 coins" : "Join");
    }
    // The raid client is asked only of a player in no clan raid.
    EXPECT_EQ(world_.raidAsks, c.inClanRaid ? 0 : (c.sender == 7 ? 0 : 1));
    EXPECT_EQ(row_->memberCount->GetText(), std::to_string(c.members) + "/3");
    EXPECT_EQ(row_->memberBar->GetMaximum(), 3.0f);
    EXPECT_EQ(row_->memberBar->GetValue(), static_cast<float>(c.members));
  }
}

// A leader's name is foreign text: tags, at signs and carets in it must reach the label as typed,
// although a caption resolves what stands between carets.
TEST_F(RaidNoticeRowTest, NamesFromTheServerShowAsTheyAreAndOtherMessagesAreIgnored) {
  auto notice = Notice();
  notice->sender = "<b>@name@</b> ^clan.raid^";
  notice->senderId = 12;  // not cached: the dan label keeps its text
  // A mark that no fill would write, so finding it afterwards proves the label was left alone.
  row_->danLabel->SetText("?");
  row_->Fill(notice.get());
  EXPECT_EQ(row_->leaderName->GetText(), "<b>@name@</b> ^clan.raid^");
  EXPECT_EQ(row_->danLabel->GetText(), "?");
  EXPECT_EQ(row_->RaidId(), 501);
  notice->senderId = 11;
  row_->Fill(notice.get());
  EXPECT_EQ(row_->danLabel->GetText(), "9");
  // Two fills came before this click and it still opens the profile once, so listeners do not pile
  // up. After the listeners are removed, one more fill puts the click back, which gives the second
  // record.
  row_->leaderButton->onClick().Invoke();
  row_->leaderButton->onClick().RemoveAllListeners();
  row_->Fill(notice.get());
  row_->leaderButton->onClick().Invoke();
  EXPECT_EQ(world_.calls, (std::vector<std::string>{"profile 11", "profile 11"}));

  // A message of another type and a null one leave the row as it was, with raid 501 still in
  // place.
  const auto line = std::make_shared<SystemMessage>();
  line->message = "not a raid";
  row_->Fill(line.get());
  row_->Fill(nullptr);
  EXPECT_EQ(row_->RaidId(), 501);
}

TEST_F(RaidNoticeRowTest, JoiningWithEnoughCurrencySendsTheRequestAndOpensTheRoom) {
  // The temporary notice pointer is gone at the end of this statement, so the click below works
  // from what the row took out of it.
  row_->Fill(Notice().get());
  row_->joinButton->onClick().Invoke();
  EXPECT_EQ(world_.calls, (std::vector<std::string>{"leave battle", "join 501", "room 501"}));
}

// The box is answered by hand through the kept callback: 1 is its first button, 0 its second. The
// running battle is left before the box opens, so "leave battle" stands first even when the player
// declines, and a purchase that succeeds brings a second one ahead of the join.
TEST_F(RaidNoticeRowTest, JoiningShortOfCurrencyOffersThePackAndJoinsAfterThePurchase) {
  struct Case {
    const char* what;
    std::optional<int64_t> packGems;
    bool enoughGems, purchaseOk;
    // -1 means there is nothing to answer: the box has only "OK" and the row passed no callback.
    int result;
    std::vector<std::string> after;
    // Whether the box's button takes the colour for too few gems. It is a hint only: in that case
    // the press still asks for the purchase.
    bool tinted;
  };
  // 100 comes from the boss price and 30 from the held source.
  const std::string body = " | Joining takes 100 coins; you have 30. | ";
  const Case cases[] = {
      {"bought, then joined", 40, true, true, 1,
       {"leave battle", "box lobby.raid_buy_title" + body + "Join for 40 gems | Cancel", "buy coin_pack", "leave battle",
        "join 501", "room 501"},
       false},
      {"short of gems too", 40, false, true, 1,
       {"leave battle", "box lobby.raid_buy_title" + body + "Join for 40 gems | Cancel", "buy coin_pack", "leave battle",
        "join 501", "room 501"},
       true},
      {"declined", 40, true, true, 0, {"leave battle", "box lobby.raid_buy_title" + body + "Join for 40 gems | Cancel"},
       false},
      {"the purchase failed", 40, true, false, 1,
       {"leave battle", "box lobby.raid_buy_title" + body + "Join for 40 gems | Cancel", "buy coin_pack"}, false},
      {"a pack the shop does not know", std::nullopt, true, true, -1,
       {"leave battle", "box lobby.raid_buy_title" + body + "OK | "}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world_.calls.clear();
    world_.affordable = false;
    world_.packGems = c.packGems;
    world_.enoughGems = c.enoughGems;
    world_.purchaseOk = c.purchaseOk;
    // Cleared so that the last case, which expects no callback, cannot see the one of the case
    // before it.
    world_.boxResult = nullptr;
    row_->Fill(Notice().get());
    row_->Join();
    ASSERT_TRUE(world_.boxButton);
    EXPECT_EQ(world_.boxButton->targetGraphic()->color() == RaidNoticeRow::kUnaffordable, c.tinted);
    if (c.result >= 0) {
      ASSERT_TRUE(world_.boxResult);
      world_.boxResult(c.result);
    } else {
      EXPECT_FALSE(world_.boxResult);
    }
    EXPECT_EQ(world_.calls, c.after);
  }
}

// The join caption and the buy box name the currency by its item's text, not by its name;
// a currency the game has no item for shows the bare amount and opens no box.
TEST_F(RaidNoticeRowTest, TheCurrencyIsNamedByItsItemsTextAndAnUnknownOneOpensNoBox) {
  // A copy of the shared table, put back at the end. The checks in between do not stop the test
  // when they fail, so the restore is reached.
  const auto saved = CurrencyDefinition::Table();
  CurrencyDefinition::Table() = {{"lantern", "ui/currencies/tickets", "currency_event_lanterns"}};
  world_.affordable = false;
  world_.packGems = 40;
  // The boss price source and the notice each name a currency, so both are switched to keep the
  // caption and the box on the same one.
  world_.price.currency = "lantern";
  auto notice = Notice();
  notice->priceCurrency = "lantern";
  notice->priceText = "currency_event_lanterns";
  row_->Fill(notice.get());
  EXPECT_EQ(row_->joinCaption->GetText(), "Join for 100 Festival lanterns");
  row_->Join();
  EXPECT_EQ(world_.calls, (std::vector<std::string>{
                              "leave battle", "box lobby.raid_buy_title | Joining takes 100 Festival lanterns; you have 30. | "
                                              "Join for 40 gems | Cancel"}));

  world_.calls.clear();
  // No item has this name and the notice brings no text for it, so there is nothing to call the
  // currency by.
  world_.price.currency = "moonstones";
  notice->priceCurrency = "moonstones";
  notice->priceText.clear();
  row_->Fill(notice.get());
  EXPECT_EQ(row_->joinCaption->GetText(), "Join for 100");
  row_->Join();
  EXPECT_EQ(world_.calls, std::vector<std::string>{"leave battle"}) << "no box, no purchase, no join";
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "moonstones"));
  CurrencyDefinition::Table() = saved;
}

TEST_F(RaidNoticeRowTest, ABossWithoutARaidFightLeavesNothingAndSendsNothing) {
  // Without a price Join ends before its first action: not even "leave battle" is recorded, so the
  // player stays in the battle for a raid that cannot be joined.
  world_.bossKnown = false;
  row_->Fill(Notice().get());
  row_->Join();
  EXPECT_TRUE(world_.calls.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "boss 21"));
}

// The block is placed from its original position minus the text's height. If each fill started
// from the last position instead, the block would sink a little further with each refill, and the
// third result would differ from the first.
TEST_F(RaidNoticeRowTest, TheDetailsSitUnderTheTextHoweverOftenTheRowIsFilled) {
  const float base = row_->details->anchoredPosition().y;
  const auto fill = [&](const std::string& text) {
    auto notice = Notice();
    notice->message = text;
    row_->Fill(notice.get());
    // Frames run before the position is read, so the layout of the new text has had its turn.
    Frames(2);
    return row_->details->anchoredPosition().y;
  };
  const float oneLine = fill("One line");
  const float threeLines = fill("First line\nSecond line\nThird line");
  const float again = fill("One line");
  EXPECT_LT(oneLine, base);
  // Y grows upwards, so further down means a smaller value; the margin of 20 keeps a rounding
  // difference from passing as two more lines.
  EXPECT_LT(threeLines, oneLine - 20.0f) << "three lines push the block further down";
  EXPECT_FLOAT_EQ(again, oneLine) << "measured from the first fill's place, not the last";
}

}  // namespace
}  // namespace riposte
