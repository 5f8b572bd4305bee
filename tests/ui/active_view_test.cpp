/*
 * Checks how a view turns its authored popup lists into child objects, and which view counts as
 * current. Tests register small popup prefabs, put them into numbered lists, call Activate and
 * compare names, order and visibility. The current view is shared by the whole program, so the
 * fixture clears it after each test. The last test reaches the same behaviour through a real
 * screen component instead of calling Activate.
 */
#include "ui/active_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "generic/game_screen.h"
#include "generic/generic_hosts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class ViewPopup : public PopupBase {};

class ActiveViewTest : public engine::testing::EngineTest {
 protected:
  // The current view is cleared while the engine is still up, then the popup state; the base
  // fixture goes last because both need its objects.
  void TearDown() override {
    if (auto view = ActiveView::Current()) view->Clear();
    PopupBase::ClearForTests();
    EngineTest::TearDown();
  }
  // A popup prefab with this sibling order; inactive prefabs are authored switched off.
  static engine::Ref<PopupBase> Prefab(const std::string& name, int order, bool active = true) {
    engine::Prefabs::Register("test/" + name, name, [order, active](engine::GameObject& root) {
      root.AddComponent<ViewPopup>()->set_siblingIndex(order);
      if (!active) root.SetActive(false);
    });
    return engine::Resources::Load<PopupBase>("test/" + name);
  }
  static engine::Ref<ActiveView> MakeView(const std::string& name = "view") {
    return engine::GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<ActiveView>();
  }
  static std::vector<std::string> Names(const ActiveView::PopupList& list) {
    std::vector<std::string> out;
    // A dead or null entry shows up as "<missing>" instead of crashing, so a comparison also
    // catches entries that should have been removed.
    for (const auto& p : list) out.push_back(p ? p->gameObject()->name() : "<missing>");
    return out;
  }
  // The view's children: name and whether shown.
  static std::vector<std::string> Children(const ActiveView& view) {
    std::vector<std::string> out;
    for (int i = 0; i < view.transform()->childCount(); ++i) {
      auto child = view.transform()->GetChild(i)->gameObject();
      // A shown child "a" is written as "a+", a hidden one as "a-"; only the child's own switch
      // counts, not its parents'.
      out.push_back(child->name() + (child->activeSelf() ? "+" : "-"));
    }
    return out;
  }
};

TEST_F(ActiveViewTest, AViewWithEmptyListsBecomesCurrentAndCreatesNothing) {
  auto view = MakeView();
  // Creating a view is not enough to make it current; Activate does that.
  EXPECT_FALSE(ActiveView::Current());
  view->Activate();
  EXPECT_EQ(ActiveView::Current(), view);
  EXPECT_EQ(view->transform()->childCount(), 0);
  EXPECT_TRUE(view->ShownAtStart().empty());
  EXPECT_TRUE(view->HiddenAtStart().empty());
}

