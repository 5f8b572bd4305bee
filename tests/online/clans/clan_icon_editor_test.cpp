// The paged carousels and the clan icon editor on a catalogue of 10, 6 and 24 entries: texts
// select entries without raising the changed event, a player's step raises it with all three
// indices, the arrows hide on a step and come back on the next move, the ends of a row get a
// neighbour when selected, a locked editor and one without a catalogue, and the boss entries'
// lock over their dark tint.
#include "online/clans/clan_icon_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/clans/paged_carousels.h"
#include "online/player_state.h"
#include "platform/engine/application.h"
#include "platform/engine/number_format.h"
#include "profile/raid_node.h"
#include "protocol/player_messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

// Fills the lists with distinct entries. The second and third lists get the same length, so the
// sizes 10, 6 and 24 give 9,5,23 as the highest code.
EmblemCatalog Catalogue(int first, int third, int colours) {
  EmblemCatalog catalog;
  for (int i = 0; i < first; ++i) catalog.first.push_back("b" + engine::FormatInt(i));
  for (int i = 0; i < third; ++i) {
    catalog.second.push_back("s" + engine::FormatInt(i));
    catalog.third.push_back("t" + engine::FormatInt(i));
  }
  for (int i = 0; i < colours; ++i) catalog.colours.push_back({engine::Color::white(), engine::Color::black()});
  return catalog;
}

// Runs the editor on a small catalogue of known size, so that clamping and defaults can be worked
// out by hand, and records each icon code an editor reports.
class ClanIconEditorTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Localization::Init();
    engine::Application::set_isPlaying(true);
    catalog_ = Catalogue(10, 6, 24);
    ClanIconEditor::SetCatalogOverride(&catalog_);
  }
  void TearDown() override {
    // The override is a pointer to this object's own catalogue, so it must be withdrawn before the
    // fixture is destroyed.
    ClanIconEditor::SetCatalogOverride(nullptr);
    UiTest::TearDown();
  }
  // Editors made in one test report into the same list. A test that builds two has to clear
  // changes in between to tell them apart.
  engine::Ref<ClanIconEditor> Editor() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Editor", canvasRect());
    auto editor = ClanIconEditor::BuildInto(*go);
    editor->Init([this](const std::string& icon) { changes.push_back(icon); });
    return editor;
  }
  EmblemCatalog catalog_;
  std::vector<std::string> changes;
};

// The default is the middle of each list: 10, 6 and 24 entries give 5,3,12. An index out of range
// falls back for its own layer only, so 40,0,12 becomes 5,0,12, while text with too few parts or
// no numbers gives the whole default. A fourth part is ignored.
TEST_F(ClanIconEditorTest, TextsSelectTheLayersAndPreviewWithoutRaisingTheChange) {
  auto editor = Editor();
  EXPECT_EQ(editor->GetDefaultIcon(), "5,3,12");
  struct Case {
    const char* text;
    const char* selected;
  } cases[] = {{"4,0,12", "4,0,12"}, {"40,0,12", "5,0,12"}, {"", "5,3,12"}, {"7", "5,3,12"},
               {"1,2,3,9", "1,2,3"},  {"a,b,c", "5,3,12"},  {"9,5,23", "9,5,23"}, {"0,0,0", "0,0,0"}};
  for (const Case& c : cases) {
    editor->SetIcon(c.text);
    EXPECT_EQ(editor->CurrentIcon(), c.selected) << c.text;
    ASSERT_TRUE(editor->Preview());
    EXPECT_EQ(editor->Preview()->ShownCode().value_or("?"), c.selected) << c.text;
  }
  // The frames give a change raised late, by a row still settling, the chance to show up before
  // the list is checked.
  Frames(3);
  EXPECT_TRUE(changes.empty()) << "selecting is no player's move";
}

// The step goes to the colour layer alone, from 12 to 13, yet the event carries the full code
// 4,0,13, so a listener can store it without asking the other layers.
TEST_F(ClanIconEditorTest, APlayersStepRaisesTheChangeWithAllThreeIndicesAndTheArrowsComeBack) {
  auto editor = Editor();
  editor->SetIcon("4,0,12");
  Frames(2);
  auto& layer = *editor->layers[2];
  ASSERT_TRUE(layer.ArrowsVisible());
  layer.Step(1);
  EXPECT_FALSE(layer.ArrowsVisible()) << "both arrows hide while the row moves";
  // Frames, bounded, until the row has settled.
  for (int i = 0; i < 60 && (changes.empty() || layer.container->IsMoving()); ++i) Frame();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), "4,0,13");
  EXPECT_TRUE(layer.ArrowsVisible());
  EXPECT_EQ(editor->Preview()->ShownCode().value_or("?"), "4,0,13");
}

// Indices 0 and 5 are the two ends of the six entries. Selecting one must still leave an item on
// either side, otherwise the player would see a gap and have nothing to move to in that direction.
TEST_F(ClanIconEditorTest, TheEndsOfARowGetANeighbourWhenSelected) {
  auto editor = Editor();
  auto& layer = *editor->layers[1];
  for (int index : {0, 5}) {
    layer.SelectIndex(index);
    EXPECT_EQ(layer.GetCurrentIndex(), index);
    int centred = -1;
    auto child = layer.container->FindCenteredChild(centred);
    ASSERT_TRUE(child);
    const int sibling = child->transform()->GetSiblingIndex();
    // With spacers the first sibling is filler and no item, so the leftmost item sits at 1 instead
    // of 0.
    const int first = layer.container->HasSpacers() ? 1 : 0;
    EXPECT_GT(sibling, first) << index << ": an item lies on its left";
    EXPECT_LT(sibling, layer.container->GetLastChildSiblingIndex()) << index << ": and on its right";
  }
  EXPECT_TRUE(changes.empty());
}

