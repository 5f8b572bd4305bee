// The analytics lines the journal writes: the headers' numbers and tags, the kinds without a
// line, the store receipt's digest, and the sections of the game events.
#include "services/analytics_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "content/journal_values.h"
#include "content/rules/text_key.h"
#include "content/rules/rule_state.h"
#include "content/rules/side_reward_breakdown.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "foundation/json/json.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "services/analytics_payload_builder.h"
#include "services/event_journal.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace n = journal_names;
using Kind = AnalyticsEventKind;

// Gives each test a sample profile and a journal in its own temporary folder. The tests mostly
// call the tracker directly and read the returned line; they go through the journal where its
// stored events or its own lines matter.
class AnalyticsTrackerTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    // A borrowed pointer: GameData owns the profile. Tests that take the profile out of GameData
    // hold a shared pointer to it meanwhile, so this one stays valid.
    profile_ = GameData::Profile().get();
    journal_ = std::make_unique<EventJournal>(Folder());
  }
  void TearDown() override {
    // The journal's folder lies below the temporary directory, so the journal is closed before the
    // base fixture tears down.
    journal_.reset();
    // Double speed is static state and would lower the frame rate reported in later tests.
    RuleState::SetDoubleSpeed(false);
    ProfileFilesTest::TearDown();
  }
  std::string Folder() const { return (tempDir() / "journal").string(); }

  // The line of one event, parsed; null for no line.
  JsonNode::Ptr Track(Kind kind, const JournalValues& values = {}) {
    // The tracker takes its numbers from the journal passed in, so a call here moves the journal's
    // counters even though the event is not handed to Add.
    const std::string line = AnalyticsTracker::TrackJournalEvent(*journal_, static_cast<int>(kind), &values);
    if (line.empty()) return nullptr;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    return Json::Parse(line);
  }
  // Accepts a null event, so a kind that wrote no line reads as having no members instead of
  // crashing the test.
  static bool Has(const JsonNode::Ptr& event, const char* key) { return event && event->HasKey(key); }
  static std::string Text(const JsonNode::Ptr& event, const char* key) {
    // The marker keeps a missing member apart from one written with empty text, and lets the case
    // tables state both in the same column.
    return Has(event, key) ? event->Get(key)->Value() : std::string("<absent>");
  }

  PlayerProfile* profile_ = nullptr;
  std::unique_ptr<EventJournal> journal_;
};

TEST_F(AnalyticsTrackerTest, KindsWithoutALineAndEventsWithoutAProfileTakeNoNumber) {
  // The sample profile may already have used numbers, so the checks compare with this starting
  // value and not with zero.
  const int32_t before = journal_->Counters().sequence;
  for (const int kind : {10, 13, 15, 0, 99}) {
    const JournalValues values;
    EXPECT_EQ(AnalyticsTracker::TrackJournalEvent(*journal_, kind, &values), "") << kind;
  }
  // Keeps the profile alive while GameData has none. Without a profile both an ordinary event and
  // a store notice must yield no line, and neither the main nor the light sequence may move.
  const std::shared_ptr<PlayerProfile> kept = GameData::Profile();
  GameData::SetProfile(nullptr);
  EXPECT_EQ(Track(Kind::SessionStart), nullptr);
  EXPECT_EQ(Track(Kind::StoreNotice, {{n::kProductId, "gems"}}), nullptr);
  GameData::SetProfile(kept);
  EXPECT_EQ(journal_->Counters().sequence, before);
  EXPECT_EQ(journal_->Counters().lightSequence, 0);
  // The journal writes no line for the silent kinds, and the plain line for kinds it alone knows.
  journal_->Add(10, {{"a", "b"}});
  journal_->Add(40, {{"a", "b"}});
  // A silent kind is still stored as an event, only with an empty line, so kind 10 takes index 0
  // and kind 40 index 1.
  EXPECT_EQ(journal_->Events()[0].line, "");
  EXPECT_EQ(journal_->Events()[1].line, "{\"kind\":40,\"a\":\"b\"}");
  // A connection problem is the journal's own line with the game header.
  journal_->Add(13, {{n::kProblem, "timeout"}, {n::kLanguage, "de"}});
  const JsonNode::Ptr problem = Json::Parse(journal_->Events()[2].line);
  EXPECT_EQ(Text(problem, "event"), "connectionproblem");
  EXPECT_EQ(Text(problem, "problem"), "timeout");
  EXPECT_EQ(Text(problem, "language"), "de");
  // Of the three events added, only the connection problem took a number. The silent kind 10 and
  // the plain line of kind 40 left the sequence alone.
  EXPECT_EQ(journal_->Counters().sequence, before + 1);
}

