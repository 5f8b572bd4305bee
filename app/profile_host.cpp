#include "app/profile_host.h"

#include "core/startup/startup_host.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "services/store_setup.h"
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
};

}  // namespace

std::shared_ptr<StartupHost> MakeGameStartupHost() {
  return std::make_shared<GameStartupHost>();
}

}  // namespace riposte::app
