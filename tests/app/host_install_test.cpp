// The runner installs every host interface the lower folders call upward through: none is left
// at its defaults after the runner's install path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/game_scenes.h"
#include "app/pack_shop_host.h"
#include "app/ui_fight.h"
#include "content/content_hosts.h"
#include "core/core_fixture.h"
#include "core/core_hosts.h"
#include "core/screens/core_screen_services.h"
#include "data/data_hosts.h"
#include "data/settings_reader.h"
#include "fight_view/fight_view_hosts.h"
#include "fight/fight_game_hosts.h"
#include "foundation/foundation_hosts.h"
#include "foundation/host_registry.h"
#include "generic/screen_services.h"
#include "online/online_hosts.h"
#include "profile/profile_hosts.h"
#include "profile/purchase_record_store.h"
#include "quests/quest_hosts.h"
#include "quests/quest_services.h"
#include "rules/rules_hosts.h"
#include "services/services_hosts.h"
#include "ui/ui_hosts.h"
#include "ui/windows/loading_overlay.h"
#include "ui/windows/window_manager.h"
#include "support/rules_services_fake.h"

namespace riposte::testing {
namespace {

class HostInstallTest : public CoreTest {};

TEST_F(HostInstallTest, TheRunnersInstallLeavesNoHostAtItsDefaults) {
  // The fixture's own hosts out as well: only the runner's install counts.
  HostRegistry::ResetAll();
  const std::vector<std::string> names = HostRegistry::Names();
  EXPECT_EQ(HostRegistry::Missing(), names);
  // The hosts of each boundary are registered by linking alone.
  for (const char* name : {"GenericHosts", "DataHosts", "ContentHosts", "UiHosts", "ProfileHosts",
                           "CoreHosts", "FightGameHosts", "RulesHosts", "QuestHosts", "OnlineHosts",
                           "FightViewHosts", "ServicesHosts", "StartupHost", "ScreenHost",
                           "FightEntryHost", "SaveTriggers", "FoundationHosts"}) {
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
              data.groupListRead && data.languageDetector && data.contentRestart);
  // The service settings' download is the analytics context's.
  EXPECT_TRUE(data.settingsSubmit);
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

// The upper folders' parts with owners: each is the owner's, not the absent default.
TEST_F(HostInstallTest, TheOwnedPartsOfTheUpperHostsAreTheOwners) {
  HostRegistry::ResetAll();
  app::InstallGameServices();
  const ProfileHosts& profile = ProfileHosts::Current();
  EXPECT_TRUE(profile.raidCurrency && profile.hubRefresh && profile.processCompletion &&
              profile.statisticTreeReset && profile.reloadWait.startWait &&
              profile.reloadWait.waitMilliseconds);
  EXPECT_NE(typeid(*profile.itemJobs), typeid(ItemJobHost));
  // The game state's calls reach the script runtime, which hands the rest on to the screens.
  EXPECT_NE(dynamic_cast<QuestServices*>(profile.gameServices.get()), nullptr);
  EXPECT_EQ(&GameServices::Current(), profile.gameServices.get());
  const UiHosts& ui = UiHosts::Current();
  EXPECT_TRUE(ui.dictionaryOverlay && ui.templateGame);
  EXPECT_NE(typeid(*ui.windows), typeid(WindowHost));
  const FightViewHosts& fightView = FightViewHosts::Current();
  EXPECT_NE(dynamic_cast<app::GameFightEndHost*>(fightView.fightEnd.get()), nullptr);
  EXPECT_NE(typeid(*fightView.preFight), typeid(PreFightHost));
  EXPECT_TRUE(ServicesHosts::Current().store.journal);
  EXPECT_TRUE(ServicesHosts::Current().purchaseReport);
  EXPECT_NE(typeid(*OnlineHosts::Current().session), typeid(SessionHost));
  EXPECT_NE(typeid(*OnlineHosts::Current().client), typeid(OnlineHost));
  EXPECT_NE(typeid(*QuestHosts::Current().steps), typeid(StepHooks));
  EXPECT_NE(typeid(*RulesHosts::Current().services), typeid(RulesServices));
  EXPECT_NE(dynamic_cast<app::GamePackShopHost*>(RulesHosts::Current().packShop.get()), nullptr);
}

// The purchase report goes to the back-office service; with no address set it answers once, not
// sent, so the record keeps waiting for a report.
TEST_F(HostInstallTest, ThePurchaseReportWithoutAnAddressAnswersNotSentOnce) {
  HostRegistry::ResetAll();
  app::InstallGameServices();
  PurchaseRecord record;
  record.text1 = "com.riposte.gems";
  record.text3 = "T-1";
  std::vector<bool> answers;
  ServicesHosts::Current().purchaseReport(record, [&](bool sent) { answers.push_back(sent); });
  for (int frame = 0; frame < 120 && answers.empty(); ++frame) Frame();
  EXPECT_EQ(answers, std::vector<bool>{false});
}

// A content package put in place mid-game: the overlay shows the reader's line for three seconds,
// then the game restarts through its loader.
TEST_F(HostInstallTest, ANewContentPackageRestartsTheGameBehindTheOverlay) {
  app::InstallGameServices();
  auto services = std::make_shared<RecordingRulesServices>();
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services; });
  SettingsReader::Instance().RestartAfterUpdate();
  ASSERT_TRUE(LoadingOverlay::Exists());
  EXPECT_EQ(LoadingOverlay::Instance().GetStatusAlias(), "content_ready");
  Frames(170);
  EXPECT_TRUE(services->steps.empty());
  Frames(20);
  EXPECT_NE(std::find(services->steps.begin(), services->steps.end(), "loader"), services->steps.end());
  EXPECT_FALSE(LoadingOverlay::Exists());
}

}  // namespace
}  // namespace riposte::testing
