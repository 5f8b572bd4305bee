/*
 * Checks a list container that lays out panels along one axis, moves and snaps its content, hides
 * children out of view and takes panels from a pool. Tests build a list from a small shape
 * description, fill it with equal panels, apply the pending layout and then compare offsets worked
 * out by hand. With the default centred content, offset 0 puts the middle of the list in the
 * middle of the view, and moving on to later children in a row makes the offset negative. Instant
 * moves can be checked at once, while eased moves, snapping and speed need frames to pass.
 */
#include "ui/lists/layout_container.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/layout_group.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/lists/button_list_item.h"
#include "ui/pool_manager.h"

namespace riposte {
namespace {

using engine::Ref;
using engine::Vector2;

// A container on a view rect in the middle of the screen, its content a child of the view
// with a layout group of the list's axis.
class LayoutContainerTest : public engine::testing::UiTest {
 protected:
  // Tests name only the fields that differ from these defaults. The centred pivot makes the scroll
  // range symmetric around 0, which the expected offsets rely on.
  struct Shape {
    bool horizontal = true;
    Vector2 view{400.0f, 300.0f};
    Vector2 contentPivot{0.5f, 0.5f};
    float spacing = 10.0f;
    bool snap = false;
    bool loop = false;
  };

  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);  // the container's frame work runs only in play
  }

  // Overwrites view_, content_ and group_, so after a second call they belong to the newest list.
  // A test that compares two lists must keep the returned references.
  Ref<LayoutContainer> Make(const Shape& shape) {
    view_ = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, shape.view);
    content_ = MakeRect("Content", view_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    content_->set_pivot(shape.contentPivot);
    if (shape.horizontal) {
      group_ = content_->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    } else {
      group_ = content_->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    }
    group_->set_spacing(shape.spacing);
    group_->set_childAlignment(engine::TextAnchor::MiddleCenter);
    // The group must neither resize nor stretch the children, or the sizes given to the panels
    // would no longer add up to the expected content length.
    group_->set_childControlWidth(false);
    group_->set_childControlHeight(false);
    group_->set_childForceExpandWidth(false);
    group_->set_childForceExpandHeight(false);
    auto list = view_->gameObject()->AddComponent<LayoutContainer>();
    list->set_content(content_);
    list->set_viewport(view_);
    list->set_horizontal(shape.horizontal);
    list->set_vertical(!shape.horizontal);
    // Elastic pull-back or inertia from the scroll rect would move the content between frames and
    // blur the offsets that the container itself sets.
    list->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
    list->set_inertia(false);
    list->SetSnap(shape.snap);
    list->SetLoop(shape.loop);
    list->SetViewRect(view_);  // no mask needed
    // Comes last because rebuilding validates the axes, alignment and view rect set above, and it
    // releases children already in the list.
    list->Rebuild();
    return list;
  }

  // The inner object is what gets shown or hidden. The panel's own object stays active and so
  // keeps its place in the layout while its content is hidden.
  Ref<PanelBase> Panel(const std::string& name, Vector2 size) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto panel = object->AddComponent<PanelBase>();
    panel->SetSize(size.x, size.y);
    auto inner = engine::GameObject::CreateWith<engine::RectTransform>(name + "Content", object->transform());
    panel->SetContent(inner->transform());
    return panel;
  }

  // Applies the layout once after the last panel, so positions are final when the caller reads
  // them. Panels come back in list order, panel i being named "P" plus i.
  std::vector<Ref<PanelBase>> Fill(const Ref<LayoutContainer>& list, int n, Vector2 size) {
    std::vector<Ref<PanelBase>> panels;
    for (int i = 0; i < n; ++i) {
      panels.push_back(Panel("P" + std::to_string(i), size));
      list->AddChild(panels.back(), true);
    }
    list->ApplyPendingLayout();
    return panels;
  }

  static bool Shown(const Ref<PanelBase>& panel) { return panel->Content()->gameObject()->activeSelf(); }
  int Errors() { return static_cast<int>(log().Count(engine::LogType::Error)); }

  Ref<engine::RectTransform> view_;
  Ref<engine::RectTransform> content_;
  Ref<engine::HorizontalOrVerticalLayoutGroup> group_;
};

