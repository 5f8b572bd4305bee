/*
 * Tests two ways to get at a window by its C++ type. FindWindow and FindWindows search the windows
 * already open in WindowManager, in opening order and by runtime type, so a subclass answers for
 * its base. UiRoot::GetWindow instead builds a fresh instance from a registered prefab on each
 * call. The lookup tests use a small host that creates components directly, so they need no
 * prefabs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class NoticeWindow : public engine::MonoBehaviour {};
class ConfirmWindow : public NoticeWindow {};
class OtherWindow : public engine::MonoBehaviour {};

// Makes the window class of each type name and opens it as the window base would.
class TypedHost : public WindowHost {
 public:
  // Names not listed fall through to OtherWindow, so each id that has a type name gets some
  // window. The type name and the class differ on purpose for ConfirmWindow.
  WindowRef CreateWindow(const std::string& typeName) override {
    auto object = engine::GameObject::Create(typeName);
    if (typeName == "NoticeWindow") return object->AddComponent<NoticeWindow>();
    if (typeName == "PurchaseConfirmWindow") return object->AddComponent<ConfirmWindow>();
    return object->AddComponent<OtherWindow>();
  }
  void OpenWindow(const WindowRef& window, const std::any&) override {
    WindowManager::Instance().SetWantsBlocker(true, window);
  }
  // Only tells the manager; the window object itself is left alive.
  void CloseWindow(const WindowRef& window, int) override { WindowManager::Instance().OnWindowClosed(window); }
};

class WindowLookupTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = std::make_shared<TypedHost>(); });
  }
};

TEST_F(WindowLookupTest, FindWindowGivesTheFirstOpenedOfATypeSubclassesIncluded) {
  auto& wm = WindowManager::Instance();
  EXPECT_FALSE(wm.FindWindow<NoticeWindow>());
  EXPECT_TRUE(wm.FindWindows<NoticeWindow>().empty());
  // Opened before the plain notice, so it must be the answer for the base type too. If lookup
  // matched the exact class only, the notice would come back instead.
  auto confirm = wm.OpenWindow(3);  // a ConfirmWindow, which is a NoticeWindow
  auto notice = wm.OpenWindow(2);
  auto other = wm.OpenWindow(5);
  ASSERT_TRUE(confirm && notice && other);
  EXPECT_EQ(wm.FindWindow<NoticeWindow>().get(), confirm.get());
  EXPECT_EQ(wm.FindWindow<ConfirmWindow>().get(), confirm.get());
  const auto all = wm.FindWindows<NoticeWindow>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].get(), confirm.get());
  EXPECT_EQ(all[1].get(), notice.get());
  EXPECT_EQ(wm.FindWindows<OtherWindow>().size(), 1u);
}

TEST_F(WindowLookupTest, EveryGetWindowIsANewInstanceUnderTheWindowLayer) {
  engine::Prefabs::Register("test/notice_window", "NoticeWindow",
                            [](engine::GameObject& root) { root.AddComponent<NoticeWindow>(); });
  // Two registrations are needed: the one above ties the path to a builder, this one ties the
  // window class and its type name to that path.
  UiRoot::RegisterWindowPrefab<NoticeWindow>("NoticeWindow", "test/notice_window");
  UiRoot& root = UiRoot::Instance();
  auto first = root.GetWindow<NoticeWindow>();
  auto second = root.GetWindow<NoticeWindow>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->transform()->parent(), root.get_WindowParent());
  EXPECT_EQ(second->transform()->parent(), root.get_WindowParent());
  log().Clear();
  // This class was never registered, so the result is empty and exactly one error is logged. The
  // log was cleared just before so that the count covers this call alone.
  EXPECT_FALSE(root.GetWindow<OtherWindow>());
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace riposte
