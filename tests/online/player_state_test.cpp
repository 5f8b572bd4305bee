// The online player state: what a new record does to the new-currency badge and the profile's
// rules, the tutorial step reconciled both ways, the hints variable mirrored once, the values
// before any record and of a record without its short player, a currency held twice, the
// nickname's '#' tail, and the stored clan values surviving a new state.
#include "online/player_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "online/online_services.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/online_names.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "quests/feature_hints.h"
#include "quests/quest_hosts.h"
#include "support/online_host_fake.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"
#include "server/player_book.h"

namespace riposte {
namespace {

namespace p = protocol;
using p::Command;

// Checks the online player state by applying made-up server records and watching what it sends,
// raises and writes to the profile. FreshState() puts a maker in the online services whose
// PlayerState records each message in sent_, with its answer handler and state at the same index
// in answers_ and states_. The state is made on first access, so the maker has to be in place
// before any PlayerState call. A typical test sets a profile if it needs one, applies a record
// from MakePlayer(), then reads the static getters or calls a kept handler to play the server's
// answer.
struct Sent {
  std::string command;
  std::string text;  // the Int64's value, the Str's value or the SetVar's "key=val"
};

std::shared_ptr<p::CountableItem> Item(const std::string& name, std::int32_t value) {
  auto item = std::make_shared<p::CountableItem>();
  item->set_name(name);
  item->set_value(value);
  return item;
}

// The defaults let a test name just the field it is about, as in {.gems = 75}. Two records made
// with no gems given both hold 50, so they count as unchanged gems.
struct PlayerFields {
  std::int32_t gems = 50;
  std::int32_t tutorial = 0;
  std::vector<std::pair<std::string, std::int32_t>> currencies = {};
  std::string nickname = "Tester";
};

// Builds the full nesting: the short player inside the public player inside the player. The id 9
// and dan 4 differ from the values the getters give without a player, 0 and 1, so the two cannot
// be mixed up.
std::shared_ptr<p::Player> MakePlayer(const PlayerFields& fields) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(9);
  shortPlayer->set_nickname(fields.nickname);
  shortPlayer->set_display_name(fields.nickname);
  shortPlayer->set_dan(4);
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  player->set_gems(fields.gems);
  player->set_tutorial(fields.tutorial);
  for (const auto& [name, value] : fields.currencies)
    player->get_currencies().push_back(Item(name, value));
  return player;
}

class PlayerStateTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FreshState();
    host_ = std::make_shared<testing::RecordingOnlineHost>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.client = host_; });
  }
  // A new state in the slot, recording what it sends.
  void FreshState() {
    // The profile is dropped here, so a test that needs one must call UseProfile after FreshState,
    // not before.
    GameData::SetProfile(nullptr);
    sent_.clear();
    answers_.clear();
    states_.clear();
    // The reset puts the standing makers back, so it has to come before the recording maker is
    // set.
    OnlineServices::ResetForTests();
    OnlineServices::Current().makers.player = [this] {
      return std::make_shared<PlayerState>([this](std::string_view command,
                                                  const p::Message& message, ResultHandler answer,
                                                  std::any state) {
        // The text is filled for the three message types the tests look into; for another type it
        // stays empty.
        Sent sent{std::string(command), {}};
        if (const auto* step = dynamic_cast<const p::Int64*>(&message))
          sent.text = std::to_string(step->get_value());
        if (const auto* str = dynamic_cast<const p::Str*>(&message))
          sent.text = str->get_value().value_or("");
        if (const auto* var = dynamic_cast<const p::SetVar*>(&message))
          sent.text = var->get_key().value_or("") + "=" + var->get_val().value_or("");
        sent_.push_back(sent);
        // The three lists grow together and share an index. A test that clears sent_ alone breaks
        // this pairing and must not go on to use answers_ or states_.
        answers_.push_back(std::move(answer));
        states_.push_back(std::move(state));
        // Counts from 1, so a sent request is told apart from the 0 that SetVar returns when it
        // sends nothing.
        return static_cast<std::int32_t>(sent_.size());
      });
    };
  }
  void TearDown() override {
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.client = nullptr; });
    GameData::SetProfile(nullptr);
    EngineTest::TearDown();
  }
  // A profile at the tutorial word given (none: no step) with the hint mask.
  void UseProfile(const char* tutorialWord, int hints = 0) {
    std::string xml = "<User";
    if (tutorialWord) xml += std::string(" tutorial=\"") + tutorialWord + "\"";
    xml += "/>";
    // An ASSERT in a helper leaves the helper, not the test: after a failed parse the test would
    // run on without a profile.
    ASSERT_TRUE(document_.load_string(xml.c_str()));
    // The profile works on the node of document_ and writes its changes there, so the document
    // must stay loaded while the profile is in use.
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    if (hints) QuestHosts::Current().featureHints->SetMask(hints);
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& s : sent_) commands.push_back(s.command);
    return commands;
  }

  std::vector<Sent> sent_;
  std::vector<ResultHandler> answers_;
  std::vector<std::any> states_;
  std::shared_ptr<testing::RecordingOnlineHost> host_;
  pugi::xml_document document_;
};

