// The raid result pages: the reward rows and their number formats, the boss page's wait, the
// damage page's numbers and titles, the daily quests the page keeps and shows, the loot chest's
// sound, and the damage and daily-quests pages as the player sees them.
#include "online/raids/raid_result_pages.h"
#include "online/quests/daily_quest_reward_page.h"

#include <gtest/gtest.h>

#include "data/content_service.h"
#include "data/content_tables.h"

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_facade.h"
#include "online/online_session.h"
#include "online/online_hosts.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "platform/engine/prefabs.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"
#include "rules/raid_round_report.h"
#include "tests/platform/ui/ui_fixture.h"
#include "support/quiet_raid_sources.h"
#include "tests/support/golden_picture.h"
#include "tests/support/loot_row_text.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

namespace p = protocol;

// One hour, 60 x 60 x 1000 ms. The battles built here start at 0, so this is also the moment on
// the test clock at which such a battle ends.
constexpr std::int64_t kRaidResultPagesHourMs = 3600000;

// Builds a battle that starts at server time 0, so its end equals durationMs and a test sets the
// time left through now_ alone. The boss keeps 500 of 1000 health, so the battle is not one whose
// boss is already dead.
std::shared_ptr<p::RaidBattleInfo> ResultPagesBattle(std::int64_t durationMs) {
  auto info = std::make_shared<p::RaidBattleInfo>();
  info->set_battle_id(1);
  auto boss = std::make_shared<p::RaidBoss>();
  boss->set_boss_id(11);
  boss->set_cur_hp(500);
  boss->set_max_hp(1000);
  info->set_boss(boss);
  auto start = std::make_shared<p::Timestamp>();
  start->set_value(0);
  info->set_start_time(start);
  info->set_max_duration_ms(durationMs);
  return info;
}

// Puts each page on a test canvas with all time taken from now_. The battle sources and the
// scheduler both read that one field, so a test moves the server clock by assigning it before it
// fills a page.
class RaidResultPagesTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Localization::Init();
    OnlineServices::ResetForTests();
    // The round report is shared by the whole process, and the damage page takes its numbers from
    // it. Values left by an earlier test would show up in the next one.
    RaidRoundReport::Current().Reset();
    // Round time 60 s: the last round starts a minute before the battle's end.
    OnlineServices::Current().raidBattleSources = {
        [this] { return now_; }, [] { return std::int64_t{60000}; },
        [](std::int32_t) { return 0.0f; }, [] { return std::int64_t{7}; }};
    RaidClient::Instance().SetSources(testing::QuietRaidSources(scheduler_));
    // Make looks templates up by name, so the prefabs have to be registered before the first page
    // is made.
    RaidResultPagePrefabs::Register();
  }
  void TearDown() override {
    // The first source captures this fixture. It is dropped here so that nothing can call into the
    // fixture after it is destroyed.
    OnlineServices::Current().raidBattleSources = {};
    RaidRoundReport::Current().Reset();
    OnlineServices::ResetForTests();
    UiTest::TearDown();
  }
  template <class Page>
  engine::Ref<Page> Make(const char* prefab) {
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(prefab), canvasRect(), false);
    return go->GetComponent<Page>();
  }
  // Reads the rows in page order as (label, value) pairs, so a single comparison checks the texts,
  // the order and the absence of extra rows.
  static std::vector<std::pair<std::string, std::string>> RowTexts(const RewardPage& page) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : page.Rows()) rows.emplace_back(row->label->GetText(), row->valueLabel->GetText());
    return rows;
  }

  // Server time in milliseconds. It is declared before scheduler_, whose clock reads it, so it is
  // initialised first.
  std::int64_t now_ = 0;
  ServerTimeScheduler scheduler_{[this] { return now_; }};
};

// A rating of 0 gives no row, while the total row stands in every case and holds the sum: 60 + 2 +
// 0 shows 62. The place only changes the label of the place row, never a value.
TEST_F(RaidResultPagesTest, TheRewardPageShowsOneRowPerRatingAndThePlainTotal) {
  const std::string base = Localization::Get(RewardPage::kBaseAlias);
  const std::string place = Localization::Get(RewardPage::kPlaceAlias);
  const std::string damage = Localization::Get(RewardPage::kDamageAlias);
  const std::string total = Localization::Get("raid.result.total");
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // The place goes to Fill separately from the reward, as it is no part of BattleReward in this
  // test. With place 0 the label stays the bare text; with 3 the text is put through the place
  // format.
  struct Case {
    const char* name;
    std::int32_t baseRating, posRating, damageRating, place;
    Rows rows;
  } const cases[] = {
      {"all three ratings 0: only the total", 0, 0, 0, 2, {{total, "0"}}},
      {"place 0 leaves the place text unformatted", 0, 5, 0, 0, {{place, "5"}, {total, "5"}}},
      {"a place formats the place text", 60, 2, 0, 3,
       {{base, "60"}, {Localization::Get("raid.result.place_format", {place, "3"}), "2"}, {total, "62"}}},
      {"the rows group their digits with spaces, the total in the plain format", 1234567, 0, 0, 1,
       {{base, "1 234 567"}, {total, "1,234,567"}}},
      {"the damage row", 0, 0, 40, 1, {{damage, "40"}, {total, "40"}}},
  };
  for (const Case& c : cases) {
    auto page = Make<RewardPage>(RaidResultPagePrefabs::kRewardPage);
    p::BattleReward reward;
    reward.set_base_rating(c.baseRating);
    reward.set_pos_rating(c.posRating);
    reward.set_damage_rating(c.damageRating);
    page->Fill(&reward, c.place);
    EXPECT_EQ(RowTexts(*page), c.rows) << c.name;
    engine::Object::DestroyImmediate(page->gameObject());
  }
}

