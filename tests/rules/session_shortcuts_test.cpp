/*
 * Checks the static GameRules calls that other parts of the game use as shortcuts: local time
 * text, block messages, script triggers, restart, effect summaries, resource lookup, reminders and
 * panels. The calls reach the outside through installed hosts, so the fixture puts in recording
 * services and scripts; a test sets their answers, makes the call and then compares what was
 * recorded. Clock, profile and hosts are global state, which is why set-up installs them before
 * each test and a test that swaps a host does so before its first call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_hooks.h"
#include "device/device_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "generic/name_code_table.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/resources.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "rules/internal/rules_text_names.h"
#include "rules/rules_hosts.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using testing::RecordingRulesServices;
using testing::RecordingScripts;

// Holds shared pointers to the same recorders that the hosts use, so a test can change an answer
// or read a record at any point between two calls.
class SessionShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_ = std::make_shared<RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
    scripts_ = std::make_shared<RecordingScripts>();
    InstallTestGameServices(scripts_);
    ASSERT_TRUE(user_.load_string("<User/>"));
    // A pugixml node is only a handle into its document. The document is therefore a member that
    // lives through the whole test, and its parse is asserted before the node is taken.
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
  }
  void TearDown() override {
    // Tests that call SetOffset leave a fixed offset on the global clock; going back to the system
    // clock keeps it out of later tests.
    engine::DeviceClock::UseSystem();
    GameRules::ResetEntryForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    InstallTestGameServices(nullptr);
  }
  static void SetOffset(int seconds) {
    engine::DeviceClock::SetFixedOffsetSeconds(seconds);
    // Comes after the new offset is set, so nothing DeviceInfo took from the previous offset
    // carries over into the next case.
    DeviceInfo::ResetForTests();
  }

  std::shared_ptr<RecordingRulesServices> services_;
  std::shared_ptr<RecordingScripts> scripts_;
  pugi::xml_document user_;
};

TEST_F(SessionShortcutsTest, LocalTimeAddsTheDeviceOffsetThenSplitsTimeOfDayAndDay) {
  // 2000-02-29 00:00:00 UTC.
  constexpr int64_t kLeapDay = 951782400;
  struct Case {
    int64_t seconds;
    int offset;
    const char* text;
  };
  // The offset is added before the split into day and time. For the leap day row, 45296 s is
  // 12:34:56 and 19800 s is 5:30 h, which gives 18:04:56 on the same day; one second added to
  // 23:59:59 moves the last row on to 1 March.
  const Case cases[] = {
      {0, 0, "00:00:00 1970-01-01"},
      {86399, 0, "23:59:59 1970-01-01"},
      {86400, 0, "00:00:00 1970-01-02"},
      {3600, 7200, "03:00:00 1970-01-01"},
      // A negative offset crosses back into the day before 1970: the time of day stays 0..86399.
      {0, -3600, "23:00:00 1969-12-31"},
      {kLeapDay + 45296, 19800, "18:04:56 2000-02-29"},
      {kLeapDay + 86399, 1, "00:00:00 2000-03-01"},
  };
  for (const Case& c : cases) {
    SetOffset(c.offset);
    EXPECT_EQ(GameRules::FormatLocalTime(c.seconds), c.text) << c.seconds << " " << c.offset;
  }
}

TEST_F(SessionShortcutsTest, LocalTimeHandsTheFormattersTheTimeOfDayAndTheWholeDay) {
  // Returns the raw seconds instead of formatted text, so the test sees the two numbers handed
  // over and not only their rendering.
  class Formatters : public RecordingRulesServices {
   public:
    std::string FormatDuration(int64_t seconds) override { return "t" + std::to_string(seconds); }
    std::string FormatDate(int64_t seconds) override { return "d" + std::to_string(seconds); }
  };
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = std::make_shared<Formatters>(); });
  SetOffset(-60);
  // 86430 - 60 = 86370, which is still below 86400: the whole day is 0 and the time of day is
  // 86370. Splitting before adding the offset would give day 86400 and a negative time.
  EXPECT_EQ(GameRules::FormatLocalTime(86400 + 30), std::string("t86370") + rules_texts::kLocalTimeSeparator + "d0");
}

TEST_F(SessionShortcutsTest, TheBlockMessageFollowsTheBlockEndAgainstTheServerTime) {
  SetOffset(0);
  // Built with the same formatter as the message, under offset 0: 1000 s is 00:16:40 on the first
  // day. Only the choice of message is tested here, not the time format.
  const std::string until =
      std::string(rules_texts::kBlockPrefix) + GameRules::FormatLocalTime(1000) + rules_texts::kBlockSuffix;
  struct Case {
    std::optional<int64_t> blockEnd;
    int64_t serverNowMs;
    std::optional<std::string> body;  // none: no message box
  };
  // The block end is in seconds and the server time in milliseconds. An end of -1 is a block
  // without end, so it must not be taken for a time that passed long ago.
  const Case cases[] = {
      {std::nullopt, 0, std::nullopt},                  // no player state
      {-1, 5'000'000, std::string(rules_texts::kPermanentBlock)},
      {1000, 999'999, until},                            // 999 whole seconds: not reached
      {1000, 1'000'000, std::nullopt},                   // reached
      {0, 0, std::nullopt},                              // 0 has been reached from the start
  };
  for (const Case& c : cases) {
    // The recorder keeps adding to its list, so it is emptied for each case; otherwise a message
    // from an earlier row would count for this one.
    services_->messages.clear();
    services_->blockEnd = c.blockEnd;
    services_->serverNowMs = c.serverNowMs;
    // The return value tells whether a box was shown, so it has to agree with the recorded
    // messages in each row.
    EXPECT_EQ(GameRules::ShowBlockMessage(), c.body.has_value());
    if (c.body) {
      ASSERT_EQ(services_->messages.size(), 1u);
      EXPECT_EQ(services_->messages[0].first, rules_texts::kBlockTitle);
      EXPECT_EQ(services_->messages[0].second, *c.body);
    } else {
      EXPECT_TRUE(services_->messages.empty()) << c.serverNowMs;
    }
  }
}

TEST_F(SessionShortcutsTest, TimeReachedReadsThePlayerStateAgainstTheGameClock) {
  // This check compares with the game clock, not with serverNowMs as the block message does. The
  // limit is inclusive: at clock 100 an end of 100 is reached and 101 is not; -1 is not reached
  // either.
  GameData::SetClock(100);
  services_->blockEnd = std::nullopt;
  EXPECT_FALSE(GameRules::IsTimeReached()) << "no player state";
  services_->blockEnd = -1;
  EXPECT_FALSE(GameRules::IsTimeReached());
  services_->blockEnd = 100;
  EXPECT_TRUE(GameRules::IsTimeReached());
  services_->blockEnd = 101;
  EXPECT_FALSE(GameRules::IsTimeReached());
}

TEST_F(SessionShortcutsTest, TheBackupTriggerFiresOnlyWithoutProgressSync) {
  struct Case {
    bool syncAvailable;
    bool scriptsStart;
    std::vector<int> fired;
    int runs;
    bool tagCleared;  // the pending fight check ran
  };
  // Firing and starting are separate: in the second row trigger 8 is fired but no script answers,
  // so the call returns false, nothing runs and the fight tag stays. Only a started script leads
  // to the run and the pending fight check. With sync available the trigger is not even fired.
  const Case cases[] = {
      {true, true, {}, 0, false},
      {false, false, {8}, 0, false},
      {false, true, {8}, 1, true},
  };
  for (const Case& c : cases) {
    scripts_->fired.clear();
    scripts_->runs = 0;
    // Lists the triggers that a script answers; an empty list means firing starts nothing.
    scripts_->starting = c.scriptsStart ? std::vector<int>{8} : std::vector<int>{};
    services_->syncAvailable = c.syncAvailable;
    // A tag that names no set-up: the check clears it and does nothing else.
    GameData::Profile()->SetFightTag("group|node|fight");
    EXPECT_EQ(GameRules::FireBackupTrigger(), c.scriptsStart && !c.syncAvailable);
    EXPECT_EQ(scripts_->fired, c.fired);
    EXPECT_EQ(scripts_->runs, c.runs);
    EXPECT_EQ(GameData::Profile()->GetFightTag().empty(), c.tagCleared);
  }
}

TEST_F(SessionShortcutsTest, RestartStopsEverythingLogsThenRestartsThroughTheLoader) {
  // Looks into the log at the moment the loader is called. Checking the log after RestartGame
  // returns could not tell whether the reason was written before or after the restart.
  class Ordered : public RecordingRulesServices {
   public:
    explicit Ordered(const engine::LogCapture& log) : log_(log) {}
    void RestartThroughLoader() override {
      steps.push_back(log_.Contains("Restarting the game: bad data") ? "loader after log" : "loader before log");
    }

   private:
    const engine::LogCapture& log_;
  };
  engine::LogCapture log;
  auto ordered = std::make_shared<Ordered>(log);
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = ordered; });
  GameRules::RestartGame("bad data");
  // The whole list is compared, so a missing, added or moved step fails. The raid hub step comes
  // after the loader call, which means RestartGame goes on once that call returns.
  EXPECT_EQ(ordered->steps, (std::vector<std::string>{"online", "analytics", "scripts", "windows", "loader after log",
                                                     "raid hub"}));
  GameRules::OpenSupport();
  EXPECT_EQ(ordered->steps.back(), "support");
}

// Makes a new object on each call, so two effects named burn are different objects and can only be
// matched by their name.
std::shared_ptr<ItemDefinition> Effect(const std::string& name) {
  auto effect = std::make_shared<ItemDefinition>();
  effect->id = name;
  return effect;
}

TEST_F(SessionShortcutsTest, TheEffectSummaryCountsEachNameOnceWithinTheLimit) {
  FighterLoadout loadout;
  auto burn = Effect("burn");
  auto weapon = std::make_shared<ShopItem>();
  weapon->Id = "sword";
  weapon->FightDefinitions = {burn, Effect("bleed")};
  loadout.slotA = weapon;
  loadout.effectsA = {Effect("burn"), Effect("shield")};

  const auto summary = GameRules::SummarizeEffects(loadout, 10);
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& entry : summary) seen.emplace_back(entry.name, entry.count);
  // The loadout's own effects come first, then those of the item in slotA: burn and shield are
  // listed, the weapon's burn raises the first count to 2, and bleed is added last.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"burn", 2}, {"shield", 1}, {"bleed", 1}}));
  // An entry keeps the source of its first occurrence. The weapon's burn only adds to the count
  // and does not put the weapon into the entry.
  EXPECT_EQ(summary[0].item, nullptr) << "the first burn is the loadout's own";
  EXPECT_EQ(summary[2].item, weapon);

  // Names past the limit are left out, but a name already listed still counts.
  const auto two = GameRules::SummarizeEffects(loadout, 2);
  // With a limit of 2, burn and shield fill the list. The weapon's burn is still counted, so the
  // walk must not stop when the list is full; bleed is dropped.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].count, 2);
  EXPECT_TRUE(GameRules::SummarizeEffects(loadout, 0).empty());
}

TEST_F(SessionShortcutsTest, FindPlayerEffectLooksAtThePlayersLoadoutByExactName) {
  EXPECT_FALSE(GameRules::FindPlayerEffect("burn").has_value()) << "nothing on the player's loadout";
  auto weapon = std::make_shared<ShopItem>();
  weapon->Id = "sword";
  weapon->FightDefinitions = {Effect("burn")};
  // Set after the first lookup found nothing, so the next lookup has to read the loadout again and
  // not reuse an earlier answer.
  GameData::Profile()->GetLoadout()->slotA = weapon;

  const auto found = GameRules::FindPlayerEffect("burn");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->item, weapon);
  EXPECT_FALSE(GameRules::FindPlayerEffect("Burn").has_value()) << "ordinal comparison";
  EXPECT_FALSE(GameRules::FindPlayerEffect("bleed").has_value());
}

TEST_F(SessionShortcutsTest, ResourcesAreLookedUpBelowTheDataFolderOnly) {
  engine::Resources::RegisterNew<engine::TextAsset>("data/shortcut_probe", std::string("x"));
  struct Case {
    const char* name;
    bool exists;
  };
  // Names are given relative to the data folder. The third one would lead back to the registered
  // asset if its path were resolved, yet it must answer false, as must a leading slash, a
  // backslash and an empty name.
  const Case cases[] = {
      {"shortcut_probe", true}, {"missing_probe", false}, {"../data/shortcut_probe", false},
      {"/data/shortcut_probe", false}, {"a\\shortcut_probe", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GameRules::ResourceExists(c.name), c.exists) << c.name;
}

TEST_F(SessionShortcutsTest, ScreenChangesNameBothPlacesForTheScripts) {
  scripts_->starting = {19};
  EXPECT_TRUE(GameRules::FireScreenChangeTrigger(1, 99));
  EXPECT_FALSE(scripts_->slots[rules_texts::kPlaceFromSlot].empty());
  // Code 99 gets the table's fallback name, so a script finds text in the slot for an unknown
  // place too.
  EXPECT_EQ(scripts_->slots[rules_texts::kPlaceToSlot], NameCodeTable::FallbackName());
  EXPECT_EQ(scripts_->fired, std::vector<int>{19});
  EXPECT_EQ(scripts_->runs, 1);
}

TEST_F(SessionShortcutsTest, TheReturnReminderUsesTheConfiguredDelay) {
  GameRules::ScheduleReturnReminder();
  EXPECT_EQ(services_->cancelled, std::vector<int>{1});
  // The reminder is cancelled and scheduled under the same id, 1. The delay is read from
  // RuleState, so the test follows a changed setting.
  EXPECT_EQ(services_->scheduled,
            (std::vector<std::pair<int, int64_t>>{{1, RuleState::GetNotificationDelaySeconds()}}));
}

TEST_F(SessionShortcutsTest, AOnePerPlayerItemAlreadyOwnedIsNotOffered) {
  class Owning : public RuleHooks {
   public:
    bool OwnsItem(const std::string& id) const override { return id == "owned"; }
  };
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<Owning>(); });
  auto item = [](const char* id, bool oneOnly) {
    auto shop = std::make_shared<ShopItem>();
    shop->Id = id;
    shop->OneOnly = oneOnly;
    return shop;
  };
  // Ownership alone does not remove an item: the owned one without OneOnly stays, the owned one
  // with it goes, and the rest keep their order.
  const auto list = GameRules::CollectAvailableItems({item("owned", true), item("owned", false), item("new", true)});
  // Taken out before the assertion below, which leaves the test on failure; the fixture's TearDown
  // does not reset this host.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0]->OneOnly);
  EXPECT_EQ(list[1]->Id, "new");
}

TEST_F(SessionShortcutsTest, PanelsComeFromTheInterfaceUtilities) {
  EXPECT_FALSE(GameRules::InstantiatePanel("shop", nullptr));
  EXPECT_FALSE(GameRules::InstantiatePanelFor(nullptr, nullptr));
  // The recording services hand back no panel, so the recorded steps are what proves that both
  // calls arrived, the second one even with a null item.
  EXPECT_EQ(services_->steps, (std::vector<std::string>{"panel shop", "panel for none"}));
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
  EXPECT_FALSE(GameRules::InstantiatePanel("shop", nullptr)) << "nothing is made without the interface";
}

}  // namespace
}  // namespace riposte
