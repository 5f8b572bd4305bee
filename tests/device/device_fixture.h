#pragma once
// A fresh device layer for each test: default engine settings whose folders (data set,
// persistent data, home with the keychain file) lie in a temporary directory, and every static
// state of the layer reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "device/build_config.h"
#include "device/debug_log.h"
#include "device/device_info.h"
#include "device/internal/storage_paths.h"
#include "device/temp_dir.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/player_prefs.h"
#include "platform/native/keychain.h"
#include "platform/native/locale.h"
#include "tests/support/source_files.h"

namespace riposte::testing {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetServicesForTests();
    auto& s = engine::EngineSettings::Current();
    s.home_folder = dir_.path() + "/home";
    s.data_path = dir_.path() + "/game/assets";
    s.persistent_data_path = dir_.path() + "/persistent";
    Reset();
    log_ = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    log_.reset();
    Reset();
  }

  static void Reset() {
    native::LocaleSettings::ResetToDefaults();
  }

  static void SetScreen(int width, int height, float dpi = 96.0f) {
    auto& s = engine::EngineSettings::Current();
    s.screen_width = width;
    s.screen_height = height;
    s.screen_dpi = dpi;
  }

  // Parses a document, comments kept as nodes; fails the test on a parse error.
  static std::unique_ptr<pugi::xml_document> Xml(const std::string& text) {
    auto doc = std::make_unique<pugi::xml_document>();
    auto result = doc->load_string(text.c_str(), pugi::parse_default | pugi::parse_comments);
    EXPECT_TRUE(result) << result.description();
    return doc;
  }

  // The repository's own folder (the test runner says where it is).
  static std::filesystem::path SourceDir() {
    return ::riposte::testing::SourceRoot();
  }

  engine::LogCapture& log() { return *log_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace riposte::testing