TEST_F(PlayerStateTest, ANewRecordBadgesOnlyATrackedCurrencyArrivingAboveZero) {
  // Built from the marker constant, so the name stays a tracked one if the marker changes.
  const std::string tracked = std::string(online_names::kFlaggedMarker) + "dust";
  struct Case {
    const char* what;
    std::optional<std::int32_t> before;  // none: the first record has no such currency
    std::int32_t after;
    bool flagged;
  };
  const Case cases[] = {
      {"0 to 5", 0, 5, true},  {"absent to 5", std::nullopt, 5, true},
      {"3 to 5", 3, 5, false}, {"absent to 0", std::nullopt, 0, false},
      {"5 to 0", 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    PlayerFields first;
    // An empty before leaves the currency out of the first record altogether, which is not the
    // same as holding it at 0; both must count as nothing held.
    if (c.before) first.currencies = {{tracked, *c.before}};
    PlayerState::Apply(MakePlayer(first));
    EXPECT_FALSE(PlayerState::NewCurrencyFlag()) << "the first record of a run is never compared";
    PlayerFields second;
    // The crystals arrive above zero in every case but carry no marker. In a row such as 3 to 5
    // they would raise the badge if untracked names counted.
    second.currencies = {{"crystals", 7}, {tracked, c.after}};
    PlayerState::Apply(MakePlayer(second));
    EXPECT_EQ(PlayerState::NewCurrencyFlag(), c.flagged);
    EXPECT_EQ(PlayerState::GetCurrency(tracked), c.after) << "the values come with the record";
  }
}

// The badge is the profile's: a new state on the same profile (the next run) still shows it,
// until the screen that shows the currency clears it, in the saved tree too.
TEST_F(PlayerStateTest, TheNewCurrencyBadgeOutlivesTheRunUntilItIsLookedAt) {
  const std::string tracked = std::string(online_names::kFlaggedMarker) + "dust";
  UseProfile(nullptr);
  PlayerFields first;
  PlayerState::Apply(MakePlayer(first));
  PlayerFields second;
  second.currencies = {{tracked, 5}};
  PlayerState::Apply(MakePlayer(second));
  ASSERT_TRUE(PlayerState::NewCurrencyFlag());
  FreshState();  // the next run: a new state, the saved profile read again
  pugi::xml_document saved;
  // The copy is taken from the tree the first profile wrote its badge into. This plays saving and
  // loading without a file.
  saved.append_copy(document_.first_child());
  GameData::SetProfile(std::make_shared<PlayerProfile>(saved.first_child()));
  EXPECT_TRUE(PlayerState::NewCurrencyFlag()) << "the badge of the last run";
  PlayerState::SetNewCurrencyFlag(false);
  EXPECT_FALSE(PlayerState::NewCurrencyFlag());
  // The default is true, so a missing attribute fails the check as well: clearing the badge must
  // leave an explicit false in the tree.
  EXPECT_FALSE(saved.first_child().attribute("newCurrency").as_bool(true));
}

TEST_F(PlayerStateTest, TheFirstRecordRaisesAllThreeEventsAndOnlyChangedGemsAskTheRulesAgain) {
  std::vector<std::string> raised;
  PlayerState::CurrenciesChanged().Add(this, [&] { raised.push_back("currencies"); });
  PlayerState::ConsumablesChanged().Add(this, [&](const PlayerState::Items& items) {
    raised.push_back("consumables " + std::to_string(items.size()));
  });
  PlayerState::PlayerApplied().Add(this, [&] { raised.push_back("applied"); });
  auto first = MakePlayer({});
  first->get_consumables().push_back(Item("potion", 2));
  PlayerState::Apply(first);
  EXPECT_EQ(raised, (std::vector<std::string>{"currencies", "consumables 1", "applied"}));
  EXPECT_EQ(host_->rulesRefreshes, 0) << "the first record has nothing to compare with";
  // Compares pointers. Other tests rely on this when they change the held record in place through
  // GetRecord().
  EXPECT_EQ(PlayerState::GetRecord(), first) << "the received record itself is held";

  // 50 to 50 asks nothing; the next record, 50 to 75, asks once.
  PlayerState::Apply(MakePlayer({.gems = 50}));
  EXPECT_EQ(host_->rulesRefreshes, 0);
  PlayerState::Apply(MakePlayer({.gems = 75}));
  EXPECT_EQ(host_->rulesRefreshes, 1);
  EXPECT_EQ(PlayerState::GetGems(), 75);
  PlayerState::Apply(std::shared_ptr<p::Player>());
  EXPECT_EQ(PlayerState::GetGems(), 75) << "a missing record changes nothing";
  // The listeners hold references to the local list, so they must be gone before the test returns.
  PlayerState::CurrenciesChanged().RemoveAll(this);
  PlayerState::ConsumablesChanged().RemoveAll(this);
  PlayerState::PlayerApplied().RemoveAll(this);
}

TEST_F(PlayerStateTest, TheDailyQuestsOfARecordGoToTheQuestServiceAndARecordWithoutThemKeepsThem) {
  auto quest = std::make_shared<p::DailyQuest>();
  // The quest is already full, 3 of 3. With no earlier list to compare with, that must not be
  // shown as a quest just completed.
  quest->set_cur_progress(3);
  quest->set_max_progress(3);
  auto quests = std::make_shared<p::DailyQuests>();
  quests->get_quests().push_back(quest);
  auto player = MakePlayer({});
  player->set_quests(quests);
  PlayerState::Apply(player);
  const auto service = OnlineServices::Current().Quests();
  ASSERT_TRUE(service);
  EXPECT_EQ(service->GetQuests(), quests);
  EXPECT_FALSE(service->HasQuestsToShow()) << "a first list completes nothing";
  PlayerState::Apply(MakePlayer({}));
  EXPECT_EQ(service->GetQuests(), quests) << "a record without quests leaves the last ones";
}

TEST_F(PlayerStateTest, TheTutorialStepGoesToTheServerOrComesFromIt) {
  // Words of the profile's steps: "third" is 20; no attribute is -20. Unforced, the record's
  // apply reconciles; forced, the developer's reset sends the local step whatever the server has.
  struct Case {
    const char* what;
    const char* localWord;
    std::int32_t server;
    bool force;
    std::vector<std::string> sent;
    int localAfter;
    std::int32_t recordAfter;
  };
  // Unforced, the higher step wins. With server 12 and local 20 the 20 is sent and the record
  // raised to 20 at once, with no answer needed; with server 30 the profile moves up to 30 and
  // nothing is sent. Forced, the local step goes out even against 30. A local step of -20 is sent
  // as 0, while the record takes the -20 itself.
  const Case cases[] = {
      {"server 12, local 20", "third", 12, false, {"20"}, 20, 20},
      {"server 0, local 20", "third", 0, false, {"20"}, 20, 20},
      {"server 30, local 20", "third", 30, false, {}, 30, 30},
      {"server 20, local 20", "third", 20, false, {}, 20, 20},
      {"server 0, local -20 forced", nullptr, 0, true, {"0"}, -20, -20},
      {"server 30, local 20 forced", "third", 30, true, {"20"}, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    UseProfile(c.localWord);
    if (c.force) {
      // At the local step first, so that only the forced call sends.
      PlayerState::Apply(MakePlayer({.tutorial = c.localWord ? 20 : 0}));
      sent_.clear();
      // Written straight into the held record, because another Apply would reconcile first: in the
      // last row it would lift the profile to 30 and leave nothing to force.
      std::const_pointer_cast<p::Player>(PlayerState::GetRecord())->set_tutorial(c.server);
      PlayerState::SendTutorial(true);
    } else {
      PlayerState::Apply(MakePlayer({.tutorial = c.server}));
    }
    std::vector<std::string> steps;
    for (const auto& s : sent_) {
      // Each entry must be a tutorial step, so this also shows that applying a record sends no
      // other command here.
      EXPECT_EQ(s.command, Command::SetTutorial);
      steps.push_back(s.text);
    }
    EXPECT_EQ(steps, c.sent);
    EXPECT_EQ(GameData::Profile()->GetOptions().GetTutorialState(), c.localAfter);
    EXPECT_EQ(PlayerState::GetRecord()->get_tutorial(), c.recordAfter);
  }
  FreshState();
  PlayerState::Apply(MakePlayer({.tutorial = 5}));
  EXPECT_TRUE(sent_.empty()) << "without a profile nothing is reconciled";
}

TEST_F(PlayerStateTest, TheTutorialIsDoneOnlyAtFiftyWithTheFirstHintShown) {
  UseProfile("done");
  EXPECT_FALSE(PlayerState::IsTutorialDone()) << "no record";
  PlayerState::Apply(MakePlayer({.tutorial = 50}));
  EXPECT_FALSE(PlayerState::IsTutorialDone()) << "hint 1 not shown";
  // Mask 1 is the first hint alone. The record is the same as in the check before, so the mask
  // makes the difference.
  QuestHosts::Current().featureHints->SetMask(1);
  EXPECT_TRUE(PlayerState::IsTutorialDone());
  // The result is worked out again at each call: with the step back at 40 the tutorial is no
  // longer done, though the hint is still marked as shown.
  std::const_pointer_cast<p::Player>(PlayerState::GetRecord())->set_tutorial(40);
  EXPECT_FALSE(PlayerState::IsTutorialDone());
}

TEST_F(PlayerStateTest, ASkippedTutorialCountsAsDoneOnceThereIsARecord) {
  UseProfile("skipped");
  GameData::Profile()->GetOptions().SetSkipped(true);
  EXPECT_FALSE(PlayerState::IsTutorialDone()) << "no record";
  PlayerState::Apply(MakePlayer({.tutorial = 0}));
  EXPECT_TRUE(PlayerState::IsTutorialDone()) << "neither step 50 nor hint 1 needed";
  // The skip is not remembered outside the options. Once it is cleared, step 0 counts again and
  // the tutorial is not done.
  GameData::Profile()->GetOptions().SetSkipped(false);
  EXPECT_FALSE(PlayerState::IsTutorialDone());
}

TEST_F(PlayerStateTest, TheHintsVariableIsSentOnceAndOnlyForAKeyTheTableKeeps) {
  const std::string key = FeatureHints::kServerVariable;
  EXPECT_EQ(PlayerState::SetVar(key, "3"), 0) << "no record: nothing sent";
  EXPECT_TRUE(sent_.empty());
  PlayerState::Apply(MakePlayer({}));
  // Leaves out whatever applying the record sent, so that the count below is of SetVar alone.
  sent_.clear();
  EXPECT_GT(PlayerState::SetVar(key, "3"), 0);
  // No answer has been given to the first call, so the value is kept at the moment of sending and
  // the repeat is compared with that.
  EXPECT_EQ(PlayerState::SetVar(key, "3"), 0) << "the same value again";
  EXPECT_EQ(PlayerState::SetVar("unknownKey", "1"), 0) << "a key outside the table is refused";
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].command, Command::SetPlayerVar);
  EXPECT_EQ(sent_[0].text, key + "=3");
  EXPECT_FALSE(PlayerState::GetVar("unknownKey"));
  float value = -1.0f;
  EXPECT_TRUE(PlayerState::TryGetVarFloat(key, value));
  EXPECT_EQ(value, 3.0f);
  // A failed read overwrites the output with 0, here the 3 read just before. A caller cannot
  // preset a default and expect it to survive.
  EXPECT_FALSE(PlayerState::TryGetVarFloat("unknownKey", value));
  EXPECT_EQ(value, 0.0f);
}

