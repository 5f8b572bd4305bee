/*
 * Gives a test a running screen flow on top of ConfigTest. SetUp runs the base first, installs the
 * hosts, registers the scenes and copies the loader's files into the test's resource folder; after
 * that a test calls Open with a screen id and reads the recording hosts through the fixture's own
 * pointers. TearDown takes the hosts out again before the base is torn down, so nothing installed
 * here reaches the next test.
 */
#pragma once
// The game core's tests: the configuration world of the data tests with the repository's data
// set, every static state of core back to a fresh process, recording hosts installed, and the
// nine screen scenes registered (screen 0 the loader scene, the others screens that only show).
#include <memory>

#include "base/switch_flags.h"
#include "core/input/key_input.h"
#include "core/screens/core_screen_services.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/screens/simple_screen.h"
#include "core/services/main_thread_queue.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_scene.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "core/system/channel_log.h"
#include "core/system/spooky_hash.h"
#include "data/config_fixture.h"
#include "device/build_config.h"
#include "device/sound_engine.h"
#include "foundation/job_runner.h"
#include "generic/generic_hosts.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/recording_hosts.h"

namespace riposte::testing {

// Passing itself and Id to SimpleScreen makes each id a separate type with a separate base, so
// statics in that base are not shared between two test screens.
template <int Id>
class TestScreen : public SimpleScreen<TestScreen<Id>, Id> {
 public:
  // The same text for every Id, so a type name cannot tell two test screens apart.
  const char* TypeName() const override { return "TestScreen"; }
};

class CoreTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    ResetCore();
    startup = std::make_shared<RecordingStartupHost>();
    screens = std::make_shared<RecordingScreenHost>();
    StartupHost::Install(startup);
    ScreenHost::Install(screens);
    // Modify changes just the screen entry; TearDown sets the same entry back to null.
    GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = std::make_shared<CoreScreenServices>(); });
    RegisterScenes();
    WriteFile(resources() / "scenes" / "loader.xml", ReadFile(SourceAssets() / "scenes" / "loader.xml"));
    // The iterator lists direct entries only, so the nested folder is named on its own. A missing
    // source folder throws and fails the test during SetUp.
    for (const char* folder : {"loader", "builtin/riposte/loader"}) {
      for (const auto& file : std::filesystem::directory_iterator(SourceAssets() / folder)) {
        WriteFile(resources() / folder / file.path().filename(), ReadFile(file.path()));
      }
    }
  }
  void TearDown() override {
    ResetCore();
    StartupHost::Install(nullptr);
    ScreenHost::Install(nullptr);
    GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = nullptr; });
    ConfigTest::TearDown();
  }

  // Runs at both ends of a test, so a quit request left by one test cannot end the frames of
  // another.
  static void ResetCore() {
    engine::Application::ClearQuitRequest();
  }

  static void RegisterScenes() {
    auto reg = [](int id, engine::SceneBuilder builder) {
      const std::string name = ScreenIds::GetSceneName(id);
      // SetUp runs for every test in the process and TearDown removes no scene, so a name that is
      // still registered is skipped.
      if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, id, builder);
    };
    reg(0, [](engine::Scene) { LoaderScene::Build(); });
    // The id is a template argument and must be a compile-time constant, which is why these lines
    // are written out and not looped.
    reg(1, [](engine::Scene) { engine::GameObject::Create("S1")->AddComponent<TestScreen<1>>(); });
    reg(2, [](engine::Scene) { engine::GameObject::Create("S2")->AddComponent<TestScreen<2>>(); });
    reg(3, [](engine::Scene) { engine::GameObject::Create("S3")->AddComponent<TestScreen<3>>(); });
    reg(4, [](engine::Scene) { engine::GameObject::Create("S4")->AddComponent<TestScreen<4>>(); });
    reg(5, [](engine::Scene) { engine::GameObject::Create("S5")->AddComponent<TestScreen<5>>(); });
    reg(6, [](engine::Scene) { engine::GameObject::Create("S6")->AddComponent<TestScreen<6>>(); });
    reg(7, [](engine::Scene) { engine::GameObject::Create("S7")->AddComponent<TestScreen<7>>(); });
    reg(8, [](engine::Scene) { engine::GameObject::Create("S8")->AddComponent<TestScreen<8>>(); });
  }

  // Loads the scene of the screen and runs a frame so that its screen wakes.
  void Open(int id) {
    engine::SceneManager::LoadScene(ScreenIds::GetSceneName(id));
    Frame();
  }

  std::shared_ptr<RecordingStartupHost> startup;
  std::shared_ptr<RecordingScreenHost> screens;
};

}  // namespace riposte::testing
