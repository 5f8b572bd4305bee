#pragma once
// A world with its own folders for the data-file tests: built-in resources (the engine's
// resource root), the persistent and cache roots of FilePaths, and a working directory of its
// own (relative data paths resolve there). The paths start uninitialised; InitPaths() sets
// them up the way start-up does. Header-only: test programs that include it link the data
// layers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_paths.h"
#include "device/device_info.h"
#include "platform/engine/resources.h"
#include "platform/native/keychain.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "tests/support/engine_fixture.h"

namespace riposte::testing {

class DataFilesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = tempDir();
    std::filesystem::create_directories(resources());
    std::filesystem::create_directories(persistent());
    std::filesystem::create_directories(cache());
    engine::Resources::SetRoot(resources().string());
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    native::KeychainStore::SetStoreFile((root_ / "keychain.json").string());
    DeviceInfo::ResetForTests();
    FilePaths::ResetForTests();
    LocalStorage::ResetForTests();
    DamagedFiles::ResetForTests();
  }

  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    FilePaths::ResetForTests();
    LocalStorage::ResetForTests();
    DamagedFiles::ResetForTests();
    DeviceInfo::ResetForTests();
    native::KeychainStore::ResetForTests();
    EngineTest::TearDown();
  }

  void InitPaths() { FilePaths::InitForTests(persistent().string(), cache().string()); }

  std::filesystem::path resources() const { return root_ / "assets"; }
  std::filesystem::path persistent() const { return root_ / "persistent"; }
  std::filesystem::path cache() const { return root_ / "cache"; }
  const std::filesystem::path& root() const { return root_; }

  // Writes a file (folders created); a relative path is below the test's working directory.
  static void WriteFile(const std::filesystem::path& path, std::string_view text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path old_cwd_;
};

}  // namespace riposte::testing
