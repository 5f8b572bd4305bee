#pragma once
// An engine test with the shipped languages loaded, and forgotten again after the test.
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"

namespace riposte::testing {

class LocalizedEngineTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::Init();
  }
};

}  // namespace riposte::testing