// Two kinds of lock: one set from outside, which keeps the chosen icon on view, and one that
// follows from having no catalogue, which SetEditable(true) can't lift.
TEST_F(ClanIconEditorTest, ALockedEditorKeepsItsPreviewAndNoCatalogueLocksItOnTheDefaultIcon) {
  auto editor = Editor();
  editor->SetIcon("2,1,3");
  editor->SetEditable(false);
  EXPECT_FALSE(editor->IsEditable());
  for (const auto& layer : editor->layers) EXPECT_FALSE(layer->IsInteractable());
  EXPECT_EQ(editor->Preview()->ShownCode().value_or("?"), "2,1,3");

  // Withdrawn before the second editor is built, so that editor starts without entries.
  ClanIconEditor::SetCatalogOverride(nullptr);
  auto bare = Editor();
  EXPECT_FALSE(bare->HasCatalog());
  EXPECT_FALSE(bare->IsEditable());
  bare->SetEditable(true);
  EXPECT_FALSE(bare->IsEditable()) << "nothing to choose from";
  bare->SetIcon("4,0,12");
  // rfind from position 0 tests for a prefix: the dump must begin with the default emblem, even
  // though 4,0,12 was a good code with the catalogue.
  EXPECT_EQ(bare->Preview()->DumpState().rfind("emblem base=emblem_default", 0), 0u);
  EXPECT_EQ(bare->GetDefaultIcon(), "");
}

// The request is made before an editor exists and is used up by the first one to initialise. Its
// three layers report one after the other, giving three changes, and the second editor stays
// silent.
TEST_F(ClanIconEditorTest, TheReannounceTellsTheNextEditorOnlyOnce) {
  ClanIconEditor::RequestReannounce();
  auto editor = Editor();
  ASSERT_EQ(changes.size(), 3u) << "each layer announces its centred entry";
  EXPECT_EQ(changes.back(), "5,3,12");
  changes.clear();
  Editor();
  EXPECT_TRUE(changes.empty());
}

// Uses the same canvas for the boss row and records the image path of each centred boss, or none
// when the event comes without an entry.
class BossCarouselTest : public ClanIconEditorTest {
 protected:
  static std::shared_ptr<const RaidBossDef> Boss(int minDan) {
    auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "ogre_image", "", 0, 0, 0.0f, 0.0f, "raid_ogre_caption",
                                              "", "", "", "", "");
    // The minimum dan is the one value that differs between the bosses made here; it decides the
    // lock.
    boss->GetSettings().minimumDan = minDan;
    return boss;
  }
  engine::Ref<BossCarousel> Carousel() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Bosses", canvasRect());
    auto carousel = BossCarousel::BuildInto(*go, 900.0f);
    carousel->Init();
    carousel->Centred += engine::Delegate<void(engine::Ref<BossEntry>)>(
        [this](engine::Ref<BossEntry> entry) { centred.push_back(entry ? entry->GetImagePath() : "none"); });
    return carousel;
  }
  std::vector<std::string> centred;
};

// The player's dan is left at its starting value, which has to lie between the two bosses'
// minimums of 0 and 5 for exactly one of them to be locked.
TEST_F(BossCarouselTest, ABossAboveThePlayersDanIsTintedAndShowsItsLock) {
  auto carousel = Carousel();
  carousel->SetItems({Boss(5), Boss(0)});
  ASSERT_EQ(carousel->container->ChildCount(), 2);
  int locked = 0;
  for (const auto& child : carousel->container->Children()) {
    auto* entry = dynamic_cast<BossEntry*>(child.get());
    ASSERT_TRUE(entry);
    // Entries are recognised by their minimum dan and not by position, so the test holds in
    // whatever order the row keeps its children.
    const bool isLocked = entry->get_Definition()->GetMinDan() == 5;
    EXPECT_EQ(entry->get_IsLocked(), isLocked);
    EXPECT_EQ(entry->bossImage->color(), isLocked ? BossEntry::LockedTint() : engine::Color::white());
    EXPECT_EQ(entry->lockImage->gameObject()->activeSelf(), isLocked);
    EXPECT_EQ(entry->minDanLabel->gameObject()->activeSelf(), isLocked);
    if (isLocked) EXPECT_EQ(entry->minDanLabel->GetText(), "5");
    locked += isLocked ? 1 : 0;
  }
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(BossEntry::LockedTint(), engine::Color(30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 1.0f));
}

// Refreshing the arrows brings them back after a step only if there are at least two bosses. One
// boss keeps them hidden, two show them.
TEST_F(BossCarouselTest, ArrowsNeedTwoBossesAndAnEmptyListScalesNothing) {
  auto carousel = Carousel();
  carousel->SetItems({Boss(0)});
  carousel->Step(1);
  EXPECT_FALSE(carousel->ArrowsVisible());
  carousel->RefreshArrows();
  EXPECT_FALSE(carousel->ArrowsVisible()) << "one boss: nothing to step to";
  carousel->SetItems({Boss(0), Boss(1)});
  carousel->RefreshArrows();
  EXPECT_TRUE(carousel->ArrowsVisible());

  carousel->SetItems({});
  // Emptying the row may itself report a centre, so the list is cleared to leave just the event
  // raised by hand.
  centred.clear();
  carousel->container->Moved().Invoke(engine::Ref<PanelBase>());
  EXPECT_EQ(centred, std::vector<std::string>{"none"}) << "the event still runs with no entry";
}

}  // namespace
}  // namespace riposte
