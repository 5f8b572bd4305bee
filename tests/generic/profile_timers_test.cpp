#include "generic/profile_timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using riposte::ProfileTimer;
using riposte::ProfileTimers;

// Records the expiries and lets a test script what the "scripts" do on each.
class FakeGameState : public ProfileTimers::GameState {
 public:
  void SetCurrentTimerName(const std::string& name) override { current = name; }
  bool FireTrigger(int kind) override {
    fired.push_back(std::to_string(kind) + ":" + current);
    if (onFire) onFire(current);
    return queue;
  }
  void RunPendingScripts() override { ++runs; }

  std::string current;
  std::vector<std::string> fired;
  std::function<void(const std::string&)> onFire;
  bool queue = true;
  int runs = 0;
};

class ProfileTimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = doc.append_child("User").append_child("Timers");
    state = std::make_shared<FakeGameState>();
  }
  int ChildCount(const std::string& name = {}) {
    int n = 0;
    for (pugi::xml_node c : root.children()) {
      n += name.empty() || name == c.attribute(ProfileTimer::kNameAttribute).value();
    }
    return n;
  }
  void AddSaved(const char* name, const char* deadline) {
    pugi::xml_node e = root.append_child(ProfileTimer::kElement);
    e.append_attribute(ProfileTimer::kNameAttribute).set_value(name);
    e.append_attribute(ProfileTimer::kDeadlineAttribute).set_value(deadline);
  }

  pugi::xml_document doc;
  pugi::xml_node root;
  std::shared_ptr<FakeGameState> state;
};

TEST_F(ProfileTimersTest, ReadingTheSavedElement) {
  AddSaved("a", "100");
  AddSaved("b", "x");  // unreadable: 0
  root.append_child(pugi::node_comment).set_value("kept out of the list");
  root.append_child(ProfileTimer::kElement);  // no attributes: written back as "" and 0
  AddSaved("a", "300");                       // the later "a" wins
  ProfileTimers timers(root, state);
  ASSERT_EQ(timers.timers().size(), 3u);
  EXPECT_EQ(timers.timers()[0]->name(), "b");
  EXPECT_EQ(timers.timers()[0]->deadline(), 0);
  EXPECT_EQ(timers.timers()[1]->name(), "");
  EXPECT_STREQ(timers.timers()[1]->element().attribute(ProfileTimer::kDeadlineAttribute).value(),
               "0");
  EXPECT_EQ(timers.FindByName("a")->deadline(), 300);
  EXPECT_EQ(ChildCount("a"), 1);
}

TEST_F(ProfileTimersTest, AddNewReplacesTheSameNameAndRemoveByName) {
  ProfileTimers timers(root, state);
  timers.AddNew("quest", 10);
  timers.AddNew("other", 20);
  timers.AddNew("quest", 30);
  EXPECT_EQ(ChildCount("quest"), 1);
  EXPECT_EQ(timers.timers().size(), 2u);
  EXPECT_EQ(timers.timers()[1]->deadline(), 30);
  EXPECT_STREQ(timers.FindByName("quest")->element().attribute("deadline").value(), "30");

  timers.RemoveByName("missing");
  EXPECT_EQ(timers.timers().size(), 2u);
  EXPECT_EQ(ChildCount(), 2);
  timers.RemoveByName("other");
  EXPECT_EQ(timers.timers().size(), 1u);
  EXPECT_EQ(ChildCount(), 1);
}

TEST_F(ProfileTimersTest, DueTimersFireInListOrderAndKeepTheirElements) {
  ProfileTimers timers(root, state);
  timers.AddNew("late", 500);
  timers.AddNew("first", 100);
  timers.AddNew("second", 200);
  state->queue = false;
  timers.ExpireUpTo(200);
  EXPECT_EQ(state->fired, (std::vector<std::string>{"24:first", "24:second"}));
  EXPECT_EQ(state->runs, 0);
  ASSERT_EQ(timers.timers().size(), 1u);
  EXPECT_EQ(timers.timers()[0]->name(), "late");
  EXPECT_EQ(ChildCount(), 3);  // read again, and due again, with the next profile load

  ProfileTimers reloaded(root, state);
  state->fired.clear();
  state->queue = true;
  reloaded.ExpireUpTo(200);
  EXPECT_EQ(state->fired, (std::vector<std::string>{"24:first", "24:second"}));
  EXPECT_EQ(state->runs, 2);
}

TEST_F(ProfileTimersTest, ScriptsChangingTheListDuringExpiry) {
  ProfileTimers timers(root, state);
  timers.AddNew("a", 1);
  timers.AddNew("b", 2);
  timers.AddNew("c", 3);
  state->onFire = [&](const std::string& name) {
    if (name == "a") {
      timers.RemoveByName("a");   // the expiring timer itself
      timers.RemoveByName("b");   // a later one: not fired
      timers.AddNew("added", 0);  // due: fires in the same pass
      timers.AddNew("future", 99);
    }
  };
  timers.ExpireUpTo(5);
  EXPECT_EQ(state->fired, (std::vector<std::string>{"24:a", "24:c", "24:added"}));
  ASSERT_EQ(timers.timers().size(), 1u);
  EXPECT_EQ(timers.timers()[0]->name(), "future");
  EXPECT_EQ(ChildCount("a"), 0);
  EXPECT_EQ(ChildCount("b"), 0);
  EXPECT_EQ(ChildCount("c"), 1);
}

// A script that throws during expiry leaves the list working: removals compact it again.
TEST_F(ProfileTimersTest, AThrowingScriptDoesNotLeaveTheListSuspended) {
  ProfileTimers timers(root, state);
  timers.AddNew("a", 1);
  timers.AddNew("b", 50);
  state->onFire = [](const std::string&) { throw std::runtime_error("script failed"); };
  EXPECT_THROW(timers.ExpireUpTo(5), std::runtime_error);
  state->onFire = nullptr;
  timers.RemoveByName("b");
  for (const auto& timer : timers.timers()) EXPECT_NE(timer, nullptr);
  EXPECT_EQ(ChildCount("b"), 0);
}

TEST_F(ProfileTimersTest, ResetElementKeepsTheTimers) {
  ProfileTimers timers(root, state);
  timers.AddNew("a", 1);
  timers.ResetElement();
  EXPECT_STREQ(timers.Element().name(), "Timers");
  EXPECT_TRUE(timers.Element().first_child().empty());
  EXPECT_EQ(timers.timers().size(), 1u);
  timers.RemoveByName("a");  // its element went with the old one
  EXPECT_TRUE(timers.timers().empty());
  EXPECT_EQ(std::distance(doc.child("User").begin(), doc.child("User").end()), 1);
}

}  // namespace
