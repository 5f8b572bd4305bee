#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class LayoutTest : public UiTest {
 protected:
  // A child whose preferred size comes from a LayoutElement.
  Ref<RectTransform> Cell(const Ref<Transform>& parent, float w, float h,
                          const std::string& name = "cell") {
    auto rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {w, h});
    auto le = rt->gameObject()->AddComponent<LayoutElement>();
    le->set_preferredWidth(w);
    le->set_preferredHeight(h);
    return rt;
  }
  // World-space top-left and bottom-right of a rect.
  static std::pair<Vector3, Vector3> Box(const Ref<RectTransform>& rt) {
    const auto c = rt->GetWorldCorners();
    return {c[1], c[3]};
  }
};

TEST_F(LayoutTest, VerticalGroupWithPaddingAndSpacingStacksThreeChildren) {
  // 200 x 300 list centred on the 1024 x 768 canvas: top at y 534, left at x 412.
  auto list = MakeRect("list", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300});
  auto group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->set_padding(RectOffset(10, 10, 20, 5));
  group->set_spacing(8);
  group->set_childForceExpandHeight(false);
  auto a = Cell(list, 50, 30, "a");
  auto b = Cell(list, 50, 40, "b");
  auto c = Cell(list, 50, 50, "c");
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);

  const std::pair<Vector3, Vector3> expected[] = {
      {{422, 514, 0}, {602, 484, 0}},  // 20 below the top, stretched to 200 - 20
      {{422, 476, 0}, {602, 436, 0}},  // 8 below the first
      {{422, 428, 0}, {602, 378, 0}},
  };
  const Ref<RectTransform> cells[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Box(cells[i]).first, expected[i].first) << i;
    EXPECT_EQ(Box(cells[i]).second, expected[i].second) << i;
    EXPECT_EQ(cells[i]->anchorMin(), Vector2(0, 1));  // children are anchored top-left
  }
  EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 30 + 8 + 40 + 8 + 50 + 5);
  EXPECT_FLOAT_EQ(group->minWidth(), 20);

  // Inactive and ignoring children take no place.
  b->gameObject()->SetActive(false);
  c->gameObject()->GetComponent<LayoutElement>()->set_ignoreLayout(true);
  auto d = Cell(list, 50, 10, "d");
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_EQ(Box(d).first, Vector3(422, 476, 0));
}

TEST_F(LayoutTest, AlignmentAndExpansionWithoutControl) {
  auto row = MakeRect("row", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
  auto group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->set_childControlWidth(false);
  group->set_childControlHeight(false);
  group->set_childForceExpandWidth(false);
  group->set_childForceExpandHeight(false);
  group->set_spacing(10);
  group->set_childAlignment(TextAnchor::MiddleCenter);
  auto a = MakeRect("a", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20});
  auto b = MakeRect("b", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 40});
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 110 of content centred in 300: starts 95 in; heights kept and centred.
  EXPECT_EQ(Box(a).first, Vector3(362 + 95, 384 + 10, 0));
  EXPECT_EQ(Box(b).first, Vector3(362 + 95 + 50, 384 + 20, 0));
  EXPECT_EQ(a->sizeDelta(), Vector2(40, 20));

  // Flexible space goes by flexible width.
  group->set_childControlWidth(true);
  group->set_childAlignment(TextAnchor::UpperLeft);
  for (auto& [rt, flex] : {std::pair{a, 1.0f}, std::pair{b, 3.0f}}) {
    auto le = rt->gameObject()->AddComponent<LayoutElement>();
    le->set_preferredWidth(20);
    le->set_flexibleWidth(flex);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Surplus 300 - 50 = 250: 62.5 and 187.5 more.
  EXPECT_FLOAT_EQ(a->rect().width, 82.5f);
  EXPECT_FLOAT_EQ(b->rect().width, 207.5f);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
  auto grid_rt = MakeRect("grid", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 300});
  auto grid = grid_rt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->set_cellSize({100, 50});
  grid->set_spacing({10, 5});
  grid->set_padding(RectOffset(10, 10, 10, 10));
  std::vector<Ref<RectTransform>> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("c", grid_rt));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid_rt);
  // Two columns fit; top-left of cell i is (10 + 110 * col, 10 + 55 * row) from the grid's corner.
  const Vector3 corner(512 - 115, 384 + 150, 0);
  for (int i = 0; i < 5; ++i) {
    const Vector3 expected = corner + Vector3(10 + 110.0f * static_cast<float>(i % 2),
                                              -(10 + 55.0f * static_cast<float>(i / 2)), 0);
    EXPECT_EQ(Box(cells[static_cast<size_t>(i)]).first, expected) << i;
  }
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 20 + 3 * 55 - 5);
  grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->set_constraintCount(3);
  grid->set_startCorner(GridLayoutGroup::Corner::UpperRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid_rt);
  // Three columns of 100 do not fit in 210: the block overflows from the left padding, first cell
  // on the right.
  EXPECT_EQ(Box(cells[0]).first, corner + Vector3(10 + 220, -10, 0));
}

TEST_F(LayoutTest, ChildrenAreMeasuredBeforeParentsAndFittersSizeThemselves) {
  // list (vertical group, fitted to its preferred height) > row (horizontal group) > two cells,
  // and a text whose preferred height comes from its wrapped lines.
  auto list = MakeRect("list", canvasRect(), {0.5f, 1}, {0.5f, 1}, {300, 10});
  list->set_pivot({0.5f, 1});
  auto vg = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  vg->set_childForceExpandHeight(false);
  vg->set_spacing(4);
  auto fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto row = MakeRect("row", list);
  auto hg = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  hg->set_childForceExpandHeight(false);
  Cell(row, 50, 30);
  Cell(row, 50, 70);
  auto label_rt = MakeRect("label", list);
  auto label = label_rt->gameObject()->AddComponent<Text>();
  label->set_font(Object::New<Font>("f", 10));
  label->set_fontSize(10);
  label->set_text(std::string(90, 'a'));  // 551 wide at 10 (48 to a line of 300): two lines

  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(row->rect().height, 70);       // the row's height is its tallest cell
  EXPECT_FLOAT_EQ(label_rt->rect().width, 300);  // widths are set before heights are measured
  EXPECT_FLOAT_EQ(label_rt->rect().height, 24);
  EXPECT_FLOAT_EQ(list->rect().height, 70 + 4 + 24);
  EXPECT_EQ(list->GetWorldCorners()[1].y, 768);  // fitted about its top pivot
}

TEST_F(LayoutTest, DirtyLayoutIsRebuiltByTheCanvasUpdate) {
  auto list = MakeRect("list", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300});
  auto group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  auto cell = Cell(list, 50, 30);
  Canvas::ForceUpdateCanvases();
  const int before = LayoutRebuilder::rebuildCount();
  EXPECT_EQ(Box(cell).first, Vector3(412, 534, 0));
  group->set_padding(RectOffset(5, 0, 7, 0));  // marks the group's root dirty
  group->set_spacing(3);                       // once per rebuild, however often marked
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(LayoutRebuilder::rebuildCount(), before + 1);
  EXPECT_EQ(Box(cell).first, Vector3(417, 527, 0));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(LayoutRebuilder::rebuildCount(), before + 1);  // nothing dirty
}

}  // namespace
}  // namespace engine::testing
