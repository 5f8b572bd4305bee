// The achievements tab: which records each group lists, what the info panel offers, and a
// claim that pays once.
#include "screens/collection/achievement_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_screen.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// Builds a stage that pays nothing unless coins or gems are given. Tests that need a claimable
// stage must therefore pass a reward as well as call SetClaimable.
AchievementStagePtr Stage(const std::string& id, int32_t target, int32_t coins = 0, int32_t gems = 0,
                          bool hidden = false) {
  auto stage = std::make_shared<AchievementStage>();
  stage->id = id;
  stage->threshold = target;
  stage->firstReward = coins;
  stage->secondReward = gems;
  stage->hidden = hidden;
  return stage;
}

AchievementTrack Group(const std::string& name, std::vector<AchievementStagePtr> stages) {
  AchievementTrack track;
  track.name = name;
  track.stages = std::move(stages);
  return track;
}

// Flattens rows to "id@level", so one comparison checks the order, the choice of records and the
// progress shown. A row for w5 at level 5 becomes "w5@5".
std::vector<std::string> Listed(const std::vector<AchievementRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.record->id + "@" + std::to_string(row.level));
  return out;
}

// Within a group, claimed records come first, then open ones in order up to and including the
// first whose target is above the level. Groups keep the order they are passed in.
TEST(AchievementRowsTest, GroupsListTheirClaimsThenOpenRecordsUpToTheFirstUnreached) {
  // Kept in a variable because the stage is revealed further down; the group holds the same
  // object, so the change reaches it without rebuilding the groups.
  auto secret = Stage("secret", 2, 5, 0, true);
  const std::vector<AchievementTrack> groups = {
      Group("wins", {Stage("w1", 1), Stage("w5", 5), Stage("w10", 10), Stage("w20", 20)}),
      Group("hits", {Stage("h1", 1), Stage("h2", 2)}),
      Group("hidden", {secret, Stage("s3", 3)}),
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int32_t>> levels;
    std::vector<std::string> claimed;
    std::vector<std::string> rows;
  };
  // In the third case wins stands at 5 with w1 claimed. w1 shows its own target as level (w1@1),
  // w5 is reached because 5 equals its target, and w10 is the first unreached one, so it is listed
  // and w20 is not. A group without an entry in the levels counts as level 0.
  const Case cases[] = {
      {"no progress entries: the first open record of each group at level 0", {}, {},
       {"w1@0", "h1@0", "s3@0"}},
      {"claims first at full progress, then open records", {}, {"w5", "h1"},
       {"w5@5", "w1@0", "h1@1", "h2@0", "s3@0"}},
      {"a target equal to the level lists the next one too", {{"wins", 5}}, {"w1"},
       {"w1@1", "w5@5", "w10@5", "h1@0", "s3@0"}},
      {"a claim of a hidden record that was never revealed is not listed", {{"hidden", 9}}, {"secret"},
       {"w1@0", "h1@0", "s3@9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Listed(AchievementList::BuildRowsFor(groups, c.levels, c.claimed)), c.rows);
  }
  // Once revealed, the hidden stage is listed like any other. Level 9 is past its target of 2, so
  // the list goes on to s3.
  secret->revealed = true;
  EXPECT_EQ(Listed(AchievementList::BuildRowsFor(groups, {{"hidden", 9}}, {})),
            (std::vector<std::string>{"w1@0", "h1@0", "secret@9", "s3@9"}));
}

TEST(AchievementRowsTest, CountTextsAndRewardAliases) {
  // The count is shown below the target only: 3 of 10 gives a text, while 10 and 14 give an empty
  // one.
  EXPECT_EQ(AchievementView::CountText(3.0f, 10), "3 / 10");
  EXPECT_EQ(AchievementView::CountText(10.0f, 10), "");
  EXPECT_EQ(AchievementView::CountText(14.0f, 10), "");
  // A stage that pays both currencies names just the coins here; the gems appear when there are no
  // coins.
  EXPECT_EQ(AchievementInfo::RewardAlias(*Stage("a", 1, 50, 3)), "collection_reward{%currency_coins}{50}");
  EXPECT_EQ(AchievementInfo::RewardAlias(*Stage("a", 1, 0, 3)), "collection_reward{%currency_gems}{3}");
  // Only a stage that pays can be claimable.
  auto none = Stage("none", 1);
  none->SetClaimable(true);
  EXPECT_FALSE(none->claimable);
  auto paying = Stage("pays", 1, 0, 2);
  paying->SetClaimable(true);
  EXPECT_TRUE(paying->claimable);
}

// The reward text is an alias with its arguments inline; both shipped languages resolve it.
class AchievementTextsTest : public testing::LocalizedEngineTest {};

TEST_F(AchievementTextsTest, TheRewardAliasResolvesInBothLanguages) {
  const struct {
    const char* language;
    const char* coins;
    const char* gems;
  } cases[] = {{"en", "50 coins", "3 gems"}, {"de", "50 Münzen", "3 Edelsteine"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is switched before the log is cleared, so the error count at the end of each
    // round covers that round's lookups and not the switch.
    Localization::SetLanguage(Localization::FindLanguage(c.language), false);
    ASSERT_TRUE(Localization::CurrentLanguage());
    log().Clear();
    EXPECT_EQ(Localization::Get(AchievementInfo::RewardAlias(*Stage("a", 1, 50, 3))), c.coins);
    EXPECT_EQ(Localization::Get(AchievementInfo::RewardAlias(*Stage("a", 1, 0, 3))), c.gems);
    EXPECT_FALSE(Localization::Get(AchievementView::kCompletedAlias).empty());
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
  }
}

// Runs claims against a real sample profile, with recording game services in place of live ones.
// The screen is a bare component without its prefab, which is enough for claiming.
class AchievementClaimTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    // A fatal assertion inside a helper returns from that helper alone. The macro carries the
    // failure up, so the rest of SetUp does not run on a profile that never loaded.
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    services_ = std::make_shared<testing::RecordingGameServices>();
    InstallTestGameServices(services_);
    screen_ = engine::GameObject::Create("CollectionScreen")->AddComponent<CollectionScreen>();
  }
  void TearDown() override {
    // TearDown also runs after a SetUp that failed early, when there is no screen yet. The screen
    // is destroyed at once, before the base fixture takes down what it was built over.
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    ProfileFilesTest::TearDown();
  }
  // Wires up the three parts these tests read. The claim button is a plain object with no button
  // component, so tests call OnClaim directly instead of clicking.
  engine::Ref<AchievementInfo> MakeInfo() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("Info");
    auto info = root->AddComponent<AchievementInfo>();
    info->nameLabel = engine::GameObject::CreateWith<engine::RectTransform>("Name", root->transform())
                          ->AddComponent<LabelAlias>();
    info->rewardLabel = engine::GameObject::CreateWith<engine::RectTransform>("Reward", root->transform())
                            ->AddComponent<LabelAlias>();
    info->claimButton = engine::GameObject::Create("Claim", root->transform());
    return info;
  }

  std::shared_ptr<testing::RecordingGameServices> services_;
  engine::Ref<CollectionScreen> screen_;
};

