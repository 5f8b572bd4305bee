#include "device/device_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/device_fixture.h"
#include "device/internal/keychain.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/native/keychain.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

using engine::EngineSettings;
using engine::RuntimePlatform;

class DeviceInfoTest : public testing::DeviceTest {
 protected:
  void TearDown() override {
    engine::DeviceClock::UseSystem();
    DeviceTest::TearDown();
  }
};

TEST_F(DeviceInfoTest, ScreenMetrics) {
  SetScreen(2048, 1536, 264.0f);
  EXPECT_NEAR(DeviceInfo::ScreenWidthCm(), 19.70f, 0.005f);
  EXPECT_NEAR(DeviceInfo::ScreenHeightCm(), 14.78f, 0.005f);
  EXPECT_NEAR(DeviceInfo::ScreenSizeCm(), 24.63f, 0.005f);
  EXPECT_TRUE(DeviceInfo::IsNarrowAspect());  // 1.333
  SetScreen(1136, 640);
  EXPECT_FALSE(DeviceInfo::IsNarrowAspect());  // 1.775
  SetScreen(1024, 768, 0.0f);
  EXPECT_TRUE(std::isinf(DeviceInfo::ScreenSizeCm()));
}

TEST_F(DeviceInfoTest, FillOnAndroid) {
  auto& s = EngineSettings::Current();
  s.platform = RuntimePlatform::Android;
  s.device_model = "Pixel 3";
  s.operating_system = "Android OS 9 / API-28 (PQ3A.190801.002/5670241)";
  s.processor_count = 8;
  s.system_memory_size = 3724;
  s.sleep_timeout = -1;
  native::LocaleSettings::Current().preferred_languages = {"pt-BR"};
  DeviceInfo::Fill();
  const auto& d = BuildConfig::Device();
  EXPECT_EQ(d.Model, "Pixel 3");
  EXPECT_FALSE(d.IsEditor);
  EXPECT_EQ(d.OsName, "Android OS 9");
  EXPECT_EQ(DeviceInfo::OperatingSystem(), "Android OS 9");
  EXPECT_EQ(d.OsFamily, "android");
  EXPECT_EQ(d.OsVersion, " (PQ3A.190801.002/5670241)");
  EXPECT_EQ(d.PreferredLanguage, "pt_BR");
  EXPECT_EQ(d.ProcessorCount, 8);
  EXPECT_EQ(d.MemoryBytes, int64_t{3724} * 1048576);
  EXPECT_EQ(d.FreeMemoryEstimate, d.MemoryBytes);
  EXPECT_EQ(d.UniqueId, s.device_unique_identifier);
  EXPECT_EQ(DeviceInfo::SleepTimeout(), -1);
  EXPECT_EQ(log().Count(engine::LogType::Log), 2u);  // the model and the memory
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "Pixel 3"));
}

TEST_F(DeviceInfoTest, OperatingSystemTextsElsewhere) {
  auto& s = EngineSettings::Current();
  s.platform = RuntimePlatform::IPhonePlayer;
  s.operating_system = "iPhone OS 12.1 / x";
  DeviceInfo::Fill();
  EXPECT_EQ(BuildConfig::Device().OsName, "iPhone OS 12.1 / x");  // only Android is trimmed
  EXPECT_EQ(BuildConfig::Device().OsFamily, "iphone");
  EXPECT_EQ(BuildConfig::Device().OsVersion, " x");
  s.operating_system = "Linux";
  DeviceInfo::Fill();
  EXPECT_EQ(BuildConfig::Device().OsFamily, "Linux");  // whole text, not lower-cased
  EXPECT_EQ(BuildConfig::Device().OsVersion, "");
}

TEST_F(DeviceInfoTest, UtcOffset) {
  engine::DeviceClock::SetFixedOffsetSeconds(10800);
  EXPECT_EQ(DeviceInfo::Describe(), 10800);
  engine::DeviceClock::SetFixedOffsetSeconds(-18000);
  EXPECT_EQ(DeviceInfo::Describe(), -18000);
}

TEST_F(DeviceInfoTest, CollectTheDeviceText) {
  EXPECT_EQ(DeviceInfo::Collect(), "");
  auto doc = Xml(R"(<BaseConfig><DeviceTexts>
      <Entry name="never"><Greater/></Entry>
      <Entry name="always"/>
      <Entry name="later"/></DeviceTexts></BaseConfig>)");
  BuildConfig::Init(*doc);
  EXPECT_EQ(DeviceInfo::Collect(), "always");
  BuildConfig::Device().DeviceText = "from the table";
  EXPECT_EQ(DeviceInfo::Collect(), "from the table");
  auto none = Xml(R"(<BaseConfig><DeviceTexts><Entry name="never"><Less/></Entry>
      </DeviceTexts></BaseConfig>)");
  BuildConfig::Device().DeviceText.clear();
  BuildConfig::Init(*none);
  EXPECT_EQ(DeviceInfo::Collect(), "");
}

