// Window 30 and its button over the slot's service with a recording host: the views it builds
// and reuses, what an active and a completed quest show, the countdown and the forced price,
// and the button's picture and badge.
#include "online/quests/daily_quest_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight_view/reward_panels.h"
#include "foundation/event_hub.h"
#include "online/quests/daily_quest_button.h"
#include "online/quests/daily_quest_service.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/daily_quest_host_fake.h"
#include "tests/support/daily_quest_records.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/loot_row_text.h"

namespace riposte {
namespace {

namespace p = protocol;

// Puts a quest table and a known currency into the shared content and gives the shared quest
// service a recording host with a fixed clock. Each test then applies quest lists to that service
// and reads the window or the button back through ids, labels and state dumps. Two tests fill a
// single view directly, so that one open window can step through several quest states. The service
// outlives a test, so the fixture takes it offline both before and after.
constexpr std::int64_t kNowMs = 1'800'000'000'000;

// A finish time of 0 leaves the quest active, while a past time makes it completed. Progress is 2
// when the maximum is above 1 and 0 otherwise, so the default gives 2 of 5 and a maximum of 1
// gives 0 of 1.
std::shared_ptr<p::DailyQuest> DailyQuestWindowQuest(std::int32_t id, std::int32_t max = 5,
                                                     std::int64_t finishMs = 0,
                                                     std::int32_t gems = 0) {
  return testing::MakeQuest({.id = id, .cur = max > 1 ? 2 : 0, .max = max, .finishMs = finishMs, .gems = gems});
}

DailyQuestsPtr WindowQuestList(std::vector<std::shared_ptr<p::DailyQuest>> quests) {
  return testing::MakeQuests(std::move(quests));
}

class DailyQuestWindowTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    EventHub::Instance();
    auto table = std::make_shared<DailyQuestTable>();
    table->RefreshDelaySeconds = 3600;
    table->ForceStepSeconds = 3600;
    table->ForceGemsPerStep = 10;
    // Kind 2 counts with a bar, kind 3 with a mark.
    for (const auto& [id, kind] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}, {4, 2}, {5, 2}}) {
      DailyQuestDef def;
      def.id = id;
      def.description = "Quest " + std::to_string(id);
      def.goal.kind = kind;
      table->quests[id] = def;
    }
    // The content is handed this same object, so a test can change a delay through table_ after
    // the window has opened and the views still follow it.
    table_ = table;
    GameContent::Service()->SetDailyQuests(table);
    // The quests' currency, known to the content, so its reward shows its icon.
    auto index = std::make_shared<ItemIndexTable>();
    ItemIndexEntry coins;
    coins.id = "coins";
    coins.type = "currency";
    index->items = {coins};
    GameContent::Service()->SetItemIndex(index);
    service_ = OnlineServices::Current().Quests();
    service_->SetHost(host_);
    // Drops what an earlier test left in the shared service, because the counts of new quests
    // below rely on a fresh start.
    service_->OnWentOffline();
    host_->nowMs = kNowMs;
  }
  void TearDown() override {
    // The button test opens no window, so the handle can be empty. The window goes first, while
    // the service still has its host.
    if (window_) engine::Object::DestroyImmediate(window_->gameObject());
    service_->SetHost(nullptr);
    service_->OnWentOffline();
    GameContent::Service()->SetItemIndex(nullptr);
    LocalizedEngineTest::TearDown();
  }
  void Open() {
    window_ = engine::GameObject::CreateWith<engine::RectTransform>("Quests")->AddComponent<DailyQuestWindow>();
    window_->OpenFromArgs({});
  }
  std::vector<std::int32_t> Ids() const {
    std::vector<std::int32_t> ids;
    for (const auto& view : window_->Views) ids.push_back(view->QuestId());
    return ids;
  }

  std::shared_ptr<testing::RecordingDailyQuestHost> host_ = std::make_shared<testing::RecordingDailyQuestHost>();
  std::shared_ptr<DailyQuestService> service_;
  std::shared_ptr<DailyQuestTable> table_;
  engine::Ref<DailyQuestWindow> window_;
};

