/*
 * Takes the process from nothing to a loaded profile in steps, each a task that marks itself done.
 * The early steps create singletons and read configuration, and a configuration error leaves them
 * as a StartupException. Later ones take longer: the intro video and the profile load finish
 * through host callbacks, and the staged initialisation spreads its actions over many updates.
 * Work owned by upper layers goes through StartupHost::Current(), and files found damaged are
 * dealt with by MasterConfigTask::OnStartupFinished after the pipeline.
 */
#include "core/startup/startup_tasks.h"

#include <exception>

#include "base/file_paths.h"
#include "base/startup_exception.h"
#include "base/switch_flags.h"
#include "core/features/platform_identity.h"
#include "core/input/key_input.h"
#include "core/sound/sound_facade.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_host.h"
#include "core/startup/startup_state.h"
#include "core/system/spooky_hash.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/game_constants.h"
#include "data/platform.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "storage/damaged_files.h"

namespace riposte {
namespace {

// A configuration failure stops the start-up with a fatal error naming the file; retrying it
// every frame would only repeat the failure.
template <class F>
void RunConfigStep(const char* file, F&& step) {
  // Only ConfigError is translated; other exceptions pass through as they are.
  try {
    step();
  } catch (const ConfigError& e) {
    throw StartupException(std::string("Configuration failed in ") + file + ": " + e.what());
  }
}

bool& SingletonsCreated() {
  static bool created = false;
  return created;
}

// Thrown by StagedInitTask::Step to end the frame; never leaves Update.
struct StageYield {};

std::array<StagedInitTask::Action, StagedInitTask::kActionCount + 1> DefaultActions() {
  // One element more than there are actions, so that slots 1 to 13 index the array directly and
  // element 0 stays empty.
  std::array<StagedInitTask::Action, StagedInitTask::kActionCount + 1> a{};
  a[1] = [] { SoundFacade::Initialize(); };
  a[2] = [] {
    RunConfigStep(ConfigLoader::kFightDefinitionsFile, [] { ConfigLoader::ReloadFightDefinitions(); });
  };
  a[3] = [] { GameConstants::Load(); };
  return a;
}

// Shared by all StagedInitTask objects, so registered actions outlive a rebuilt pipeline. The
// first use fills in the defaults, which a later registration may replace.
std::array<StagedInitTask::Action, StagedInitTask::kActionCount + 1>& StaticActions() {
  static std::array<StagedInitTask::Action, StagedInitTask::kActionCount + 1> actions =
      DefaultActions();
  return actions;
}

// An empty prefix matches nothing. Otherwise an empty cache path would make OnStartupFinished take
// every damaged file, saved progress included, for a cache file and delete it.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// --- T1 ---

void Bootstrap::CreatePersistentSingletons() {
  if (SingletonsCreated()) return;
  // Set before the work, so a call made during creation, or after one of the steps has thrown,
  // does not create anything a second time.
  SingletonsCreated() = true;
  auto host = StartupHost::Current();
  host->InitDownloadedContent();
  AppRoot::Create();
  KeyInput::EnsureCreated();
  host->RegisterDeveloperCommands();
  FilePaths::Init();
  host->InitSocialSignIn();
  host->CreatePlatformServices();
  PlatformIdentity::Create();
  host->ResetDataFolder(false);
}

void Bootstrap::ResetForTests() { SingletonsCreated() = false; }

void InitSingletonsTask::Update() {
  if (IsDone()) return;
  Log::Info("Start-up: persistent singletons");
  Bootstrap::CreatePersistentSingletons();
  SetDone();
}

// --- T3 ---

void LanguageTask::Update() {
  if (IsDone()) return;
  Log::Info("Start-up: language settings");
  StartupHost::Current()->InitLanguage();
  SetDone();
}

void BaseConfigTask::Update() {
  if (IsDone()) return;
  Log::Info("Start-up: platform settings and base configuration");
  RunConfigStep(names::master::MasterFileName, [] { ConfigLoader::LoadPlatformSettings(); });
  DeviceInfo::Fill();
  const std::string file(FilePathNames::kBaseConfigFile);
  auto document = XmlUtils::Load(FilePaths::GetDataPath(), file, XmlSourceKind::Auto, true,
                                 Platform::IsMobile(), false);
  // A document that did not load is only logged and the start-up goes on with the step marked
  // done; one that loads but makes BuildConfig::Init throw a ConfigError stops the start-up.
  if (document) {
    RunConfigStep(file.c_str(), [&document] { BuildConfig::Init(*document); });
  } else {
    Log::Error("Start-up: base configuration " + file + " not loaded");
  }
  SetDone();
}

// --- T4 ---

void MasterConfigTask::Update() {
  if (IsDone()) return;
  Log::Info("Start-up: master configuration");
  RunConfigStep(names::master::MasterFileName, [] { ConfigLoader::LoadMasterConfig(); });
  SetDone();
}

// Inside this class the plain name DamagedFiles means the member function below, so the storage
// class of the same name has to be written with riposte:: in front.
void MasterConfigTask::AddDamagedFile(const std::string& path) { riposte::DamagedFiles::Add(path); }

const std::vector<std::string>& MasterConfigTask::DamagedFiles() {
  return riposte::DamagedFiles::Paths();
}

void MasterConfigTask::OnStartupFinished() {
  const auto& paths = riposte::DamagedFiles::Paths();
  if (paths.empty()) return;
  auto host = StartupHost::Current();
  const std::string cache = FilePaths::GetCachePath();
  const std::string stored =
      XmlUtils::CombinePath(FilePaths::GetUserFolder(), names::version::StoredVersionFileName);
  const std::string storedCopy =
      XmlUtils::CombinePath(FilePaths::GetUserFolder(), names::version::StoredVersionAltFileName);
  // The player's saved files whose signature failed are kept and were used as read (a lost
  // keychain takes only the key with it): the message tells of them and the game goes on. So is
  // the version document when the key was lost: its load signed it anew with the current one.
  const bool versionKept = ConfigLoader::versionState().signedAnew;
  const auto versionDocument = [&](const std::string& path) {
    return !versionKept && (StartsWith(path, stored) || StartsWith(path, storedCopy));
  };
  // Decided over the whole list before any file is touched, because one cache file or version
  // document is enough for the fatal route. With one saved file and one cache file listed,
  // keptOnly turns false: the stages are cancelled, the cache file is deleted, the saved file
  // stays where it is, and closing the message ends the process.
  bool keptOnly = true;
  for (const std::string& path : paths) {
    if (StartsWith(path, cache) || versionDocument(path)) keptOnly = false;
  }
  if (!keptOnly) host->CancelStages();
  for (const std::string& path : paths) {
    if (StartsWith(path, cache)) {
      Log::Error("Damaged data file deleted: " + path);
      FileUtils::TryDelete(path);
    } else if (versionDocument(path)) {
      // The game rebuilds the version document; keeping the damaged one would end the next
      // start the same way.
      Log::Error("Damaged version document set aside: " + path);
      FileUtils::TryMove(path, path + kCorruptSuffix);
    }
  }
  if (keptOnly) {
    host->ShowDamagedFilesMessage(host->KeptFilesTexts(), &MasterConfigTask::OnKeptFilesMessageClosed);
  } else {
    host->ShowDamagedFilesMessage(host->FatalErrorTexts(), &MasterConfigTask::OnMessageClosed);
  }
  host->ReportProblem("damaged data files: " + std::to_string(paths.size()));
}

void MasterConfigTask::OnMessageClosed() { AppRoot::Terminate("damaged data files"); }

void MasterConfigTask::OnKeptFilesMessageClosed() { StartupHost::Current()->StartupFinished(); }

// --- T5 ---

void EmptyStageTask::Update() {
  // Gives at most the first child a single step; the task is done after this one call whatever
  // children it holds.
  StartupTask::Update();
  SetDone();
}

// --- T6 ---

IntroVideoTask::IntroVideoTask(LoaderScreen* loader) : loader_(loader) {
  hasVideoTarget_ = loader_ && loader_->videoTarget;
}

void IntroVideoTask::Start() {
  // Comes first because it clears the done flag, which the code below may set again within the
  // same call.
  StartupTask::Start();
  auto host = StartupHost::Current();
  if (SwitchFlags::Get3() && host->IntroVideoWanted()) {
    const std::string path = engine::Application::streamingAssetsPath() + "/" + kVideoFile;
    // Yields a usable pointer only while a shared_ptr owns the task. Without such an owner the
    // callback would find nothing to lock, and a video that had started would never complete the
    // step.
    std::weak_ptr<IntroVideoTask> self = weak_from_this();
    auto finished = [self] {
      if (auto task = self.lock()) task->OnVideoFinished();
    };
    // From here on only OnVideoFinished can complete the task, since its Update is empty.
    if (host->PlayIntroVideo(path, finished)) return;
  }
  Log::Info("Start-up: no intro video");
  if (loader_) loader_->ShowPanel();
  SetDone();
}

void IntroVideoTask::OnVideoFinished() {
  hasVideoTarget_ = false;
  SetDone();
  if (loader_) loader_->ShowPanel();
  StartupHost::Current()->DestroyVideoController();
}

// --- T7 ---

void StagedInitTask::SetStaticAction(int slot, Action action) {
  // Slots 5, 6, 7 and 11 are refused because Update sends them to the host; an action stored there
  // would never run.
  if (slot < 1 || slot > kActionCount || slot == 5 || slot == 6 || slot == 7 || slot == 11) {
    Log::Error("Staged start-up: slot " + std::to_string(slot) + " is not a static action");
    return;
  }
  StaticActions()[static_cast<size_t>(slot)] = std::move(action);
}

const StagedInitTask::Action& StagedInitTask::StaticAction(int slot) {
  return StaticActions()[static_cast<size_t>(slot)];
}

void StagedInitTask::ResetForTests() {
  StaticActions() = DefaultActions();
}

// Runs the first slot not yet completed on every second call. The counter starts at 1, so update 1
// raises it to 2 and runs slot 1; update 2 skips slot 1, raises the counter from 0 to 1 for slot 2
// and only yields; update 3 runs slot 2. Slot n thus runs in update 2n-1, slot 13 in update 25,
// and update 26 finds every slot completed and marks the task done.
void StagedInitTask::Step(int slot, const Action& action) {
  if (completed_.contains(slot)) return;
  ++counter_;
  if (counter_ > 1) {
    completed_.insert(slot);
    Log::Debug("Start-up: staged action " + std::to_string(slot));
    // Counter reset comes after the action: one that throws leaves it high, so the next
    // action runs in the following frame without an idle frame.
    if (action) action();
    counter_ = 0;
  }
  throw StageYield{};
}

void StagedInitTask::Update() {
  if (IsDone()) return;
  auto host = StartupHost::Current();
  // Only the yield is caught here. An exception from an action leaves Update and reaches the
  // caller, with that slot already in completed_.
  try {
    for (int slot = 1; slot <= kActionCount; ++slot) {
      switch (slot) {
        case 5:
          Step(slot, [host] { host->InitGameData(); });
          break;
        case 6:
          Step(slot, [host] { host->SetUpStore(); });
          break;
        case 7:
          Step(slot, [host] { host->InitShopLists(); });
          break;
        case 11:
          Step(slot, [host] { host->InitThirdObject(); });
          break;
        default:
          Step(slot, StaticAction(slot));
          break;
      }
    }
  } catch (const StageYield&) {
    return;
  }
  SetDone();
}

// --- T8 ---

void ScriptsAndProfileTask::Start() {
  StartupTask::Start();
  handled_ = false;
}

void ScriptsAndProfileTask::Update() {
  // The work below happens in one call; afterwards handled_ keeps further updates idle until
  // OnProfileReady marks the task done.
  if (IsDone() || handled_) return;
  auto host = StartupHost::Current();
  if (host->FireTrigger(kStartupTrigger)) host->RunPendingScripts();
  Log::Info("Start-up: start-up trigger fired");
  host->SetUpContentDownload(SpookyHash::Hash32(BuildConfig::PlatformText()));
  host->UnsubscribeProfileReady();
  handled_ = true;  // before the load: the default completes inside the call
  std::weak_ptr<ScriptsAndProfileTask> self = weak_from_this();
  host->SubscribeProfileReady([self] {
    if (auto task = self.lock()) task->OnProfileReady();
  });
  // When this trigger starts a stage, no profile load is started here and the task stays open
  // until the handler subscribed above is called. Subscribing before the trigger means a
  // completion during the scripts is not missed.
  if (host->FireTrigger(kScriptsTrigger)) {
    host->RunPendingScripts();
  } else {
    Log::Info("Start-up: profile load");
    host->StartProfileLoad(0);
  }
}

void ScriptsAndProfileTask::OnProfileReady() {
  auto host = StartupHost::Current();
  // Unsubscribing from within the handler works with the default host because its StartProfileLoad
  // calls a copy of the stored function.
  host->UnsubscribeProfileReady();
  StartupState::SetScriptsDone(true);
  SetDone();
  Log::Info("Start-up: profile loaded");
  host->TryGoOnline();
}

}  // namespace riposte
