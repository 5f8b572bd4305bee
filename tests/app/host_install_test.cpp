// The runner installs every host interface the lower folders call upward through: none is left
// at its defaults after the runner's install path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "content/content_hosts.h"
#include "core/core_fixture.h"
#include "core/core_hosts.h"
#include "core/screens/core_screen_services.h"
#include "data/data_hosts.h"
#include "fight/fight_game_hosts.h"
#include "foundation/foundation_hosts.h"
#include "foundation/host_registry.h"
#include "generic/screen_services.h"

namespace riposte::testing {
namespace {

class HostInstallTest : public CoreTest {};

TEST_F(HostInstallTest, TheRunnersInstallLeavesNoHostAtItsDefaults) {
  // The fixture's own hosts out as well: only the runner's install counts.
  HostRegistry::ResetAll();
  const std::vector<std::string> names = HostRegistry::Names();
  EXPECT_EQ(HostRegistry::Missing(), names);
  // The hosts of each boundary are registered by linking alone.
  for (const char* name :
       {"FoundationHosts", "NetHosts", "StorageHosts", "GenericHosts", "DataHosts", "ContentHosts", "UiHosts", "ProfileHosts", "CoreHosts",
        "FightGameHosts", "RulesHosts", "QuestHosts", "OnlineHosts", "StartupHost", "ScreenHost",
        "GameServices", "RulesServices", "StepHooks", "FightEndHost", "PreFightHost",
        "FightEntryHost", "SaveTriggers"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }

  app::InstallGameServices();
  EXPECT_EQ(HostRegistry::Missing(), std::vector<std::string>());
}

// A host installed whole can still leave an owner's part out; the parts with owners are in.
TEST_F(HostInstallTest, TheOwnedPartsOfTheLowerHostsAreTheOwners) {
  HostRegistry::ResetAll();
  app::InstallGameServices();
  EXPECT_NE(dynamic_cast<CoreScreenServices*>(ScreenServices::Current().get()), nullptr);
  const DataHosts& data = DataHosts::Current();
  EXPECT_TRUE(data.configSound.playMuted && data.configSound.setClipLimit &&
              data.configSound.initEngine);
  EXPECT_TRUE(data.contentTables.resolve && data.contentTables.resolveSecond &&
              data.contentTables.iconPath && data.contentTables.upsertCounter);
  // The configuration loader's steps above data and the device settings' language.
  EXPECT_TRUE(data.registryLoader && data.itemDocumentLoader && data.fightDefinitionsLoader &&
              data.groupListRead && data.languageDetector);
  const FoundationHosts& foundation = FoundationHosts::Current();
  EXPECT_TRUE(foundation.onScreenErrors.error && foundation.onScreenErrors.exception);
  const CoreHosts& core = CoreHosts::Current();
  EXPECT_TRUE(core.resume && core.vibration.level && core.vibration.play && core.vibration.test_preset &&
              core.scriptContext && core.fightReportFactory && core.debugDialog);
  const ContentHosts& content = ContentHosts::Current();
  EXPECT_TRUE(content.fightModifier.listReader && content.conditionCode && content.settingsSave &&
              content.moveFrames);
  const FightGameHosts& fight = FightGameHosts::Current();
  EXPECT_TRUE(fight.ruleRuntime.effectSource && fight.ruleRuntime.rulesSource);
}

}  // namespace
}  // namespace riposte::testing