TEST_F(DeviceInfoTest, DeviceIdFromTheKeychain) {
  const std::string id = DeviceInfo::GetDeviceId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(id, EngineSettings::Current().device_unique_identifier);
  DeviceInfo::ResetForTests();  // a new process on the same device
  EXPECT_EQ(DeviceInfo::GetDeviceId(), id);
  EXPECT_NE(*Keychain::GetFixedServiceId(), id);

  auto& s = EngineSettings::Current();
  s.platform = RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(DeviceInfo::PlatformDeviceId(), "ios:" + id);
  s.platform = RuntimePlatform::Android;
  EXPECT_EQ(DeviceInfo::PlatformDeviceId(), "android:" + id);
  EXPECT_EQ(DeviceInfo::PlatformFixedServiceId(), "android:" + *Keychain::GetFixedServiceId());
}

TEST_F(DeviceInfoTest, AnEmptyKeychainAnswerFallsBackToTheEngineId) {
  native::KeychainStore::Add(engine::Application::identifier(), "UNIQUE_ID", "");
  EXPECT_EQ(DeviceInfo::GetDeviceId(), EngineSettings::Current().device_unique_identifier);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  EXPECT_EQ(DeviceInfo::GetDeviceId(), EngineSettings::Current().device_unique_identifier);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);  // kept: asked once
}

TEST_F(DeviceInfoTest, ARefusingKeychainStillGivesOneIdPerProcess) {
  native::KeychainStore::SetRefuseWrites(true);
  EXPECT_NE(*Keychain::GetDeviceId(), *Keychain::GetDeviceId());  // the plug-in itself
  const std::string id = DeviceInfo::GetDeviceId();
  EXPECT_EQ(DeviceInfo::GetDeviceId(), id);
  EXPECT_EQ(DeviceInfo::GetDeviceId(), id);
  // The next launch finds the id the game kept itself: local files and the account keep it.
  const std::string support = DeviceInfo::PlatformFixedServiceId();
  DeviceInfo::ResetForTests();
  EXPECT_EQ(DeviceInfo::GetDeviceId(), id);
  EXPECT_EQ(DeviceInfo::PlatformFixedServiceId(), support);
  EXPECT_NE(support, DeviceInfo::PlatformDeviceId());
}

// A new keychain is asked for the device id and the signing secret, in either order: both are
// written in one write, the secret counts as new, and a later process finds both as they were.
TEST_F(DeviceInfoTest, ANewKeychainGetsTheDeviceIdAndTheSigningSecretInOneWrite) {
  for (const bool idFirst : {true, false}) {
    std::filesystem::remove(native::KeychainStore::storeFile());
    DeviceInfo::ResetForTests();
    int writes = 0;
    // The store's lock is held while it writes: its path is taken before.
    const std::string store = native::KeychainStore::storeFile();
    engine::SetFileCallHook([&writes, store](const std::string& path, engine::FileCall call) {
      if (call == engine::FileCall::Rename && path == store) ++writes;
      return 0;
    });
    struct Unhook {
      ~Unhook() { engine::SetFileCallHook(nullptr); }
    } unhook;
    std::string id, secret;
    if (idFirst) {
      id = DeviceInfo::GetDeviceId();
      secret = DeviceInfo::GetSigningSecret();
    } else {
      secret = DeviceInfo::GetSigningSecret();
      id = DeviceInfo::GetDeviceId();
    }
    EXPECT_EQ(writes, 1) << idFirst;
    EXPECT_EQ(id.size(), 36u) << idFirst;
    EXPECT_EQ(secret.size(), 32u) << idFirst;
    EXPECT_TRUE(DeviceInfo::SigningSecretIsNew()) << idFirst;
    DeviceInfo::ResetForTests();  // a new process on the same device
    EXPECT_EQ(DeviceInfo::GetSigningSecret(), secret) << idFirst;
    EXPECT_EQ(DeviceInfo::GetDeviceId(), id) << idFirst;
    EXPECT_FALSE(DeviceInfo::SigningSecretIsNew()) << idFirst;
    EXPECT_EQ(writes, 1) << idFirst;
  }
}

// The kept id is a short text: a file that is much longer is damage, not an id.
TEST_F(DeviceInfoTest, AKeptIdFileThatIsTooLongIsNoId) {
  native::KeychainStore::SetRefuseWrites(true);
  const std::string id = DeviceInfo::GetDeviceId();
  std::string kept;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::Application::persistentDataPath())) {
    if (entry.path().extension() == ".id") kept = entry.path().string();
  }
  ASSERT_FALSE(kept.empty());
  std::ofstream(kept, std::ios::binary | std::ios::trunc) << std::string(1 << 20, 'x');
  DeviceInfo::ResetForTests();
  const std::string next = DeviceInfo::GetDeviceId();
  EXPECT_EQ(next.size(), 36u);
  EXPECT_NE(next, id);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "too long"));
  DeviceInfo::ResetForTests();
  EXPECT_EQ(DeviceInfo::GetDeviceId(), next);  // the new id is kept in its place
}

}  // namespace
}  // namespace riposte
