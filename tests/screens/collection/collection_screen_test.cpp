// Screen 6 built from its prefab over a loaded profile and a four-level reward track: it opens
// on the track, collects an entry once, switches tabs by its bar and by keys, and lets go of
// everything when it closes.
#include "screens/collection/collection_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "content/items/record_list.h"
#include "core/input/handler_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_names.h"
#include "screens/collection/collection_prefab.h"
#include "platform/engine/application.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/atomic_file.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/platform_identity_fake.h"
#include "platform/ui/button.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace cn = collection_names;

constexpr const char* kTrack = R"(<track>
  <level value="1"><item id="blade"/><item id="axe"/></level>
  <level value="2"><item id="helm"/></level>
  <level value="3"><item id="ring"/></level>
  <level value="9"><item id="crown"/></level>
</track>)";

class CollectionScreenTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "languages.xml"});
    // The art set and the language files, as the runner has them.
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "builtin", resources() / "builtin");
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "data" / "languages",
                                              resources() / "data" / "languages");
    Localization::ResetForTests();
    Localization::Init();
    GameData::Reset();
    GameData::Instance().LoadAll();
    ASSERT_TRUE(GameData::Profile());
    services_ = std::make_shared<testing::RecordingGameServices>();
    GameServices::Install(services_);
    for (const char* id : {"blade", "axe", "helm", "ring", "crown"}) {
      auto definition = std::make_shared<ItemDefinition>();
      definition->id = id;
      definition->text1 = id;
      definition->text2 = std::string("item_") + id;
      definition->amount = 1;
      definitions_[id] = definition;
    }
    LevelChoiceTrack::Host host;
    host.findDefinition = [this](const std::string& id) -> ItemDefinitionPtr {
      auto it = definitions_.find(id);
      return it == definitions_.end() ? nullptr : it->second;
    };
    LevelChoiceTrack::Instance().SetHost(host);
    for (const auto& [id, definition] : definitions_) RecordList::Instance().Definitions.push_back(definition);
    ASSERT_TRUE(track_.load_string(kTrack));
    LevelChoiceTrack::Instance().Load(track_.first_child());
    LevelChoiceTrack::Instance().Rebuild();
    CollectionPrefab::Register();
    screen_ = CollectionPrefab::Instantiate();
    ASSERT_TRUE(screen_);
    Frames(30);
  }
  void TearDown() override {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    LevelChoiceTrack::ResetForTests();
    for (const auto& [id, definition] : definitions_) std::erase(RecordList::Instance().Definitions, definition);
    HandlerRegistry::ResetForTests();
    engine::Prefabs::ResetForTests();
    Localization::ResetForTests();
    ProfileFilesTest::TearDown();
  }
  engine::Ref<PairRowView> TrackRow(int index) {
    return engine::RefCast<PairRowView>(screen_->rewardTrack->scroller->GetVisibleCell(index));
  }
  void WaitForCollect() {
    for (int i = 0; i < 300 && screen_->IsCollecting(); ++i) Frame();
    ASSERT_FALSE(screen_->IsCollecting());
  }

  std::shared_ptr<testing::RecordingGameServices> services_;
  std::map<std::string, ItemDefinitionPtr> definitions_;
  pugi::xml_document track_;
  engine::Ref<CollectionScreen> screen_;
};

TEST_F(CollectionScreenTest, OpensOnTheTrackAndCollectsAnEntryOnce) {
  EXPECT_EQ(screen_->CurrentTab(), CollectionTab::kRewardTrack);
  EXPECT_TRUE(screen_->rewardTrack->gameObject()->activeSelf());
  EXPECT_FALSE(screen_->achievementList->gameObject()->activeSelf());
  ASSERT_EQ(screen_->rewardTrack->Count(), 4);
  const int32_t level = GameData::Profile()->GetProtectedInt();
  ASSERT_LT(level, 2);
  // Both entries of the first level wait.
  EXPECT_EQ(screen_->tabBar->FindButton(0)->BadgeCount(), 2);
  EXPECT_FALSE(screen_->tabBar->FindButton(0)->interactable());
  EXPECT_TRUE(screen_->infoPanel->HintLabel()->gameObject()->activeSelf() ||
              screen_->infoPanel->rewardEntry->gameObject()->activeSelf());

  auto row = TrackRow(0);
  ASSERT_TRUE(row);
  row->firstView->Activate();
  ASSERT_EQ(screen_->SelectedCell().get(), row->firstView.get());
  auto collect = screen_->infoPanel->CollectButton();
  ASSERT_TRUE(collect);
  ASSERT_TRUE(collect->activeSelf());
  const ChoiceSlotPtr blade = row->firstView->Entry();
  ASSERT_EQ(blade->GetItemId(), "blade");
  screen_->infoPanel->rewardEntry->OnCollect();
  EXPECT_TRUE(screen_->IsCollecting());
  EXPECT_FALSE(screen_->StartCollect(blade));  // one at a time
  WaitForCollect();

  PlayerProfile& profile = *GameData::Profile();
  EXPECT_TRUE(profile.GetDefinitionList().GetNotes().Contains(1));
  ASSERT_TRUE(profile.GetDefinitionList().FindById("blade"));
  EXPECT_EQ(blade->GetState(), ChoiceSlot::kTaken);
  EXPECT_EQ(screen_->grid->RowCount(), 1);
  EXPECT_FALSE(screen_->grid->emptyState->activeSelf());
  EXPECT_EQ(screen_->tabBar->FindButton(0)->BadgeCount(), 0);
  size_t journal = 0;
  for (const auto& [kind, values] : services_->journal) {
    if (kind != CollectionScreen::kCollectJournalKind) continue;
    ++journal;
    EXPECT_EQ(values, (std::vector<std::string>{"blade", "axe"}));
  }
  EXPECT_EQ(journal, 1u);
  EXPECT_TRUE(profile.IsDirty());

  // The same entry again: the record is there, so nothing more is granted.
  const size_t entries = profile.GetDefinitionList().GetEntries().size();
  log().Clear();
  ASSERT_TRUE(screen_->StartCollect(blade));
  WaitForCollect();
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  EXPECT_EQ(profile.GetDefinitionList().GetEntries().size(), entries);
  EXPECT_EQ(profile.GetDefinitionList().FindById("blade")->GetLevel(), 1);
  EXPECT_EQ(screen_->grid->RowCount(), 1);
}

