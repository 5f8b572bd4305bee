#include "app/profile_host.h"

#include "app/online_run.h"
#include "app/shipped_content.h"

#include <pugixml.hpp>

#include "content/config/support_settings.h"
#include "foundation/log.h"
#include "net/network.h"
#include "services/analytics.h"
#include "services/event_recorder.h"
#include "services/facebook_service.h"
#include "services/game_center_auth.h"
#include "services/support_manager.h"

#include <memory>

#include "base/switch_flags.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/services/main_thread_queue.h"
#include "core/features/platform_identity.h"
#include "core/startup/startup_host.h"
#include "platform/social/social_kit.h"
#include "fight_view/fight_hud.h"
#include "platform/engine/routine.h"
#include "profile/data_folder.h"
#include "profile/data_packs.h"
#include "storage/file_util.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_settings.h"
#include "profile/profile_service.h"
#include "profile/purchase_record_store.h"
#include "profile/reload_waiter.h"
#include "rules/remote_grants.h"
#include "services/offerwall_service.h"
#include "services/store_setup.h"
#include "screens/prize_table.h"
#include "services/video_controller.h"
#include "ui/images/resolution_image.h"
#include "ui/text/localization.h"
#include "ui/widgets/menu_button_records.h"

namespace riposte::app {
namespace {

bool& FirstScreenWanted() {
  static bool wanted = true;
  return wanted;
}

bool& StartupStagesWanted() {
  static bool wanted = true;
  return wanted;
}

class GameStartupHost : public StartupHost {
 public:
  FatalTexts FatalErrorTexts() override { return LocalisedFatalTexts(); }
  std::string LoaderStatusText(const std::string& alias, const std::string& english) override {
    return Localization::DictionaryLoaded() && Localization::Contains(alias) ? Localization::Get(alias) : english;
  }
  FatalTexts KeptFilesTexts() override {
    FatalTexts texts = StartupHost::KeptFilesTexts();
    if (!Localization::DictionaryLoaded()) return texts;
    for (const auto& [alias, text] : {std::pair{FatalTextAliases::kKeptTitle, &texts.title},
                                      std::pair{FatalTextAliases::kKeptText, &texts.text},
                                      std::pair{FatalTextAliases::kButton, &texts.button}}) {
      if (Localization::Contains(alias)) *text = Localization::Get(alias);
    }
    return texts;
  }
  void ResetDataFolder(bool migrate) override { DataFolder::Reset(migrate); }
  // The platform's player service (unless one is in place already: a test's), and the social
  // network's kit with the application's settings (placeholders until the game is registered
  // with the network).
  void InitSocialSignIn() override {
    if (!PlatformIdentity::HasService()) PlatformIdentity::Install(std::make_shared<GameCenterAuth>());
    social::SocialKit::Configure({"social-app-id-placeholder", "social-client-token-placeholder"});
    FacebookAppEvents::Start();
    // The player's social user data goes into the profile (and is saved) when it is read; one
    // subscription however often the start-up runs.
    static const int owner = 0;
    auto& received = FacebookService::get_Instance().UserInfoReceived();
    received.RemoveAll(&owner);
    received.Add(&owner, [](const FacebookUserInfo& info) {
      OnlineValues record;
      record.SetText(info.text);
      GameData::OnSocialUserRecord(&record);
    });
  }
  // The store starts once per process, when the catalogue it sells from is loaded.
  void InitGameData() override {
    GameData::Instance().LoadAll();
    // The content tables the data set ships, until a download brings others.
    LoadShippedContent();
    // The prize rolls' tables, prices and win settings.
    PrizeTables::LoadBuiltIn();
    // The list screens' menu buttons.
    MenuButtonRecords::LoadText(FileUtil::ReadTextWithCacheOverride(menu_button_words::kFile));
    // The level in force and the HUD's control scale follow the loaded profile.
    PlayerSettings::Apply();
    StoreSetup::Initialize();
    // The offer wall with its placements, once per process: here, since it reads the login user
    // id, which the data folder holds.
    OfferwallService::get_Instance();
  }
  void CreatePlatformServices() override {
    // The event recorder with its cache, and the problem report with its settings (made once;
    // a release build without its switch makes none, and asks again on the next start).
    EventRecorder::Instance();
    if (riposte::SupportManager::Instance()) return;
    pugi::xml_document support;
    const std::string text = FileUtil::ReadTextWithCacheOverride(SupportSettings::kFile);
    if (!text.empty() && !support.load_buffer(text.data(), text.size())) {
      Log::Error(std::string("The support settings do not parse: ") + SupportSettings::kFile);
    }
    riposte::SupportManager::Setup(support.document_element());
  }
  StartupSupport* SupportManager() override { return riposte::SupportManager::Instance(); }
  void ReportProblem(const std::string& message) override { riposte::SupportManager::ReportStartupProblem(message); }
  void ResetUpperStatics() override {
    GameData::Reset();
    Analytics::Reset();
    DataPacks::ResetStatics();
  }
  // The binary constants come from the built-in packs; without any, from XML (the platform
  // settings read later may turn the switch on again: with no store, nothing loads from packs).
  void DetectDataPacks() override {
    DataPacks::DetectKind();
    GameConstants::SetFileStore(DataPacks::Found() ? std::make_shared<DataPacks>() : nullptr);
  }