TEST_F(PlayerStateTest, TheServersHintsBecomeTheProfilesMaskAndAFailedAnswerKeepsIt) {
  UseProfile("done");
  // Applying the player at login asks for the hints variable as its first message, which is why
  // the lambda below answers index 0.
  PlayerState::ApplyLoggedInPlayer(*MakePlayer({.tutorial = 50}));
  ASSERT_FALSE(sent_.empty());
  ASSERT_EQ(sent_[0].command, Command::GetPlayerVar);
  const std::string key = FeatureHints::kServerVariable;
  const auto answer = [&](std::int32_t code, const char* text) {
    auto payload = std::make_shared<p::Str>();
    if (text) payload->set_value(std::string(text));
    // The same handler is called three times with the same state, so each call stands for a
    // further answer to the one request.
    answers_[0](RequestResult(std::string(Command::GetPlayerVar), payload, code, std::nullopt, 1,
                              states_[0]));
  };
  answer(0, "5");
  // 5 is 4 + 1, so it includes the first hint; with the record at step 50 this also makes the
  // tutorial done below.
  EXPECT_EQ(QuestHosts::Current().featureHints->GetMask(), 5);
  EXPECT_EQ(PlayerState::GetVar(key), "5");
  EXPECT_TRUE(PlayerState::IsTutorialDone());
  // The payload carries a 9 along with the error code. The code decides, and the 9 must not be
  // read.
  answer(10001, "9");
  EXPECT_EQ(PlayerState::GetVar(key), "5") << "a failed answer keeps the old value";
  answer(0, "lots");
  // The unreadable text replaces the mask rather than being ignored: the 5 from before is lost.
  EXPECT_EQ(QuestHosts::Current().featureHints->GetMask(), 0) << "not a number reads as 0";
}