TEST_F(CollectionScreenTest, TabsSwitchByTheBarAndByKeys) {
  // The owned-items tab has nothing to list: its button stays off and half see-through.
  auto owned = screen_->tabBar->FindButton(CollectionTab::kOwnedItems);
  EXPECT_FALSE(owned->interactable());
  EXPECT_FLOAT_EQ(owned->targetGraphic()->color().a, 0.5f);
  screen_->tabBar->FindButton(CollectionTab::kAchievements)->onClick().Invoke();
  EXPECT_EQ(screen_->CurrentTab(), CollectionTab::kAchievements);
  EXPECT_TRUE(screen_->achievementList->gameObject()->activeSelf());
  EXPECT_FALSE(screen_->rewardTrack->gameObject()->activeSelf());
  EXPECT_FALSE(screen_->tabBar->FindButton(CollectionTab::kAchievements)->interactable());
  auto registry = HandlerRegistry::Instance();
  registry->RaisePressed(InputSource::Keyboard, 0, 18, false);
  registry->RaiseReleased(InputSource::Keyboard, 0, 18);
  EXPECT_EQ(screen_->CurrentTab(), CollectionTab::kMoves);
  registry->RaisePressed(InputSource::Keyboard, 0, 18, false);
  registry->RaiseReleased(InputSource::Keyboard, 0, 18);
  EXPECT_EQ(screen_->CurrentTab(), CollectionTab::kRewardTrack);
  EXPECT_EQ(screen_->activeListHolder->ActiveList().get(), screen_->rewardTrack.get());
  // Down from the first entry keeps the first column.
  TrackRow(0)->firstView->Activate();
  registry->RaisePressed(InputSource::Keyboard, 0, 7, false);
  registry->RaiseReleased(InputSource::Keyboard, 0, 7);
  auto selected = engine::RefCast<RewardTrackView>(screen_->SelectedCell());
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->Owner().get(), TrackRow(1).get());
}

// The platform button shows on the achievements tab of a signed-in player and opens the
// platform's own view; signed out, neither.
TEST_F(CollectionScreenTest, ThePlatformButtonIsForASignedInPlayersAchievements) {
  auto identity = std::make_shared<testing::RecordingPlatformIdentity>();
  PlatformIdentity::Install(identity);
  struct Case {
    bool signedIn;
    int tab;
    bool shown;
  };
  const Case cases[] = {{true, CollectionTab::kAchievements, true},
                        {true, CollectionTab::kRewardTrack, false},
                        {false, CollectionTab::kAchievements, false}};
  for (const Case& c : cases) {
    identity->signedIn = c.signedIn;
    screen_->SelectTab(c.tab == CollectionTab::kRewardTrack ? CollectionTab::kAchievements : CollectionTab::kRewardTrack);
    screen_->SelectTab(c.tab);
    EXPECT_EQ(screen_->platformButton->activeSelf(), c.shown) << c.signedIn << " " << c.tab;
  }
  screen_->platformButton->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_EQ(identity->viewsShown, 0);
  identity->signedIn = true;
  screen_->platformButton->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_EQ(identity->viewsShown, 1);
  PlatformIdentity::Install(nullptr);
}

TEST_F(CollectionScreenTest, ClosingLetsGoOfInputAndTurnsAnimationsOn) {
  PulseCell::SetCellAnimationsEnabled(false);
  auto registry = HandlerRegistry::Instance();
  const auto pressed = HandlerRegistry::CommandHandler::Of(screen_.get(), &CollectionScreen::OnCommandPressed);
  const auto released = HandlerRegistry::CommandHandler::Of(screen_.get(), &CollectionScreen::OnCommandReleased);
  ASSERT_TRUE(registry->GetTable1().Contains(pressed));
  engine::Object::DestroyImmediate(screen_->gameObject());
  screen_ = nullptr;
  EXPECT_TRUE(PulseCell::CellAnimationsEnabled());
  EXPECT_FALSE(registry->GetTable1().Contains(pressed));
  EXPECT_FALSE(registry->GetTable2().Contains(released));
  EXPECT_FALSE(CollectionScreen::Instance());
}

// What a player sees of each tab, against its golden picture, and the screen as built against
// its golden tree (RIPOSTE_UPDATE_GOLDEN=1 writes them anew).
TEST_F(CollectionScreenTest, EachTabLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  const std::string dump = engine::HierarchyDump::DescribeTree(*screen_->gameObject());
  const std::filesystem::path tree = testing::SourceRoot() / "tests" / "screens" / "golden" / "collection_tree.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) ASSERT_TRUE(engine::WriteFileAtomic(tree.string(), dump));
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/screens/golden/collection_tree.txt"));
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_track.png");
  // The side grid slides out of the way in a third of a second.
  screen_->SelectTab(CollectionTab::kAchievements);
  Frames(30);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_achievements.png");
  screen_->SelectTab(CollectionTab::kMoves);
  Frames(30);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_moves.png");
  engine::Application::set_isPlaying(false);
}

}  // namespace
}  // namespace riposte
