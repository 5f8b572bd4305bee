/*
 * Moves the game from one scene to another behind a loading overlay. The caller sets the two scene
 * ids, then StartTransition shows the overlay, chooses its art and gives JobRunner one of two
 * coroutines. SceneRoutine just loads the target and unloads the rest; FightRoutine also takes the
 * fight set-up, runs the intro and versus panels and waits for the fight to be ready, reaching the
 * fight side through FightEntryHost. The ids and the running routine sit in one shared State().
 * OnScreenShown reports that the new screen is up, which hides the overlay or lets FightRoutine go
 * on.
 */
#include "ui/windows/scene_transition.h"

#include <array>
#include <utility>

#include "core/util/sprite_sheet.h"
#include "device/build_config.h"
#include "foundation/host_registry.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/system_info.h"
#include "platform/engine/time.h"
#include "ui/images/resolution_image.h"
#include "ui/ui_hosts.h"
#include "ui/windows/screen_fit.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  // Made on the first call, so Install finds the registration ready even if it runs before this
  // file's own statics.
  static RegisteredHost host("FightEntryHost", [] { FightEntryHost::Install(nullptr); });
  return host;
}
// Exists for its initializer, which makes the registration during static initialisation.
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

std::shared_ptr<FightEntryHost>& HostSlot() {
  static std::shared_ptr<FightEntryHost> host = std::make_shared<FightEntryHost>();
  return host;
}

struct TransitionState {
  engine::Routine running;
  int from = SceneTransition::kNoScene;
  int to = SceneTransition::kNoScene;
  engine::Ref<SceneTransition> current;
};

TransitionState& State() {
  static TransitionState state;
  return state;
}

// Loading art: folders, name formats and the language table.
constexpr const char* kArtFolderWide = "ui/loading/";
constexpr const char* kArtFolderFirst = "ui/loading/start/";
constexpr const char* kArtChildA = "ArtA";
constexpr const char* kArtChildB = "ArtB";
constexpr std::array<std::pair<const char*, const char*>, 4> kLanguageSuffixes{{
    {"ru", "_ru"}, {"de", "_de"}, {"ja", "_ja"}, {"zh", "_zh"}}};

// A scene loaded additively comes last, so everything before it is old. The scenes are collected
// before any unload starts, because unloading may shift the indices being walked.
void UnloadAllButLast() {
  std::vector<engine::Scene> scenes;
  for (int i = 0; i + 1 < engine::SceneManager::sceneCount(); ++i) scenes.push_back(engine::SceneManager::GetSceneAt(i));
  for (const auto& scene : scenes) engine::SceneManager::UnloadSceneAsync(scene);
}

}  // namespace

std::shared_ptr<FightEntryHost> FightEntryHost::Current() { return HostSlot(); }

void FightEntryHost::Install(std::shared_ptr<FightEntryHost> host) {
  HostRegistration().MarkInstalled(host != nullptr);
  // Null puts the default host back, so callers of Current() can use the result without a check.
  HostSlot() = host ? std::move(host) : std::make_shared<FightEntryHost>();
}

engine::Ref<SceneTransition> SceneTransition::Current() { return State().current; }
// A routine that has ended counts as not running, even while its handle is still stored.
bool SceneTransition::IsRunning() { return State().running && !State().running.ended(); }
int SceneTransition::FromScene() { return State().from; }
int SceneTransition::ToScene() { return State().to; }
void SceneTransition::SetFromScene(int id) { State().from = id; }
void SceneTransition::SetToScene(int id) {
  State().to = id;
}
std::string SceneTransition::LanguageSuffix(const std::string& languageCode) {
  for (const auto& [code, suffix] : kLanguageSuffixes) {
    if (languageCode == code) return suffix;
  }
  return {};
}

