/*
 * Checks that a page's shown state follows its own active flag, and that raised values reach the
 * callback currently set.
 */
#include "ui/windows/page_panel.h"

#include <gtest/gtest.h>

#include <any>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class PagePanelTest : public engine::testing::EngineTest {};

TEST_F(PagePanelTest, ShownIsTheOwnFlagAndTheCallbackReachesTheOwner) {
  auto parent = engine::GameObject::Create("Window");
  auto object = engine::GameObject::Create("Page", parent->transform());
  auto page = object->AddComponent<PagePanel>();
  page->RaiseCallback();  // no owner yet: nothing happens
  page->RaiseCallback(7);

  // The parent goes inactive first, so an answer taken from the whole hierarchy would be false
  // below.
  parent->SetActive(false);
  EXPECT_TRUE(page->IsShown()) << "its own flag, whatever its parents";
  page->Hide();
  EXPECT_FALSE(page->IsShown());
  page->Show();
  EXPECT_TRUE(object->activeSelf());

  int got = 0;
  // A raise without a value arrives as an empty any, recorded as -1 to tell it from the initial 0.
  page->SetCallback([&](const std::any& value) { got = value.has_value() ? std::any_cast<int>(value) : -1; });
  page->RaiseCallback(5);
  EXPECT_EQ(got, 5);
  page->RaiseCallback();
  EXPECT_EQ(got, -1);
  page->SetCallback(nullptr);
  // Were the earlier callback still set, got would become 9.
  page->RaiseCallback(9);
  EXPECT_EQ(got, -1) << "a null callback is the do-nothing one";
}

}  // namespace
}  // namespace riposte