TEST_F(LayoutContainerTest, PreferredSizeAddsSpacingAndFourViewLengthSpacers) {
  auto plain = Make({});
  Fill(plain, 3, {200.0f, 100.0f});
  // Both axes are summed the same way: 3 x 200 + 2 x 10 = 620 wide and 3 x 100 + 2 x 10 = 320
  // high.
  EXPECT_EQ(plain->GetPreferredSize(), Vector2(620.0f, 320.0f));
  EXPECT_EQ(plain->ContentSize(), Vector2(620.0f, 320.0f));
  EXPECT_FALSE(plain->HasSpacers());
  EXPECT_EQ(plain->GetSpacerLength(), 0.0f);

  auto padded = Make({.snap = true});
  Fill(padded, 3, {200.0f, 100.0f});
  // Two spacers add two more gaps of 10 and their own size, which is 4 x 400 = 1600 along the list
  // and the view's 300 across it. ContentSize leaves all of this out.
  EXPECT_EQ(padded->GetPreferredSize(), Vector2(620.0f + 20.0f + 2 * 1600.0f, 320.0f + 20.0f + 2 * 300.0f));
  EXPECT_EQ(padded->ContentSize(), Vector2(620.0f, 320.0f));
  ASSERT_TRUE(padded->HasSpacers());
  EXPECT_EQ(padded->Spacer(0)->sizeDelta(), Vector2(1600.0f, 300.0f));
  EXPECT_EQ(padded->Spacer(1)->sizeDelta(), Vector2(1600.0f, 300.0f));
  EXPECT_EQ(padded->GetSpacerLength(), 1600.0f);
  // The spacers stay at both ends of the content, the children in between.
  EXPECT_EQ(padded->Spacer(0)->GetSiblingIndex(), 0);
  // Spacer 0 takes index 0 and the three children 1 to 3, which leaves 4 for the closing spacer.
  // The first and last child lookups must skip both.
  EXPECT_EQ(padded->Spacer(1)->GetSiblingIndex(), 4);
  EXPECT_EQ(padded->GetFirstChildTransform(), padded->Children()[0]->GetRectTransform());
  EXPECT_EQ(padded->GetLastChildTransform(), padded->Children()[2]->GetRectTransform());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LayoutContainerTest, AddingChildrenKeepsTheVisiblePartStill) {
  auto list = Make({.horizontal = false, .view = {300.0f, 200.0f}});
  auto first = Panel("first", {200.0f, 100.0f});
  list->AddChild(first, true);
  // The first child only asks for a reset: the content ends at the origin.
  EXPECT_TRUE(list->PositionResetPending());
  // A stray offset, so that the return to the origin comes visibly from the pending reset and not
  // from a content that never moved.
  content_->set_anchoredPosition({0.0f, 42.0f});
  list->ApplyPendingLayout();
  EXPECT_EQ(content_->anchoredPosition(), Vector2(0.0f, 0.0f));
  list->AddChild(Panel("second", {200.0f, 100.0f}), true);
  list->AddChild(Panel("third", {200.0f, 100.0f}), true);
  list->ApplyPendingLayout();
  // Both values are read just before the fourth panel goes in, because the shift happens within
  // AddChild itself and not in the later layout pass.
  const Vector2 before = content_->anchoredPosition();
  const Vector2 origin = list->DragOrigin();
  list->AddChild(Panel("fourth", {200.0f, 100.0f}), true);
  // The shift is the full spacing plus half the new panel, 10 + 50 = 60. The drag origin moves by
  // the same amount, so the distance between the two stays as it was.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y - before.y, -(10.0f + 100.0f * 0.5f));
  EXPECT_FLOAT_EQ(list->DragOrigin().y - origin.y, -60.0f);
  EXPECT_EQ(list->ChildCount(), 4);
  EXPECT_EQ(first->GetRectTransform()->pivot(), Vector2(0.0f, 0.5f));
}