void SceneTransition::Init() {
  State().current = engine::Ref<SceneTransition>(this);
  gameObject()->SetActive(false);
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SceneTransition::Awake() {
  // The first instance becomes the current one; a later copy does not replace it.
  if (!State().current) Init();
}

void SceneTransition::OnEnable() {
  Fit();
  // The overlay is enabled again for every transition, but must subscribe once. It stays
  // subscribed while hidden, until OnDestroy.
  if (!fit_subscribed_) {
    ScreenFit::Changed().Add(this, &SceneTransition::Fit);
    fit_subscribed_ = true;
  }
}

void SceneTransition::OnDestroy() {
  ScreenFit::Changed().RemoveAll(this);
  // Destroying a spare copy must not clear a current one that is still alive.
  if (State().current.get() == this || !State().current) State().current = nullptr;
}

void SceneTransition::Fit() {
  if (panel_parent_) ScreenFit::Apply(panel_parent_.get());
  if (wide_part_) wide_part_->set_enabled(ScreenFit::IsWiderThan16x9());
}

void SceneTransition::StartTransition() {
  if (IsRunning()) {
    Log::Error("SceneTransition: a transition is already running");
    return;
  }
  // Cleared before the routine starts, or a screen shown in the previous transition would satisfy
  // this one's wait.
  screen_shown_ = false;
  old_scenes_destroyed_ = false;
  gameObject()->SetActive(true);
  SpriteSheet::ClearCache();
  // Scene 0 has its own overlay. Both are switched before SetLoadingArt, which reads the first
  // one's active flag to choose the art.
  const bool fromStart = FromScene() == 0;
  if (first_overlay_) first_overlay_->SetActive(fromStart);
  if (second_overlay_) second_overlay_->SetActive(!fromStart);
  SetLoadingArt();
  auto runner = JobRunner::Instance();
  if (!runner) return;
  const int target = ToScene();
  State().running = runner->Add(target == kFightScreen ? FightRoutine(target) : SceneRoutine(target), true);
}

void SceneTransition::SetLoadingArt() {
  // Without a language hook the code is empty and gets no suffix. "de" gives "loading_a_de", while
  // a language outside the table, such as "fr", gives plain "loading_a".
  const std::string suffix =
      LanguageSuffix(UiHosts::Current().transitionLanguage ? UiHosts::Current().transitionLanguage()
                                                           : std::string());
  const bool firstActive = first_overlay_ && first_overlay_->activeSelf();
  if (!firstActive) {
    if (art_a_) {
      art_a_->SetPrefix(kArtFolderWide);
      art_a_->SetPath("loading_a" + suffix);
    }
    if (art_b_) {
      art_b_->SetPrefix(kArtFolderWide);
      art_b_->SetPath("loading_b" + suffix);
    }
    return;
  }
  if (!art_container_) return;
  for (int i = 0; i < art_container_->transform()->childCount(); ++i) {
    auto alternative = art_container_->transform()->GetChild(i);
    // Of the alternative layouts, only the first active one gets its art; the loop stops after it.
    if (!alternative || !alternative->gameObject()->activeSelf()) continue;
    const std::array<std::pair<const char*, const char*>, 2> parts{{{kArtChildA, "start_a"}, {kArtChildB, "start_b"}}};
    for (const auto& [child, format] : parts) {
      auto found = alternative->Find(child);
      if (!found) continue;
      if (auto image = found->gameObject()->GetComponent<ResolutionImage>()) {
        image->SetPrefix(kArtFolderFirst);
        image->SetPath(std::string(format) + suffix);
      }
    }
    break;
  }
}

engine::Routine SceneTransition::SceneRoutine(int target) {
  Log::Info("SceneTransition: loading scene " + std::to_string(target));
  auto load = engine::SceneManager::LoadSceneAsync(target, engine::LoadSceneMode::Additive);
  while (load && !load->isDone()) co_yield nullptr;
  UnloadAllButLast();
  State().running = {};
}

// The common way out when a fight cannot be entered: the overlay and panels go, then the scene the
// player came from is loaded, unless that is no scene or the fight itself.
void SceneTransition::AbandonFight(const std::string& why) {
  Log::Error("SceneTransition: " + why + "; back to scene " + std::to_string(FromScene()));
  Close();
  State().running = {};
  const int back = FromScene();
  if (back >= 0 && back != kNoScene && back != kFightScreen) engine::SceneManager::LoadScene(back);
}

engine::Routine SceneTransition::FightRoutine(int target) {
  // The overlay can be destroyed while the routine is suspended, so this reference is tested after
  // each wait before any member is touched.
  const engine::Ref<SceneTransition> self(this);
  Log::Info("SceneTransition: entering the fight, scene " + std::to_string(target));
  auto unload = engine::Resources::UnloadUnusedAssets();
  while (unload && !unload->isDone()) co_yield nullptr;
  if (!self) co_return;
  auto host = FightEntryHost::Current();
  std::string heldInstead;
  // Taken before the fight scene starts loading, so a missing set-up is found while the old scenes
  // are still in place.
  if (!host->TakeSetup(heldInstead)) {
    AbandonFight("no fight set-up, the screen state holds " + heldInstead);
    co_return;
  }
  auto load = engine::SceneManager::LoadSceneAsync(target, engine::LoadSceneMode::Additive);
  co_yield nullptr;
  if (!self) co_return;
  const FightEntryHost::Intro intro = host->PrepareFight();
  // Reset before any panel is asked for, because ShowVersus may set both done flags at once.
  intro_done_ = false;
  versus_done_ = false;
  music_pending_ = true;
  // Three cases: an intro followed by the versus panel, the versus panel alone, or neither. With
  // entryCount 1 the intro is skipped even if showIntro is set, and showVersus decides.
  if (intro.entryCount > 1 && intro.showIntro) {
    host->PlayFightMusic();
    music_pending_ = false;
    const float duration = host->ShowIntroPanel(panel_parent_.get());
    // A negative duration means there is no intro panel to wait for, so the versus panel follows
    // at once.
    if (duration >= 0.0f) {
      auto runner = JobRunner::Instance();
      if (runner) {
        runner->CallLater(
            [self, intro, host] {
              // The call comes later, when the overlay may be gone; the captured host pointer
              // keeps the host alive until then.
              if (!self) return;
              host->CloseIntroPanel();
              self->ShowVersus(*host, intro);
            },
            duration);
      }
    } else {
      ShowVersus(*host, intro);
    }
  } else if (intro.showVersus) {
    host->PlayFightMusic();
    music_pending_ = false;
    ShowVersus(*host, intro);
  } else {
    intro_done_ = true;
    versus_done_ = true;
  }
  // Each wait ends in real time: a fight that never comes up leaves the overlay, not a
  // stuck loading screen.
  float started = engine::Time::unscaledTime();
  // Holds started by reference, so setting it again before each wait gives that wait the full
  // limit.
  auto timedOut = [&started] { return engine::Time::unscaledTime() - started > kFightWaitTimeout; };
  while (load && !load->isDone()) {
    if (timedOut()) {
      AbandonFight("the fight scene did not load in time");
      co_return;
    }
    co_yield nullptr;
    if (!self) co_return;
  }
  // Only now is the fight scene the last one loaded, which UnloadAllButLast relies on.
  UnloadAllButLast();
  started = engine::Time::unscaledTime();
  while (!screen_shown_) {
    if (timedOut()) {
      AbandonFight("the fight screen was not shown in time");
      co_return;
    }
    co_yield nullptr;
    if (!self) co_return;
  }
  started = engine::Time::unscaledTime();
  while (!intro_done_ || !host->FightSceneExists()) {
    if (timedOut()) {
      AbandonFight("the fight scene or its intro did not come up in time");
      co_return;
    }
    co_yield nullptr;
    if (!self) co_return;
  }
  // The fight is created as soon as the intro part is done and its scene exists, while the versus
  // panel may still be up; BeginFight waits for that panel to finish.
  host->CreateFight();
  started = engine::Time::unscaledTime();
  while (!versus_done_) {
    if (timedOut()) {
      AbandonFight("the versus panel did not finish in time");
      co_return;
    }
    co_yield nullptr;
    if (!self) co_return;
  }
  // Still pending only when neither panel was asked for; the music then starts as the overlay
  // closes.
  if (music_pending_) {
    host->PlayFightMusic();
    music_pending_ = false;
  }
  Close();
  host->BeginFight();
  State().running = {};
}

void SceneTransition::ShowVersus(FightEntryHost& host, const FightEntryHost::Intro& intro) {
  // Every path that shows no panel must set both flags itself, otherwise FightRoutine would wait
  // until its time limit and abandon the fight.
  if (intro.opponentCount <= 0) {
    intro_done_ = true;
    versus_done_ = true;
    return;
  }
  // An index beyond the last opponent starts over: with 3 opponents, 3 becomes 0.
  if (versus_index_ >= intro.opponentCount) versus_index_ = 0;
  const engine::Ref<SceneTransition> self(this);
  // The panel reports twice: the first callback lets FightRoutine create the fight, the second
  // lets it begin.
  const bool shown = host.ShowVersusPanel(
      panel_parent_.get(), intro.alternative, versus_index_,
      [self] {
        if (self) self->intro_done_ = true;
      },
      [self] {
        if (self) self->versus_done_ = true;
      });
  if (!shown) {
    intro_done_ = true;
    versus_done_ = true;
  }
}

void SceneTransition::OnScreenShown(int screenId) {
  screen_shown_ = true;
  // For the fight this only sets the flag; FightRoutine closes the overlay itself once the versus
  // panel is done.
  if (screenId != kFightScreen) Close();
}

void SceneTransition::DestroyOldScenes() {
  old_scenes_destroyed_ = true;
  const int count = engine::SceneManager::sceneCount();
  // Destroys the root objects of every scene but the last; the scenes themselves are not unloaded
  // here.
  for (int i = 0; i + 1 < count; ++i) {
    for (const auto& root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      if (root) engine::Object::Destroy(root);
    }
  }
  FreeMemoryIfLow();
}

void SceneTransition::Close() {
  auto host = FightEntryHost::Current();
  // The panels are closed along with the overlay because an abandoned fight can end while one is
  // still up.
  host->CloseIntroPanel();
  host->CloseVersusPanel();
  gameObject()->SetActive(false);
}

void SceneTransition::FreeMemoryIfLow() {
  // Devices at or above the memory threshold skip the cleanup.
  if (engine::SystemInfo::systemMemorySize() >= BuildConfig::MemoryThresholdMb()) return;
  engine::Resources::UnloadUnusedAssets();
}

std::string SceneTransition::DumpState() const {
  std::string out = IsRunning() ? "running" : "idle";
  out += " from=" + std::to_string(FromScene()) + " to=" + std::to_string(ToScene());
  if (screen_shown_) out += " shown";
  return out;
}

void SceneTransition::ResetForTests() {
  State() = TransitionState{};
  FightEntryHost::Install(nullptr);
}

}  // namespace riposte
