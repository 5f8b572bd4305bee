/*
 * Runs each test between two resets of the bundle, sprite, resource, settings and
 * persistent-object state, and gives it a way to put files in its temporary directory.
 */
#pragma once
// The engine fixture plus a clean slate for the asset code's process-wide state.
#include <fstream>
#include <string>
#include <vector>

#include "device/bundle_cache.h"
#include "device/persistent_objects.h"
#include "device/resource_settings.h"
#include "device/resources.h"
#include "device/internal/sprite_cache.h"
#include "tests/support/engine_fixture.h"

namespace riposte::testing {

class AssetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
  }
  // Resets before the base teardown, while the engine fixture is still up.
  void TearDown() override {
    Reset();
    EngineTest::TearDown();
  }
  static void Reset() {
    BundleCache::ResetForTests();
    SpriteCache::ResetForTests();
    device::Resources::ResetForTests();
    ResourceSettings::SetInstance(std::nullopt);
    PersistentObjects::ResetForTests();
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = (tempDir() / name).string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
};

}  // namespace riposte::testing
