// Screen 6 built from its prefab over a loaded profile and a four-level reward track: it opens
// on the track, collects an entry once, switches tabs by its bar and by keys, and lets go of
// everything when it closes.
#include "screens/collection/collection_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "core/screens/screen_manager.h"
#include "profile/profile_badge_counts.h"
#include "rules/game_rules.h"
#include "rules/list_position_store.h"
#include "ui/collection_ui_settings.h"
#include "ui/ui_manager.h"
#include "core/input/handler_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_names.h"
#include "screens/collection/collection_prefab.h"
#include "platform/engine/application.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/ui/rect_transform.h"
#include "platform/engine/atomic_file.h"
#include "tests/support/game_services_fake.h"
#include "core/features/platform_identity.h"
#include "tests/support/platform_identity_fake.h"
#include "platform/ui/button.h"
#include "generic/name_code_table.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace cn = collection_names;

constexpr const char* kTrack = R"(<track>
  <level value="1"><item id="blade"/><item id="kick"/></level>
  <level value="2"><item id="helm"/></level>
  <level value="3"><item id="ring"/></level>
  <level value="9"><item id="crown"/></level>
</track>)";

// A claimable first stage, a hidden group that stays out of the list, one without rewards.
constexpr const char* kAchievements = R"(<achievementTracks>
  <track name="wins">
    <stage id="wins1" count="1" title="ach_wins1" icon="wins" coins="100"/>
    <stage id="wins5" count="5" title="ach_wins5" icon="wins"/>
  </track>
  <track name="bossHits"><stage id="boss50" count="50" title="ach_boss50" icon="boss" gems="5" hidden="true"/></track>
</achievementTracks>)";

// Two listed moves; the kick is what a track entry unlocks.
constexpr const char* kMoves = R"(<collectionMoves>
  <move id="jab" fightMove="jab" preview="true"><input first="3 3" second="9"/><effect kind="4" value="0.1"/></move>
  <move id="kick" fightMove="kick" preview="true"><input first="" second="10"/></move>
  <list kind="9">
    <entry id="jab" image="jab" title="move_jab" description="move_jab_text" order="1"/>
    <entry id="kick" image="kick" title="move_kick" description="move_kick_text" order="2"/>
  </list>
  <list kind="10"><entry id="kick"/></list>
</collectionMoves>)";

class CollectionScreenTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "languages.xml"});
    // The art set and the language files, as the runner has them.
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "builtin", resources() / "builtin");
    std::filesystem::create_directory_symlink(testing::SourceAssets() / "data" / "languages",
                                              resources() / "data" / "languages");
    Localization::Init();
    GameData::Instance().LoadAll();
    ASSERT_TRUE(GameData::Profile());
    services_ = std::make_shared<testing::RecordingGameServices>();
    InstallTestGameServices(services_);
    ASSERT_TRUE(moves_.load_string(kMoves));
    MoveList::Instance().Load(moves_.first_child());
    for (const char* id : {"blade", "kick", "helm", "ring", "crown"}) {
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
    // The lists' places are kept for the process: the next test starts without them.
    GameRules::ListPositions().Table(0).clear();
    MoveList::Instance().Clear();
    RuleState::GetAchievementTracks().Load(pugi::xml_node());
    ShopCatalog::Instance().Clear();
    UiManager::Instance().ClearUiEvents();
    for (const auto& [id, definition] : definitions_) std::erase(RecordList::Instance().Definitions, definition);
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
  pugi::xml_document moves_;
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
    EXPECT_EQ(values, (std::vector<std::string>{"blade", "kick"}));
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
  // Each switch is reported with the tab's section.
  ASSERT_FALSE(UiManager::Instance().UiEvents().empty());
  EXPECT_EQ(UiManager::Instance().UiEvents().back().section, NameCodeTable::GetName(CollectionTab::SectionCode(2)));
  EXPECT_EQ(UiManager::Instance().UiEvents().back().section, screen_->CurrentSection());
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
  auto identity = std::make_shared<testing::RecordingGameService>();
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
  const auto shown = [&] { return std::count(identity->calls.begin(), identity->calls.end(), "show ui"); };
  EXPECT_EQ(shown(), 0);
  identity->signedIn = true;
  screen_->platformButton->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_EQ(shown(), 1);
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

// A move entry of the track is the player's once collected, new until the moves tab is seen;
// the moves tab lists the moves by order and shows the selected one.
TEST_F(CollectionScreenTest, ACollectedMoveIsNewUntilTheMovesTabIsSeen) {
  PlayerProfile& profile = *GameData::Profile();
  const int32_t totalBefore = ProfileBadgeCounts::Total(CollectionUiSettings::OwnedKind());
  auto row = TrackRow(0);
  ASSERT_TRUE(row && row->secondView && row->secondView->Entry());
  ASSERT_EQ(row->secondView->Entry()->GetItemId(), "kick");
  ASSERT_TRUE(screen_->StartCollect(row->secondView->Entry()));
  WaitForCollect();
  const auto& seen = profile.GetSeenNames();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "kick"), 1);
  EXPECT_EQ(screen_->tabBar->FindButton(CollectionTab::kMoves)->BadgeCount(), 1);
  // The move is no item: the side grid lists nothing. The row's other entry is passed over, so
  // the hub counts the new move in place of the two waiting entries.
  EXPECT_EQ(screen_->grid->RowCount(), 0);
  EXPECT_EQ(totalBefore, 2);
  EXPECT_EQ(ProfileBadgeCounts::Count(CollectionTab::kRewardTrack, CollectionUiSettings::OwnedKind()), 0);
  EXPECT_EQ(ProfileBadgeCounts::Total(CollectionUiSettings::OwnedKind()), 1);

  screen_->SelectTab(CollectionTab::kMoves);
  EXPECT_TRUE(screen_->moves->gameObject()->activeSelf());
  ASSERT_EQ(screen_->moves->Count(), 2);
  EXPECT_EQ(screen_->moves->Moves()[0].id, "jab");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "kick"), 0);
  EXPECT_EQ(screen_->tabBar->FindButton(CollectionTab::kMoves)->BadgeCount(), 0);
  Frames(30);
  auto jab = engine::RefCast<MoveRow>(screen_->moves->scroller->GetVisibleCell(0));
  ASSERT_TRUE(jab && jab->cell);
  jab->cell->Activate();
  EXPECT_EQ(screen_->SelectedCell().get(), jab->cell.get());
  EXPECT_EQ(screen_->infoPanel->title->get_Alias(), "move_jab");
  EXPECT_TRUE(screen_->infoPanel->PreviewButton());
}

