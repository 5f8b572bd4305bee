/*
 * Quest steps that steer the flow of a script: they start fights, fetch content, load stage files,
 * open links, play videos, branch, and run other stages. Fights, stage files and links finish
 * inside Start, whatever comes of them. Downloads, videos and nested stages are answered later
 * through callbacks. Two guards protect such callbacks: the alive_ token tells that the step is
 * gone, and in downloads and videos the run_ counter tells that the answer belongs to an earlier
 * run. Steps with nested chains finish when the chosen chain reports back.
 */
#include "quests/internal/steps/flow_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "content/rules/text_key.h"
#include "base/file_paths.h"
#include "data/bundle_index.h"
#include "data/content_digest.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "net/download_task.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "quests/quest_stage.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"
#include "ui/templates/template_context.h"
#include "ui/windows/loading_overlay.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace n = script_names;

namespace {

// Attributes are kept as raw templates at Load and rendered here during Start, so each run sees
// its own data.
std::string Render(const StepData& data, const std::string& source) {
  return TemplateText::GetValueText(StepTemplate(data), std::string_view(source));
}

std::string InFolder(std::string folder, const std::string& name) {
  // "cache" and "a.bin" give "cache/a.bin", and "cache/" gives the same. An empty folder returns
  // the bare name with no leading slash.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

bool IsHttps(std::string_view url) { return url.starts_with("https://") && url.size() > 8; }

}  // namespace

void RegisterFlowSteps() {
  RegisterStepKind<StartFightStep>();
  RegisterStepKind<DownloadContentStep>();
  RegisterStepKind<LoadStageFileStep>();
  RegisterStepKind<OpenUrlStep>();
  RegisterStepKind<PlayVideoStep>();
  RegisterStepKind<ConditionalStep>();
  RegisterStepKind<RunScriptStep>();
}

// --- 4 ---

void StartFightStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
}

void StartFightStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // An id that matches no setup opens a screen instead of a fight. In both cases the step finishes
  // at once and does not wait for the fight's result.
  if (FightSetupPtr setup = GameData::FindByKey(TextKey(Render(Data, Id)))) {
    GameRules::StartFight(setup, false, nullptr, true, true, false);
  } else {
    StepHooks::Current().ShowScreen(2, true);
  }
  Finish();
}

// --- 11 ---

DownloadContentStep::~DownloadContentStep() { DropOverlay(); }

void DownloadContentStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
  Status = element.attribute(n::kStatus).as_string("");
  // Both chains report to OnChainDone, so success and failure end the step in the same way.
  LoadChildren(element.child(n::kOnSuccess), OnSuccess, CompletionCallback::Of(this, &DownloadContentStep::OnChainDone));
  LoadChildren(element.child(n::kOnFailure), OnFailure, CompletionCallback::Of(this, &DownloadContentStep::OnChainDone));
}

// Drops the current run without calling Finish. Start calls it first, so a repeated Start also
// cuts off the callbacks of the run before.
void DownloadContentStep::Reset() {
  // A download still running answers nobody, and its overlay goes.
  ++run_;
  DropOverlay();
  OnSuccess.Reset();
  OnFailure.Reset();
}

void DownloadContentStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  const std::string id = Render(Data, Id);
  StepHooks& hooks = StepHooks::Current();
  entry_ = hooks.FindContentEntry(id);
  if (!entry_) {
    Log::ErrorFormat("No content entry '{0}'", id);
    RunFailure();
    return;
  }
  // Checked before anything is requested or any overlay shown. The search for ".." is stricter
  // than a path check: a name such as "a..b" is refused as well.
  if (!IsHttps(entry_->url) || !DownloadTask::IsPlainFileName(entry_->fileName) ||
      entry_->fileName.find("..") != std::string::npos) {
    Log::ErrorFormat("The content entry '{0}' is refused: only https and plain file names", id);
    RunFailure();
    return;
  }
  // The random number makes the address differ between runs, so a cache that goes by address is
  // unlikely to answer with an older copy.
  lastAddress_ = entry_->url + kQuery + engine::FormatInt(RandomUtils::Next(1000000));
  LoadingOverlay& overlay = LoadingOverlay::Instance();
  overlay.SetStatusAlias(Status);
  overlay.SetValue(0.0f);
  overlayShown_ = true;
  // The callbacks hold this number by value. If it is 4 and Reset moves run_ to 5, a late answer
  // compares 4 with 5 and is ignored.
  const std::uint32_t run = run_;
  std::weak_ptr<int> alive = alive_;
  hooks.Download(
      lastAddress_, FilePaths::GetCacheFile3(), entry_->fileName, entry_->expectedSize,
      [this, alive, run](float value) {
        // The alive test must come first, because run_ and overlayShown_ are members and may not
        // be read once the step is destroyed.
        if (alive.expired() || run != run_ || !overlayShown_ || !LoadingOverlay::Exists()) return;
        LoadingOverlay::Instance().SetValue(value);
      },
      [this, alive, run](bool ok) {
        if (alive.expired() || run != run_) return;
        OnDone(ok);
      });
}

