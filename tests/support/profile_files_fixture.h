#pragma once
// The data-file world with the profile's data folder started as start-up starts it, from copies
// of the built-in data files a test names. TearDown undoes every profile-wide install and
// cache, so tests cannot see each other's profile. Header-only.
#include <filesystem>
#include <initializer_list>

#include "content/items/shop_catalog.h"
#include "content/saved/settings_store.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "storage/signed_save.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"
#include "profile/timed_entry.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"
#include "tests/support/game_services_install.h"

namespace riposte::testing {

class ProfileFilesTest : public DataFilesTest {
 protected:
  // Copies assets/data/<name> for each name into the resources, then starts the data folder.
  void StartDataFolder(std::initializer_list<const char*> dataFiles) {
    std::filesystem::create_directories(resources() / "data");
    for (const char* name : dataFiles) {
      std::filesystem::copy_file(SourceAssets() / "data" / name, resources() / "data" / name);
    }
    InitPaths();
    DataFolder::ResetForTests();
    DataFolder::Reset(false);
  }

  // The shipped first-run profile (its two user files) loaded as a start loads it; callers wrap
  // it in ASSERT_NO_FATAL_FAILURE.
  void StartSampleProfile() {
    StartDataFolder({"initial_user.xml", "user_template.xml"});
    GameData::Instance().LoadAll();
    ASSERT_TRUE(GameData::Profile());
  }

  void TearDown() override {
    SignedSave::stepHook = nullptr;
    InstallTestGameServices(nullptr);
    DataFilesTest::TearDown();
  }
};

// The shipped user files and definitions in the data folder; StartGame loads the game object
// over them as a start does, and TearDown drops its definitions, entries and catalogue again.
class ShippedDefinitionsTest : public ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml", "definitions_a.xml",
                     "definitions_b.xml", "stages_main.xml", "stages_extra.xml",
                     "stages_steps.xml"});
  }
  void TearDown() override {
    if (GameData::Exists()) GameData::Instance().ClearDefinitions();
    GameData::SetRecordsReady(false);
    MapNodeHost::Install(nullptr);
    TimedEntry::ResetAll();
    ProfileFilesTest::TearDown();
  }
  GameData& StartGame() {
    if (GameData::Exists()) GameData::Instance().ClearDefinitions();
    GameData::SetRecordsReady(false);
    GameData::Reset();
    TimedEntry::ResetAll();
    GameData::Instance().LoadAll();
    return GameData::Instance();
  }
};

}  // namespace riposte::testing