TEST_F(LayoutContainerTest, AJumpShowsTheChildrenAtTheNewPlaceOfAContentHeldAtTheTop) {
  auto list = Make({.horizontal = false, .view = {300.0f, 200.0f}, .contentPivot = {0.5f, 1.0f}, .spacing = 0.0f});
  // Anchors and pivot both sit on the top edge, so the content hangs from the top of the view and
  // grows downwards, unlike the centred content of most tests here.
  content_->set_anchorMin({0.5f, 1.0f});
  content_->set_anchorMax({0.5f, 1.0f});
  const auto panels = Fill(list, 6, {200.0f, 100.0f});
  // Children in view are shown, those away from it hidden; a child whose edge only touches the
  // view's edge may go either way.
  list->MoveToIndex(3, LayoutContainer::kLinearEase, 0.0f);
  for (int i : {3, 4}) EXPECT_TRUE(Shown(panels[static_cast<std::size_t>(i)])) << i;
  for (int i : {0, 1}) EXPECT_FALSE(Shown(panels[static_cast<std::size_t>(i)])) << i;
  // Offset 0 brings the top of the content back to the top of the view. The visible stretch from 0
  // to 200 holds children 0 and 1; child 2 starts right on the edge, so neither loop checks it.
  list->SetScrollOffset(0.0f);
  for (int i : {0, 1}) EXPECT_TRUE(Shown(panels[static_cast<std::size_t>(i)])) << i;
  for (int i : {3, 4, 5}) EXPECT_FALSE(Shown(panels[static_cast<std::size_t>(i)])) << i;
}

TEST_F(LayoutContainerTest, MoveToIndexWrapsNegativeAndLargeIndexes) {
  // Five 100-wide children, no spacing, in a 300-wide view: child i centres at 200 - 100 i,
  // clamped to the range +-100.
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  Fill(list, 5, {100.0f, 100.0f});
  struct Case {
    int32_t index;
    float expected;
  };
  // With five children -1 wraps to 4, 7 to 2 and -5 to 0. Child 4 would need 200 - 400 = -200 but
  // is held at the limit, which stops a thousandth short of (500 - 300) / 2 = 100.
  const Case cases[] = {{-1, -99.999f}, {7, 0.0f}, {-5, 99.999f}, {2, 0.0f}, {4, -99.999f}, {1, 99.999f}};
  for (const Case& c : cases) {
    list->MoveToIndex(c.index, LayoutContainer::kLinearEase, 0.0f);
    EXPECT_NEAR(list->GetScrollOffset(), c.expected, 1e-3f) << c.index;
  }
  auto none = Make({});
  none->MoveToIndex(-1, 1, 0.0f);  // no children: nothing
  EXPECT_EQ(none->GetScrollOffset(), 0.0f);
}

TEST_F(LayoutContainerTest, InstantMovesRaiseMovedThenFinishedAndEasedMovesFinishOnce) {
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  auto panels = Fill(list, 5, {100.0f, 100.0f});
  std::vector<std::string> events;
  list->Moved().Add(static_cast<const engine::Object*>(nullptr), [&](Ref<PanelBase> nearest) { events.push_back("moved " + nearest->gameObject()->name()); });
  list->MoveFinished().Add(static_cast<const engine::Object*>(nullptr), [&] { events.push_back("finished"); });
  // A hundredth of a second is shorter than a frame and counts as instant: both events are in the
  // list before any frame runs. P2 is the middle child and so the nearest one at offset 0.
  list->MoveTo(0.0f, 0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"moved P2", "finished"}));

  events.clear();
  list->MoveTo(60.0f, 0.5f);
  EXPECT_TRUE(list->IsMoving());
  Frames(16);  // a quarter second plus the first-frame hold
  // Half way through, a straight line would be at 30. The wide band shows that the move is under
  // way without fixing the default ease.
  EXPECT_GT(list->GetScrollOffset(), 15.0f);
  EXPECT_LT(list->GetScrollOffset(), 45.0f);
  Frames(40);
  EXPECT_NEAR(list->GetScrollOffset(), 60.0f, 1e-3f);
  EXPECT_FALSE(list->IsMoving());
  int finished = 0;
  // Only the end is counted, since the number of "moved" events depends on how many frames the
  // move takes.
  for (const auto& e : events) finished += e == "finished" ? 1 : 0;
  EXPECT_EQ(finished, 1);

  // A new move stops the running one, which still reports its end.
  events.clear();
  list->MoveTo(-60.0f, 0.5f);
  Frames(5);
  list->StopMoveRoutine();
  // No frame has run since the stop, so the end must have been reported by StopMoveRoutine itself.
  EXPECT_EQ(events.back(), "finished");
  Frame();  // the last measured speed settles
  EXPECT_FALSE(list->IsMoving());
}

