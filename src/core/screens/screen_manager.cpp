/*
 * Carries a screen change from the request to the opened screen and decides when the input blocker
 * is up. Show asks the loader, offers the change to the scripts, stores it and calls BeginSwitch,
 * which closes windows, loads the scene and places the raid lobby. The opened screen reports back
 * through OnScreenOpened, which consumes the stored callback and raises the events. Three separate
 * locks feed ApplyBlocker, which calls the host only when the shown state or the variant changes.
 * The loader's statics live outside the manager, so dropping the instance leaves them alone.
 */
#include "core/screens/screen_manager.h"

#include "core/screens/screen_host.h"
#include "core/startup/loader_screen.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/scene_manager.h"

namespace riposte {
namespace {

// Never destroyed: services held by other statics ask for the manager as they are destroyed at
// exit, and a destroyed slot could still answer with the manager it freed (the store that empties
// it may be dropped as a store into a dying object).
std::unique_ptr<ScreenManager>& ScreenManagerSlot() {
  static auto* manager = new std::unique_ptr<ScreenManager>();
  return *manager;
}

struct ScreenManagerLoaderStatics {
  int currentScreenId = ScreenIds::kNone;
  bool firstChecked = false;
};

ScreenManagerLoaderStatics& Loader() {
  static ScreenManagerLoaderStatics s;
  return s;
}

constexpr int kScriptsListTrigger = 46;
constexpr int kScriptsChangeTrigger = 19;
constexpr int kOfferKind = 3;

}  // namespace

ScreenManager& ScreenManager::Instance() {
  auto& slot = ScreenManagerSlot();
  if (!slot) slot = std::make_unique<ScreenManager>();
  return *slot;
}

void ScreenManager::ResetInstance() {
  ScreenManagerSlot().reset();
}

ScreenManager* ScreenManager::Existing() {
  return ScreenManagerSlot().get();
}

// The waiting lock's callback captures this, so its job is removed here; the cleared token stops
// the callback should it run all the same.
ScreenManager::~ScreenManager() {
  *alive_ = false;
  if (pendingDelayed_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(pendingDelayed_);
  }
}

bool ScreenManager::Show(int id, std::any args, OpenedCallback onOpened, bool checkScripts) {
  Log::Info("Screen change to " + std::to_string(id));
  if (!SceneLoader::CanLoad()) {
    Log::Error("Screen change refused: a scene is loading");
    return false;
  }
  auto host = ScreenHost::Current();
  const std::string scene = ScreenIds::GetSceneName(id);
  host->SetUiSceneName(scene);
  host->SetNextSceneName(scene);
  const int from = host->TransitionFromCode();
  int to = 0;
  if (id == 6) {
    to = 10;
  } else if (id == 4) {
    to = host->RaidLobbyFlag() ? 16 : 15;
  } else if (id == 3) {
    // The pointer form of any_cast gives null instead of throwing, so arguments that are no
    // ScreenArgs, or none, give code 1; a record with screen 7 gives 7.
    const auto* list = std::any_cast<ScreenArgs>(&args);
    to = list ? list->screen : 1;
  }
  // A takeover returns before the stored state is touched: the current screen id stays and
  // onOpened is not called.
  if (checkScripts) {
    if (id == 3 && host->FireTrigger(kScriptsListTrigger)) {
      host->RunPendingScripts();
      Log::Info("Screen change taken over by the scripts (list)");
      return false;
    }
    host->SetTransitionCodes(from, to);
    if (host->FireTrigger(kScriptsChangeTrigger)) {
      host->RunPendingScripts();
      Log::Info("Screen change taken over by the scripts");
      return false;
    }
  }
  // Has to run before the state is overwritten below, because current still names the screen being
  // left.
  if (host->HubExists()) {
    if (state_.current == 3) host->NotifyHubLeftList();
    host->NotifyHubChange();
  }
  state_.previous = state_.current;
  state_.current = id;
  state_.args = std::move(args);
  state_.onOpened = std::move(onOpened);
  // BeginSwitch reads the ids and arguments from the stored state, so they are set first;
  // ShowRequested listeners hear of the change once loading has been asked for.
  BeginSwitch();
  Log::Info("Screen change started");
  ShowRequested.Invoke(state_);
  return true;
}

void ScreenManager::BeginSwitch() {
  auto host = ScreenHost::Current();
  ScreenClosing.Invoke(state_.previous);
  host->CloseWindowsUntilPinned();
  SceneLoader::Load(state_.current);
  ScreenLoading.Invoke(state_.current);
  host->SetCurrentSceneName(ScreenIds::GetSceneName(state_.current));
  if (state_.current == 4) host->RequestOfferPlacement(kOfferKind);
  switch (state_.current) {
    case 2:
    case 4:
    case 6:
      UpdateLobby();
      break;
    case 3:
      if (host->LobbyModeAllowsList()) {
        UpdateLobby();
      } else {
        host->SetLobbyVisible(false);
      }
      break;
    // Only a fight set-up of a kind other than 0 hides the lobby; with kind 0 or no set-up it
    // stays as it was.
    case 5: {
      const auto kind = host->FightKind(state_.args);
      if (kind && *kind != 0) host->SetLobbyVisible(false);
      break;
    }
    default:
      host->SetLobbyVisible(false);
      break;
  }
}

void ScreenManager::OnTutorialDone() {
  UpdateLobby();
  auto host = ScreenHost::Current();
  if (host->HasRaidLobby()) host->RefreshRaidLobby();
}

void ScreenManager::UpdateLobby() {
  auto host = ScreenHost::Current();
  if (!host->HasRaidLobby()) return;
  if (!host->IsTutorialDone()) {
    host->SetLobbyVisible(false);
    return;
  }
  host->EnsureLobbySections();
  const int id = state_.current;
  // Screen 5 hides the lobby only once the fight has started. Id 10 is also the value before the
  // first change, so the lobby stays hidden until then.
  const bool hide = (id == 5 && host->FightStarted()) || (id == 3 && !host->LobbyModeAllowsList()) ||
                    id == 9 || id == 10;
  host->SetLobbyVisible(!hide && host->IsTutorialDone());
}

// Runs the full change again, scripts included, so it can be refused like any other. Screen 3 gets
// arguments rebuilt from the inventory's present list and item; other screens reopen with empty
// ones.
bool ScreenManager::Reopen() {
  auto host = ScreenHost::Current();
  if (state_.current == 3) {
    ScreenArgs args;
    args.screen = host->InventoryListKind();
    args.data = host->InventoryItem();
    return Show(3, args, nullptr, true);
  }
  return Show(state_.current, {}, nullptr, true);
}

void ScreenManager::OnScreenOpened(GameScreenBase& screen) {
  auto host = ScreenHost::Current();
  currentScreen_ = engine::Ref<GameScreenBase>(&screen);
  if (state_.current != 0) {
    if (state_.onOpened) {
      // Taken out and cleared before the call, so it runs once and a callback that asks for
      // another change does not have its new onOpened wiped.
      auto callback = std::move(state_.onOpened);
      state_.onOpened = nullptr;
      callback(std::any());
    } else {
      host->RunPendingScripts();
    }
  }
  ScreenChanged.Invoke(state_.current);
  ScreenReady.Invoke();
  if (state_.current == 4) host->ShowOfferPlacement(kOfferKind, false);
  host->RefreshHubState();
}

void ScreenManager::OnScreenClosed(GameScreenBase& screen) {
  (void)screen;
  currentScreen_ = nullptr;
  ScreenHost::Current()->WindowsScreenClosed();
}

void ScreenManager::SetOnlineLock(bool locked, bool variant) {
  onlineLock_ = locked;
  ApplyBlocker(variant);
}

void ScreenManager::ShowConnectingOverlay(int mode) {
  SetOnlineLock(true, false);
  ScreenHost::Current()->ShowConnectingOverlay(mode);
}

void ScreenManager::HideConnectingOverlay() {
  SetOnlineLock(false, false);
  ScreenHost::Current()->HideConnectingOverlay();
}

void ScreenManager::SetRulesLock(bool locked, bool variant) {
  rulesLock_ = locked;
  ApplyBlocker(variant);
}

void ScreenManager::SetDelayedLock(bool locked, bool variant, int delayMs) {
  if (pendingDelayed_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(pendingDelayed_);
    pendingDelayed_ = {};
  }
  // Immediate path, also used by the timer below. With a lock and 1500 ms the code goes on instead
  // and waits 1.5 seconds.
  if (delayMs <= 0 || !locked) {
    delayedLock_ = locked;
    ApplyBlocker(variant);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  pendingDelayed_ = JobRunner::Instance()->CallLater(
      [this, alive, locked, variant] {
        auto live = alive.lock();
        if (!live || !*live) return;
        // Cleared before the nested call, which would otherwise try to remove the very job that is
        // running.
        pendingDelayed_ = {};
        SetDelayedLock(locked, variant, 0);
      },
      static_cast<float>(delayMs) / 1000.0f);
}

void ScreenManager::RefreshBlocker(bool variant) {
  ScreenHost::Current()->SetOverlay(blockerShown_, variant);
}

// The rules and delayed locks force the blocker up; the online lock decides only when both are
// off. If the rules lock ends while the online lock holds, the overlay stays and at most its
// variant changes, since the last caller's variant wins.
void ScreenManager::ApplyBlocker(bool variant) {
  auto host = ScreenHost::Current();
  if (rulesLock_ || delayedLock_) {
    if (!blockerShown_) {
      blockerShown_ = true;
      blockerVariant_ = variant;
      host->SetOverlay(true, variant);
      return;
    }
  } else if (onlineLock_ != blockerShown_) {
    blockerShown_ = onlineLock_;
    blockerVariant_ = variant;
    host->SetOverlay(onlineLock_, onlineLock_ ? variant : true);
    return;
  }
  if (blockerShown_ && variant != blockerVariant_) {
    blockerVariant_ = variant;
    // A switch of variant on a shown overlay passes through true first: going from true to false
    // sends true, then false.
    host->SetOverlay(true, true);
    host->SetOverlay(true, variant);
  }
}

bool ScreenManager::CheckProfileRecord() {
  const auto text = ScreenHost::Current()->ProfileRecordText();
  if (!text) return true;
  return *text != kRecordText;
}

// --- SceneLoader ---

int SceneLoader::CurrentScreenId() { return Loader().currentScreenId; }
void SceneLoader::SetCurrentScreenId(int id) { Loader().currentScreenId = id; }

bool SceneLoader::CanLoad() {
  auto host = ScreenHost::Current();
  return !host->HasTransitionController() || !host->IsTransitionLoading();
}

void SceneLoader::Load(int id) {
  auto host = ScreenHost::Current();
  // Id 1 lies outside the screen bookkeeping, so the transition keeps its earlier ids. The
  // previous id is the loader's own record, not the manager's state.
  if (id != 1) host->SetTransitionIds(Loader().currentScreenId, id);
  if (host->HubExists()) host->DestroyHub();
  if (host->HasTransitionController()) {
    for (const auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
      if (!root || host->IsKeptOnSwitch(*root)) continue;
      root->SetActive(false);
      engine::Object::Destroy(root);
    }
    host->StartTransition(id);
    return;
  }
  // Without a transition controller the scene of the requested screen is loaded directly.
  if (id < 0 || id >= ScreenIds::kSceneCount) {
    Log::Error("No scene to load for screen id " + std::to_string(id));
    return;
  }
  engine::SceneManager::LoadScene(ScreenIds::GetSceneName(id));
}

bool SceneLoader::CheckFirstScreen(int id) {
  if (Loader().firstChecked) return true;
  // Set before the restart, so the check acts once. With 2 as the first id it restarts and gives
  // false; the loader's later check with 0 passes.
  Loader().firstChecked = true;
  if (id == 0) return true;
  Log::Info("First screen is not the loader: restarting from screen " + std::to_string(id));
  Restart();
  return false;
}

void SceneLoader::Restart() {
  Log::Info("Restarting through the loader screen");
  LoaderScreen::ResetStatics("restart");
  // Calls Load directly, so neither the scripts nor CanLoad can hold a restart up, and the
  // manager's stored state is not changed.
  Load(0);
}

void SceneLoader::ResetForTests() {
  Loader() = ScreenManagerLoaderStatics();
}

}  // namespace riposte