TEST_F(AnalyticsTrackerTest, SessionCountersMoveBeforeTheHeaderIsBuilt) {
  // Values other than zero, so the zeros expected after the session start prove a reset and not
  // just an untouched counter.
  journal_->SetSessionFights(5);
  journal_->SetSessionSeconds(40);
  ASSERT_TRUE(Track(Kind::SessionStart));
  EXPECT_EQ(journal_->GetSessionFights(), 0);
  EXPECT_EQ(journal_->GetSessionSeconds(), 0);
  // The finished fight itself raises the count from 0 to 1, and the summary further down reports
  // that 1.
  Track(Kind::FightFinished);
  EXPECT_EQ(journal_->GetSessionFights(), 1);
  const int32_t summaries = journal_->GetSummaryCount();
  const JsonNode::Ptr summary = Track(Kind::SessionSummary, {{n::kSummary[0], int32_t{7}}});
  // The line already contains the raised count: if the counter stood at 0 before, the summary says
  // 1. Building the header first would write the old number.
  EXPECT_EQ(Text(summary, "summaries"), std::to_string(summaries + 1));
  EXPECT_EQ(Text(summary, "fights"), "1");
  EXPECT_EQ(Text(summary, "gem_videos"), "7");
  // Only the first summary value was passed, as 7; one that was not passed is written as 0 and not
  // left out.
  EXPECT_EQ(Text(summary, "granted_gems"), "0");
}

TEST_F(AnalyticsTrackerTest, AStoreReceiptTravelsOnlyAsItsDigest) {
  struct Case {
    const char* receipt;
    const char* digest;
  };
  // The expected digest is MD5 in upper-case hexadecimal, so a change of letter case in the output
  // fails here too.
  const Case cases[] = {{"", ""}, {"abc", "900150983CD24FB0D6963F7D28E17F72"}};
  for (const Case& c : cases) {
    const JsonNode::Ptr event = Track(Kind::StoreTransaction, {{n::kProductId, "gems"}, {n::kReceipt, c.receipt}});
    ASSERT_TRUE(event) << c.receipt;
    EXPECT_EQ(Text(event, "event"), "store");
    EXPECT_EQ(Text(event, "name"), "storetransaction");
    EXPECT_EQ(Text(event, "receipt"), c.digest) << c.receipt;
  }
  // The journal keeps and writes no receipt in the clear, a line without a profile neither.
  const std::shared_ptr<PlayerProfile> kept = GameData::Profile();
  // The second round runs without a profile, where the tracker gives no line of its own. The
  // receipt has to be replaced on that path as well, so the digest cannot depend on the tracker's
  // line being built.
  for (const bool withProfile : {true, false}) {
    GameData::SetProfile(withProfile ? kept : nullptr);
    journal_->AddSecondary(18, {{n::kProductId, "gems"}, {n::kReceipt, "secret-receipt"}});
    const JournalEvent& event = journal_->Events().back();
    EXPECT_EQ(event.line.find("secret-receipt"), std::string::npos) << event.line;
    // The digest takes the place of the receipt in the stored values too, not only in the written
    // line.
    EXPECT_EQ(*FindJournalValue(event.values, n::kReceipt), JournalValue(AnalyticsTracker::Md5Upper("secret-receipt")));
  }
  GameData::SetProfile(kept);
}

TEST_F(AnalyticsTrackerTest, TagsFollowTheBuild) {
  struct Case {
    bool release, debug, flag;
    std::vector<std::string> tags;
  };
  // Release suppresses the "debug" tag: with both flags set the list is empty. The "config" tag
  // depends on the third flag alone, and it comes after "debug" when both are present.
  const Case cases[] = {{false, false, false, {}},
                        {false, true, false, {"debug"}},
                        {true, true, false, {}},
                        {true, false, true, {"config"}},
                        {false, true, true, {"debug", "config"}}};
  for (const Case& c : cases) {
    // The three flags print as digits, so a failure in the last case is labelled 011.
    EXPECT_EQ(AnalyticsTracker::Tags(c.release, c.debug, c.flag), c.tags) << c.release << c.debug << c.flag;
  }
  // Without a tag the header has no tag array.
  EXPECT_FALSE(Has(Track(Kind::RecordAdded), "tags"));
}