TEST_F(LayoutContainerTest, TheEaseKindOfAChildMoveIsHonoured) {
  auto linear = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  Fill(linear, 5, {100.0f, 100.0f});
  auto view1 = view_;
  auto eased = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  Fill(eased, 5, {100.0f, 100.0f});
  linear->MoveToIndex(4, LayoutContainer::kLinearEase, 1.0f);
  eased->MoveToIndex(4, 8 /* cubic in */, 1.0f);
  // About half the second has passed. The linear list is then near 50 of its 100, while the cubic
  // one is near 0.5 cubed, 12.5, well below the 60 percent bound.
  Frames(31);
  EXPECT_LT(std::fabs(eased->GetScrollOffset()), std::fabs(linear->GetScrollOffset()) * 0.6f);
  Frames(40);
  EXPECT_NEAR(linear->GetScrollOffset(), -99.999f, 1e-3f);
  EXPECT_NEAR(eased->GetScrollOffset(), -99.999f, 1e-3f);
  (void)view1;
}

TEST_F(LayoutContainerTest, DragsBlockMovesAndRaiseTheirEvents) {
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  Fill(list, 5, {100.0f, 100.0f});
  int started = 0, ended = 0;
  list->DragStarted().Add(static_cast<const engine::Object*>(nullptr), [&] { ++started; });
  list->DragEnded().Add(static_cast<const engine::Object*>(nullptr), [&] { ++ended; });
  engine::PointerEventData data;
  data.position = {512.0f, 384.0f};
  list->OnBeginDrag(data);
  EXPECT_TRUE(list->IsDragging());
  EXPECT_FALSE(list->CanMove());
  // All four kinds of move are tried during the drag with a duration of 0, so a move that got
  // through would show in the offset straight away.
  list->MoveTo(50.0f, 0.0f);
  list->MoveToIndex(0, 1, 0.0f);
  list->MoveToChild(list->Children()[0], 1, 0.0f);
  list->MoveByItems(1, 1, 0.0f);
  EXPECT_EQ(list->GetScrollOffset(), 0.0f);
  list->OnEndDrag(data);
  EXPECT_FALSE(list->IsDragging());
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(LayoutContainerTest, AListNoLongerThanItsViewRestsAtZero) {
  auto across = Make({.view = {800.0f, 100.0f}});
  Fill(across, 3, {100.0f, 100.0f});
  // The content is 3 x 100 + 2 x 10 = 320 long in a view of 800. There is no range to scroll in,
  // so a target on either side of the middle collapses to 0.
  across->MoveTo(50.0f, 0.0f);
  EXPECT_EQ(across->GetScrollOffset(), 0.0f);
  across->MoveTo(-50.0f, 0.0f);
  EXPECT_EQ(across->GetScrollOffset(), 0.0f);
  // The same rule for a column, this time through SetScrollOffset, which must clamp just as MoveTo
  // does.
  auto down = Make({.horizontal = false, .view = {300.0f, 800.0f}});
  Fill(down, 3, {100.0f, 100.0f});
  down->SetScrollOffset(-30.0f);
  EXPECT_EQ(down->GetScrollOffset(), 0.0f);
}

TEST_F(LayoutContainerTest, LoopMovesTakeTheSidesTheyAreGiven) {
  // A wide view, so the content never fills it and nothing recycles during the moves.
  auto list = Make({.view = {1000.0f, 100.0f}, .spacing = 0.0f, .loop = true});
  auto panels = Fill(list, 5, {100.0f, 100.0f});
  struct Case {
    int from;
    int to;
    float shift;  // content displacement: +100 per item backwards
  };
  // Going from 0 to 4 takes the short way, one step back over the seam. Going from 4 to 0 does
  // not: it runs back past 3, 2 and 1, four items or 400.
  const Case cases[] = {{0, 4, 100.0f}, {4, 0, 400.0f}, {1, 2, -100.0f}};
  for (const Case& c : cases) {
    list->MoveToChild(panels[static_cast<size_t>(c.from)], 1, 0.0f);
    Frame();
    // The shift means something only if the move starts from the intended child, so the case stops
    // here when the instant move did not land on it.
    ASSERT_EQ(list->FindNearestChild(), panels[static_cast<size_t>(c.from)]) << c.from;
    const float start = list->GetScrollOffset();
    list->MoveToChild(panels[static_cast<size_t>(c.to)], 1, 0.2f);
    Frames(20);
    EXPECT_NEAR(list->GetScrollOffset() - start, c.shift, 1e-3f) << c.from << " -> " << c.to;
  }
}

TEST_F(LayoutContainerTest, SnapEndsShortOfTheOffsetByTheEaseItself) {
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f, .snap = true});
  Fill(list, 5, {100.0f, 100.0f});
  int finished = 0;
  list->MoveFinished().Add(static_cast<const engine::Object*>(nullptr), [&] { ++finished; });
  list->SetScrollOffset(-30.0f);  // child 2 sits 30 left of the middle
  // Setting the offset does not start a snap by itself. The container's frame work finds the
  // content off centre and begins the move.
  Frame();
  EXPECT_TRUE(list->IsMoving());
  Frames(30);
  // An exponential ease-out reaches 1 - 2^-10, about 0.99902, at its end and not quite 1. The
  // content therefore rests near -0.029, which the tolerance of 0.001 tells apart from 0.
  EXPECT_NEAR(list->GetScrollOffset(), -30.0f + 30.0f * (1.0f - std::pow(2.0f, -10.0f)), 1e-3f);
  EXPECT_EQ(finished, 1);
  Frames(10);  // the rest is too short to snap again
  EXPECT_EQ(finished, 1);
}

