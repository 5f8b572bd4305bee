/*
 * Exercises a striped row list fed from a keyed model, a text submit panel, a pulsing tap area and
 * a badge caption. The list tests share one chain: the model holds items under key 5, a source
 * reads that list, and the panel builds its rows from a registered prefab and reports row changes
 * through the source's callback. The other tests build their own objects and use only the engine
 * fixture.
 */
#include "ui/widgets/feature_panels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/pool_manager.h"
#include "ui/widgets/count_badge.h"

namespace riposte {
namespace {

using engine::Ref;
using engine::Vector2;

// Its name tells which call came last: Setup stores the item's text, Refresh stores it with a star
// added. The casts are unchecked, so items given to these rows must hold a std::string.
class NamedRow : public RowView {
 public:
  void Setup(const RowItem& item) override {
    RowView::Setup(item);
    name = *static_cast<std::string*>(item.get());
  }
  void Refresh(const RowItem& item) override {
    RowView::Refresh(item);
    name = *static_cast<std::string*>(item.get()) + "*";
  }
  std::string name;
};

class Lists : public RowListModel {
 public:
  // An unknown key gives null rather than an empty list. The pointer leads into the map, so it
  // holds only while that entry exists.
  const std::vector<RowItem>* GetList(int32_t key) const override {
    auto at = lists.find(key);
    return at == lists.end() ? nullptr : &at->second;
  }
  std::map<int32_t, std::vector<RowItem>> lists;
};

// Each call makes a new object, so a test that needs to find an item again has to keep the one it
// put in the list.
RowItem Item(const std::string& name) { return std::make_shared<std::string>(name); }

class FeaturePanelsTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
    auto view = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 600});
    auto content = MakeRect("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    container_ = view->gameObject()->AddComponent<LayoutContainer>();
    container_->set_content(content);
    container_->set_viewport(view);
    container_->set_horizontal(false);
    container_->set_vertical(true);
    container_->SetViewRect(view);
    // The registration can outlast a single test, hence the check before registering. The row root
    // carries an Image because Even() reads the row colour from it.
    if (!engine::Prefabs::IsRegistered("test/named_row")) {
      engine::Prefabs::Register("test/named_row", "Row", [](engine::GameObject& root) {
        root.AddComponent<engine::Image>();
        root.AddComponent<NamedRow>();
      });
    }
    prefab_ = engine::Resources::Load<NamedRow>("test/named_row");
    ASSERT_TRUE(prefab_);
    panel_ = engine::GameObject::CreateWith<engine::RectTransform>("Panel")->AddComponent<RowListPanel>();
    panel_->rows = container_;
    panel_->rowPrefab = prefab_;
    // The source reads list 5 of the fixture's model, and the callback records the key it is
    // given, so the size of notices_ counts the row changes reported.
    panel_->source = std::make_shared<RowListSource>(&model_, 5, [this](int32_t key) { notices_.push_back(key); });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& row : panel_->Rows()) out.push_back(static_cast<NamedRow*>(row.get())->name);
    return out;
  }
  // Tells even rows from odd by alpha alone, after rounding to 8 bits, so it works only while the
  // panel's two row colours differ in alpha.
  std::vector<bool> Even() const {
    std::vector<bool> out;
    for (const auto& row : panel_->Rows()) {
      out.push_back(engine::Color32(row->GetComponent<engine::Image>()->color()).a == panel_->evenRowColour.a);
    }
    return out;
  }

  Lists model_;
  Ref<LayoutContainer> container_;
  Ref<NamedRow> prefab_;
  Ref<RowListPanel> panel_;
  std::vector<int32_t> notices_;
};

