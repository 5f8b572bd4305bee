// The one reset between tests: every library's list of resets is in the engine's registry of
// this program, and a piece of each library's state one test changes is back at its default
// for the next, whichever runs first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "base/switch_flags.h"
#include "content/config/hub_settings.h"
#include "core/sound/sound_settings.h"
#include "data/master_settings.h"
#include "device/build_config.h"
#include "fight_view/meter_view.h"
#include "foundation/host_registry.h"
#include "platform/engine/test_resets.h"
#include "profile/game_data.h"
#include "quests/script_trace.h"
#include "rules/notice_queue.h"
#include "screens/lists/versus_select.h"
#include "storage/damaged_files.h"
#include "tests/support/source_files.h"
#include "ui/windows/window_animation_settings.h"

namespace riposte::testing {
namespace {

// The names every library's list adds, read from the lists themselves.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  const std::regex added(R"re(\badd\("([a-z_]+\.[a-z_]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot() / "src")) {
    if (entry.path().filename() != "state_resets.cpp") continue;
    const std::string text = ReadSourceFile(std::filesystem::relative(entry.path(), SourceRoot()));
    for (std::sregex_iterator m(text.begin(), text.end(), added), end; m != end; ++m) {
      names.push_back((*m)[1]);
    }
  }
  return names;
}

TEST(StateResetsTest, EveryListedResetIsInTheRegistryAfterTheEnginesInLayerOrder) {
  const std::vector<std::string> listed = ListedNames();
  ASSERT_GT(listed.size(), 100u);
  const std::vector<std::string> names = engine::TestResets::Names();
  for (const std::string& name : listed) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  const auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  // The engine's first, then the hosts, then the layers from the top down.
  EXPECT_LT(at("engine.host"), at("foundation.hosts"));
  const std::vector<std::string> downwards = {"foundation.hosts", "screens.prize_tables",
                                              "services.simulated_store", "quests.script_trace",
                                              "fight_view.meter_settings", "ui.window_manager",
                                              "rules.notice_queue", "profile.game_data",
                                              "fight.fight_controls", "content.shop_catalog",
                                              "core.app_root", "data.master_settings",
                                              "storage.damaged_files", "base.file_paths",
                                              "generic.console_command", "net.web_service",
                                              "device.build_config",
                                              "foundation.hosts_after_the_libraries"};
  for (std::size_t i = 1; i < downwards.size(); ++i) {
    EXPECT_LT(at(downwards[i - 1]), at(downwards[i])) << downwards[i];
  }
}

class ParkedNotice : public QueuedNotice {
 public:
  ParkedNotice() : QueuedNotice(0) {}
  bool CanShow() override { return false; }
  void Show() override {}
};

// A piece of state of each layer: what the test changes, and whether it is at its default.
struct Piece {
  const char* what;
  std::function<void()> change;
  std::function<bool()> isDefault;
};

std::vector<Piece> Pieces() {
  return {
      {"hosts",
       [] { app::InstallGameServices(); },
       [] { return HostRegistry::Missing() == HostRegistry::Names(); }},
      {"screens", [] { VersusSettings::allFightersAvailable = true; },
       [] { return !VersusSettings::allFightersAvailable; }},
      {"quests", [] { ScriptTrace::SetStepTrace(true); }, [] { return !ScriptTrace::StepTrace(); }},
      {"fight_view", [] { MeterSettings::Current().baseGain = 5.0f; },
       [] { return MeterSettings::Current().baseGain == MeterSettings().baseGain; }},
      {"ui", [] { WindowAnimationSettings::Current().cellScale = 4.0f; },
       [] { return WindowAnimationSettings::Current().cellScale == WindowAnimationSettings().cellScale; }},
      {"rules", [] { NoticeQueue::Instance().Add(std::make_shared<ParkedNotice>(), true); },
       [] { return NoticeQueue::Instance().Waiting().empty(); }},
      {"profile", [] { GameData::Instance(); }, [] { return !GameData::Exists(); }},
      {"content", [] { HubSettings::Get().offerInfoSeconds = 11.0f; },
       [] { return HubSettings::Get().offerInfoSeconds == HubSettings().offerInfoSeconds; }},
      {"core", [] { SoundSettings::SetSoundMuted(true); }, [] { return !SoundSettings::IsSoundMuted(); }},
      {"data", [] { MasterSettings::Current().SlowMotionDivisor = 3; },
       [] { return MasterSettings::Current().SlowMotionDivisor == MasterSettings().SlowMotionDivisor; }},
      {"storage", [] { DamagedFiles::Add("left/by/a/test.xml"); },
       [] { return DamagedFiles::IsEmpty(); }},
      {"base", [] { SwitchFlags::SetGet1(true); }, [] { return !SwitchFlags::Get1(); }},
      {"device", [] { BuildConfig::Device().DeviceText = "left by a test"; },
       [] { return BuildConfig::Device().DeviceText.empty(); }},
  };
}

// Two runs of one case: each finds every piece at its default, then changes them all, so the
// second to run passes only when the reset between them empties each layer.
class StateResetsPairTest : public ::testing::TestWithParam<int> {};

TEST_P(StateResetsPairTest, FindsEveryLayerEmptyAndLeavesItChanged) {
  for (const Piece& piece : Pieces()) EXPECT_TRUE(piece.isDefault()) << piece.what;
  for (const Piece& piece : Pieces()) piece.change();
  for (const Piece& piece : Pieces()) EXPECT_FALSE(piece.isDefault()) << piece.what << " did not change";
}

INSTANTIATE_TEST_SUITE_P(Runs, StateResetsPairTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace riposte::testing
