// The runner installs every host interface the lower folders call upward through: none is left
// at its defaults after the runner's install path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "core/core_fixture.h"
#include "foundation/host_registry.h"

namespace riposte::testing {
namespace {

class HostInstallTest : public CoreTest {
 protected:
  void TearDown() override {
    HostRegistry::ResetAll();
    CoreTest::TearDown();
  }
};

TEST_F(HostInstallTest, TheRunnersInstallLeavesNoHostAtItsDefaults) {
  HostRegistry::ResetAll();
  const std::vector<std::string> names = HostRegistry::Names();
  EXPECT_EQ(HostRegistry::Missing(), names);
  // The hosts of each boundary are registered by linking alone.
  for (const char* name :
       {"GenericHosts", "ContentHosts", "UiHosts", "ProfileHosts", "CoreHosts", "FightGameHosts",
        "RulesHosts", "StartupHost", "ScreenHost", "GameServices", "RulesServices", "StepHooks",
        "FightEndHost", "PreFightHost", "FightEntryHost", "SaveTriggers"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }

  app::InstallGameServices();
  EXPECT_EQ(HostRegistry::Missing(), std::vector<std::string>());
}

}  // namespace
}  // namespace riposte::testing