TEST_F(PlayerStateTest, WithoutARecordOrItsShortPlayerTheGettersGiveTheirNoPlayerValues) {
  // Run twice, with no record and with a record that has no public player; both must give the same
  // values. Gems are checked outside it, since they sit on the player itself and differ: -1
  // without a record, 20 with the bare one.
  const auto check = [](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(PlayerState::GetPlayerId(), 0);
    EXPECT_EQ(PlayerState::GetDan(), 1);
    EXPECT_EQ(PlayerState::GetDisplayName(), "");
    EXPECT_EQ(PlayerState::GetNickname(), "");
    EXPECT_FALSE(PlayerState::IsInClan());
    EXPECT_EQ(PlayerState::GetClanId(), 0);
    EXPECT_EQ(PlayerState::GetStatus(), p::PlayerStatus::OFFLINE);
    EXPECT_EQ(PlayerState::GetPrevLeaderboardPlace(), 0);
    EXPECT_FALSE(PlayerState::GetLastRaidBattleId());
    EXPECT_EQ(PlayerState::GetCurrency("nothing"), 0);
    EXPECT_EQ(PlayerState::GetConsumable("nothing"), 0);
    EXPECT_FALSE(PlayerState::HasPermission(PlayerState::kTesterPermission));
    EXPECT_FALSE(PlayerState::HasReceivedGift("gift"));
    EXPECT_EQ(PlayerState::GetMute(p::ChatMessageType::CLAN), 0);
    EXPECT_FALSE(PlayerState::IsTutorialDone());
    EXPECT_EQ(PlayerState::GetPrevSeasonId(), -1);
  };
  check("no record");
  EXPECT_EQ(PlayerState::GetGems(), -1);
  PlayerState::SetGems(10);
  PlayerState::SetStatus(p::PlayerStatus::ONLINE);
  // A merge without a record is dropped whole: there is no list to put the 3 into, and no badge is
  // raised for it.
  PlayerState::MergeCurrencies(Item("event_dust", 3));
  EXPECT_EQ(PlayerState::GetGems(), -1) << "setters need a record";
  EXPECT_FALSE(PlayerState::NewCurrencyFlag());

  auto bare = std::make_shared<p::Player>();
  bare->set_gems(20);
  PlayerState::Apply(bare);
  // These three setters write to parts the bare record lacks. They must neither fail nor create
  // the part, so the check after them still expects OFFLINE, no clan and no raid battle.
  PlayerState::SetStatus(p::PlayerStatus::ONLINE);
  PlayerState::ClearClanId();
  PlayerState::SetLastRaidBattleId(4);
  check("a record without its public player");
  EXPECT_EQ(PlayerState::GetGems(), 20);
}