TEST_F(AnalyticsTrackerTest, NumbersFollowEachOtherAcrossARestart) {
  const JsonNode::Ptr first = Track(Kind::RecordAdded, {{n::kName, "a"}});
  // Store notices have a numbering of their own. This one falls between the two ordinary events,
  // yet their numbers must still differ by exactly one.
  const JsonNode::Ptr store = Track(Kind::StoreNotice, {{n::kProductId, "gems"}});
  // The first process ends (its journal written) before the next starts.
  journal_.reset();
  // Opens the same folder again, so the new journal has to pick up the counters the first one
  // wrote there.
  journal_ = std::make_unique<EventJournal>(Folder());
  const JsonNode::Ptr second = Track(Kind::RecordAdded, {{n::kName, "b"}});
  const JsonNode::Ptr secondStore = Track(Kind::StoreNoticeB, {{n::kProductId, "gems"}});
  EXPECT_EQ(std::stoi(Text(second, "n")), std::stoi(Text(first, "n")) + 1);
  // The two kinds of store notice share one numbering: if the first took 1 before the restart, the
  // other kind takes 2 after it.
  EXPECT_EQ(std::stoi(Text(secondStore, "n")), std::stoi(Text(store, "n")) + 1);
  EXPECT_EQ(Text(second, "event"), "recordadded");
  EXPECT_EQ(Text(second, "record"), "b");
}

// The sections of the game events, one case per edge the recorders can hand over.
TEST_F(AnalyticsTrackerTest, SectionsWriteWhatTheirValuesHold) {
  // Sets the balances before any event is tracked; the 30 coins are what the "coins" member shows
  // in the cases below, whatever amount the event itself carries.
  profile_->SetGems(100, 0);
  profile_->SetCoins(30);
  auto product = std::make_shared<ShopItem>();
  product->Id = "sword";
  product->Category = "weapon";
  product->CoinPrice = 40;
  product->GemPrice = 5;
  const JournalValue productValue = JournalValue::Record<ShopItem>(product);

  struct Case {
    const char* name;
    Kind kind;
    JournalValues values;
    std::vector<std::pair<const char*, const char*>> members;  // "<absent>" for none
  };
  // The kBought flag decides where a gain of 25 goes: to "bought" or to "free", with 0 in the
  // other. The sword costs 40 coins and 5 gems, but only the price in the currency used is
  // written: currency 0 gives 40 and 0, currency 1 gives 0 and 5. Empty lists and missing records
  // leave their members out, a key the section does not know is dropped, and a product passed as
  // plain text instead of a ShopItem record is ignored.
  const Case cases[] = {
      {"gain bought", Kind::CurrencyGained, {{n::kAmount, int64_t{25}}, {n::kReason, "shop"}, {n::kBought, true}},
       {{"free", "0"}, {"bought", "25"}, {"reason", "shop"}, {"coins", "30"}}},
      {"gain free", Kind::CurrencyGained, {{n::kAmount, int64_t{25}}, {n::kBought, false}},
       {{"free", "25"}, {"bought", "0"}, {"reason", ""}}},
      {"gain without values", Kind::CurrencyGained, {}, {{"free", "0"}, {"bought", "0"}, {"reason", ""}}},
      {"script", Kind::ScriptEvent,
       {{n::kScript[0], "a"}, {n::kScript[1], "d"}, {n::kScript[2], "b"}, {n::kScript[4], "e"}, {"script6", "f"}},
       {{"product", "a"}, {"detail", "d"}, {"source", "b"}, {"place", ""}, {"extra", "e"}, {"script6", "<absent>"}}},
      {"no server variable", Kind::StorePurchase, {{n::kProductId, "no_such_product"}, {n::kPrice, 1.5f}},
       {{"serverValue", "0"}, {"price", "1.5"}, {"gems", "0"}}},
      {"upgrade without lists", Kind::ItemUpgraded, {{n::kItem, "sword"}, {n::kBefore, JournalEntryList{}}},
       {{"item", "sword"}, {"before", "<absent>"}, {"after", "<absent>"}}},
      {"fight without records", Kind::FightFinished, {{n::kResultValue, 0.25f}},
       {{"fightGroup", "<absent>"}, {"reward", "<absent>"}, {"outcome", "<absent>"}, {"result", "0.25"},
        {"duration", "<absent>"}, {"rate", "60"}}},
      {"coin purchase", Kind::ShopPurchase, {{n::kProduct, productValue}, {n::kCurrency, int32_t{0}}},
       {{"coinPrice", "40"}, {"gemPrice", "0"}, {"gemBase", "0"}, {"purchaseType", "item"}, {"product", "sword"}}},
      {"gem purchase", Kind::ShopPurchase, {{n::kProduct, productValue}, {n::kCurrency, int32_t{1}}},
       {{"coinPrice", "0"}, {"gemPrice", "5"}}},
      {"buy-out", Kind::ShopPurchase, {{n::kProduct, productValue}, {n::kBuyOut, true}},
       {{"purchaseType", "buyout_item"}}},
      {"purchase without a product", Kind::ShopPurchase, {{n::kProduct, "sword"}},
       {{"product", "<absent>"}, {"coins", "30"}}},
  };
  for (const Case& c : cases) {
    const JsonNode::Ptr event = Track(c.kind, c.values);
    ASSERT_TRUE(event) << c.name;
    for (const auto& [key, text] : c.members) EXPECT_EQ(Text(event, key), text) << c.name << ": " << key;
    // The level is expected whatever the section holds, so an event with no values of its own
    // still gets its header.
    EXPECT_TRUE(Has(event, "level")) << c.name;
  }
}

