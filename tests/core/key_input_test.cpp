/*
 * Feeds simulated key states through engine frames and checks the down and up events that KeyInput
 * raises, along with its direct key queries. The fixture subscribes to both events and records
 * them in one list, so the order across the two kinds can be compared.
 */
#include "core/input/key_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/input.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::InputDriver;
using engine::KeyCode;

class KeyInputTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    keys_ = KeyInput::Instance();
    keys_->add_KeyDown(KeyInput::KeyHandler(this, [this](int code) { events_.push_back({'d', code}); }));
    keys_->add_KeyUp(KeyInput::KeyHandler(this, [this](int code) { events_.push_back({'u', code}); }));
  }

  engine::Ref<KeyInput> keys_;
  std::vector<std::pair<char, int>> events_;
};

TEST_F(KeyInputTest, TapGivesDownThenUpInOneFrameInCodeOrder) {
  InputDriver::TapKey(KeyCode::Return);
  InputDriver::SetKey(KeyCode::Escape, true);
  InputDriver::SetKey(KeyCode::JoystickButton0, true);  // above the scanned codes
  Frame();
  // The tapped key's down and up both come before the next code. Code 330 raises no event,
  // although GetKey still reports it as held.
  const std::vector<std::pair<char, int>> want = {{'d', 13}, {'u', 13}, {'d', 27}};
  EXPECT_EQ(events_, want);
  EXPECT_TRUE(KeyInput::GetKey(27));
  EXPECT_TRUE(KeyInput::GetKey(330));
  events_.clear();
  InputDriver::SetKey(KeyCode::Escape, false);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::pair<char, int>>{{'u', 27}}));
}

TEST_F(KeyInputTest, OneInstanceAndListenerCount) {
  EXPECT_TRUE(KeyInput::Exists());
  EXPECT_EQ(KeyInput::Instance().get(), keys_.get());
  EXPECT_TRUE(keys_->HasListeners());
  // Both fixture handlers were added with this object as owner, so removing by owner empties both
  // events.
  keys_->KeyDown.RemoveAll(this);
  keys_->KeyUp.RemoveAll(this);
  EXPECT_FALSE(keys_->HasListeners());
  InputDriver::TapKey(KeyCode::Space);
  Frame();
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace riposte
