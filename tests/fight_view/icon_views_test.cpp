/*
 * Checks how icons are sized and how won items and loot are shown. The first tests build an
 * IconView from chosen parts to see which calls need which part. The panel tests feed items and
 * progress through the fake fight end host, call Show and run frames until the counting and the
 * continue button are done. The row tests turn a Loot into icons through three lookups and compare
 * them as text, and the last one replays changed loot records through the fuzz function.
 */
#include "fight_view/icon_views.h"

#include <gtest/gtest.h>

#include "core/util/name_map.h"
#include "fight_view/hud_names.h"
#include "fight_view/reward_panels.h"
#include "platform/engine/number_format.h"
#include "protocol/player_messages.h"
#include "support/source_files.h"
#include "hud_test_support.h"
#include "platform/engine/prefabs.h"
#include "support/fight_end_host_fake.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::Ref;

class IconViewTest : public testing::HudTest {
 protected:
  // Each flag that is false leaves that part out, so a test can tell which parts a call depends
  // on. Without rect the view gets a plain transform, which has no size. The icon is 40 by 20, the
  // base of the sizes expected from Fit.
  Ref<IconView> MakeView(bool rect, bool layout, bool icon, bool frame) {
    auto go = rect ? UiObject("View") : engine::GameObject::Create("View");
    auto view = go->AddComponent<IconView>();
    if (layout) view->layoutElement = go->AddComponent<engine::LayoutElement>();
    if (icon) {
      auto i = UiObject("Icon", go->transform());
      dynamic_cast<engine::RectTransform*>(i->transform().get())->set_sizeDelta({40.0f, 20.0f});
      view->icon = i->AddComponent<ResolutionImage>();
    }
    if (frame) view->frame = UiObject("Frame", go->transform())->transform();
    return view;
  }
  static engine::Vector2 SizeOf(const Ref<IconView>& view) {
    auto* rect = dynamic_cast<engine::RectTransform*>(view->transform().get());
    // A view without a rectangle gives -1 both before and after a call, so the comparison of sizes
    // also works for that case.
    return rect ? rect->sizeDelta() : engine::Vector2{-1.0f, -1.0f};
  }
};

TEST_F(IconViewTest, SizeAndFitTouchOnlyWhatIsThere) {
  // SetSize needs both the rectangle and the layout element.
  const struct {
    // The first two flags choose the parts, the last tells whether SetSize is expected to act.
    bool rect, layout, sized;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    auto view = MakeView(c.rect, c.layout, true, true);
    const engine::Vector2 before = SizeOf(view);
    view->SetSize(30.0f, 50.0f);
    if (c.sized) {
      EXPECT_EQ(SizeOf(view).x, 30.0f);
      EXPECT_EQ(view->layoutElement->minHeight(), 50.0f);
    } else {
      EXPECT_EQ(SizeOf(view).x, before.x);
    }
    // A lone layout element must keep -1, its value when no minimum was set; SetSize may not fill
    // in half of the pair.
    if (c.layout && !c.sized) EXPECT_EQ(view->layoutElement->minWidth(), -1.0f);
    // SetSize changes the view's own size and leaves the icon's scale alone, unlike Fit.
    EXPECT_EQ(view->icon->transform()->localScale().x, 1.0f);
  }
  // Fit with an icon and no layout element scales the icon (z 0) and leaves the view's size.
  auto loose = MakeView(true, false, true, false);
  const float looseWidth = SizeOf(loose).x;
  loose->Fit(2.0f, 3.0f);
  EXPECT_EQ(loose->icon->transform()->localScale().y, 3.0f);
  EXPECT_EQ(loose->icon->transform()->localScale().z, 0.0f);
  EXPECT_EQ(SizeOf(loose).x, looseWidth);
  // With the layout element the view takes the scaled icon's size.
  auto laid = MakeView(true, true, true, false);
  laid->Fit(2.0f, 3.0f);
  // The icon's 40 by 20 scaled by 2 and 3 gives 80 by 60, which goes to the rectangle and to the
  // layout element.
  EXPECT_EQ(SizeOf(laid).x, 80.0f);
  EXPECT_EQ(laid->layoutElement->minHeight(), 60.0f);
  // A frame is scaled even without an icon.
  auto frameOnly = MakeView(true, true, false, true);
  const float frameOnlyWidth = SizeOf(frameOnly).x;
  frameOnly->Fit(0.5f, 0.5f);
  EXPECT_EQ(frameOnly->frame->transform()->localScale().x, 0.5f);
  // The view has a layout element here, but with no icon there is no scaled size to take over.
  EXPECT_EQ(SizeOf(frameOnly).x, frameOnlyWidth);
}

