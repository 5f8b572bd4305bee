// The raid lobby's view stack, the clan window buttons, the season button and the player row,
// over a recording online host.
#include "online/lobby_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "online/online_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/online_features_fake.h"
#include "tests/support/recorded_window_host.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/feature_panels.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using engine::Ref;
using Kind = OnlineFeatureHost::LobbyViewKind;

// Puts a recording feature host and a recording window host in place of the real ones. The tests
// set the client's state on online_, call the widget, then read back which views were made, which
// windows opened and which profiles were asked for.
class LobbyViewsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    online_ = std::make_shared<testing::OnlineFeaturesFake>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.features = online_; });
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows_; });
  }
  void TearDown() override {
    // The hosts are process-wide, so they are emptied before the engine goes down and the next
    // test starts without these recorders.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
    EngineTest::TearDown();
  }
  Ref<LobbyViewStack> Stack() { return engine::GameObject::Create("Stack")->AddComponent<LobbyViewStack>(); }
  // Views come from the same host call the stack uses, so those a test makes itself are of the
  // same make as the stack's own.
  Ref<engine::GameObject> View(Kind kind) { return online_->CreateLobbyView(kind, nullptr); }
  static bool Busy(const Ref<engine::GameObject>& view) {
    auto shown = view->GetComponent<LobbyView>();
    // Both halves are needed: a view showing its two states at once does not count as busy.
    return shown->secondState->activeSelf() && !shown->firstState->activeSelf();
  }
  std::shared_ptr<testing::OnlineFeaturesFake> online_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
};

TEST_F(LobbyViewsTest, PushPopAndPopToRootKeepTheRootAndShowTheNewTop) {
  auto stack = Stack();
  auto root = View(Kind::Default);
  stack->Push(root, false);
  // Popping the only view is ignored, so the stack keeps something to show.
  stack->Pop();
  ASSERT_EQ(stack->Views().size(), 1u);
  EXPECT_EQ(stack->Top(), root);
  // Push also moves the view under the stack's own object in the scene.
  EXPECT_EQ(root->transform()->parent().get(), stack->transform().get());

  // Root and three pushed views make four; after one Pop the top is index 2, which must be visible
  // again.
  for (int i = 0; i < 3; ++i) stack->Push(View(Kind::Default), false);
  EXPECT_FALSE(root->activeSelf());
  ASSERT_EQ(stack->Views().size(), 4u);
  // Kept to see below that PopToRoot destroys the views it drops and does not merely forget them.
  auto second = stack->Views()[1];
  stack->Pop();
  EXPECT_TRUE(stack->Views()[2]->activeSelf());
  stack->PopToRoot();
  ASSERT_EQ(stack->Views().size(), 1u);
  EXPECT_EQ(stack->Top(), root);
  EXPECT_TRUE(root->activeSelf());
  // Destruction takes effect with the frame; after it the held reference tests false.
  Frame();
  EXPECT_FALSE(second);

  // Pushed at the bottom while the root shows: the root is hidden, the new view is the bottom.
  auto bottom = View(Kind::Member);
  stack->Push(bottom, true);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(stack->Views().front(), bottom);
  // Taking the bottom view away moves the old root back to the front of the list.
  stack->RemoveBottom();
  EXPECT_EQ(stack->Views().front(), root);
}