TEST_F(ActiveViewTest, ActivateMergesSortsAndCreatesOnlyTheStartLists) {
  auto view = MakeView();
  auto gone = Prefab("gone", 0);
  // Lists 1 and 2 are shown at start, 5 and 6 are created hidden, and 3, 4, 7 and 8 create
  // nothing. The orders are mixed across lists on purpose: 3 and 1 in one, 2 in the other, so only
  // a sort after merging yields a, b, c.
  view->AuthoredList(1) = {Prefab("c", 3), nullptr, Prefab("a", 1)};
  view->AuthoredList(2) = {Prefab("b", 2), gone};
  view->AuthoredList(3) = {Prefab("kept3", 0), nullptr};
  view->AuthoredList(4) = {Prefab("kept4", 0)};
  view->AuthoredList(5) = {Prefab("h2", 5)};
  view->AuthoredList(6) = {Prefab("h1", 4), nullptr};
  view->AuthoredList(7) = {nullptr, Prefab("kept7", 0)};
  view->AuthoredList(8) = {Prefab("kept8", 0)};
  // Destroyed after it was listed, so list 2 holds a reference to a dead object, a different case
  // from the null entries in the other lists.
  engine::Object::DestroyImmediate(gone->gameObject(), true);

  view->Activate();
  EXPECT_EQ(Names(view->ShownAtStart()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Names(view->HiddenAtStart()), (std::vector<std::string>{"h1", "h2"}));
  // Missing entries leave every list; the other lists keep theirs and make nothing.
  EXPECT_EQ(Names(view->AuthoredList(1)), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(Names(view->AuthoredList(2)), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Names(view->AuthoredList(3)), (std::vector<std::string>{"kept3"}));
  EXPECT_EQ(Names(view->AuthoredList(6)), (std::vector<std::string>{"h1"}));
  EXPECT_EQ(Names(view->AuthoredList(7)), (std::vector<std::string>{"kept7"}));

  // Shown popups take their sibling order as they show; hidden ones stay behind them.
  auto children = Children(*view);
  // Sorted by name so the check covers which children exist and whether they show, not their
  // position.
  std::sort(children.begin(), children.end());
  EXPECT_EQ(children, (std::vector<std::string>{"a+", "b+", "c+", "h1-", "h2-"}));
  EXPECT_EQ(view->FindPopup("b")->transform()->parent(), view->transform());
  // The popup is listed, yet list 3 creates no instance, so looking it up finds nothing.
  EXPECT_FALSE(view->FindPopup("kept3"));
}

TEST_F(ActiveViewTest, OnlyOneViewIsCurrentAndAnyViewsClearLeavesNone) {
  auto first = MakeView("first");
  auto second = MakeView("second");
  first->Activate();
  second->Activate();
  EXPECT_EQ(ActiveView::Current(), second);
  first->Clear();  // not the current one, still clears
  EXPECT_FALSE(ActiveView::Current());
  second->Activate();
  second->Setup();  // runs Clear
  EXPECT_FALSE(ActiveView::Current());
  first->Activate();
  // Destroying the current view must also clear it as current, without a call to Clear.
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(ActiveView::Current());
}

TEST_F(ActiveViewTest, ActivePrefabsLeaveOutPrefabsSwitchedOffInThemselves) {
  auto view = MakeView();
  view->AuthoredList(1) = {Prefab("on1", 1), Prefab("off1", 2, false)};
  // The "on6" popup is created hidden but its prefab is switched on, so it counts; "off1" is in a
  // shown list but does not. The prefab's own switch decides, not the list.
  view->AuthoredList(6) = {Prefab("off6", 1, false), Prefab("on6", 2)};
  view->Activate();
  EXPECT_EQ(Names(view->GetActivePrefabs()), (std::vector<std::string>{"on1", "on6"}));
}

// The smallest screen that can be instantiated: its hooks do nothing, so what the test sees comes
// from the base class and the installed services.
class HookScreen : public GameScreen<HookScreen> {
 public:
  int ScreenId() const override { return 0; }

 protected:
  void Open(const std::any&) override {}
  void OnShown() override {}
  void OnShowCancelled() override {}
};

TEST_F(ActiveViewTest, ScreensBecomeTheCurrentViewAndPopupsShowUnderIt) {
  // Installed before the screen component is added, since the view is expected to be current right
  // after that.
  GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = ActiveView::MakeScreenServices(); });
  auto screenObject = engine::GameObject::CreateWith<engine::RectTransform>("screen");
  screenObject->AddComponent<HookScreen>();
  auto view = ActiveView::Current();
  ASSERT_TRUE(view);
  // The view sits on the screen's own object, which is why destroying the screen below also ends
  // it.
  EXPECT_EQ(view->gameObject(), screenObject.get());

  auto popup = engine::GameObject::CreateWith<engine::RectTransform>("loose")->AddComponent<ViewPopup>();
  popup->ShowInActiveView();
  EXPECT_EQ(popup->transform()->parent(), view->transform());

  engine::Object::DestroyImmediate(screenObject);
  EXPECT_FALSE(ActiveView::Current());
  // The fixture's TearDown does not undo the host or the scene loader, so the test resets both
  // itself to keep them from reaching later tests.
  GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = nullptr; });
  SceneLoader::ResetForTests();
}

}  // namespace
}  // namespace riposte
