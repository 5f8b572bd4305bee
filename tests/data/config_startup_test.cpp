// The configuration start-up over the built-in data set of assets/: platform settings, the
// data-version check, the master entry and the game constants, plain and enciphered.
#include <gtest/gtest.h>

#include "config_fixture.h"
#include "data/config_names.h"
#include "data/master_settings.h"
#include "data/xml_utils.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

using engine::LogType;
namespace nv = names::version;

class ConfigStartupTest : public testing::ConfigTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    if (GetParam()) UseMobilePlatform();
    InstallDataSet(GetParam());
    InitPaths();
    for (const char* name : {"jab", "kick", "uppercut", "block"}) {
      MoveLookup::AddMove(std::make_shared<MoveAiTarget>(name));
    }
  }

  // The start-up in its order: base configuration, version task, master entry, constants.
  void RunStartup() {
    ConfigLoader::LoadPlatformSettings();
    ConfigLoader::CheckDataVersion();
    ConfigLoader::LoadMasterEntry();
    GameConstants::Load();
  }
};

TEST_P(ConfigStartupTest, StartupReadsTheBuiltInConfiguration) {
  // A cached service settings copy from an older data set is dropped by the version check.
  const auto cached = cache() / "data" / "service_settings.xml";
  WriteFile(cached, "<serviceSettings/>");

  RunStartup();
  // The only errors: the first start has no stored version document under either name.
  for (const auto& entry : log().entries()) {
    if (entry.type != LogType::Error) continue;
    EXPECT_TRUE(entry.message.find(nv::StoredVersionFileName) != std::string::npos ||
                entry.message.find(nv::StoredVersionAltFileName) != std::string::npos)
        << entry.message;
  }
  EXPECT_EQ(log().Count(LogType::Exception), 0u);

  // Platform settings.
  EXPECT_FALSE(SwitchFlags::LocalContent());
  EXPECT_TRUE(SwitchFlags::PreloadBinaryData());
  EXPECT_EQ(GameConstants::memoryThresholds(), (std::array<int, 4>{2500, 2000, 2500, 3000}));
  EXPECT_FLOAT_EQ(DisplayScaleProfile::Instance().RangeA.First, 0.8f);
  EXPECT_FLOAT_EQ(DisplayScaleProfile::Instance().ScreenRange.Second, 30.0f);

  // Version check: no stored document yet, so the template is written with the data version.
  EXPECT_TRUE(ConfigLoader::versionState().downloadedMissing);
  EXPECT_FALSE(ConfigLoader::versionDocumentPending());
  EXPECT_EQ(ConfigLoader::DataVersion().ToString(), "1.0.0.0");
  EXPECT_EQ(ConfigLoader::ContentVersion().ToString(), "1.0.0.0");
  const auto stored = UserFolder() / nv::StoredVersionFileName;
  ASSERT_TRUE(std::filesystem::exists(stored));
  EXPECT_TRUE(std::filesystem::exists(LocalStorage::SignaturePath(stored.string())));
  EXPECT_NE(ReadFile(stored).find("1.0.0.0"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(cached));

  // Master configuration.
  const MasterSettings& g = MasterSettings::Current();
  EXPECT_EQ(g.SlowMotionDivisor, 10);
  EXPECT_EQ(g.DefaultHitEffect, "power");
  EXPECT_EQ(g.PlayerCatalogKey, "fightCamera");
  EXPECT_FLOAT_EQ(g.DamageExponent, 0.2f);
  EXPECT_EQ(g.OptionalStatKey, "stamina");
  EXPECT_EQ(g.ProfileRefreshSeconds, 3600);
  EXPECT_EQ(g.knockdownRules.collapseItemId, "knockdown");
  EXPECT_EQ(g.knockdownRules.headStatKey, "power");
  EXPECT_FLOAT_EQ(g.knockdownRules.collapseImpulse[1], 0.5f);
  ASSERT_EQ(g.factorTable.size(), 2u);
  EXPECT_EQ(g.factorTable[0].names, (std::vector<std::string>{"gold", "silver"}));
  EXPECT_EQ(g.tagList, (std::vector<std::string>{"new", "sale"}));
  ASSERT_NE(g.lookupTables.FindByName("rewards"), nullptr);
  EXPECT_EQ(g.lookupTables.FindByName("rewards")->secondEntries.at(0).values,
            (std::vector<int>{4, 5}));
  EXPECT_EQ(ListViewStyle::Count(), 5);
  EXPECT_FLOAT_EQ(ListViewStyle::PairA().First, 255.0f);
  EXPECT_FLOAT_EQ(ListViewStyle::Duration(), 0.5f);
  EXPECT_EQ(ConfigLoader::levelEntries().size(), 3u);
  EXPECT_EQ(ConfigLoader::levelEntries()[2].level, 3);
  // Sections of the other modules are handed on, in every document of the master entry.
  for (ConfigSection key :
       {ConfigSection::RulesRecord, ConfigSection::CriticalDamageTable, ConfigSection::StepSettings,
        ConfigSection::FightTable, ConfigSection::ItemRecords, ConfigSection::ShopLists,
        ConfigSection::CounterList}) {
    EXPECT_TRUE(ConfigSections::Kept(key)) << static_cast<int>(key);
  }
  EXPECT_EQ(
      std::string(
          ConfigSections::Kept(ConfigSection::ItemRecords).first_child().attribute("name").value()),
      "gloves");

  // Game constants, with templates resolved.
  const ControlProfile* easy = GameConstants::FindAiParameters("easy");
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(easy->Attribute("reaction"), "0.6");
  EXPECT_EQ(easy->Attribute("guard"), "0.8");
  EXPECT_EQ(easy->Attribute("aggression"), "0.5");
  EXPECT_EQ(easy->Attribute("templates"), "cautious|base");
  EXPECT_EQ(GameConstants::ResolveAlias("jab_quick"), "jab");
  EXPECT_EQ(GameConstants::GetMoveNameList1(), (std::vector<std::string>{"jab", "kick"}));
  EXPECT_EQ(GameConstants::GetMoveNameList15(), (std::vector<std::string>{"taunt"}));
  EXPECT_EQ(GameConstants::GetMoveSetList1().size(), 2u);
  EXPECT_EQ(GameConstants::GetSpecialMoveName(), "super");
  EXPECT_EQ(GameConstants::aiStep(), 4);
  // The control profiles of the sample fighters: input, and the computer opponent with real
  // scorings and a round factor that never grows the move history.
  const ControlProfile* player = GameConstants::FindControlProfile("player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetKind(), 1);
  const ControlProfile* ai = GameConstants::FindControlProfile("sample_ai");
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->GetKind(), 2);
  EXPECT_LE(ai->GetDecay().halfLifeB, 1.0f);
  EXPECT_GT(ai->GetDecay().halfLifeA, 0.0f);
  EXPECT_EQ(ai->GetListsA().size(), 1u);
  EXPECT_EQ(ai->GetListsB().size(), 1u);
  EXPECT_EQ(ai->moveWeights.size(), 3u);
  EXPECT_TRUE(ai->moveWeights.back().First.empty());
  const FightAiSituation fresh;
  EXPECT_GT(ai->StanceScore2(fresh), 0.0f);
  EXPECT_GT(ai->ScorePunish(fresh), 0.0f);
  EXPECT_FLOAT_EQ(ai->Patience(nullptr, fresh), 1.5f);  // full damage taken: the lower limit
  EXPECT_EQ(GameConstants::intList(), (std::vector<int>{3, 5, 8}));
}

TEST_P(ConfigStartupTest, ASecondStartKeepsTheStoredVersion) {
  RunStartup();
  const auto stored = UserFolder() / nv::StoredVersionFileName;
  const auto written = std::filesystem::last_write_time(stored);
  ConfigLoader::ResetForTests();
  GameConstants::ResetForTests();
  log().Clear();

  ConfigLoader::CheckDataVersion();
  EXPECT_TRUE(ConfigLoader::versionState().downloadedPresent);
  EXPECT_FALSE(ConfigLoader::versionState().downloadedMissing);
  EXPECT_EQ(std::filesystem::last_write_time(stored), written);
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Data, ConfigStartupTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Enciphered" : "Plain"; });

}  // namespace
}  // namespace riposte