TEST_F(IconViewTest, SpritesNeedTheirIconAndTextRefreshesWithoutALabel) {
  auto bare = MakeView(true, false, false, false);
  bare->SetSprite("sword");  // nothing to remember it in
  bare->icon = UiObject("Icon", bare->transform())->AddComponent<ResolutionImage>();
  // The icon added later starts with an empty path: the name given before was dropped, not kept
  // for it.
  EXPECT_EQ(bare->icon->GetPath(), "");
  bare->SetSprite("sword");
  EXPECT_EQ(bare->icon->GetPath(), "sword");
  // The folder of the view is handed to the image as a prefix, apart from the path.
  EXPECT_EQ(bare->icon->GetPrefix(), bare->folder);

  auto go = UiObject("Counter");
  auto text = go->AddComponent<IconTextView>();
  text->SetText("12");
  EXPECT_EQ(text->GetRefreshCount(), 0);  // no layout root: Refresh does nothing
  text->layoutRoot = go->transform();
  text->SetText("12");
  EXPECT_EQ(text->GetRefreshCount(), 1);  // no label, still refreshed
}

class LootPanelTest : public testing::HudTest {
 protected:
  // Holds the fake host from which the panels read items and progress; tests fill it before they
  // call Show.
  testing::ScopedFightEndHost end;
};

TEST_F(LootPanelTest, ShowingTwiceRestartsTheDelayAndShowsContinueOnce) {
  // The item is made known to the host before the panel asks for it.
  end.host->AddItem("sword", "sword_icon");
  // Made from the registered template, so the panel comes with its strip and button already wired.
  auto go = engine::Object::Instantiate(engine::Prefabs::Template(hn::kRewardsPanelPrefab), UiObject("Root")->transform(), false);
  go->SetActive(true);
  auto panel = go->GetComponent<LootRevealPanel>();
  int continued = 0;
  panel->ContinueEvent.Add(engine::Delegate<void()>([&continued]() { ++continued; }));
  panel->Show({{"sword", 3}});
  Frames(40);
  panel->Show({{"sword", 3}});
  Frames(40);
  // Only 40 frames have passed since the second Show. Had the first delay kept running, its 80
  // frames would have brought up the button.
  EXPECT_FALSE(panel->continueButton->gameObject()->activeSelf());  // 80 frames after the first
  Frames(25);
  // 65 frames after the second Show the restarted delay is over, so it lies between 40 and 65
  // frames.
  ASSERT_TRUE(panel->continueButton->gameObject()->activeSelf());
  panel->continueButton->onClick().Invoke();
  // One click gives one event although Show ran twice: the second call must not hook the button up
  // again.
  EXPECT_EQ(continued, 1);
  // The amounts counted up to their value.
  const auto& entries = panel->iconStrip->GetEntries();
  // Two shows of one item each leave two entries, so the last one belongs to the second Show,
  // whose count is the one that ran to its end.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.back()->amountLabel->GetText(), "3");
}