void DownloadContentStep::OnDone(bool ok) {
  ++run_;  // a second answer of the same download is no answer
  DropOverlay();
  const std::string path = InFolder(FilePaths::GetCacheFile3(), entry_->fileName);
  bool available = false;
  // A good answer from the download is not enough. The file must also exist, match its digest and
  // be found in the index before the success chain runs.
  if (ok && FileUtils::Exists(path)) {
    // A file without a digest to check, or that does not match it, is never recorded and does
    // not stay: an index entry without a digest would open nothing.
    if (entry_->digest.empty()) {
      Log::ErrorFormat("The content file '{0}' comes without a digest; removed", entry_->fileName);
      FileUtils::Delete(path);
    } else if (!ContentDigest::Matches(path, entry_->digest)) {
      Log::ErrorFormat("The content file '{0}' does not match its digest; removed", entry_->fileName);
      FileUtils::Delete(path);
    } else {
      // The index keeps the salted digest the registry checks at every later start.
      const std::string salted = SaltedDigest::OfFile(path, BundleRegistry::GetSalt());
      BundleIndex::Instance().Add(entry_->fileName, entry_->data, {}, entry_->expectedSize, true, path, 0,
                                  salted);
      // The index is asked again after Add, so an entry that did not get in leads to the failure
      // chain.
      available = BundleIndex::Instance().Contains(entry_->fileName);
    }
  }
  if (available) {
    OnSuccess.RunNext(Data);
  } else {
    RunFailure();
  }
}

// Start uses this for an unknown or refused entry and OnDone for a failed download. The step is
// finished later by OnChainDone, not here.
void DownloadContentStep::RunFailure() { OnFailure.RunNext(Data); }

void DownloadContentStep::OnChainDone(StepData) {
  // entry_ is null when Start found no such entry. The step then finishes normally after the
  // failure chain.
  if (entry_ && entry_->restartAfter) {
    // The stage ends with the restart; the step itself does not finish as well.
    FinishStage();
    StepHooks::Current().RestartGame(kRestartReason);
    return;
  }
  Finish();
}

void DownloadContentStep::DropOverlay() {
  // overlayShown_ is set only by this step's Start, so an overlay put up by other code is not
  // destroyed here. Exists covers an overlay that has already been taken down.
  if (overlayShown_ && LoadingOverlay::Exists()) LoadingOverlay::Destroy();
  overlayShown_ = false;
}

// --- 31 ---

void LoadStageFileStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  File = element.attribute(n::kFile).as_string("");
}

void LoadStageFileStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  if (File.empty()) {
    // An empty or refused name only logs a message. The step still finishes, so a bad name does
    // not hold up the script.
    Log::Warning("A stage file step without a file");
  } else if (!DownloadTask::IsPlainFileName(File) || File.find("..") != std::string::npos) {
    Log::ErrorFormat("The stage file '{0}' is not a plain file name; not loaded", File);
  } else if (GameData::Exists()) {
    GameData::Instance().LoadStageFile(File, kCaller);
  }
  Finish();
}

// --- 37 ---

void OpenUrlStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Url = element.attribute(n::kUrl).as_string("");
}

void OpenUrlStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // Only https on the configured hosts opens; the helper logs a refusal.
  if (!Url.empty()) {
    const std::string url = Render(Data, Url);
    // A template can render to nothing even when the attribute is filled, so the result is tested
    // again before it is opened.
    if (!url.empty()) WindowHelpers::OpenConfiguredUrl(url);
  }
  Finish();
}

// --- 49 ---

PlayVideoStep::~PlayVideoStep() {
  // playing_ is true only for a video this step started, so one started elsewhere keeps running.
  if (playing_) StepHooks::Current().StopVideo();
}

void PlayVideoStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
}