// The battle ends at 3 600 000 ms and a round takes 60 000 ms. At 3 570 000 the last round is
// running and 30 000 ms remain, so the page waits 30 s. At 3 599 500 only half a second remains
// and the one second minimum applies. At 10 000 it is not the last round, and the minimum applies
// again.
TEST_F(RaidResultPagesTest, TheBossPageWaitsForTheLastRoundsSecondsAndAtLeastOne) {
  struct Case {
    const char* name;
    std::int64_t now;
    float seconds;
  } const cases[] = {
      {"not in the last round: one second", 10000, 1.0f},
      {"in the last round: what is left of the battle", kRaidResultPagesHourMs - 30000, 30.0f},
      {"half a second left: still one", kRaidResultPagesHourMs - 500, 1.0f},
  };
  for (const Case& c : cases) {
    // The clock is set before Fill because the wait is worked out from the time left at that
    // moment.
    now_ = c.now;
    auto page = Make<RaidBossPage>(RaidResultPagePrefabs::kBossPage);
    int done = 0;
    page->Done().AddListener([&] { ++done; });
    const auto battle = ResultPagesBattle(kRaidResultPagesHourMs);
    page->Fill(battle.get());
    EXPECT_FLOAT_EQ(page->CloseSeconds(), c.seconds) << c.name;
    ASSERT_EQ(page->Texts().size(), 4u);
    // Text 3 is text 0 with three dots added, so the four texts read as a line whose dots grow.
    EXPECT_EQ(page->Texts()[3], page->Texts()[0] + "...") << c.name;
    EXPECT_EQ(page->label->GetText(), page->Texts()[0]);
    // At 60 frames a second this stops 6 frames before the close, and the next 12 frames pass it
    // by 6. For 30 s that is 1794 frames, then 1806 around a close at 1800. The margin keeps
    // rounding in the frame times from deciding the result.
    Frames(static_cast<int>(c.seconds * 60.0f) - 6);
    EXPECT_EQ(done, 0) << c.name;
    Frames(12);
    EXPECT_EQ(done, 1) << c.name << ": done once, by itself";
    engine::Object::DestroyImmediate(page->gameObject());
  }
  // The label steps through the texts and wraps.
  now_ = 0;
  auto page = Make<RaidBossPage>(RaidResultPagePrefabs::kBossPage);
  // Half a second is 30 frames, the same distance as between two samples below, so each sample
  // sees the next text.
  page->animationInterval = 0.5f;
  // Filling without a battle must work too; the animation does not depend on one.
  page->Fill(nullptr);
  // Ten seconds outlast the sampling, which takes 15 + 5 x 30 = 165 frames or 2.75 s, so the page
  // does not finish while its label is being read.
  page->StartClose(10.0f);
  // Samples between the steps, never on one.
  Frames(15);
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    shown.push_back(page->label->GetText());
    Frames(30);
  }
  // With four texts, the fifth sample is back at the first.
  EXPECT_EQ(shown[4], shown[0]);
  EXPECT_NE(shown[1], shown[0]);
}