// Refresh brings the stack in line with the client. While the client is connecting or the notifier
// is on, the root shows its busy state; once connected, the stack is cut back to its root, and a
// member or non-member root that contradicts the player's clan state is replaced. A default root
// fits either clan state.
TEST_F(LobbyViewsTest, RefreshFollowsTheClientAndSwapsARootOfTheOtherClanState) {
  auto stack = Stack();
  online_->connecting = true;
  // The stack is empty here, so Refresh has to make the root itself before it can mark it busy.
  stack->Refresh();
  ASSERT_EQ(online_->made, std::vector<Kind>{Kind::Default});
  EXPECT_TRUE(Busy(stack->Top()));

  // Offline and idle: the first state shows again.
  online_->connecting = false;
  stack->Refresh();
  EXPECT_FALSE(Busy(stack->Top()));
  // The notifier alone is enough for the busy state, with the client neither connecting nor
  // connected.
  online_->notifier = true;
  stack->Refresh();
  EXPECT_TRUE(Busy(stack->Top()));
  online_->notifier = false;

  // Connected: the default root is left alone, the views above it go.
  online_->connected = true;
  stack->Push(View(Kind::Default), false);
  stack->Refresh();
  EXPECT_EQ(stack->Views().size(), 1u);
  EXPECT_EQ(stack->Top()->GetComponent<LobbyView>()->kind, Kind::Default);

  // A member view as root while the player has no clan becomes the non-member view, and back.
  stack->RemoveBottom();
  stack->Push(View(Kind::Member), false);
  // Forgets the views made so far, so the list compared below holds just the two swaps Refresh
  // makes.
  online_->made.clear();
  stack->Refresh();
  ASSERT_EQ(stack->Views().size(), 1u);
  EXPECT_EQ(stack->Top()->GetComponent<LobbyView>()->kind, Kind::NonMember);
  online_->inClan = true;
  stack->Refresh();
  EXPECT_EQ(stack->Top()->GetComponent<LobbyView>()->kind, Kind::Member);
  EXPECT_EQ(online_->made, (std::vector<Kind>{Kind::NonMember, Kind::Member}));
  // The same state again makes nothing new.
  stack->Refresh();
  EXPECT_EQ(online_->made.size(), 2u);
}

// With no feature host there is nobody to make a view. Refresh and SetTopMarker must both cope
// with an empty stack, and reaching the end of the test is the check for the second.
TEST_F(LobbyViewsTest, OfflineTheStackHasNoRootAndRefreshDoesNothing) {
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
  auto stack = Stack();
  stack->Refresh();
  EXPECT_TRUE(stack->Views().empty());
  stack->SetTopMarker(true);
}

TEST_F(LobbyViewsTest, TheTopMarkerFollowsARowListView) {
  auto stack = Stack();
  auto view = View(Kind::Default);
  auto panel = view->AddComponent<RowListPanel>();
  panel->marker = engine::GameObject::Create("Marker");
  // Starts hidden, so seeing it active below can only come from SetTopMarker.
  panel->marker->SetActive(false);
  stack->Push(view, false);
  stack->SetTopMarker(true);
  EXPECT_TRUE(panel->marker->activeSelf());
  stack->SetTopMarker(false);
  EXPECT_FALSE(panel->marker->activeSelf());
}

// A click reaches a window only through the bound panel, and the panel's owner callback runs
// before the window opens. The callback notes how many windows were open at that moment: "owner:0"
// then "owner:1" shows it ran ahead of the first and of the second window. Run after the opening,
// it would read 1 and 2.
TEST_F(LobbyViewsTest, ClanButtonsOpenTheirWindowsThroughTheirPanelAfterTheOwner) {
  auto button = engine::GameObject::Create("Button")->AddComponent<ClanWindowButton>();
  std::vector<std::string> order;
  // Without a target, or bound to a record that is no clan panel, a click does nothing.
  button->OnClickWindow36();
  button->SetData(std::any(std::string("a plain record")));
  button->OnClickWindow32();
  button->OnClickView();
  EXPECT_FALSE(button->HasTarget());
  EXPECT_TRUE(windows_->opened.empty());

  auto panel = std::make_shared<ClanWindowPanel>();
  panel->owner = [&] { order.push_back("owner:" + std::to_string(windows_->opened.size())); };
  button->SetData(std::any(panel));
  button->OnClickWindow36();
  button->OnClickWindow32();
  // This click leaves no trace with a window panel bound: two windows and two owner calls come
  // from the other two clicks.
  button->OnClickView();
  EXPECT_EQ(windows_->opened, (std::vector<std::string>{"ClanSearchWindow", "CreateClanWindow"}));
  EXPECT_EQ(order, (std::vector<std::string>{"owner:0", "owner:1"}));

  auto view = std::make_shared<ClanViewPanel>();
  view->owner = [&] { order.push_back("view owner"); };
  view->record = std::string("clan");
  // Binding the second panel replaces the first. The two clicks below open one window between
  // them, which brings the total from two to three, and reset the clan view once.
  button->SetData(std::any(view));
  button->OnClickWindow36();
  button->OnClickView();
  EXPECT_EQ(online_->clanViewResets, 1);
  EXPECT_EQ(windows_->opened.back(), "NewClanRaidWindow");
  EXPECT_EQ(windows_->opened.size(), 3u);
  EXPECT_EQ(order.back(), "view owner");
}