TEST_F(PlayerStateTest, ACurrencyHeldTwiceIsReadAndMergedAtItsFirstEntry) {
  const std::string tracked = std::string(online_names::kFlaggedMarker) + "dust";
  PlayerState::Apply(MakePlayer({.currencies = {{tracked, 1}, {"crystals", 2}, {tracked, 6}}}));
  // The list is 1, 2, 6 with the tracked name first and last. The single getter stops at the first
  // entry and gives 1, while the table is filled in order and ends with 6.
  EXPECT_EQ(PlayerState::GetCurrency(tracked), 1);
  EXPECT_EQ(PlayerState::GetCurrencyTable(), (PlayerState::CurrencyTable{{tracked, 6}}))
      << "tracked only; the later entry of a name wins in the table";
  int changed = 0;
  PlayerState::CurrenciesChanged().Add(this, [&] { ++changed; });
  PlayerState::MergeCurrencies(Item(tracked, 9));
  PlayerState::MergeCurrencies(Item("stars", 4));
  PlayerState::CurrenciesChanged().RemoveAll(this);
  const auto& currencies = PlayerState::GetRecord()->get_currencies();
  // Three entries became four: the merge of 9 overwrote entry 0 in place, and the unknown "stars"
  // was appended at index 3. Each merge raised the event once.
  ASSERT_EQ(currencies.size(), 4u);
  EXPECT_EQ(currencies[0]->get_value(), 9);
  EXPECT_EQ(currencies[2]->get_value(), 6) << "only the first entry of the name";
  EXPECT_EQ(*currencies[3]->get_name(), "stars");
  EXPECT_EQ(changed, 2);
}

