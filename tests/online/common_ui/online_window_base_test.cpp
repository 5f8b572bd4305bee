// The online window base: going offline closes an open window once with no result, a closed
// window hears nothing, and opening again never listens twice.
#include "online/common_ui/online_window_base.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "online/online_session.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class OnlineWindowBaseTest : public engine::testing::EngineTest {
 protected:
  engine::Ref<OnlineWindowBase> Make() {
    auto window = engine::GameObject::CreateWith<engine::RectTransform>("Online")->AddComponent<OnlineWindowBase>();
    // Each result the window reports is added to the fixture's list, so the tests can count closes
    // as well as compare their values.
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results.push_back(r); }));
    return window;
  }
  std::vector<WindowResult> results;
};

TEST_F(OnlineWindowBaseTest, GoingOfflineClosesAnOpenWindowOnceWithNoResult) {
  auto window = Make();
  window->Open("title", "ok", "", 1);
  // Opened again without a close between, which would leave two listeners if each opening added
  // one.
  window->Open("title", "ok", "", 1);
  EXPECT_TRUE(window->ListensToOffline());
  OnlineClient::WentOffline().Invoke();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_FALSE(window->ListensToOffline());
  OnlineClient::WentOffline().Invoke();
  // The list must hold exactly one empty result. A second entry would mean that a second listener
  // or the second signal had closed the window again.
  EXPECT_EQ(results, std::vector<WindowResult>{std::nullopt}) << "opened twice, closed once";
}

TEST_F(OnlineWindowBaseTest, AWindowClosedBeforeHearsNothingOfGoingOffline) {
  auto window = Make();
  window->Open("title", "ok", "", 1);
  window->CloseWithResult(1);
  EXPECT_FALSE(window->ListensToOffline());
  // The signal is raised right after the close and again a frame later, so work put off to the
  // next frame is covered too.
  OnlineClient::WentOffline().Invoke();
  Frame();
  OnlineClient::WentOffline().Invoke();
  // With braces this is a list of one result, 1, the one given to CloseWithResult.
  EXPECT_EQ(results, std::vector<WindowResult>{1});
}

}  // namespace
}  // namespace riposte
