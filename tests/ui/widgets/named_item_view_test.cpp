// Menu buttons: the icon name, the countdown badge read as the moment it ends, the record that
// does not refresh twice, a failed animation, and the group's views by section and across a
// second ShowAll.
#include "ui/widgets/named_item_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/template_source_fake.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// The parts are attached before SetRecord because that call refreshes the view at once: the tests
// find the object already named after the record when this returns. SetRecord must therefore stay
// the last step.
engine::Ref<NamedItemView> MakeView(const HubEntry& record) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("View");
  auto view = root->AddComponent<NamedItemView>();
  view->icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root->transform())->AddComponent<ResolutionImage>();
  view->badge = engine::GameObject::CreateWith<engine::RectTransform>("Badge", root->transform())->AddComponent<DurationLabel>();
  view->badgePositionB = engine::GameObject::CreateWith<engine::RectTransform>("B", root->transform())->transform();
  // The x of 30 is what the countdown test looks for on the badge itself, which shows that the
  // refresh moved the badge to this marker.
  view->badgePositionB->set_localPosition({30.0f, 20.0f, 0.0f});
  view->animator = engine::GameObject::CreateWith<engine::RectTransform>("Frames", root->transform())->AddComponent<FrameAnimator>();
  view->SetRecord(record);
  return view;
}

// The icon string goes into Text, the field the view takes its icon name from. Fields not set here
// keep the defaults of HubEntry, so a test sets only what its case depends on. Section 1 puts a
// record under the first group's switch.
HubEntry Record(const std::string& name, const std::string& icon, int32_t section = 1) {
  HubEntry e;
  e.Name = name;
  e.Text = icon;
  e.Section = section;
  return e;
}

// Builds new views from records on each call, so a test can change the list between two ShowAll
// calls and get different objects even for a repeated name. The string argument is ignored.
class ListFactory : public NamedItemGroup::Factory {
 public:
  std::vector<HubEntry> records;
  engine::Ref<NamedItemView> MakeView(const std::string&) override {
    // An empty list answers with a null view. The riposte:: qualifier is needed: inside the class
    // the plain name finds the member function, which takes a string and not a record.
    return records.empty() ? engine::Ref<NamedItemView>() : riposte::MakeView(records.front());
  }
  std::vector<engine::Ref<NamedItemView>> MakeViews(const std::string&) override {
    std::vector<engine::Ref<NamedItemView>> views;
    for (const auto& r : records) views.push_back(riposte::MakeView(r));
    return views;
  }
};

class NamedItemViewTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    source_ = std::make_shared<testing::FakeTemplateSource>();
    // The hosts are reached through static calls and so outlast a single test. The fake must be in
    // place before any view is made, and TearDown takes it out again before the engine goes down.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = source_; });
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
    EngineTest::TearDown();
  }
  // The host holds this same object, so a clock or named value set here later in a test is what
  // the next refresh reads.
  std::shared_ptr<testing::FakeTemplateSource> source_;
};

TEST_F(NamedItemViewTest, IconNamesAndBadgeCountdowns) {
  EXPECT_EQ(NamedItemView::IconName("gift"), "gift");
  // With both markers present the name begins after the opening one and runs to the end of the
  // string, so the closing marker stays in it.
  EXPECT_EQ(NamedItemView::IconName("x[gift]"), "gift]");
  EXPECT_EQ(NamedItemView::IconName("[gift"), "[gift");  // one marker alone: as it stands

  // The badge shows the end moment minus this clock: 500 - 200 = 300, 100 - 200 = -100, and 260 -
  // 200 = 60 for the named value. Both values must be set before the loop, since MakeView already
  // refreshes.
  source_->clock = 200;
  source_->namedValues["raid_end"] = "260";
  struct Case {
    const char* key;
    int64_t expiry;
    bool shown;
    int64_t seconds;
  };
  const Case cases[] = {{"", 500, true, 300},          // ends at 500
                        {"", 100, true, -100},         // already past: still shown
                        {"", 0, false, 0},             // no countdown
                        {"raid_end", -1, true, 60},    // the profile's value under the key
                        {"missing", 900, false, 0}};   // a key without value: 0
  for (const auto& c : cases) {
    // Key and expiry together give each case its own name, such as button_500 or
    // button_raid_end-1.
    auto record = Record(std::string("button_") + c.key + std::to_string(c.expiry), "gift");
    record.Reference = c.key;
    record.Expiry = c.expiry;
    auto view = MakeView(record);
    EXPECT_EQ(view->badge->gameObject()->activeSelf(), c.shown) << c.key << c.expiry;
    if (c.shown) EXPECT_EQ(view->badge->GetSeconds(), c.seconds) << c.key << c.expiry;
    // Checked for hidden badges too: the move to the marker does not depend on a countdown being
    // there.
    EXPECT_FLOAT_EQ(view->badge->transform()->localPosition().x, 30.0f);
  }
}

