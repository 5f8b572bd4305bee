#pragma once
// The configuration tests' world: the data-file folders of DataFilesTest with the repository's
// built-in data set copied in (plain, or enciphered as on the mobile platforms), and every
// static state of the configuration layer back to a fresh process.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "base/switch_flags.h"
#include "data/config_loader.h"
#include "data/config_sections.h"
#include "data/data_cipher.h"
#include "data/display_settings.h"
#include "data/game_constants.h"
#include "data/move_lookup.h"
#include "data/settings_reader.h"
#include "platform/engine/engine_settings.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {

// Files of the data set that stay plain on every platform (read without deciphering).
inline const std::set<std::string>& PlainDataFiles() {
  static const std::set<std::string> names = {"version.xml", "service_settings.xml"};
  return names;
}

class ConfigTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    ResetConfiguration();
  }
  void TearDown() override {
    ResetConfiguration();
    DataFilesTest::TearDown();
  }

  static void ResetConfiguration() {
    ConfigLoader::ResetForTests();
    GameConstants::ResetForTests();
    SwitchFlags::ResetForTests();
    ListViewStyle::ResetForTests();
    DisplayScaleProfile::Instance() = DisplayScaleProfile();
    SettingsReader::ResetForTests();
    MoveLookup::Clear();
  }

  // Copies assets/data/ below `target`, enciphering each data file as the mobile builds ship it.
  static void CopyDataSet(const std::filesystem::path& target, bool encipher) {
    for (const auto& file : std::filesystem::directory_iterator(SourceAssets() / "data")) {
      if (!file.is_regular_file()) continue;
      const std::string name = file.path().filename().string();
      std::string text = ReadFile(file.path());
      if (encipher && !PlainDataFiles().contains(name)) {
        text = DataCipher::EncryptWithDataKey(text).value();
      }
      WriteFile(target / "data" / name, text);
    }
  }

  // Built-in files are cached by the engine once read: forget them after rewriting one.
  void ForgetBuiltInFiles() {
    engine::Resources::ResetForTests();
    engine::Resources::SetRoot(resources().string());
  }

  void UseMobilePlatform() {
    engine::EngineSettings::Current().platform = engine::RuntimePlatform::Android;
  }
  void InstallDataSet(bool encipher) { CopyDataSet(resources(), encipher); }
  std::filesystem::path UserFolder() const { return persistent() / "user"; }
};

}  // namespace riposte::testing