// A refused round shows a dash and keeps the prefab's title. An accepted one shows base, missile
// and summed damage, 12 345 + 655 = 13 000, under a title that depends on the time the battle has
// left.
TEST_F(RaidResultPagesTest, TheDamagePageShowsTheRoundOnlyWhenTheServerTookIt) {
  RaidRoundReport::Current().baseDamage = 12345;
  RaidRoundReport::Current().missileDamage = 655;
  auto rejected = Make<RaidDamagePage>(RaidResultPagePrefabs::kDamagePage);
  // Read before Fill, so the comparison below is with the title the prefab came with.
  const std::string title = rejected->titleLabel->get_Alias();
  rejected->Fill(false);
  EXPECT_EQ(rejected->titleLabel->get_Alias(), title) << "the prefab's texts stay";
  EXPECT_EQ(rejected->baseLabel->GetText(), "-");

  // With now_ at 0 the duration is also the time left. 999 ms is just under the one second that
  // still counts as a running battle, and having no battle is treated like one that has ended.
  struct Case {
    const char* name;
    std::int64_t battleMs;  // 0: no battle held
    const char* prefix;
    int variants;
  } const cases[] = {
      {"time left: a cheer", kRaidResultPagesHourMs, RaidDamagePage::kRunningTitlePrefix,
       RaidDamagePage::kRunningTitles},
      {"under a second left: the battle's end", 999, RaidDamagePage::kOverTitlePrefix,
       RaidDamagePage::kOverTitles},
      {"no battle: the battle's end", 0, RaidDamagePage::kOverTitlePrefix,
       RaidDamagePage::kOverTitles},
  };
  for (const Case& c : cases) {
    // The client keeps its battle between turns of the loop. Without this the last case would
    // still see the battle of the case before.
    RaidClient::Instance().ClearBattle();
    if (c.battleMs > 0) RaidClient::Instance().ApplyBattleInfo(ResultPagesBattle(c.battleMs), std::nullopt);
    auto page = Make<RaidDamagePage>(RaidResultPagePrefabs::kDamagePage);
    page->Fill(true);
    EXPECT_EQ(page->baseLabel->GetText(), "12 345") << c.name;
    EXPECT_EQ(page->missileLabel->GetText(), "655") << c.name;
    EXPECT_EQ(page->totalLabel->GetText(), "13 000") << c.name;
    const std::string alias = page->titleLabel->get_Alias();
    bool known = false;
    // The title is one of several numbered variants, counted from 1, so any number in the range is
    // accepted.
    for (int i = 1; i <= c.variants; ++i) known = known || alias == RaidDamagePage::TitleAlias(c.prefix, i);
    EXPECT_TRUE(known) << c.name << ": " << alias;
    // An alias that comes back unchanged is taken as a missing text. Only the variant shown in
    // this run is checked.
    EXPECT_NE(Localization::Get(alias), alias) << "every title variant has a text";
    engine::Object::DestroyImmediate(page->gameObject());
  }
}

// Builds a quest whose reward tells it apart: the gems are ten times the id, so quest 4 shows 40
// and quest 5 shows 50, while the two potions are the same for each.
std::shared_ptr<p::DailyQuest> RaidResultPagesQuest(std::int32_t id, std::int32_t progress,
                                                    std::int32_t goal, bool done) {
  auto quest = std::make_shared<p::DailyQuest>();
  quest->set_id(id);
  quest->set_cur_progress(progress);
  quest->set_max_progress(goal);
  // Only a finished quest gets a finish time; an open one leaves the field unset.
  if (done) {
    auto finish = std::make_shared<p::Timestamp>();
    finish->set_value(1'800'000'000'000);
    quest->set_finish_time(finish);
  }
  auto loot = std::make_shared<p::Loot>();
  loot->set_gems(id * 10);
  auto item = std::make_shared<p::CountableItem>();
  item->set_name("potion");
  item->set_value(2);
  loot->get_consumables().push_back(item);
  quest->set_loot(loot);
  return quest;
}

// The service's completed list as two lists make it: the quests open in the first, done in the
// second.
void CompleteQuests(const std::vector<std::int32_t>& ids) {
  const auto service = OnlineServices::Current().Quests();
  // Going offline empties the service's lists, so quests from an earlier call cannot mix with the
  // new ones.
  service->OnWentOffline();
  auto before = std::make_shared<p::DailyQuests>();
  auto after = std::make_shared<p::DailyQuests>();
  for (std::int32_t id : ids) {
    before->get_quests().push_back(RaidResultPagesQuest(id, 1, 5, false));
    after->get_quests().push_back(RaidResultPagesQuest(id, 5, 5, true));
  }
  // The open list has to go in first. A quest counts as newly completed by going from 1 of 5 to 5
  // of 5 between two lists.
  service->Apply(before);
  service->Apply(after);
}

// The quests' consumable, known to the content, so its reward shows its icon.
void KnowThePotion() {
  auto index = std::make_shared<ItemIndexTable>();
  ItemIndexEntry potion;
  potion.id = "potion";
  potion.type = "consumable";
  index->items = {potion};
  GameContent::Service()->SetItemIndex(index);
}

// The row's icons that stand on screen: the ones taken away before are gone from it.
int ShownIcons(const ItemIconSpawner& row) {
  int shown = 0;
  for (int i = 0; i < row.container->childCount(); ++i) shown += row.container->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  return shown;
}

