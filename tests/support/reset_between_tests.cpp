// Every test program empties the engine and the game before each test: one run of the reset
// registry (platform/engine/test_resets.h, with the game's lists of foundation/state_resets.h),
// so no test sees what another left behind, whatever the order they run in. Linked in by its
// anchor (cmake/Riposte.cmake).
#include <gtest/gtest.h>

#include "platform/engine/test_resets.h"

extern "C" int riposte_test_resets_anchor = 0;

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
 public:
  // Before the test's fixture is made, so that its constructor sees an empty game too.
  void OnTestStart(const ::testing::TestInfo&) override { engine::TestResets::RunAll(); }
  // What the last test left is emptied before the program's statics end.
  void OnTestProgramEnd(const ::testing::UnitTest&) override { engine::TestResets::RunAll(); }
};

const bool kAppended = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  return true;
}();

}  // namespace
