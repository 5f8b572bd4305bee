#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "profile/save_triggers.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

std::vector<std::string>* g_saves = nullptr;

class Recorded : public StoredData {
 public:
  explicit Recorded(std::string name, bool throws = false) : name_(std::move(name)), throws_(throws) {}
  void Save() override {
    MarkClean();
    if (throws_) throw std::runtime_error("disk full");
    if (g_saves) g_saves->push_back(name_);
  }
  std::string SaveLabel() const override { return name_ + ".xml"; }
  void SetThrows(bool throws) { throws_ = throws; }

 private:
  std::string name_;
  bool throws_;
};

// Counts subscriptions and keeps the callbacks, so a test drives both passes itself.
class FakeTriggers : public SaveTriggers {
 public:
  void Subscribe(std::function<void()> tick, std::function<void(bool)> leaving) override {
    ++subscribed;
    this->tick = std::move(tick);
    this->leaving = std::move(leaving);
  }
  void Unsubscribe() override {
    ++unsubscribed;
    tick = nullptr;
    leaving = nullptr;
  }
  int subscribed = 0;
  int unsubscribed = 0;
  std::function<void()> tick;
  std::function<void(bool)> leaving;
};

class SaveSchedulerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SaveScheduler::ResetForTests();
    triggers = std::make_shared<FakeTriggers>();
    SaveScheduler::InstallTriggers(triggers);
    g_saves = &saves;
  }
  void TearDown() override {
    g_saves = nullptr;
    SaveScheduler::ResetForTests();
    EngineTest::TearDown();
  }
  std::shared_ptr<FakeTriggers> triggers;
  std::vector<std::string> saves;
};

TEST_F(SaveSchedulerTest, TheTickWritesOnlyOnceSomethingAskedForASave) {
  Recorded a("a"), b("b");
  a.MarkChanged();
  ASSERT_EQ(triggers->subscribed, 1);  // the first object started the scheduler, once
  triggers->tick();
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(a.GetState(), StoredData::kChanged);

  b.RequestSave(false);
  b.MarkChanged();  // a mark never lowers a request
  EXPECT_EQ(b.GetState(), StoredData::kSaveRequested);
  triggers->tick();
  EXPECT_EQ(saves, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(a.IsDirty());
  EXPECT_FALSE(b.IsDirty());
}

TEST_F(SaveSchedulerTest, LeavingAScreenSavesEveryDirtyObjectUnlessQuitting) {
  Recorded a("a"), b("b"), c("c");
  a.MarkChanged();
  c.RequestSave(false);
  triggers->leaving(true);
  EXPECT_TRUE(saves.empty());
  triggers->leaving(false);
  EXPECT_EQ(saves, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SaveSchedulerTest, AThrowingSaveIsLoggedKeepsItsStateAndThePassGoesOn) {
  Recorded a("a"), bad("bad", true), b("b");
  a.MarkChanged();
  bad.RequestSave(false);
  b.MarkChanged();
  triggers->tick();
  EXPECT_EQ(saves, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bad.GetState(), StoredData::kSaveRequested);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "bad.xml"));
}

// The once-a-second retry of a save that keeps failing logs it once; a new reason is logged again,
// and the recovery is told.
TEST_F(SaveSchedulerTest, ASaveThatKeepsFailingIsLoggedOnceUntilItsReasonChanges) {
  Recorded bad("bad", true);
  bad.RequestSave(false);
  for (int i = 0; i < 5; ++i) triggers->tick();
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_EQ(SaveScheduler::PendingFailure(), "disk full");
  bad.SetThrows(false);
  triggers->tick();
  EXPECT_EQ(saves, std::vector<std::string>{"bad"});
  EXPECT_TRUE(SaveScheduler::PendingFailure().empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "Saved bad.xml again"));
  bad.SetThrows(true);
  bad.RequestSave(false);
  triggers->tick();
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);  // a failure after a recovery is new
}