// A preview fades the lists out, plays the move, and gives everything back once it ended; a
// second request meanwhile is ignored, and the input blocker is shown exactly while it runs.
TEST_F(CollectionScreenTest, AMovePreviewRunsOnceAndGivesBackTheBlocker) {
  screen_->SelectTab(CollectionTab::kMoves);
  const LoadoutMove jab = screen_->moves->Moves().at(0);
  EXPECT_FALSE(screen_->ShowMovePreview(LoadoutMove{}));
  ASSERT_TRUE(screen_->ShowMovePreview(jab));
  EXPECT_TRUE(screen_->IsPreviewBusy());
  EXPECT_FALSE(screen_->ShowMovePreview(jab));
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  EXPECT_FALSE(PulseCell::CellAnimationsEnabled());
  EXPECT_FALSE(screen_->grid->gameObject()->activeSelf());
  EXPECT_EQ(screen_->activeMarker->color(), CollectionUiLook::ActiveMarkerColour());
  // The lamps are pictures the colour tints, not bare squares.
  for (const auto& marker : {screen_->idleMarker, screen_->activeMarker}) {
    const auto* lamp = dynamic_cast<engine::Image*>(marker.get());
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->sprite()) << marker->gameObject()->name();
  }
  for (int i = 0; i < 120 && !screen_->IsPreviewRunning(); ++i) Frame();
  ASSERT_TRUE(screen_->IsPreviewRunning());
  EXPECT_EQ(screen_->preview->PlayingMove(), "jab");
  EXPECT_FLOAT_EQ(screen_->mainPanel->alpha(), 0.0f);
  for (int i = 0; i < 600 && screen_->IsPreviewBusy(); ++i) Frame();
  ASSERT_FALSE(screen_->IsPreviewBusy());
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  EXPECT_TRUE(PulseCell::CellAnimationsEnabled());
  EXPECT_TRUE(screen_->grid->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(screen_->mainPanel->alpha(), 1.0f);
  EXPECT_EQ(screen_->activeMarker->color(), CollectionUiLook::IdleMarkerColour());

  // Closed in the middle of one: the blocker goes, the animations come back.
  ASSERT_TRUE(screen_->ShowMovePreview(jab));
  Frames(5);
  engine::Object::DestroyImmediate(screen_->gameObject());
  screen_ = nullptr;
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  EXPECT_TRUE(PulseCell::CellAnimationsEnabled());
}