TEST_F(PlayerStateTest, TheNicknameIsItsTailFromTheFirstHash) {
  const std::pair<const char*, const char*> cases[] = {
      {"#abc", "#abc"}, {"ab#cd#e", "#cd#e"}, {"plain", ""}, {"", ""}, {"end#", "#"}};
  for (const auto& [nickname, expected] : cases) {
    PlayerState::Apply(MakePlayer({.nickname = nickname}));
    // The hash belongs to the result and later ones do not cut it: "ab#cd#e" gives "#cd#e".
    // Without a hash the nickname is empty, not the whole name.
    EXPECT_EQ(PlayerState::GetNickname(), expected) << nickname;
  }
}

TEST_F(PlayerStateTest, TheStoredClanValuesOutliveTheStateAndResetToNovice) {
  EXPECT_EQ(PlayerState::GetStoredClanRole(), PlayerState::kNoviceRole);
  PlayerState::SetStoredClanName("Wolves", true);
  PlayerState::SetStoredClanRole(1, true);
  PlayerState::SetStoredRaidFlag(true, true);
  // With false the name changes in the running state alone. The storage still holds "Wolves",
  // which is what the new state reads after the reset.
  PlayerState::SetStoredClanName("Unsaved", false);
  OnlineServices::ResetForTests();  // a new state reads the storage again
  EXPECT_EQ(PlayerState::GetStoredClanName(), "Wolves");
  EXPECT_EQ(PlayerState::GetStoredClanRole(), 1);
  EXPECT_TRUE(PlayerState::GetStoredRaidFlag());
  PlayerState::ResetStoredClan();
  OnlineServices::ResetForTests();
  EXPECT_EQ(PlayerState::GetStoredClanName(), "");
  EXPECT_EQ(PlayerState::GetStoredClanRole(), PlayerState::kNoviceRole);
  // Sets the raid flag stored above back to false; the checks after ResetStoredClan look at the
  // name and the role alone.
  PlayerState::SetStoredRaidFlag(false, true);
}