  // The pipeline waits for the profile service's loaded event; the load is the game data's
  // reload, which answers again after a restart (the service itself lives for the process).
  void SubscribeProfileReady(std::function<void()> handler) override {
    ProfileService::Instance().AddLoaded(kStartupLoadedHandler, std::move(handler));
  }
  void UnsubscribeProfileReady() override {
    ProfileService::Instance().RemoveLoaded(kStartupLoadedHandler);
  }
  void StartProfileLoad(int argument) override {
    (void)argument;
    GameData::Instance().ReloadData();
  }
  void InitLanguage() override { Localization::Init(); }
  // The notifier's start-up attempt once the profile has loaded, when the run goes online.
  void TryGoOnline() override { OnlineRun::TryGoOnline(); }

  // The loader's pictures are resolution images: they take the quality suffix and size factor.
  engine::Ref<engine::Image> AddLoaderImage(engine::GameObject& object) override {
    return object.AddComponent<ResolutionImage>();
  }
  bool ShowLoaderImage(engine::Image& image, const std::string& prefix, const std::string& path) override {
    auto* resolution = dynamic_cast<ResolutionImage*>(&image);
    if (resolution == nullptr) return StartupHost::ShowLoaderImage(image, prefix, path);
    resolution->SetPrefix(prefix);
    resolution->SetPath(path);
    return static_cast<bool>(resolution->sprite());
  }

  // The start-up triggers reach the scripts as every other trigger does, unless the run starts
  // no stages at start-up.
  bool FireTrigger(int kind) override {
    if (!StartupStagesWanted()) return false;
    return GameServices::Current().FireTrigger(kind);
  }
  void RunPendingScripts() override { GameServices::Current().RunPendingScripts(); }
  void CancelStages() override { GameServices::Current().CancelStages({}); }

  // After each start-up, one frame later (the loader's last frame stays whole for those who
  // wait on it): screen 2, unless a start-up stage's own screen step asked for a screen first.
  void StartupFinished() override {
    if (!FirstScreenWanted()) return;
    engine::Ref<MainThreadQueue> queue = MainThreadQueue::Instance();
    if (!queue) {
      ShowFirstScreen();
      return;
    }
    queue->StartCoroutine(ShowFirstScreenNextFrame());
  }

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


 private:
  static void ShowFirstScreen() {
    const int current = ScreenManager::Instance().GetCurrentScreen();
    if (current != ScreenIds::kNone && current != ScreenIds::kLoader) return;
    if (!SceneLoader::CanLoad()) return;
    ScreenManager::Instance().Show(ScreenIds::kHub);
  }
  static engine::Routine ShowFirstScreenNextFrame() {
    co_yield nullptr;
    ShowFirstScreen();
  }
};

// Features that fetch the remote data again ask the grants service for the pending grants.
class GrantsRefresher : public RemoteRefresher {
 public:
  bool Refresh() override { return RemoteGrants::Instance().Request(); }
};

engine::Routine WaitThen(float seconds, std::function<void()> done) {
  co_yield engine::WaitForSeconds{seconds};
  if (done) done();
}

}  // namespace

void SetFirstScreenAfterStartup(bool on) { FirstScreenWanted() = on; }
void SetStartupStages(bool on) { StartupStagesWanted() = on; }

FatalTexts LocalisedFatalTexts() {
  FatalTexts texts = StartupHost().FatalErrorTexts();
  if (!Localization::DictionaryLoaded()) return texts;
  const auto take = [](const char* alias, std::string& text) {
    if (Localization::Contains(alias)) text = Localization::Get(alias);
  };
  take(FatalTextAliases::kTitle, texts.title);
  take(FatalTextAliases::kText, texts.text);
  take(FatalTextAliases::kButton, texts.button);
  return texts;
}

std::shared_ptr<StartupHost> MakeGameStartupHost() {
  return std::make_shared<GameStartupHost>();
}

ReloadWaiter::Host MakeReloadWait() {
  ReloadWaiter::Host host;
  host.waitMilliseconds = [] { return SwitchFlags::GetInt11(); };
  host.startWait = [](float seconds, std::function<void()> done) -> std::function<void()> {
    engine::Ref<MainThreadQueue> queue = MainThreadQueue::Instance();
    if (!queue) {
      // Nothing to wait on: the wait ends as its time-out would.
      done();
      return nullptr;
    }
    engine::Routine routine = WaitThen(seconds, std::move(done));
    queue->StartCoroutine(routine);
    return [routine] {
      if (engine::Ref<MainThreadQueue> owner = MainThreadQueue::Instance()) owner->StopCoroutine(routine);
    };
  };
  return host;
}

namespace {

// The check and the acknowledgement go to the service as the back office's signed forms (the
// login id in each, the joined ids in the second), each ending within the senders' time-out.
RemoteGrants::Senders GrantsSenders() {
  using Done = std::function<void(bool ok, const std::string& text)>;
  const auto answer = [](Done done) {
    return [done = std::move(done)](bool ok, const std::string& text, const std::any&) { done(ok, text); };
  };
  RemoteGrants::Senders senders;
  senders.query = [answer](const std::string& url, Done done) {
    if (!Network::IsOnline()) return done(false, {});
    Analytics::SendRulesEvent(url, answer(std::move(done)));
  };
  senders.acknowledge = [answer](const std::string& url, const std::string& ids, Done done) {
    if (!Network::IsOnline()) return done(false, {});
    Analytics::SendRulesEvent2(url, answer(std::move(done)), ids);
  };
  return senders;
}

}  // namespace

void InstallProfileServices() {
  ProfileService::Instance().Refresher = std::make_shared<GrantsRefresher>();
  RemoteGrants::Instance().InstallProfileHost(
      {}, [](int64_t gems) { EventRecorder::Instance().AddGrantedGems(gems); }, GrantsSenders());
}

}  // namespace riposte::app
