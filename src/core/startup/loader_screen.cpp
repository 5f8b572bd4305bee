/*
 * Runs the start-up as a pipeline of tasks stepped from the screen's update. Open and
 * RequestRestart only raise request flags; the next Update acts on them, first resetting the
 * static state, then building and starting the pipeline, and after that stepping it once a frame.
 * A finished pipeline is kept until the following update and then emptied, while a task that
 * throws marks the start-up as failed and stops the stepping. State that must outlast a single
 * screen lives in function-local statics. Beside the pipeline, a separate routine waits for the
 * intro video before it contacts the support service.
 */
#include "core/startup/loader_screen.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/file_paths.h"
#include "base/startup_exception.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "core/startup/app_root.h"
#include "core/startup/startup_host.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "data/move_lookup.h"
#include "device/build_config.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "storage/saved_file_read.h"

namespace riposte {
namespace {

struct LoaderStatics {
  bool hasRun = false;
  DateTime startTime;
  // Survives ResetStatics, as does the count of finished start-ups, so a restart does not detect
  // the data packs again.
  bool dataPacksDetected = false;
  uint64_t finishedStartups = 0;
};

LoaderStatics& Statics() {
  static LoaderStatics s;
  return s;
}

// A vector and not a map, because the resets run in the order they were registered.
std::vector<std::pair<std::string, std::function<void()>>>& StaticResets() {
  static std::vector<std::pair<std::string, std::function<void()>>> resets;
  return resets;
}

// The build's platform sign-in switch: off in this build.
constexpr bool kPlatformSignIn = false;
constexpr const char* kResetReason = "loader opened again";
// Without a background key the suffix is empty: the default images.
constexpr const char* kFirstImageFormat = "front{}";
constexpr const char* kSecondImageFormat = "back{}";

// Replaces the first "{}" only, and returns a format without one unchanged. "front{}" with "_dojo"
// gives "front_dojo", and with an empty suffix "front".
std::string Format(const char* format, const std::string& value) {
  std::string out(format);
  const auto at = out.find("{}");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace

bool LoaderImage::Show() {
  auto image = gameObject()->GetComponent<engine::Image>();
  // An object without an image component fails quietly; the warning below is for a picture that
  // could not be shown.
  if (!image) return false;
  const bool shown = StartupHost::Current()->ShowLoaderImage(*image, prefix, path);
  if (!shown) Log::Warning("Loader background image missing: " + prefix + path);
  return shown;
}

engine::Ref<engine::GameObject> LoaderBackground::Active() const {
  if (first && first->activeSelf()) return first;
  // The second is returned without a look at its active state, and it may be null, so callers have
  // to test the result.
  return second;
}

LoaderScreen::LoaderScreen() : pipeline_(std::make_shared<StartupTask>()) {}

const std::array<std::pair<std::string, std::string>, 4>& LoaderScreen::BackgroundTable() {
  static const std::array<std::pair<std::string, std::string>, 4> table = {{
      {"arena", "_arena"},
      {"dojo", "_dojo"},
      {"harbour", "_harbour"},
      {"rooftop", "_rooftop"},
  }};
  return table;
}

std::string LoaderScreen::PickBackground() {
  const std::string key = StartupHost::Current()->BackgroundKey();
  for (const auto& [entry, suffix] : BackgroundTable()) {
    if (entry == key) return suffix;
  }
  return {};
}

DateTime LoaderScreen::StartTime() { return Statics().startTime; }
void LoaderScreen::SetStartTime(DateTime time) { Statics().startTime = time; }
void LoaderScreen::MarkStartTime() { Statics().startTime = DateTime::UtcNow(); }
bool LoaderScreen::LoaderHasRun() { return Statics().hasRun; }
uint64_t LoaderScreen::FinishedStartups() { return Statics().finishedStartups; }
void LoaderScreen::ResetForTests() { Statics() = LoaderStatics(); }

void LoaderScreen::ResetStatics(const std::string& reason) {
  Log::Info("Resetting the static state: " + reason);
  Statics().hasRun = false;
  StartupState::SetScriptsDone(false);
  StartupState::SetRestarted(true);
  ScreenManager::ResetInstance();
  MoveLookup::Clear();
  // A reset must not register a new name from inside this loop, since that would grow the vector
  // being iterated.
  for (const auto& [name, reset] : StaticResets()) {
    if (reset) reset();
  }
  StartupHost::Current()->ResetUpperStatics();
}

void LoaderScreen::AddStaticReset(const std::string& name, std::function<void()> reset) {
  for (auto& entry : StaticResets()) {
    if (entry.first == name) {
      // A replaced reset keeps its original place in the order.
      entry.second = std::move(reset);
      return;
    }
  }
  StaticResets().emplace_back(name, std::move(reset));
}

void LoaderScreen::Open(const std::any& args) {
  (void)args;
  auto host = StartupHost::Current();
  if (host->SupportManager()) supportRoutine_ = JobRunner::Instance()->Add(WaitForSupport());
  // Ticks since the Unix epoch, cut down to whole seconds by the integer division: 1.5 seconds
  // after the epoch is logged as 1.
  const int64_t unix = (StartTime().Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  Log::Info("Loader screen opened; start time " + std::to_string(unix));
  BeginShow();
  startRequested_ = true;
  // Read before hasRun is set below; the other way round, the very first opening would already ask
  // for a reset.
  resetNeeded_ = Statics().hasRun;
  finished_ = false;
  Statics().hasRun = true;
  // Hidden until something calls ShowPanel.
  if (panel) panel->SetActive(false);
  FilePaths::Init();
  if (background) {
    if (auto active = background->Active()) {
      BackgroundImages images;
      if (auto t = active->transform()->Find(kFirstImageName)) {
        images.first = t->gameObject()->GetComponent<LoaderImage>();
      }
      if (auto t = active->transform()->Find(kSecondImageName)) {
        images.second = t->gameObject()->GetComponent<LoaderImage>();
      }
      ShowBackground(images);
    }
  }
  // Both prefabs are created only when the host reports none yet, so a second opening does not
  // duplicate them.
  if (overlayPrefab && !host->OverlayExists()) engine::Object::Instantiate(overlayPrefab);
  if (transitionPrefab && !host->TransitionControllerExists()) {
    engine::Object::Instantiate(transitionPrefab);
  }
}

void LoaderScreen::ShowBackground(const BackgroundImages& images) {
  // One suffix is picked for both images so that front and back match: key "arena" leads to
  // loader/front_arena and loader/back_arena.
  const std::string suffix = PickBackground();
  if (images.first) {
    images.first->prefix = kFirstImagePrefix;
    images.first->path = Format(kFirstImageFormat, suffix);
    images.first->Show();
  }
  if (images.second) {
    images.second->prefix = kSecondImagePrefix;
    images.second->path = Format(kSecondImageFormat, suffix);
    images.second->Show();
  }
}

void LoaderScreen::ShowPanel() {
  if (panel) panel->SetActive(true);
}

void LoaderScreen::RequestRestart() {
  // Only flags are set for the pipeline, so a running start-up task can ask for a restart without
  // the pipeline being replaced while it is stepping. The sound, in contrast, stops at once.
  startRequested_ = true;
  resetNeeded_ = true;
  // Without this, PlayMusicOnce would take the music as still playing and ignore the next
  // start-up's call.
  SoundSettings::SetMusicStarted(false);
  SoundFacade::StopMusic();
  SoundFacade::StopAll();
}

void LoaderScreen::BuildPipeline() {
  pipeline_->Clear(true);
  finished_ = false;
  pipeline_->Stop();
  statusTexts_.clear();
  // Adds a task and its status text together, which keeps statusTexts_ in step with the pipeline's
  // children; ShowProgress uses one index for both. A task added past this helper would shift the
  // texts of those after it.
  auto add = [this](std::shared_ptr<StartupTask> task, const char* alias, const char* english) {
    pipeline_->AddTask(std::move(task));
    statusTexts_.emplace_back(alias, english);
  };
  add(std::make_shared<InitSingletonsTask>(), "loader.starting", "Starting");
  if (kPlatformSignIn) add(std::make_shared<PlatformSignInTask>(), "loader.signing_in", "Signing in");
  add(std::make_shared<BaseConfigTask>(), "loader.settings", "Reading the settings");
  add(std::make_shared<LanguageTask>(), "loader.language", "Choosing the language");
  add(std::make_shared<MasterConfigTask>(), "loader.game_data", "Loading the game data");
  add(std::make_shared<EmptyStageTask>(), "loader.stages", "Preparing the stages");
  add(std::make_shared<IntroVideoTask>(this), "loader.game_data", "Loading the game data");
  add(std::make_shared<StagedInitTask>(), "loader.services", "Starting the services");
  add(std::make_shared<ScriptsAndProfileTask>(), "loader.profile", "Loading your profile");
}

void LoaderScreen::ShowProgress() {
  const auto& steps = pipeline_->children();
  if (steps.empty()) return;
  // The index is held between 0 and the last step, so a negative one before the start or one past
  // the end still names a valid step. With eight steps, index 2 fills the bar to 0.25 and shows
  // the language text.
  const size_t at = std::min(static_cast<size_t>(std::max(pipeline_->index(), 0)), steps.size() - 1);
  const bool done = pipeline_->IsDone();
  if (progress) progress->set_fillAmount(done ? 1.0f : static_cast<float>(at) / static_cast<float>(steps.size()));
  if (status && at < statusTexts_.size()) {
    const auto host = StartupHost::Current();
    const auto shown = [&host](const std::pair<std::string, std::string>& text) {
      return host ? host->LoaderStatusText(text.first, text.second) : text.second;
    };
    status->set_text(done ? shown({"loader.ready", "Ready"}) : shown(statusTexts_[at]) + "...");
  }
}

void LoaderScreen::Awake() {
  // Zero ticks stand for "not set", so a time given earlier through SetStartTime or MarkStartTime
  // is kept.
  if (Statics().startTime.Ticks() == 0) MarkStartTime();
  GameScreenBase::Awake();
}

void LoaderScreen::Update() {
  GameScreenBase::Update();
  // Emptying waits for the update after the finish, so for one frame others can still see
  // finished() as true and read the pipeline's steps.
  if (finished_) {
    pipeline_->Clear(true);
    finished_ = false;
  }
  // Must come before the build below, so that the new tasks do not start on the previous run's
  // static state.
  if (resetNeeded_) {
    ResetStatics(kResetReason);
    resetNeeded_ = false;
  }
  if (startRequested_) {
    BuildPipeline();
    startRequested_ = false;
  }
  if (!Statics().dataPacksDetected) {
    Statics().dataPacksDetected = true;
    StartupHost::Current()->DetectDataPacks();
  }
  if (!pipeline_->IsStarted()) pipeline_->Start();
  ShowProgress();
  if (pipeline_->IsDone()) {
    // A pipeline that was emptied after its finish can still report done; without this test each
    // later frame would count as another finished start-up.
    if (pipeline_->IsEmpty()) return;
    finished_ = true;
    ++Statics().finishedStartups;
    Log::Info("Start-up finished");
    MasterConfigTask::OnStartupFinished();
    // With damaged files on record the host is not told that the start-up finished.
    if (MasterConfigTask::DamagedFiles().empty()) StartupHost::Current()->StartupFinished();
    return;
  }
  // After a failure Update still runs every frame, but the tasks are not stepped again, which
  // would raise the error dialog anew.
  if (StartupState::Failed()) return;
  // A saved file the system could not read is not damage: the dialog says so, no report goes out.
  auto fail = [](const std::string& message, bool report = true) {
    StartupState::SetFailed(true);
    StartupState::SetFailureReason(message);
    auto host = StartupHost::Current();
    // The callback holds its own copy of the message, because the dialog may call it after the
    // exception is gone.
    host->ShowFatalError(message, [message] { AppRoot::Terminate(message); });
    if (report) host->ReportProblem(message);
  };
  try {
    pipeline_->Update();
  } catch (const SavedFileError& e) {
    fail(e.what(), false);
  } catch (const StartupException& e) {
    fail(e.what());
  } catch (const std::exception& e) {
    // Any other failure of a task would only repeat the next frame (a disk that takes no
    // file stays full): the start-up ends with the task's name and the system's reason.
    const auto& tasks = pipeline_->children();
    // An index past the last task gives the neutral name below instead of reading outside the
    // list.
    const std::size_t at = static_cast<std::size_t>(std::max(pipeline_->index(), 0));
    const std::string name(at < tasks.size() ? tasks[at]->Name() : std::string_view("a start-up task"));
    fail("Start-up: " + name + " failed: " + e.what());
  }
}

engine::Routine LoaderScreen::WaitForSupport() {
  auto host = StartupHost::Current();
  StartupSupport* support = host->SupportManager();
  if (!support) {
    supportRoutine_ = {};
    co_return;
  }
  // The first limit bounds the wait for a video controller to appear, the second the wait for its
  // video to end, and the third is a final pause that is always made.
  const auto limits = support->WaitLimits();
  float waited = 0.0f;
  while (!host->VideoControllerExists() && waited < limits[0]) {
    waited += 0.5f;
    co_yield engine::WaitForSeconds{0.5f};
  }
  // The waited time carries over from the first loop, so the second limit counts from the start of
  // the routine: with a limit of 10 and a controller found after 2 seconds, 8 seconds remain for
  // the video.
  while (host->VideoControllerExists() && host->VideoPlaying() && waited < limits[1]) {
    waited += 0.5f;
    co_yield engine::WaitForSeconds{0.5f};
  }
  co_yield engine::WaitForSeconds{limits[2]};
  if (host->ReportSwitch()) {
    support->TrySend("loader");
  } else {
    support->SetStatus(true, true);
  }
  // A routine that has ended leaves no handle, so CloseScreen does not try to remove it.
  supportRoutine_ = {};
}

void LoaderScreen::CloseScreen() {
  // The waiting routine uses this screen when it resumes, so it has to leave the runner before the
  // screen goes. The runner itself may already be gone. Clearing the handle lets OnDestroy come
  // through here again after an earlier close without a second removal.
  if (supportRoutine_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(supportRoutine_);
    supportRoutine_ = {};
  }
  Close();
}

void LoaderScreen::OnDestroy() {
  CloseScreen();
  GameScreenBase::OnDestroy();
}

}  // namespace riposte
