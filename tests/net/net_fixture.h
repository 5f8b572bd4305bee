#pragma once
// The engine fixture with a loopback HTTP server, frame pumping for real transfers, and a
// clean slate for the network code's process-wide state.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "device/bundle_cache.h"
#include "device/persistent_objects.h"
#include "device/resource_settings.h"
#include "device/resources.h"
#include "net/internal/bundle_loader.h"
#include "net/web_page_bridge.h"
#include "net/internal/web_service.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/engine_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace riposte::testing {

class NetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
  }
  void TearDown() override {
    // What the code logged helps more than the failed expectation alone.
    if (HasFailure()) {
      for (const auto& e : log().entries()) std::cerr << "log: " << e.message << "\n";
    }
    server_.ReleaseStalls();
    Reset();
    engine::DeviceClock::UseSystem();
    engine::EngineSettings::ResetToDefaults();
    EngineTest::TearDown();
  }
  static void Reset() {
    ResourceSettings::SetInstance(std::nullopt);
  }

  // The network tests hold the clock: frames of no time unless a test says otherwise.
  template <class Pred>
  bool PumpUntil(Pred done, double dt = 0.0) {
    return EngineTest::PumpUntil(done, dt);
  }

  std::string Path(const std::string& name) const { return (tempDir() / name).string(); }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Pattern(size_t n) {
    auto bytes = engine::testing::LoopbackHttpServer::Pattern(n);
    return std::string(bytes.begin(), bytes.end());
  }

  engine::testing::LoopbackHttpServer server_;
};

}  // namespace riposte::testing