TEST_F(LayoutContainerTest, FrameBookkeepingSettles) {
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  // Gives the empty list time for its single return to the origin, so the 5 set below has to
  // survive the next frame.
  Frames(3);
  // Empty: the content goes back to the origin once, not every frame.
  content_->set_anchoredPosition({5.0f, 0.0f});
  Frame();
  EXPECT_EQ(content_->anchoredPosition().x, 5.0f);
  auto panels = Fill(list, 5, {100.0f, 100.0f});
  Frames(5);
  EXPECT_EQ(list->RefreshFrames(), 0);
  Frames(3);
  EXPECT_EQ(list->RefreshFrames(), 0);
  EXPECT_TRUE(list->IsIdleFor(3));
  list->RemoveChild(panels[0]);
  // Removing a child asks for two more frames of refreshing; the count had run down to 0 and
  // stayed there while nothing changed.
  EXPECT_EQ(list->RefreshFrames(), 2);

  // A frame without time keeps the last measured velocity.
  content_->set_anchoredPosition({content_->anchoredPosition().x + 6.0f, 0.0f});
  Frame(0.1);
  const Vector2 measured = list->MeasuredVelocity();
  EXPECT_NEAR(measured.x, 60.0f, 1e-2f);
  // With no time elapsed a new speed would mean dividing by zero, so the earlier measurement has
  // to stand.
  Frame(0.0);
  EXPECT_EQ(list->MeasuredVelocity(), measured);
}