// The paid reset: with enough gems the price goes once and the track starts again, the side
// grid empty; with too few nothing changes.
TEST_F(CollectionScreenTest, TheResetPaysOnceOrChangesNothing) {
  auto product = std::make_shared<ShopItem>();
  product->Id = CollectionScreen::kResetProduct;
  product->GemPrice = 10;
  ShopCatalog::Instance().Add(product);
  PlayerProfile& profile = *GameData::Profile();
  auto row = TrackRow(0);
  ASSERT_TRUE(screen_->StartCollect(row->firstView->Entry()));
  WaitForCollect();
  ASSERT_EQ(screen_->grid->RowCount(), 1);
  struct Case {
    int64_t gems;
    bool paid;
  };
  for (const Case c : {Case{9, false}, Case{25, true}}) {
    profile.SetGems(c.gems, 0);
    const size_t journal = services_->journal.size();
    EXPECT_EQ(screen_->ConfirmTrackReset(), c.paid) << c.gems;
    EXPECT_EQ(profile.GetGems(), c.paid ? c.gems - 10 : c.gems);
    EXPECT_EQ(profile.GetDefinitionList().GetNotes().Contains(1), !c.paid);
    EXPECT_EQ(screen_->grid->RowCount(), c.paid ? 0 : 1);
    EXPECT_EQ(services_->journal.size(), journal + (c.paid ? 1 : 0));
  }
  EXPECT_EQ(row->firstView->Entry()->GetState(), ChoiceSlot::kOpen);
  EXPECT_TRUE(profile.IsDirty());
  // The reset button is the track tab's.
  EXPECT_TRUE(screen_->resetButton->activeSelf());
  screen_->SelectTab(CollectionTab::kMoves);
  EXPECT_FALSE(screen_->resetButton->activeSelf());
}

// What a player sees of each tab, against its golden picture, and the screen as built against
// its golden tree (RIPOSTE_UPDATE_GOLDEN=1 writes them anew).
TEST_F(CollectionScreenTest, EachTabLooksAsItsGolden) {
  // A screen over achievements and the two owned tonics, one of them used up.
  engine::Object::DestroyImmediate(screen_->gameObject());
  pugi::xml_document achievements;
  ASSERT_TRUE(achievements.load_string(kAchievements));
  RuleState::GetAchievementTracks().Load(achievements.first_child());
  RuleState::GetAchievementTracks().FindStage("wins1")->SetClaimable(true);
  // The user template owns both tonics; their products come with the catalogue.
  for (const auto& [id, title] : {std::pair<const char*, const char*>{"fieldTonic", "item_field_tonic"},
                                   {"strongTonic", "item_strong_tonic"}}) {
    auto tonic = std::make_shared<ShopItem>();
    tonic->Id = id;
    tonic->Category = CollectionUiSettings::OwnedKind();
    tonic->Title = title;
    tonic->Available = true;
    ShopCatalog::Instance().Add(tonic);
  }
  GameData::Profile()->GetInventory().BindCatalogProducts(ShopCatalog::Instance().Products());
  screen_ = CollectionPrefab::Instantiate();
  ASSERT_TRUE(screen_);
  Frames(30);
  ASSERT_EQ(screen_->ownedItems->Records().size(), 1u);
  engine::Application::set_isPlaying(true);
  const std::string dump = engine::HierarchyDump::DescribeTree(*screen_->gameObject());
  const std::filesystem::path tree = testing::SourceRoot() / "tests" / "screens" / "golden" / "collection_tree.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) ASSERT_TRUE(engine::WriteFileAtomic(tree.string(), dump));
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/screens/golden/collection_tree.txt"));
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_track.png");
  // The side grid slides out of the way in a third of a second, wholly off the screen.
  screen_->SelectTab(CollectionTab::kAchievements);
  Frames(30);
  {
    const auto grid = engine::RefCast<engine::RectTransform>(screen_->grid->transform());
    const auto main = engine::RefCast<engine::RectTransform>(grid->parent());
    ASSERT_TRUE(grid && main);
    EXPECT_GE(grid->localPosition().x + grid->rect().xMin(), main->rect().xMax());
  }
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_achievements.png");
  screen_->SelectTab(CollectionTab::kMoves);
  Frames(30);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_moves.png");
  screen_->SelectTab(CollectionTab::kOwnedItems);
  Frames(30);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/collection_owned.png");
  engine::Application::set_isPlaying(false);
}

}  // namespace
}  // namespace riposte