void PlayVideoStep::Start(StepData data) {
  // Cleared on every Start. With done_ left over from an earlier run, FinishOnce would return
  // early and the step would never end.
  done_ = false;
  playing_ = false;
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  // A video that is already on is left to play, and this step ends without showing its own.
  if (hooks.IsVideoPlaying()) {
    FinishOnce();
    return;
  }
  if (!DownloadTask::IsPlainFileName(Id) || Id.find("..") != std::string::npos) {
    Log::ErrorFormat("The video '{0}' is not a plain name; not played", Id);
    FinishOnce();
    return;
  }
  const std::uint32_t run = ++run_;
  std::weak_ptr<int> alive = alive_;
  // The step now waits for the end callback. The captured run number makes the end of an earlier
  // video count for nothing.
  playing_ = hooks.PlayVideo(Id, [this, alive, run] {
    if (alive.expired() || run != run_) return;
    playing_ = false;
    FinishOnce();
  });
  // No playback means there is no end to wait for, so the step finishes here.
  if (!playing_) FinishOnce();
}

void PlayVideoStep::Reset() {
  if (!playing_) return;
  // The flag and the counter change before StopVideo. If stopping fires the end callback at once,
  // it finds an old run number and returns. Unlike the download's Reset, this one finishes the
  // step.
  playing_ = false;
  ++run_;  // a later end of the stopped video finishes nothing
  StepHooks::Current().StopVideo();
  FinishOnce();
}

void PlayVideoStep::FinishOnce() {
  if (done_) return;
  // Set before Finish, so a call that comes back into this step while it is finishing does not
  // finish it twice.
  done_ = true;
  Finish();
}

// --- 98 ---

ConditionalStep::ConditionalStep() = default;
ConditionalStep::~ConditionalStep() = default;

void ConditionalStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  if (GetStage() == nullptr) Log::Warning("A conditional step without a stage");
  if (pugi::xml_node conditions = element.child(n::kConditions)) {
    QuestStage::ReadConditions(conditions, StageName, Conditions);
  }
  LoadChildren(element.child(n::kThen), Then, CompletionCallback::Of(this, &ConditionalStep::OnChainDone));
  LoadChildren(element.child(n::kElse), Else, CompletionCallback::Of(this, &ConditionalStep::OnChainDone));
}

void ConditionalStep::Reset() {
  Then.Reset();
  Else.Reset();
}

void ConditionalStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  // Without a stage the conditions are evaluated with a null record.
  const void* record = GetStage() ? GetStage()->Record.get() : nullptr;
  bool hold = true;
  // All conditions must hold, and the first that fails stops the loop. With true, false, true the
  // third is not evaluated and Else runs. An empty list leaves hold at true, so Then runs.
  for (const auto& condition : Conditions) {
    if (!condition->Evaluate(Data.get(), record)) {
      hold = false;
      break;
    }
  }
  (hold ? Then : Else).RunNext(Data);
}

void ConditionalStep::OnChainDone(StepData) { Finish(); }

// --- 99 ---

RunScriptStep::~RunScriptStep() = default;

void RunScriptStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
}

// Forgetting the stage is enough to ignore its completion: OnStageCompleted compares against
// stage_ and returns.
void RunScriptStep::Reset() { stage_ = nullptr; }

void RunScriptStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string name = Render(Data, Id);
  QuestStage* stage = GameData::FindStage(name);
  const StageVariables none;
  // A run without data checks the stage's conditions against an empty set of variables. A stage
  // that is not found or whose conditions fail is skipped, and the step finishes.
  if (stage == nullptr || !stage->ConditionsHold(Data ? *Data : none)) {
    Reset();
    Finish();
    return;
  }
  // A running stage (this step's own among them) is never started again inside itself.
  if (stage == GetStage() || stage->State == 1) {
    Log::ErrorFormat("The stage '{0}' is running; not started again", name);
    Reset();
    Finish();
    return;
  }
  // stage_ and the handler are both set before the stage starts. A stage that completes inside
  // Start would otherwise be missed, and this step would not end.
  stage_ = stage;
  std::weak_ptr<int> alive = alive_;
  handler_ = EventMap<QuestStage*>::Callback(this, [this, alive](QuestStage* done) {
    if (!alive.expired()) OnStageCompleted(done);
  });
  stage->AddHandler(QuestStage::kCompleted, handler_);
  stage->Start(Data);
}

void RunScriptStep::OnStageCompleted(QuestStage* stage) {
  if (stage != stage_ || stage == nullptr) return;
  // Removed before Finish, so the next completion of the same stage no longer calls this step.
  stage->RemoveHandler(QuestStage::kCompleted, handler_);
  Reset();
  Finish();
}

}  // namespace riposte