TEST_F(AchievementClaimTest, TheInfoPanelOffersOnlyWhatCanBeClaimed) {
  auto info = MakeInfo();
  struct Case {
    const char* what;
    AchievementStagePtr record;
    float value;
    bool reward;
    bool claim;
  };
  auto claimed = Stage("done", 5, 10);
  claimed->claimed = true;
  // Reaching the target exactly is enough: 5.0 against 5 offers the claim, while 4.0 against 5
  // shows the reward without the button. A stage claimed earlier shows neither, although its value
  // of 9.0 is past the target.
  const Case cases[] = {{"no rewards", Stage("plain", 5), 9.0f, false, false},
                        {"reached", Stage("coins", 5, 10), 5.0f, true, true},
                        {"not reached", Stage("gems", 5, 0, 2), 4.0f, true, false},
                        {"claimed before", claimed, 9.0f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    info->Show(c.record, c.value);
    EXPECT_EQ(info->rewardLabel->gameObject()->activeSelf(), c.reward);
    EXPECT_EQ(info->claimButton->activeSelf(), c.claim);
  }
}

TEST_F(AchievementClaimTest, AClaimPaysOnceAndIsRecordedInTheProfile) {
  PlayerProfile& profile = *GameData::Profile();
  // The balances are read first because the sample profile may already hold some; the checks below
  // compare against these amounts.
  const int64_t coins = profile.GetCoins();
  const int64_t gems = profile.GetGems();
  // Pays in both currencies, so the claim must add 40 and 3 even though the reward text names one
  // of them.
  auto record = Stage("wins5", 5, 40, 3);
  record->SetClaimable(true);
  auto info = MakeInfo();
  info->Show(record, 5.0f);
  info->OnClaim();
  EXPECT_FALSE(info->claimButton->activeSelf());
  EXPECT_TRUE(record->claimed);
  EXPECT_FALSE(record->claimable);
  EXPECT_EQ(profile.GetCoins(), coins + 40);
  EXPECT_EQ(profile.GetGems(), gems + 3);
  EXPECT_TRUE(profile.GetRecordLists().HasId("wins5"));
  EXPECT_TRUE(profile.IsDirty());
  // Claiming again, even through a fresh record of the same stage (as after a restart), pays
  // nothing more.
  EXPECT_FALSE(screen_->ClaimAchievement(record));
  auto again = Stage("wins5", 5, 40, 3);
  EXPECT_FALSE(screen_->ClaimAchievement(again));
  EXPECT_EQ(profile.GetCoins(), coins + 40);
  EXPECT_EQ(profile.GetGems(), gems + 3);
  // The journal may hold entries of other kinds, so only claim entries are counted. Each
  // comparison adds 0 or 1, and the three attempts above must leave exactly one.
  size_t claims = 0;
  for (const auto& [kind, values] : services_->journal) claims += kind == CollectionScreen::kClaimJournalKind;
  EXPECT_EQ(claims, 1u);
}

class AchievementListTest : public engine::testing::UiTest {
 protected:
};

TEST_F(AchievementListTest, RowsBindOnceAndFocusOnlyListedNames) {
  // The prefab has to be registered before Load asks for it by the same path. Its height of 120 is
  // what the list later reports as the cell size.
  engine::Prefabs::Register("test/achievement_row", "Row", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta({400.0f, 120.0f});
    auto row = root.AddComponent<RecordRowCell>();
    row->view = engine::GameObject::CreateWith<engine::RectTransform>("View", root.transform())
                    ->AddComponent<AchievementView>();
  });
  // At 360 high the list has room for three whole rows of 120 at most, so of the eight rows a6 has
  // to be scrolled to.
  auto rect = MakeRect("Achievements", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 360.0f});
  auto list = rect->gameObject()->AddComponent<AchievementList>();
  list->scroller = rect->gameObject()->AddComponent<ScrollerView>();
  list->cellPrefab = engine::Resources::Load<engine::GameObject>("test/achievement_row");
  list->Init();
  std::vector<AchievementRow> rows;
  // These stages pay nothing and their levels, 0 to 7, stay below the target of 10, so no row
  // starts out claimable.
  for (int i = 0; i < 8; ++i) rows.push_back({Stage("a" + std::to_string(i), 10), i});
  list->SetRows(rows);
  list->scroller->Reload();
  list->gameObject()->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(list->GetCellSize(*list->scroller, 0), 120.0f);
  // An id no row holds: false, and the list stays.
  const float at = list->scroller->Position();
  EXPECT_FALSE(list->FocusByName("missing", 0.0f));
  Frame();
  EXPECT_FLOAT_EQ(list->scroller->Position(), at);
  // A row bound twice reaches its scroller once per click.
  auto row = list->CellForRecord(rows[0].record.get());
  ASSERT_TRUE(row);
  // The list has already bound this row when it came into view. A second Bind must not add a
  // second click listener, or the single click below would count as 2.
  row->Bind(rows[0].record, 0, list);
  int clicks = 0;
  row->Clicked().AddListener([&clicks](int) { ++clicks; });
  row->view->onClick().Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(row->view->Owner().get(), row.get());
  EXPECT_TRUE(list->FocusByName("a6", 0.0f));
  Frame();
  EXPECT_EQ(list->scroller->CenteredCell()->Index(), 6);
  EXPECT_FALSE(list->JumpToFirstClaimable(0.0f));
  // The reward must come first, since SetClaimable(true) has no effect on a stage that pays
  // nothing. The rows share their records with the list, so it sees the change without another
  // SetRows.
  rows[3].record->firstReward = 5;
  rows[3].record->SetClaimable(true);
  EXPECT_TRUE(list->HasClaimable());
  EXPECT_TRUE(list->JumpToFirstClaimable(0.0f));
  Frame();
  EXPECT_EQ(list->scroller->CenteredCell()->Index(), 3);
}

}  // namespace
}  // namespace riposte