TEST_F(AnalyticsTrackerTest, TheFightSectionsReadTheResultRecord) {
  // One result record serves nearly the whole test and is changed step by step, so the order of
  // the blocks matters: the equipment checks, for instance, need the side records added before
  // them.
  auto result = std::make_shared<FightRewardSummary>();
  result->outcomeCode = 1;
  result->totals.money = 120;
  result->totals.secondAmount = 3;
  const JournalValues won = {{n::kResult, JournalValue::Record<FightRewardSummary>(result)}, {n::kEndedEarly, false},
                             {n::kSeconds, 42.5f}};
  JsonNode::Ptr event = Track(Kind::FightFinished, won);
  EXPECT_EQ(Text(event, "reward"), "120");
  EXPECT_EQ(Text(event, "reward2"), "3");
  EXPECT_EQ(Text(event, "outcome"), "1");
  EXPECT_EQ(Text(event, "duration"), "42.5");
  // Without both side records there are no stat tables or rule members.
  EXPECT_FALSE(Has(event, "playerStats"));
  EXPECT_FALSE(Has(event, "playerKind"));

  // An early end says -1 whatever the outcome; both sides give their tables and rules.
  result->firstSide = std::make_shared<SideRewardBreakdown>();
  result->secondSide = std::make_shared<SideRewardBreakdown>();
  result->firstSide->Factor1 = 3;
  // The group and name become nested objects: "punch" holds "high", which holds 2.5.
  result->firstSide->NamedValues.Add("punch", "high", 2.5f);
  // The outcome code is still 1 from above, so the -1 below can only come from the early end.
  event = Track(Kind::FightFinished, {{n::kResult, JournalValue::Record<FightRewardSummary>(result)}, {n::kEndedEarly, true}});
  EXPECT_EQ(Text(event, "outcome"), "-1");
  EXPECT_EQ(Text(event, "playerFactor1"), "3");
  ASSERT_TRUE(Has(event, "playerStats"));
  EXPECT_EQ(event->Get("playerStats")->Get("punch")->Get("high")->Value(), "2.5");
  // With both side records present, the opponent's table is written even though it has no entries,
  // so readers find an empty object and not a missing member.
  EXPECT_EQ(event->Get("opponentStats")->Count(), 0);

  // The winner's equipment: a group per equipped slot, the items' perks with their levels.
  auto perk = std::make_shared<ItemDefinition>();
  perk->id = "keen";
  perk->level = 2;
  auto sword = std::make_shared<ShopItem>();
  sword->Id = "sword";
  sword->ItemLevel = 3;
  sword->Perks = {perk};
  auto plate = std::make_shared<ShopItem>();
  plate->Id = "plate";
  auto club = std::make_shared<ShopItem>();
  club->Id = "club";
  auto player = std::make_shared<FighterLoadout>();
  // The first slot feeds the weapon members and the third the armor members. No helmet is
  // equipped, which is why "helmetId" must be absent.
  player->slotA = sword;
  player->slotC = plate;
  auto opponent = std::make_shared<FighterLoadout>();
  opponent->slotA = club;
  result->firstLoadout = player;
  result->secondLoadout = opponent;
  struct Loadout {
    int outcome;
    std::vector<std::pair<const char*, const char*>> members;
  };
  // Outcome 1 reports the first loadout and outcome 0 the second. The plate was given no level, so
  // its grade is 0, while the club's side has no armor and so no armor members at all.
  const Loadout loadouts[] = {
      {1, {{"weaponId", "sword"}, {"weaponGrade", "3"}, {"armorId", "plate"}, {"armorGrade", "0"}, {"helmetId", "<absent>"}}},
      {0, {{"weaponId", "club"}, {"armorId", "<absent>"}}},
  };
  for (const Loadout& l : loadouts) {
    result->outcomeCode = l.outcome;
    event = Track(Kind::FightFinished, {{n::kResult, JournalValue::Record<FightRewardSummary>(result)}});
    for (const auto& [key, text] : l.members) EXPECT_EQ(Text(event, key), text) << l.outcome << ": " << key;
  }
  // Back to the first side's win, because only the sword in that loadout has a perk to list.
  result->outcomeCode = 1;
  event = Track(Kind::FightFinished, {{n::kResult, JournalValue::Record<FightRewardSummary>(result)}});
  ASSERT_TRUE(Has(event, "weaponContent"));
  ASSERT_EQ(event->Get("weaponContent")->Count(), 1);
  // A perk is written as an id and a value, the value being its level: "keen" at level 2.
  EXPECT_EQ(event->Get("weaponContent")->GetAt(0)->Get("id")->Value(), "keen");
  EXPECT_EQ(event->Get("weaponContent")->GetAt(0)->Get("value")->Value(), "2");
  EXPECT_FALSE(Has(event, "armorContent")) << "an item without perks has no list";
  // Without the side records there is no equipment either.
  result->firstSide.reset();
  EXPECT_FALSE(Has(Track(Kind::FightFinished, {{n::kResult, JournalValue::Record<FightRewardSummary>(result)}}),
                   "weaponId"));

  // The set-up's members, its rating only when the result record took one.
  auto setup = std::make_shared<FightSetup>();
  setup->SetKind(7);
  // The key is split at the bars: the first part becomes the fight group, the last the fight step.
  setup->key = std::make_shared<TextKey>("g|n|f1");
  const JournalValue setupValue = JournalValue::Record<FightSetup>(setup);
  event = Track(Kind::FightFinished, {{n::kSetup, setupValue}});
  EXPECT_EQ(Text(event, "fightKind"), "7");
  EXPECT_EQ(Text(event, "fightGroup"), "g");
  EXPECT_EQ(Text(event, "fightStep"), "f1");
  EXPECT_FALSE(Has(event, "difficulty")) << "no result record, no rating";
  // The side records are incomplete by now, so this also shows that the rating does not need them,
  // unlike the stat tables and the equipment.
  result->setupRating = 1.25f;
  event = Track(Kind::FightFinished, {{n::kSetup, setupValue}, {n::kResult, JournalValue::Record<FightRewardSummary>(result)}});
  EXPECT_EQ(Text(event, "difficulty"), "1.25");
  result->setupRating.reset();
  event = Track(Kind::FightFinished, {{n::kSetup, setupValue}, {n::kResult, JournalValue::Record<FightRewardSummary>(result)}});
  EXPECT_FALSE(Has(event, "difficulty")) << "a set-up without opponents";

  // The rate: frames per second, halved while the fight runs at double speed.
  struct Rate {
    bool doubleSpeed;
    int32_t divisor;
    int32_t rate;
  };
  // 60 frames at double speed with a divisor of 2 give 30. A divisor of 0 gives 0 instead of a
  // division by zero, and at normal speed the divisor is not applied.
  for (const Rate& r : {Rate{false, 2, 60}, Rate{true, 2, 30}, Rate{true, 0, 0}}) {
    EXPECT_EQ(AnalyticsPayloadBuilder::RateValue(60, r.doubleSpeed, r.divisor), r.rate) << r.doubleSpeed << r.divisor;
  }
  RuleState::SetDoubleSpeed(true);
  // TearDown switches double speed off but does not restore the divisor, so the test saves the
  // static value here and puts it back itself.
  const int kept = RuleState::GetDoubleSpeedFrameDivisor();
  RuleState::SetDoubleSpeedFrameDivisor(2);
  EXPECT_EQ(Text(Track(Kind::FightFinished), "rate"), "30");
  RuleState::SetDoubleSpeedFrameDivisor(kept);
}