TEST_F(PlayerStateTest, TheGameServersNewPlayerHoldsTrackedAndPlainCurrenciesAndConsumablesOfTheThreeKinds) {
  game_server::ServerPlayer player;
  // Uses the game server's own starting items, so a change on the server that the client's names
  // do not follow fails here.
  game_server::PlayerBook::GiveStartingItems(player);
  int tracked = 0;
  for (const auto& [name, value] : player.currencies)
    tracked += PlayerState::IsTracked(name) ? 1 : 0;
  EXPECT_GE(tracked, 1) << "the server and the client agree on the marker";
  // Together with the check above this needs at least one tracked and at least one plain currency.
  EXPECT_LT(tracked, static_cast<int>(player.currencies.size()));
  // Every starting consumable is an item of the shipped index, and each kind has one.
  pugi::xml_document index;
  ASSERT_TRUE(index.load_string(testing::ReadSourceFile("assets/data/content/item_index.xml").c_str()));
  std::map<std::string, std::string> types;
  for (pugi::xml_node item : index.document_element().child("entries").children("item")) {
    types[item.attribute("id").as_string()] = item.attribute("type").as_string();
  }
  std::set<std::string> kinds;
  for (const auto& [name, value] : player.consumables) {
    // Must come before the lookup by index below, which would add an unknown name with an empty
    // kind and hide the mistake.
    ASSERT_TRUE(types.contains(name)) << name;
    kinds.insert(types[name]);
  }
  for (std::string_view kind : online_names::kConsumableKinds) {
    EXPECT_TRUE(kinds.contains(std::string(kind))) << kind;
  }
  // The raid consumables are one of each kind, in the kinds' order, and a new player holds one
  // of each: a raid round can take any of them.
  for (std::size_t i = 0; i < online_names::kRaidConsumables.size(); ++i) {
    const std::string name(online_names::kRaidConsumables[i]);
    // Both lists are read at the same index, so they must keep the same order: reordering one
    // without the other fails here.
    EXPECT_EQ(types[name], online_names::kConsumableKinds[i]) << name;
    const auto held = std::find_if(player.consumables.begin(), player.consumables.end(),
                                   [&](const auto& item) { return item.first == name; });
    // Stops the test before the iterator is read, as a missing item leaves it at the end.
    ASSERT_NE(held, player.consumables.end()) << name;
    EXPECT_GE(held->second, 1) << name;
  }
}

}  // namespace
}  // namespace riposte
