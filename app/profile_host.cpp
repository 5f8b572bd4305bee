#include "app/profile_host.h"

#include "core/startup/startup_host.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "services/store_setup.h"
#include "services/video_controller.h"
#include "ui/text/localization.h"

namespace riposte::app {
namespace {

class GameStartupHost : public StartupHost {
 public:
  void ResetDataFolder(bool migrate) override { DataFolder::Reset(migrate); }
  // The store starts once per process, when the catalogue it sells from is loaded.
  void InitGameData() override {
    GameData::Instance().LoadAll();
    StoreSetup::Initialize();
  }
  void ResetUpperStatics() override { GameData::Reset(); }
  void InitLanguage() override { Localization::Init(); }

  // The intro video: the game data's start-up flag, played full screen by the video
  // controller, whose end (or failure to open) finishes the start-up task.
  bool IntroVideoWanted() override { return GameData::IntroVideoEnabled(); }
  bool PlayIntroVideo(const std::string& path, std::function<void()> onFinished) override {
    engine::Ref<VideoController> controller = VideoController::Create();
    if (!controller) return false;
    controller->Play(path, nullptr, std::move(onFinished));
    return true;
  }
  void DestroyVideoController() override { VideoController::Destroy(); }
  bool VideoControllerExists() override { return static_cast<bool>(VideoController::Instance()); }
  bool VideoPlaying() override {
    engine::Ref<VideoController> controller = VideoController::Instance();
    return controller && controller->IsPlaying();
  }
};

}  // namespace

std::shared_ptr<StartupHost> MakeGameStartupHost() {
  return std::make_shared<GameStartupHost>();
}

}  // namespace riposte::app