TEST_F(LootPanelTest, AStripNarrowerThanItsContainerStaysAsItIs) {
  auto go = engine::Object::Instantiate(engine::Prefabs::Template(hn::kRewardsPanelPrefab), UiObject("Root")->transform(), false);
  go->SetActive(true);
  auto strip = go->GetComponent<LootRevealPanel>()->iconStrip;
  // The place before any layout is kept, as the shift of the wide strip is measured from it.
  const engine::Vector3 at = strip->container->localPosition();
  strip->Layout(2, 300.0f);
  EXPECT_EQ(strip->container->localScale().x, 1.0f);
  EXPECT_EQ(strip->container->localPosition().x, at.x);
  // Twice as wide as the container: half the scale, moved left by half the overflow scaled.
  const float width = strip->container->rect().width;
  // For a container 600 wide, a strip of 1200 is scaled by 0.5; the overflow of 600 gives half of
  // it, 300, which scaled is a move of 150, a quarter of the width.
  strip->Layout(1, 2.0f * width);
  EXPECT_FLOAT_EQ(strip->container->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(strip->container->localPosition().x, at.x - width / 4.0f);
}

TEST_F(LootPanelTest, ProgressAtItsTargetShowsTheButtonWithoutAnimating) {
  // The three numbers are the count before the fight, the count after it and the count needed. The
  // sword already had 5 of 5 before, so the value stays at 5 and does not run on to 6.
  end.host->progress["sword"] = {5, 6, 5};
  end.host->progress["shield"] = {1, 3, 4};
  auto root = UiObject("Progress");
  auto panel = root->AddComponent<ItemProgressPanel>();
  panel->button = UiObject("Button", root->transform())->AddComponent<engine::Button>();
  panel->Show({{"sword", 1}});
  EXPECT_TRUE(panel->button->gameObject()->activeSelf());
  EXPECT_EQ(panel->GetValue(), 5.0f);
  panel->Show({{"shield", 1}});
  // The second Show on the same panel has to hide the button that the first one left visible, as
  // the shield still counts from 1 to 3.
  EXPECT_FALSE(panel->button->gameObject()->activeSelf());
  EXPECT_EQ(panel->GetMaximum(), 4.0f);
  Frames(70);
  // 70 frames cover the whole count; it ends at the 3 owned, not at the 4 needed, and the button
  // follows.
  EXPECT_EQ(panel->GetValue(), 3.0f);
  EXPECT_TRUE(panel->button->gameObject()->activeSelf());
}

// Without a won item or an owned record there is nothing to count: the button comes at once,
// and the miss is logged.
TEST_F(LootPanelTest, ProgressWithoutAnEntryOrRecordShowsTheButtonAtOnce) {
  // The empty list has no item to look up, and "unknown" was not given to the host, so each case
  // reaches a different warning.
  for (const std::vector<WonItem>& entries : {std::vector<WonItem>{}, std::vector<WonItem>{{"unknown", 1}}}) {
    auto root = UiObject("Progress");
    auto panel = root->AddComponent<ItemProgressPanel>();
    panel->button = UiObject("Button", root->transform())->AddComponent<engine::Button>();
    panel->Show(entries);
    EXPECT_TRUE(panel->button->gameObject()->activeSelf());
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "no won item to show"));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "no owned record of unknown"));
}

// The progress bar, when the panel has one, is drawn over 0 to the count needed and follows the
// count from before the fight to after it.
TEST_F(LootPanelTest, TheProgressBarFollowsTheCount) {
  end.host->progress["shield"] = {1, 3, 4};
  auto root = UiObject("Progress");
  // No button is set on this panel, so it also has to count to the end without one.
  auto panel = root->AddComponent<ItemProgressPanel>();
  panel->progressView = UiObject("Bar", root->transform())->AddComponent<ValueBar>();
  panel->Show({{"shield", 1}});
  EXPECT_EQ(panel->progressView->GetMaximum(), 4.0f);
  // The bar stands at the old count right after Show, before a frame has run, so it does not start
  // from zero.
  EXPECT_EQ(panel->progressView->GetValue(), 1.0f);
  Frames(70);
  EXPECT_EQ(panel->progressView->GetValue(), 3.0f);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Fills the strip of a real rewards panel from a Loot. The lookups answer by name: "unknown" has
// no content, "lost_product" has content but no picture, and other names give a path made from the
// name, so an expected icon can be read off its part.
class LootRowTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(hud_names::kRewardsPanelPrefab),
                                          UiObject("Root")->transform(), false);
    go->SetActive(true);
    row = go->GetComponent<LootRevealPanel>()->iconStrip;
    lookups.currency = [](const std::string& name) -> std::optional<LootContent> {
      if (name == "unknown") return std::nullopt;
      // The leading @ marks a picture that is taken from the icons' folder and not through the
      // name map.
      return LootContent{name == "currency_star" ? "@star" : name + "_image", false};
    };
    lookups.consumable = [](const std::string& name) -> std::optional<LootContent> {
      if (name == "unknown") return std::nullopt;
      // The flag sends the row on to productImage for the picture. It is set for "lost_product"
      // too, which makes that second lookup the one that fails.
      return LootContent{name + "_icon", name.rfind("consumable_sword", 0) == 0 || name == "lost_product"};
    };
    lookups.productImage = [](const std::string& name) -> std::optional<std::string> {
      if (name == "lost_product") return std::nullopt;
      return name + "_picture";
    };
  }
  static std::shared_ptr<protocol::CountableItem> Part(const std::string& name, int value) {
    auto part = std::make_shared<protocol::CountableItem>();
    part->set_name(name);
    part->set_value(value);
    return part;
  }
  // Each icon as "sprite count scale".
  std::vector<std::string> Icons() const {
    // A hidden count is written as "-", so it can't be mistaken for a label with empty text, and
    // the scale is rounded to two decimals to compare as text.
    std::vector<std::string> out;
    for (const auto& entry : row->GetEntries()) {
      const std::string count = entry->amountLabel->gameObject()->activeSelf() ? entry->amountLabel->GetText() : "-";
      out.push_back(entry->icon->GetPath() + " " + count + " " +
                    engine::FormatNumber(entry->icon->transform()->localScale().x, "F2"));
    }
    return out;
  }
  // Expected paths go through the same name map as the row, so a change of the map does not break
  // these tests.
  static std::string Mapped(const char* image) { return NameMap::GetIconPath(std::string_view(image)); }
  Ref<ItemIconSpawner> row;
  LootLookups lookups;
};