// The button refreshes once for each of the four events and for nothing else: being enabled adds
// no refresh, or the count would be 5. Disabling the object must end the subscriptions, since the
// events belong to the host and go on firing.
TEST_F(LobbyViewsTest, TheSeasonButtonListensToTheFourEventsOnlyWhileEnabled) {
  auto object = engine::GameObject::Create("Season");
  auto label = object->AddComponent<LabelAlias>();
  auto button = object->AddComponent<SeasonEventButton>();
  button->label = label;
  for (int i = 0; i < OnlineFeatureHost::kSeasonEventCount; ++i) online_->SeasonEvent(i).Invoke();
  EXPECT_EQ(button->RefreshCount(), 4);
  EXPECT_EQ(label->GetText(), "value 0");
  object->SetActive(false);
  for (int i = 0; i < OnlineFeatureHost::kSeasonEventCount; ++i) online_->SeasonEvent(i).Invoke();
  // An event outside the four; the count stays at 4 here too.
  online_->SeasonEvent(7).Invoke();
  EXPECT_EQ(button->RefreshCount(), 4);
  EXPECT_EQ(SeasonEventButton::GetSeasonValue(3), "value 3");
  EXPECT_NE(button->GetTitle(), button->GetAction());
}

// The row takes its name from the record, while the number and the picture come from the host by
// player id.
TEST_F(LobbyViewsTest, APlayerRowShowsItsRecordAndItsClickAsksForTheProfileOnce) {
  auto object = engine::GameObject::Create("Row");
  auto row = object->AddComponent<PlayerRowButton>();
  row->nameLabel = engine::GameObject::Create("Name")->AddComponent<LabelAlias>();
  row->numberLabel = engine::GameObject::Create("Number")->AddComponent<LabelAlias>();
  row->image = engine::GameObject::Create("Image")->AddComponent<ResolutionImage>();
  online_->numbers[42] = 7;
  online_->sprites[42] = "gold";

  // A value of another type is ignored: the id stays 0 and the label empty.
  row->SetData(std::any(std::string("not a row")));
  EXPECT_EQ(row->PlayerId(), 0);
  EXPECT_EQ(row->nameLabel->GetText(), "");

  row->SetData(std::any(PlayerRowRecord{42, "Ada"}));
  // Rows are bound again and again in a list, so SetData must not add a second listener; one click
  // below must give one request.
  row->SetData(std::any(PlayerRowRecord{42, "Ada"}));
  EXPECT_EQ(row->nameLabel->GetText(), "Ada");
  EXPECT_EQ(row->numberLabel->GetText(), "#7");
  EXPECT_EQ(row->image->GetPath(), "gold");
  // Set twice, the listener is there once.
  row->onClick().Invoke();
  EXPECT_EQ(online_->profileRequests, std::vector<std::int64_t>{42});

  // A player neither cache holds keeps what the labels showed.
  auto other = engine::GameObject::Create("Other")->AddComponent<PlayerRowButton>();
  // Only the number label is set on this row, so SetData also has to work with the name label and
  // the image absent.
  other->numberLabel = engine::GameObject::Create("Number")->AddComponent<LabelAlias>();
  other->SetData(std::any(PlayerRowRecord{5, "Bo"}));
  EXPECT_EQ(other->numberLabel->GetText(), "");
  EXPECT_EQ(other->PlayerId(), 5);
}

}  // namespace
}  // namespace riposte