TEST_F(LayoutContainerTest, PooledChildrenGoBackToTheirRecord) {
  UiObjectPool pool(engine::GameObject::CreateWith<engine::RectTransform>("pool")->transform());
  auto list = Make({});
  list->SetPool(&pool);
  engine::Prefabs::Register("test/list_row", "row", [](engine::GameObject& row) {
    row.AddComponent<engine::RectTransform>();
    auto panel = row.AddComponent<PanelBase>();
    panel->SetSize(100.0f, 50.0f);
    auto inner = engine::GameObject::CreateWith<engine::RectTransform>("inner", row.transform());
    panel->SetContent(inner->transform());
  });
  auto prefab = engine::Resources::Load<engine::GameObject>("test/list_row")->GetComponent<PanelBase>();
  auto other = Panel("other", {100.0f, 50.0f});
  list->RegisterPrefab("row", prefab);
  list->RegisterPrefab("row", other);  // refused: the first stays
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(list->FindRecordOf(nullptr), nullptr);
  list->Prewarm(3, "row");
  EXPECT_EQ(pool.GetPool("row").InstanceCount(), 3u);
  auto a = list->CreateChild(true, "row");
  auto b = list->CreateChild(false, "row");
  ASSERT_TRUE(a && b);
  // Two of the three prewarmed instances are in use now, and the total has not grown.
  EXPECT_EQ(pool.GetPool("row").InstanceCount(), 3u);  // taken from the warm ones
  EXPECT_TRUE(list->IsPooledChild(a));
  EXPECT_EQ(list->FindRecordOf(a)->Count(), 2);
  EXPECT_EQ(a->transform()->parent(), content_);
  list->RemoveChild(a);
  EXPECT_FALSE(list->ContainsChild(a));
  // The record is looked up through b because a has already left it; one live child remains.
  EXPECT_EQ(list->FindRecordOf(b)->Count(), 1);
  EXPECT_TRUE(pool.GetPool("row").Contains(a->gameObject()));
  // Rebuilding releases every child.
  list->Rebuild();
  EXPECT_EQ(list->ChildCount(), 0);
  EXPECT_FALSE(list->IsPooledChild(b));
  // All three instances are idle again: a from its removal, b from the rebuild and the one that
  // was never handed out.
  EXPECT_EQ(pool.GetPool("row").IdleCount(), 3u);
  engine::Object::DestroyImmediate(list->gameObject());  // the pool outlives the container
}

TEST_F(LayoutContainerTest, UnpooledChildrenAreDestroyedOrDetached) {
  auto list = Make({});
  auto panels = Fill(list, 3, {100.0f, 50.0f});
  auto holder = engine::GameObject::CreateWith<engine::RectTransform>("holder");
  // Detaching hands the panel over to the new parent with its content shown. The list forgets it,
  // so the Clear below destroys only the other two.
  list->DetachChild(panels[1], holder->transform());
  EXPECT_EQ(panels[1]->transform()->parent(), holder->transform());
  EXPECT_TRUE(Shown(panels[1]));
  list->Clear();
  // Destruction takes effect with the frame, and only then do references to the destroyed panels
  // test as empty.
  Frame();
  EXPECT_FALSE(panels[0]);
  EXPECT_FALSE(panels[2]);
  EXPECT_TRUE(panels[1]);
}

TEST_F(LayoutContainerTest, OnlyChildrenOverlappingTheViewShow) {
  auto list = Make({.view = {250.0f, 100.0f}, .spacing = 0.0f});
  auto panels = Fill(list, 9, {100.0f, 100.0f});
  // Child i starts at -450 + 100 i and the view reaches from -125 to 125. Child 3 covers -150 to
  // -50 and child 5 covers 50 to 150, so both are partly in view, while child 2 ends at -150.
  list->UpdateVisibility();
  // Content 900 centred on a 250 view: children 3, 4, 5 reach into it.
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(Shown(panels[i]), i >= 3 && i <= 5) << i;
  auto few = Make({.view = {250.0f, 100.0f}, .spacing = 0.0f});
  auto short_list = Fill(few, 2, {100.0f, 100.0f});
  for (const auto& p : short_list) p->SetVisible(false);
  // Two panels of 100 fit into the 250 view, and such a short list shows all its children whatever
  // their position. Hiding them first and pushing the content 900 away proves that.
  content_->set_anchoredPosition({900.0f, 0.0f});
  few->UpdateVisibility();
  for (const auto& p : short_list) EXPECT_TRUE(Shown(p));
}