TEST_F(LootRowTest, GemsAloneAndAnEmptyLoot) {
  const engine::Vector3 scale = row->container->localScale();
  row->ShowLoot(protocol::Loot(), lookups);
  EXPECT_TRUE(row->GetEntries().empty());
  // With nothing to lay out, the container must keep its scale.
  EXPECT_EQ(row->container->localScale().x, scale.x);
  protocol::Loot gems;
  gems.set_gems(40);
  row->ShowLoot(gems, lookups);
  EXPECT_EQ(Icons(), (std::vector<std::string>{std::string(ItemIconSpawner::kGemsIcon) + " 40 0.45"}));
}

TEST_F(LootRowTest, PartsInOrderSortedByNameOnlyWhenEveryNameHasThePrefix) {
  // The row places rating, currencies, consumables and gems in this order, whatever the order of
  // the calls here. The currencies are given star first so that sorting shows; "potion" stays
  // ahead of "consumable_sword" because, lacking the prefix, it keeps its list from being sorted.
  protocol::Loot loot;
  loot.set_rating(12);
  loot.set_gems(3);
  loot.get_currencies() = {Part("currency_star", 5), Part("currency_gold", 1200)};
  loot.get_consumables() = {Part("potion", 2), Part("consumable_sword", 1)};  // one without the prefix
  row->ShowLoot(loot, lookups);
  EXPECT_EQ(Icons(), (std::vector<std::string>{
                         std::string(ItemIconSpawner::kRatingIcon) + " 12 0.73",
                         Mapped("currency_gold_image") + " 1200 0.73",  // sorted: every name has the prefix
                         "icons/@star 5 0.73",             // the marker names a picture of the icons' folder
                         "potion_icon 2 0.80",             // list order kept
                         std::string(ItemIconSpawner::kProductFolder) + "consumable_sword_picture - 0.80",
                         std::string(ItemIconSpawner::kGemsIcon) + " 3 0.45",
                     }));
}

TEST_F(LootRowTest, PartsWithoutTheirContentAreSkippedAndLogged) {
  protocol::Loot loot;
  loot.get_currencies() = {Part("unknown", 5), Part("coins", 1)};
  loot.get_consumables() = {Part("unknown", 2), Part("lost_product", 1)};
  row->ShowLoot(loot, lookups);
  // A miss drops only its own part: of the four parts "coins" is left, at the usual currency
  // scale.
  EXPECT_EQ(Icons(), (std::vector<std::string>{Mapped("coins_image") + " 1 0.73"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "currency \"unknown\""));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "consumable \"unknown\""));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "product for \"lost_product\""));
}

TEST_F(LootRowTest, ARowTwiceTheContainersWidthIsHalvedAndCentred) {
  row->container->set_sizeDelta({600.0f, row->container->sizeDelta().y});
  row->container->set_localPosition({0.0f, 7.0f, 0.0f});
  row->FitWidth(1, 1200.0f);
  EXPECT_FLOAT_EQ(row->container->localScale().x, 0.5f);
  // The scale is 600 / 1200 = 0.5; half the overflow of 600 is 300, which scaled gives the move of
  // 150 to the left. The height of 7 is not touched.
  EXPECT_FLOAT_EQ(row->container->localPosition().x, -150.0f);
  EXPECT_FLOAT_EQ(row->container->localPosition().y, 7.0f);
}

}  // namespace
}  // namespace riposte

namespace riposte::testing {
// Defined with the fuzz entry and declared here by hand, so name and parameters must stay the same
// in both places or the tests don't link.
int FuzzLootRow(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// Runs the fuzz function within the normal tests. It returns early on bytes that don't decode, and
// otherwise builds and destroys its own row, so the row of the fixture plays no part.
TEST_F(LootRowTest, MutatedLootRecordsNeverCrashTheRow) {
  std::vector<std::string> seeds;
  for (const char* name : {"currency_b.bin", "mixed.bin"}) {
    seeds.push_back(testing::ReadSourceFile(std::string("fuzz/corpus/loot_row/") + name));
    // An empty seed would leave no record to change and the replay would prove little, so the test
    // stops here and names the file.
    ASSERT_FALSE(seeds.back().empty()) << name;
  }
  testing::ReplaySeedMutations(testing::FuzzLootRow, seeds, 300, 67121);
}

}  // namespace
}  // namespace riposte