TEST_F(NamedItemViewTest, TheSameRecordDoesNotRefreshAndAFailedAnimationStopsTheRefresh) {
  auto record = Record("shop_button", "gift");
  auto view = MakeView(record);
  EXPECT_EQ(view->gameObject()->name(), "shop_button");
  // The new name is a probe. A refresh would write the record's name back, so "renamed" surviving
  // the next SetRecord proves that an equal record is skipped.
  view->gameObject()->set_name("renamed");
  view->SetRecord(record);
  EXPECT_EQ(view->gameObject()->name(), "renamed");

  auto animated = Record("spin_button", "gift");
  animated.DetailMode = 1;
  animated.Detail = "no_such_frames";
  // A non-zero expiry shows the badge on either side of the clock, so this case does not need to
  // set the clock.
  animated.Expiry = 50;
  animated.Target = 4;
  view->SetRecord(animated);
  // Calling RefreshView directly runs the refresh again although the record is unchanged, and its
  // false result reports the missing frames. Name, order, badge and the animator's activation are
  // expected all the same, which fixes the animation as a later step than these.
  EXPECT_FALSE(view->RefreshView());
  EXPECT_EQ(view->gameObject()->name(), "spin_button");  // set before the animation failed
  EXPECT_EQ(view->Order(), 4);
  EXPECT_TRUE(view->badge->gameObject()->activeSelf());
  EXPECT_TRUE(view->animator->gameObject()->activeSelf());
  // Mode 0: no animation shown, nothing to load.
  view->SetRecord(Record("plain", "gift"));
  EXPECT_TRUE(view->RefreshView());
  EXPECT_FALSE(view->animator->gameObject()->activeSelf());
}

TEST_F(NamedItemViewTest, GroupShowsBySectionAndReplacesOldViews) {
  auto factory = std::make_shared<ListFactory>();
  // One record for each section value: 0 answers to both switches, 1 to the first and 2 to the
  // second.
  factory->records = {Record("both", "a", 0), Record("first", "b", 1), Record("second", "c", 2)};
  auto group = engine::GameObject::CreateWith<engine::RectTransform>("Group")->AddComponent<NamedItemGroup>();
  group->factory = factory;
  group->ShowAll();
  ASSERT_EQ(group->Views().size(), 3u);
  // The order of these two calls matters. The first shows sections 0 and 1, the second then hides
  // 0 and 2, so only the middle view stays active.
  group->SetFirstGroupVisible(true);
  group->SetSecondGroupVisible(false);
  std::vector<bool> shown;
  for (const auto& v : group->Views()) shown.push_back(v->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));  // mode 0 follows the last call

  // A second ShowAll: the matching view hands over its state, the one nothing matches goes.
  const auto oldFirst = group->Views()[1];
  // The old views are held here because ShowAll replaces the group's list, and their end could not
  // be checked through the group afterwards.
  const auto oldSecond = group->Views()[2];
  factory->records = {Record("first", "b", 1), Record("third", "d", 1)};
  group->ShowAll();
  ASSERT_EQ(group->Views().size(), 2u);
  // The new "first" view is active because it took over the state of the old view with that name.
  // The old object itself is switched off like the unmatched one.
  EXPECT_TRUE(group->Views()[0]->gameObject()->activeSelf());
  EXPECT_FALSE(oldFirst->gameObject()->activeSelf());
  EXPECT_FALSE(oldSecond->gameObject()->activeSelf());
  // Switching off happens within ShowAll, but destruction waits for the end of the frame. Only
  // after this step does the reference test as false.
  Frame();
  EXPECT_FALSE(oldSecond);  // destroyed at the end of the frame
  group->ShowSingle();
  ASSERT_TRUE(group->Single());
  EXPECT_EQ(group->Single()->transform()->parent(), group->transform());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(NamedItemViewTest, TheRegistryFactoryMakesOneViewPerPlacedEntry) {
  // The registry is a shared instance, so entries added here would show up in later tests without
  // the reset at the end.
  HubEntryRegistry::Instance().Add(Record("north_gate", "gift"));
  HubEntryRegistry::Instance().Add(Record("south_gate", "chest"));
  const std::string path = "tests/MenuButton";
  // The prefab sets no icon, badge or animator on the view, yet the record's name must still reach
  // the object.
  engine::Prefabs::Register(path, "MenuButton", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<NamedItemView>();
  });
  HubEntryItemFactory factory(engine::Prefabs::Template(path));
  const auto views = factory.MakeViews("");
  std::vector<std::string> names;
  for (const auto& v : views) names.push_back(v->Record().Name);
  // The views come in the order in which the entries were added.
  EXPECT_EQ(names, (std::vector<std::string>{"north_gate", "south_gate"}));
  EXPECT_EQ(views[0]->gameObject()->name(), "north_gate");
  HubEntryRegistry::ResetForTests();
}

}  // namespace
}  // namespace riposte
