/*
 * Checks how a padded list sizes itself, reports clicks, picks the panel nearest its marker and
 * empties itself. The fixture builds a vertical list 100 wide and 0 high, with padding 10 above,
 * 20 below and spacing 5, and the expected heights follow from those numbers. Panels join through
 * AddButton, which updates the size, the click forwarding and the selection together.
 */
#include "ui/lists/padded_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

class PaddedListTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("list");
    Rect(object)->set_sizeDelta({100, 0});
    list_ = object->AddComponent<PaddedList>();
    list_->layoutGroup = object->AddComponent<engine::VerticalLayoutGroup>();
    list_->SetPaddingTop(10);
    list_->SetPaddingBottom(20);
    list_->spacing = 5;
  }
  static engine::RectTransform* Rect(const Ref<engine::GameObject>& o) {
    // The cast gives null for an object without a RectTransform, so callers must create theirs
    // with one.
    return dynamic_cast<engine::RectTransform*>(o->transform().get());
  }
  Ref<PanelBase> Panel(float height) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("panel");
    Rect(object)->set_sizeDelta({100, height});
    return object->AddComponent<PanelBase>();
  }
  float Height() const { return list_->Rect()->sizeDelta().y; }
  Ref<PaddedList> list_;
};

TEST_F(PaddedListTest, GrowsByPaddingThenBySpacing) {
  list_->AddButton(Panel(50));
  // 10 + 50 + 20 = 80; the second panel then adds only its height and one spacing, 80 + 5 + 50 =
  // 135.
  EXPECT_EQ(Height(), 80.0f);
  list_->AddButton(Panel(50));
  EXPECT_EQ(Height(), 135.0f);
  EXPECT_EQ(list_->Items().size(), 2u);
}

TEST_F(PaddedListTest, ExtraSizeIsAddedOnce) {
  list_->extraSize = {4, 6};
  list_->AddButton(Panel(50));
  // The extra height goes on top of the first panel's 80. The second panel adds 55 to reach 141,
  // while the width stays at 100 + 4.
  EXPECT_EQ(Height(), 86.0f);
  EXPECT_EQ(list_->Rect()->sizeDelta().x, 104.0f);
  list_->AddButton(Panel(50));
  EXPECT_EQ(Height(), 141.0f);
  EXPECT_EQ(list_->Rect()->sizeDelta().x, 104.0f);
}

TEST_F(PaddedListTest, ClicksAndSettingNothing) {
  auto a = Panel(50);
  list_->AddButton(a);
  PanelBase* clicked = nullptr;
  list_->onItemClicked.AddListener([&](PanelBase* p) { clicked = p; });
  a->onClick().Invoke();
  EXPECT_EQ(clicked, a.get());
  // A null set is reported as an error and changes nothing: the panel added earlier stays.
  list_->SetButtons(nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "no panels"));
  EXPECT_EQ(list_->Items().size(), 1u);
}

TEST_F(PaddedListTest, SelectionFollowsTheNearestPanelOnChangeOnly) {
  auto marker = engine::GameObject::Create("marker");
  list_->marker = marker->transform();
  int changes = 0;
  list_->onSelectionChanged.AddListener([&](PanelBase*) { ++changes; });
  auto a = Panel(50);
  auto b = Panel(50);
  list_->AddButton(a);
  list_->AddButton(b);
  // How often adding two panels raises the event is left open, so later checks compare with this
  // count.
  const int after_add = changes;
  EXPECT_GE(after_add, 1);
  list_->UpdateSelection();
  EXPECT_EQ(changes, after_add);  // no change, no event
  // Two panels at the same distance: the earlier wins.
  a->transform()->set_position({0, 10, 0});
  b->transform()->set_position({0, -10, 0});
  EXPECT_EQ(list_->FindNearest(0), a);
  EXPECT_EQ(list_->DistanceToMarker(b), 10.0f);
  // From -9 the panel at -10 is 1 away and the one at 10 is 19 away.
  EXPECT_EQ(list_->FindNearest(-9), b);
}

TEST_F(PaddedListTest, ResetRemovesEveryChild) {
  list_->AddButton(Panel(50));
  // This child never went through AddButton, yet Reset must remove it too.
  engine::GameObject::Create("other", list_->transform());
  list_->Reset();
  EXPECT_TRUE(list_->Items().empty());
  EXPECT_EQ(Height(), 0.0f);
  // Items and height are cleared at once, but the children are counted only after a frame, when
  // destroyed objects are gone.
  Frame();
  EXPECT_EQ(list_->transform()->childCount(), 0);
}

}  // namespace
}  // namespace riposte