// Showing a reward takes its quest off the service's list. Show takes quest 4 and leaves one, the
// first press takes quest 5, and the second press finds the list empty and reports done.
TEST_F(RaidResultPagesTest, TheDailyQuestsPageShowsEachCompletedQuestsRewardThenIsDone) {
  KnowThePotion();
  CompleteQuests({4, 5});
  auto page = Make<DailyQuestsPage>(RaidResultPagePrefabs::kDailyQuestsPage);
  int done = 0;
  page->Done().AddListener([&done] { ++done; });
  page->Show();
  EXPECT_EQ(page->ShownQuestId(), 4);
  EXPECT_EQ(testing::LootRowText(*page->rewardView), "ui/items/potion 2; icons/items/gems 40");
  EXPECT_EQ(OnlineServices::Current().Quests()->CompletedQuests().size(), 1u) << "a shown reward leaves the list";
  page->nextButton->onClick().Invoke();
  EXPECT_EQ(page->ShownQuestId(), 5);
  EXPECT_EQ(testing::LootRowText(*page->rewardView), "ui/items/potion 2; icons/items/gems 50") << "the row shows the second quest's reward alone";
  // One potion icon and one gems icon. Four would mean that the first quest's icons were still
  // standing in the row.
  EXPECT_EQ(ShownIcons(*page->rewardView), 2);
  EXPECT_EQ(done, 0);
  page->nextButton->onClick().Invoke();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(OnlineServices::Current().Quests()->HasCompletedQuests());
  // Offline in between empties the same list: the next press ends the page.
  CompleteQuests({6, 7});
  // The same page is shown again and its listener stays attached, so done goes on from 1.
  page->Show();
  // Quest 7 was still waiting at this point. The page must look at the service's list on each
  // press, not at a copy taken in Show.
  OnlineServices::Current().Quests()->OnWentOffline();
  page->nextButton->onClick().Invoke();
  EXPECT_EQ(done, 2);
  engine::Object::DestroyImmediate(page->gameObject());
}

// The sound's name is built from the container's name between a fixed prefix and suffix.
TEST_F(RaidResultPagesTest, TheLootContainerPagePlaysItsContainersOpeningSound) {
  const std::string sound = std::string(LootContainerPage::kSoundPrefix) + "chest_large" + LootContainerPage::kSoundSuffix;
  auto page = Make<LootContainerPage>(RaidResultPagePrefabs::kLootContainerPage);
  page->Fill("raid_chest", "chest_large");
  int played = 0;
  // Only an entry with a handle of 0 or more counts as played, so a request for a sound that could
  // not start does not pass.
  for (const auto& [name, handle] : SoundFacade::RecentList()) played += name == sound && handle >= 0 ? 1 : 0;
  EXPECT_EQ(played, 1) << "the shipped chest has its sound";
}

// The report's 4820 and 180 add up to a total of 5000 in the picture. The battle has an hour left,
// which selects the running titles.
TEST_F(RaidResultPagesTest, TheDamagePageLooksAsDrawn) {
  RaidRoundReport::Current().baseDamage = 4820;
  RaidRoundReport::Current().missileDamage = 180;
  RaidClient::Instance().ApplyBattleInfo(ResultPagesBattle(kRaidResultPagesHourMs), std::nullopt);
  auto page = Make<RaidDamagePage>(RaidResultPagePrefabs::kDamagePage);
  page->Fill(true);
  // One title, whatever the draw: the picture shows the first cheer.
  page->titleLabel->SetAlias(RaidDamagePage::TitleAlias(RaidDamagePage::kRunningTitlePrefix, 1));
  Frame();
  // Layout is brought up to date before the capture, so the picture does not depend on when the
  // canvases would next rebuild.
  engine::Canvas::ForceUpdateCanvases();
  testing::ExpectPictureLooksLikeGolden(engine::ScreenCapture::RenderFrame(),
                                        "tests/online/raids/golden/raid_damage_page.png");
}

TEST_F(RaidResultPagesTest, TheDailyQuestsPageLooksAsDrawn) {
  auto table = std::make_shared<DailyQuestTable>();
  DailyQuestDef def;
  def.id = 2;
  def.description = "Win {0} fights";
  def.goal.kind = 1;
  def.goal.count = 5;
  // The key has to match the id passed to CompleteQuests below, as that is how the quest finds its
  // description and goal.
  table->quests[2] = def;
  GameContent::Service()->SetDailyQuests(table);
  KnowThePotion();
  // Quest 2 brings two potions and 20 gems, which is the reward row in the picture.
  CompleteQuests({2});
  auto page = Make<DailyQuestsPage>(RaidResultPagePrefabs::kDailyQuestsPage);
  page->Show();
  Frame();
  engine::Canvas::ForceUpdateCanvases();
  testing::ExpectPictureLooksLikeGolden(engine::ScreenCapture::RenderFrame(),
                                        "tests/online/raids/golden/raid_daily_quests_page.png");
}

}  // namespace
}  // namespace riposte