TEST_F(DailyQuestWindowTest, ViewsAreBuiltOnceAndReusedForReplacedQuests) {
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(1), DailyQuestWindowQuest(2)}));
  // Two lists are needed to get a new quest: the count is 1 because only quest 3 was absent from
  // the list before.
  service_->Apply(WindowQuestList(
      {DailyQuestWindowQuest(1), DailyQuestWindowQuest(2), DailyQuestWindowQuest(3)}));
  ASSERT_EQ(service_->NewQuestCount(), 1);
  Open();
  EXPECT_EQ(service_->NewQuestCount(), 0) << "opening shows the new quests";
  ASSERT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3}));
  const auto first = window_->Views[0];
  const auto second = window_->Views[1];

  // Quest 4 takes the place of quest 2 in the list. The pointers saved above prove that the second
  // view was refilled and not rebuilt, and that the first one stayed where it was.
  service_->Apply(WindowQuestList(
      {DailyQuestWindowQuest(1), DailyQuestWindowQuest(4), DailyQuestWindowQuest(3)}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 4, 3})) << "the vanished quest's view shows the new one";
  EXPECT_EQ(window_->Views[1], second);
  EXPECT_EQ(window_->Views[0], first);
  EXPECT_EQ(service_->NewQuestCount(), 0) << "a refresh while open resets the badge too";

  log().Clear();
  // A fourth quest is more than the window has room for: it keeps its three views and logs an
  // error. The log was cleared just before, so the error can only come from this list.
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(1), DailyQuestWindowQuest(4),
                                   DailyQuestWindowQuest(3), DailyQuestWindowQuest(5)}));
  EXPECT_EQ(window_->Views.size(), 3u);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "the limit is 3"));

  window_->CloseWithResult(std::nullopt);
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(1)}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 4, 3})) << "a closed window no longer follows";
}

TEST_F(DailyQuestWindowTest, AnActiveQuestShowsItsProgressRatingAndRewards) {
  struct Case {
    const char* what;
    std::shared_ptr<p::DailyQuest> quest;
    const char* dump;
    const char* rewards;
  } const cases[] = {
      {"kind 2: the bar, one reward", DailyQuestWindowQuest(1), "quest=1 active bar rewards=200",
       "misc.coins 150"},
      {"kind 3: the mark, coins and gems", DailyQuestWindowQuest(2, 5, 0, 7),
       "quest=2 active mark rewards=160", "misc.coins 150; icons/items/gems 7"},
      {"a maximum of 1: texts only", DailyQuestWindowQuest(3, 1),
       "quest=3 active texts rewards=200", "misc.coins 150"},
  };
  // Quest 9 has no definition in the table. It merely lets the window open and a view be created,
  // and each Fill below replaces it.
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(9)}));
  Open();
  auto view = window_->CreateView(0, DailyQuestWindowQuest(9));
  // The same view is filled again for each case, so parts shown by one quest must be hidden by the
  // next. Quest 3 is of kind 2 and would show a bar, but its maximum of 1 leaves only the texts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->Fill(c.quest);
    EXPECT_EQ(view->DumpState(), c.dump);
    EXPECT_EQ(testing::LootRowText(*view->rewardIcons), c.rewards);
    EXPECT_EQ(view->titleLabel->GetText(), "Quest " + std::to_string(c.quest->get_id()));
    EXPECT_EQ(view->ratingLabel->GetText(), "+ 30");
    EXPECT_TRUE(view->renewButton->gameObject()->activeSelf()) << "never renewed: free";
  }
  EXPECT_EQ(view->progressLabel->GetText(), "0/1");
}