TEST_F(AnalyticsTrackerTest, ALevelUpWithoutAnItemOrAFightOfTheLevelBeforeHasNoObjects) {
  // At level 50 the event looks back at level 49, for which the sample profile has neither an item
  // nor a fight. Both objects are then left out, not written empty.
  profile_->SetLevel(50);
  const JsonNode::Ptr event = Track(Kind::LevelUp);
  EXPECT_EQ(Text(event, "level"), "50");
  EXPECT_FALSE(Has(event, "levelItem"));
  EXPECT_FALSE(Has(event, "levelFights"));
}

// The item the completed level brought names its perks (the owned item's); a later item of that
// level without any leaves no list of the earlier one behind.
TEST_F(AnalyticsTrackerTest, ALevelUpItemCarriesItsContentList) {
  pugi::xml_document document;
  pugi::xml_node items = document.append_child("Items");
  // Puts an owned item of level 77 into the inventory. The perks go on the record and not on the
  // product, so a list in the event can only come from the owned item. The result of AddRecord is
  // returned so that the test stops if the inventory refuses it.
  const auto own = [&](const std::string& id, std::vector<std::shared_ptr<ItemDefinition>> perks) {
    auto product = std::make_shared<ShopItem>();
    product->Id = id;
    product->PlayerLevel = 77;
    pugi::xml_node element = items.append_child("Item");
    element.append_attribute("id").set_value(id.c_str());
    auto record = std::make_shared<ItemRecord>(element);
    record->SetDefinition(product);
    record->Perks() = std::move(perks);
    return profile_->GetInventory().AddRecord(record, false);
  };
  auto perk = std::make_shared<ItemDefinition>();
  perk->id = "keen";
  perk->level = 4;
  ASSERT_TRUE(own("level_blade", {perk}));
  // Reaching 78 completes level 77, the level both items carry.
  profile_->SetLevel(78);
  JsonNode::Ptr event = Track(Kind::LevelUp);
  ASSERT_TRUE(Has(event, "levelItem"));
  JsonNode::Ptr item = event->Get("levelItem");
  EXPECT_EQ(item->Get("item")->Value(), "level_blade");
  ASSERT_TRUE(item->HasKey("content"));
  ASSERT_EQ(item->Get("content")->Count(), 1);
  EXPECT_EQ(item->Get("content")->GetAt(0)->Get("id")->Value(), "keen");
  EXPECT_EQ(item->Get("content")->GetAt(0)->Get("value")->Value(), "4");

  ASSERT_TRUE(own("level_shield", {}));
  event = Track(Kind::LevelUp);
  item = event->Get("levelItem");
  // Both items now belong to level 77 and the one added later is reported. It has no perks, so a
  // "content" member here would be the blade's.
  EXPECT_EQ(item->Get("item")->Value(), "level_shield");
  EXPECT_FALSE(item->HasKey("content"));
}

TEST_F(AnalyticsTrackerTest, AnUpgradeWritesItsListsOfEntries) {
  // The lists differ in length, one entry before and two after, so mixing them up would show in
  // the counts.
  const JsonNode::Ptr event = Track(Kind::ItemUpgraded, {{n::kItem, "sword"},
                                                          {n::kUpgrade, "sharpen"},
                                                          {n::kBefore, JournalEntryList{{"edge", "1"}}},
                                                          {n::kAfter, JournalEntryList{{"edge", "2"}, {"tip", "1"}}}});
  ASSERT_TRUE(Has(event, "before"));
  EXPECT_EQ(event->Get("before")->Count(), 1);
  EXPECT_EQ(event->Get("after")->Count(), 2);
  // Entries keep the order in which they were passed: "edge" at index 0, "tip" at index 1.
  EXPECT_EQ(event->Get("after")->GetAt(1)->Get("id")->Value(), "tip");
  EXPECT_EQ(Text(event, "upgrade"), "sharpen");
  EXPECT_TRUE(Has(event, "counters"));
}

}  // namespace
}  // namespace riposte