// A save asked for at once that fails (the disk full) is not forgotten: the object still asks
// for its save, and the next tick writes it.
TEST_F(SaveSchedulerTest, AnImmediateSaveThatFailsIsWrittenByTheNextTick) {
  Recorded a("a", true);
  a.MarkChanged();
  EXPECT_THROW(a.RequestSave(true), std::runtime_error);
  EXPECT_EQ(a.GetState(), StoredData::kSaveRequested);
  a.SetThrows(false);
  triggers->tick();
  EXPECT_EQ(saves, std::vector<std::string>{"a"});
  EXPECT_EQ(a.GetState(), StoredData::kClean);
}

TEST_F(SaveSchedulerTest, StartAndStopSubscribeOnceAndARegistrationStartsAgain) {
  SaveScheduler::Stop();
  SaveScheduler::Stop();
  EXPECT_EQ(triggers->unsubscribed, 0);  // never started
  {
    Recorded a("a");
    SaveScheduler::Start();
    EXPECT_EQ(triggers->subscribed, 1);
    SaveScheduler::Stop();
    SaveScheduler::Stop();
    EXPECT_EQ(triggers->unsubscribed, 1);
    EXPECT_FALSE(SaveScheduler::IsStarted());
  }
  Recorded b("b");
  EXPECT_TRUE(SaveScheduler::IsStarted());
  EXPECT_EQ(triggers->subscribed, 2);
}

// Over the real hub and screen manager: key 0 runs the deferred pass, a screen leave the other,
// and after a stop neither reaches the objects.
TEST_F(SaveSchedulerTest, TheGameTriggersFollowTheHubTickAndTheScreenLeave) {
  SaveScheduler::InstallTriggers(MakeGameSaveTriggers());
  Recorded a("a");
  a.RequestSave(false);
  EventHub::Instance()->Dispatch(EventHub::kTickKey);
  EXPECT_EQ(saves, (std::vector<std::string>{"a"}));
  a.MarkChanged();
  ScreenManager::Instance().ScreenClosing.Invoke(2);
  EXPECT_EQ(saves, (std::vector<std::string>{"a", "a"}));

  SaveScheduler::Stop();
  a.RequestSave(false);
  EventHub::Instance()->Dispatch(EventHub::kTickKey);
  ScreenManager::Instance().ScreenClosing.Invoke(2);
  EXPECT_EQ(saves.size(), 2u);
  SaveScheduler::Start();
  SaveScheduler::Start();
  EventHub::Instance()->Dispatch(EventHub::kTickKey);
  EXPECT_EQ(saves.size(), 3u);  // subscribed once: one save per tick
  ScreenManager::ResetInstance();
}

// A held object waits through the tick and the screen-leave pass, written with the others once
// the last hold is released; the last save writes it held or not.
TEST_F(SaveSchedulerTest, AHeldObjectWaitsForItsRelease) {
  Recorded held("held"), other("other");
  SaveScheduler::Hold(&held);
  SaveScheduler::Hold(&held);
  held.RequestSave(false);
  other.RequestSave(false);
  triggers->tick();
  triggers->leaving(false);
  EXPECT_EQ(saves, std::vector<std::string>{"other"});
  EXPECT_EQ(held.GetState(), StoredData::kSaveRequested);
  SaveScheduler::Release(&held);
  triggers->tick();
  EXPECT_EQ(saves, std::vector<std::string>{"other"}) << "one hold is left";
  SaveScheduler::Release(&held);
  SaveScheduler::Release(&held);  // one release too many changes nothing
  triggers->tick();
  EXPECT_EQ(saves, (std::vector<std::string>{"other", "held"}));

  SaveScheduler::Hold(&held);
  held.MarkChanged();
  EXPECT_TRUE(SaveScheduler::Flush().empty());
  EXPECT_EQ(saves.back(), "held") << "the last save writes it";
  SaveScheduler::Release(&held);
}

}  // namespace
}  // namespace riposte