TEST_F(LayoutContainerTest, ValidationMendsAlignmentAndReportsBadShapes) {
  // Built by hand because Make supplies a view rect and a valid setup, which would leave nothing
  // to mend or report.
  view_ = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 300.0f});
  content_ = MakeRect("Content", view_);
  content_->set_pivot({0.5f, 1.0f});
  auto group = content_->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->set_childAlignment(engine::TextAnchor::LowerLeft);
  auto list = view_->gameObject()->AddComponent<LayoutContainer>();
  list->set_content(content_);
  list->set_viewport(view_);
  list->set_horizontal(false);
  list->set_vertical(true);
  list->Rebuild();  // no view rect and no mask, and an alignment outside the upper row
  EXPECT_EQ(Errors(), 2);
  // The mending follows the content's top pivot: the alignment moves to the upper row and the
  // anchor to the top edge. The missing view rect is replaced by the list's own rect.
  EXPECT_EQ(group->childAlignment(), engine::TextAnchor::UpperCenter);
  EXPECT_EQ(content_->anchorMin().y, 1.0f);
  EXPECT_EQ(list->ViewRect(), view_);
  // The earlier faults stay mended, so after clearing the log the second rebuild should report the
  // double axis and nothing else.
  log().Clear();
  list->set_horizontal(true);
  list->Rebuild();
  EXPECT_EQ(Errors(), 1);  // both axes
}

TEST_F(LayoutContainerTest, ButtonListItemAdoptsOneButtonAndGivesItBack) {
  auto list = Make({.view = {300.0f, 100.0f}, .spacing = 0.0f});
  auto panels = Fill(list, 4, {100.0f, 100.0f});
  auto home = engine::GameObject::CreateWith<engine::RectTransform>("home");
  auto buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("button", home->transform());
  auto button = buttonObject->AddComponent<engine::Button>();
  // Starts inactive, so that the active state checked after Setup must come from Setup.
  buttonObject->SetActive(false);
  auto itemObject = engine::GameObject::CreateWith<engine::RectTransform>("item");
  auto item = itemObject->AddComponent<ButtonListItem>();
  item->SetSize(100.0f, 100.0f);
  list->AddChild(item, true);
  item->Setup(button, home->transform(), list, 1, 0.0f);
  // Repeating Setup with the same button must not add a second listener, or one click would finish
  // two moves.
  item->Setup(button, home->transform(), list, 1, 0.0f);
  EXPECT_TRUE(buttonObject->activeSelf());
  EXPECT_EQ(button->transform()->parent(), item->transform());
  EXPECT_TRUE(item->HasButton(button));
  int finished = 0;
  list->MoveFinished().Add(static_cast<const engine::Object*>(nullptr), [&] { ++finished; });
  button->onClick().Invoke();
  EXPECT_EQ(finished, 1);  // one listener, one instant move
  // The item was added as the fifth child, index 4. Centring it would need 200 - 400 = -200,
  // beyond the limit of the range.
  EXPECT_NEAR(list->GetScrollOffset(), -99.999f, 1e-3f);  // the last child, as far as the clamp goes

  // Moved off the origin so that the reset to zero by Unwire can be seen.
  button->transform()->set_localPosition({7.0f, 7.0f, 0.0f});
  item->Unwire();
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_EQ(button->transform()->parent(), home->transform());
  EXPECT_EQ(button->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(item->HasButton(button));
  // A click after Unwire must not reach the list any more, so the count stays at 1.
  button->onClick().Invoke();
  EXPECT_EQ(finished, 1);
  item->Unwire();  // nothing adopted: nothing happens
}

}  // namespace
}  // namespace riposte