TEST_F(DailyQuestWindowTest, ACompletedQuestCountsDownAndOffersItsPrice) {
  // The price is 10 gems for each full hour left plus one more step. 4,000 s hold one full hour,
  // so 2 steps cost 20; 90,000 s are exactly 25 hours and cost 26 steps, 260; 59 s still cost 10.
  // The timer leaves out days and hours that are zero.
  struct Case {
    std::int64_t secondsLeft;
    const char* timer;
    const char* caption;
  } const cases[] = {
      {90'000, "1:01:00:00", "260"},
      {86'399, "23:59:59", "240"},
      {4'000, "01:06:40", "20"},
      {59, "00:59", "10"},
  };
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(9)}));
  Open();
  auto view = window_->CreateView(0, DailyQuestWindowQuest(9));
  // The fixture's delay of one hour could not leave 90,000 s on the clock, so the delay is raised
  // above the longest case.
  table_->RefreshDelaySeconds = 200'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsLeft);
    // Finished so that the refresh comes that many seconds from now.
    const std::int64_t finish = kNowMs - (200'000 - c.secondsLeft) * 1000;
    // For 4,000 s left the quest finished 196,000 s ago, and the delay of 200,000 s puts its
    // refresh 4,000 s ahead of the host's clock.
    view->Fill(DailyQuestWindowQuest(1, 5, finish));
    EXPECT_FALSE(view->IsActive());
    EXPECT_FALSE(view->renewButton->gameObject()->activeSelf());
    EXPECT_EQ(view->timerLabel->GetText(), c.timer);
    EXPECT_EQ(view->forceRenewButton->caption->GetText(), c.caption);
    EXPECT_TRUE(view->priceIcon->activeSelf());
  }
  // At the refresh time: no price, no button.
  view->Fill(DailyQuestWindowQuest(1, 5, kNowMs - 200'000'000));
  EXPECT_FALSE(view->forceRenewButton->gameObject()->activeSelf());
  EXPECT_FALSE(view->priceIcon->activeSelf());
  // Invoking the event reaches the handler even though the button is hidden, so this checks that
  // the handler itself sends nothing once no price is left.
  view->forceRenewButton->onClick().Invoke();
  EXPECT_TRUE(host_->sent.empty());
}

TEST_F(DailyQuestWindowTest, TheButtonShowsOpenQuestsAndCountsNewOnes) {
  DailyQuestButton::RegisterPrefab();
  auto parent = engine::GameObject::CreateWith<engine::RectTransform>("Parent");
  auto button = DailyQuestButton::Create(parent->transform());
  ASSERT_TRUE(button);
  button->Awake();
  EXPECT_TRUE(button->IsSetUp());
  EXPECT_FALSE(button->BadgeShown());
  EXPECT_EQ(button->IconName(), "daily_button_off");

  service_->Apply(WindowQuestList({DailyQuestWindowQuest(1)}));
  EXPECT_EQ(button->IconName(), "daily_button_on") << "an open quest lights it";
  // Zero hides the badge, so its text and picture are not checked then. 7 fits the small picture,
  // while the two digits of 12 need the wide one.
  struct Case {
    int count;
    bool shown;
    const char* picture;
  } const cases[] = {{0, false, ""}, {7, true, "ui/daily/badge_small"}, {12, true, "ui/daily/badge_wide"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    service_->SetNewQuestCount(c.count);
    EXPECT_EQ(button->BadgeShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(button->badgeLabel->GetText(), std::to_string(c.count));
      EXPECT_EQ(button->badgeImage->GetPath(), c.picture);
    }
  }
  // The same quest now carries a finish time, which leaves no open quest in the list.
  service_->Apply(WindowQuestList({DailyQuestWindowQuest(1, 5, kNowMs)}));
  EXPECT_EQ(button->IconName(), "daily_button_off") << "every quest done";
  engine::Object::DestroyImmediate(parent);
  service_->SetNewQuestCount(3);  // the destroyed button no longer listens
}

}  // namespace
}  // namespace riposte
