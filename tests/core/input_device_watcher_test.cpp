// The device watcher: new and renamed controllers are reported once, on a later frame.
#include "core/input/input_device_watcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/input/gamepad_input.h"
#include "platform/controllers/input_manager.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;

class InputDeviceWatcherTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GamepadInput::Instance();
    Frame();
    handler_ = InputDeviceWatcher::ChangedEvent::Handler(
        this, [this](int index, std::string name, int kind) { reports_.emplace_back(index, name, kind); });
    InputDeviceWatcher::DeviceChanged().Add(handler_);
    InputDeviceWatcher::Watch();
  }
  void TearDown() override {
    InputDeviceWatcher::DeviceChanged().Remove(handler_);
    EngineTest::TearDown();
  }
  using Report = std::tuple<int, std::string, int>;
  std::vector<Report> reports_;
  InputDeviceWatcher::ChangedEvent::Handler handler_;
};

TEST_F(InputDeviceWatcherTest, NewDevicesAreReportedOnceOnALaterFrame) {
  auto first = std::make_shared<kit::InputDevice>("DualShock 4");
  auto second = std::make_shared<kit::InputDevice>("Joy-Con (L)");
  kit::InputManager::AttachDevice(first);
  kit::InputManager::AttachDevice(second);
  EXPECT_TRUE(reports_.empty());  // not in the event that caused it
  Frame();
  EXPECT_EQ(reports_, (std::vector<Report>{{0, "DualShock 4", 1}, {1, "Joy-Con (L)", 101}}));
  // Another event with nothing new reports nothing; a late subscriber hears nothing old.
  kit::InputManager::DetachDevice(second);
  Frames(2);
  EXPECT_EQ(reports_.size(), 2u);
  // A different device at a known index is a new name there.
  kit::InputManager::DetachDevice(first);
  kit::InputManager::AttachDevice(std::make_shared<kit::InputDevice>("Xbox Controller"));
  Frame();
  ASSERT_EQ(reports_.size(), 3u);
  EXPECT_EQ(reports_.back(), (Report{0, "Xbox Controller", 0}));
}

TEST_F(InputDeviceWatcherTest, EventsOfOneFrameReportEachChangeOnceAndLateSubscribersHearNothingOld) {
  // Three device events in one frame, each a rescan of the whole list: every device is
  // reported once, one frame later, not once per event.
  for (const char* name : {"DualShock 4", "Joy-Con (R)", "Xbox Controller"}) {
    kit::InputManager::AttachDevice(std::make_shared<kit::InputDevice>(name));
  }
  EXPECT_TRUE(reports_.empty());
  Frame();
  EXPECT_EQ(reports_, (std::vector<Report>{{0, "DualShock 4", 1}, {1, "Joy-Con (R)", 102}, {2, "Xbox Controller", 0}}));
  Frames(3);
  EXPECT_EQ(reports_.size(), 3u);

  std::vector<Report> late;
  const InputDeviceWatcher::ChangedEvent::Handler lateHandler(
      this, [&late](int index, std::string name, int kind) { late.emplace_back(index, name, kind); });
  InputDeviceWatcher::DeviceChanged().Add(lateHandler);
  Frames(2);
  EXPECT_TRUE(late.empty());
  InputDeviceWatcher::DeviceChanged().Remove(lateHandler);
}

}  // namespace
}  // namespace riposte