TEST_F(FeaturePanelsTest, RowsGoOnTopStripedAndRemovingRecoloursFromTheTop) {
  // Rows are added in source order, each above the last, so a ends at the bottom and d on top.
  // Each addition sends one notice, four in all.
  model_.lists[5] = {Item("a"), Item("b"), Item("c"), Item("d")};
  panel_->Rebuild();
  EXPECT_EQ(Names(), (std::vector<std::string>{"d", "c", "b", "a"}));
  // Each row took its colour by the number of rows before it: a even, b odd, c even, d odd.
  EXPECT_EQ(Even(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(notices_, (std::vector<int32_t>{5, 5, 5, 5}));
  // Index 0 is the top row, here d. Counting then starts from the new top: c is 0 and even, b is 1
  // and odd, a is 2 and even. The removal sends the fifth notice.
  panel_->RemoveRow(0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(Even(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(notices_.size(), 5u);
  panel_->RemoveRow(3);  // past the rows: nothing
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_EQ(notices_.size(), 5u);
}

TEST_F(FeaturePanelsTest, AChangedItemRefreshesItsOwnRowAndTheSourceAnswersWithoutAModel) {
  RowItem b = Item("b");
  model_.lists[5] = {Item("a"), b};
  panel_->Rebuild();
  // With two rows, source index 1 belongs to row index 0. The star shows that b was refreshed in
  // place, and its absence on a that the other row was left alone.
  panel_->OnItemChanged(b);
  // b is second in the source but its row is on top.
  EXPECT_EQ(Names(), (std::vector<std::string>{"b*", "a"}));
  // An item that is not in the list changes no row.
  panel_->OnItemChanged(Item("x"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"b*", "a"}));

  RowListSource empty;
  EXPECT_EQ(empty.GetList(), nullptr);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.GetItem(0), nullptr);
  EXPECT_EQ(empty.IndexOf(b), -1);
  EXPECT_EQ(panel_->source->GetItem(2), nullptr);
  EXPECT_EQ(panel_->source->IndexOf(b), 1);
  panel_->marker = engine::GameObject::Create("Marker");
  panel_->SetMarkerVisible(false);
  EXPECT_FALSE(panel_->marker->activeSelf());
}

TEST_F(FeaturePanelsTest, SubmitHandsOverTheTextAndEmptiesTheField) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("Submit");
  auto submit = object->AddComponent<TextSubmitPanel>();
  std::vector<std::string> got;
  submit->Submit();  // no handler, no field: nothing
  submit->handler = [&](const std::string& text, int32_t argument) {
    got.push_back(text + "/" + std::to_string(argument));
  };
  submit->argument = 7;
  submit->input = object->AddComponent<engine::InputField>();
  submit->input->set_text("hello clan");
  // Submit passes on the field's text together with the argument, while OnSubmit passes on the
  // text it is given.
  submit->Submit();
  submit->OnSubmit("typed");
  EXPECT_EQ(got, (std::vector<std::string>{"hello clan/7", "typed/7"}));
  EXPECT_EQ(submit->input->text(), "");
}

TEST_F(FeaturePanelsTest, TheTapAreaPulsesForeverUntilDisabledAndTheTapResets) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("Tap");
  auto area = object->AddComponent<PulsingTapArea>();
  area->target = object->AddComponent<engine::Image>();
  int resets = 0;
  area->onReset = [&] { ++resets; };
  area->StartPulse();
  ASSERT_TRUE(area->Pulsing());
  Frames(66);  // 0.2 s pause and 0.9 s down: at the low end
  EXPECT_NEAR(area->target->color().a, 0.4f, 0.05f);
  // At 60 frames a second these 54 frames are the 0.9 s back up, which ends the first loop at 120
  // frames, or 2 s.
  Frames(54);
  EXPECT_NEAR(area->target->color().a, 1.0f, 0.05f);
  // These 100 frames are about 1.67 s, too short for another whole 2 s loop, so the alpha has not
  // returned to full.
  Frames(100);  // the next loop is running
  EXPECT_LT(area->target->color().a, 0.95f);
  object->SetActive(false);
  EXPECT_FALSE(area->Pulsing());
  // A tap still raises the reset on an inactive object. The count of one also shows that neither
  // starting the pulse nor disabling the object raised it.
  area->OnTap();
  EXPECT_EQ(resets, 1);
}

TEST_F(FeaturePanelsTest, TheBadgeTakesACaption) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("Badge");
  auto badge = root->AddComponent<CountBadge>();
  badge->smallBadge = engine::GameObject::Create("Small", root->transform())->transform();
  badge->largeBadge = engine::GameObject::Create("Large", root->transform())->transform();
  badge->text = engine::GameObject::CreateWith<engine::RectTransform>("Text", root->transform())
                    ->AddComponent<engine::Text>();
  badge->SetCount(12);
  // The caption label is attached after the count was set, and setting the caption leaves that
  // count at 12.
  badge->captionLabel = engine::GameObject::CreateWith<engine::RectTransform>("Caption", root->transform())
                            ->AddComponent<engine::Text>();
  badge->SetCaption("badge_new");
  EXPECT_EQ(badge->GetCaption(), "badge_new");
  EXPECT_EQ(badge->GetCount(), 12);
}

}  // namespace
}  // namespace riposte
