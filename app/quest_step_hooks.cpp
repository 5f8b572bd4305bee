#include "app/quest_step_hooks.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/base/file_paths.h"
#include "device/file_utils.h"
#include "online/online_session.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_format.h"
#include "rules/rules_services.h"
#include "screens/card_view.h"
#include "screens/hub/hub_screen.h"
#include "services/event_journal.h"
#include "services/offerwall_service.h"
#include "services/video_controller.h"

namespace riposte::app {

void GameStepHooks::ShowCard(std::function<void()> onClosed) {
  // A card that cannot be made calls back at once; one destroyed unclosed still calls back.
  CardView::Create(CardView::Callback(std::move(onClosed)));
}

void GameStepHooks::RefreshScreenPanels() {
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
}

void GameStepHooks::AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) {
  EventJournal::Instance().Add(kind, std::move(fields));
}

bool GameStepHooks::IsVideoPlaying() {
  engine::Ref<VideoController> controller = VideoController::Instance();
  return controller && controller->IsPlaying();
}

bool GameStepHooks::PlayVideo(const std::string& id, std::function<void()> onEnd) {
  // The step has checked that the id is a plain name.
  std::string cached = FilePaths::GetCacheFile3();
  if (!cached.empty() && cached.back() != '/') cached += '/';
  cached += engine::Format(kVideoFileFormat, id);
  if (FileUtils::Exists(cached)) {
    VideoController::Create()->Play(cached, nullptr, std::move(onEnd));
    return true;
  }
  engine::Ref<engine::VideoClip> clip = engine::Resources::Load<engine::VideoClip>(std::string(kVideoFolder) + id);
  if (!clip) return false;
  VideoController::Create()->Play({}, clip, std::move(onEnd));
  return true;
}

void GameStepHooks::StopVideo() { VideoController::Destroy(); }

// --- offer wall ---

namespace {

// Each handle owns its three subscriptions; removing the handle drops them together.
std::map<int, std::unique_ptr<int>>& OfferwallOwners() {
  static std::map<int, std::unique_ptr<int>> owners;
  return owners;
}

}  // namespace

int GameStepHooks::AddOfferwallHandler(std::function<void(int, int)> handler) {
  static int next = 0;
  if (!handler) return 0;
  auto owner = std::make_unique<int>(++next);
  OfferwallService& wall = OfferwallService::Instance();
  const int* key = owner.get();
  wall.ShowFailed.Add(key, [handler](int type) { handler(kOfferwallNotShown, type); });
  wall.RequestFailed.Add(key, [handler](int type) { handler(kOfferwallNoContent, type); });
  wall.ContentDismissed.Add(key, [handler](int type) { handler(kOfferwallDismissed, type); });
  OfferwallOwners().emplace(next, std::move(owner));
  return next;
}

void GameStepHooks::RemoveOfferwallHandler(int handle) {
  auto found = OfferwallOwners().find(handle);
  if (found == OfferwallOwners().end()) return;
  OfferwallService& wall = OfferwallService::Instance();
  const int* key = found->second.get();
  wall.ShowFailed.RemoveAll(key);
  wall.RequestFailed.RemoveAll(key);
  wall.ContentDismissed.RemoveAll(key);
  OfferwallOwners().erase(found);
}

void GameStepHooks::ShowOfferwallPlacement(int placement) { OfferwallService::Instance().Show(placement, false); }

namespace {

// The live hub as the hub tour sees it; the pull-down's events are held per handle and dropped
// with the view.
class GameHubTour : public HubTourView {
 public:
  explicit GameHubTour(engine::Ref<HubScreen> hub) : hub_(std::move(hub)) {}
  ~GameHubTour() override {
    for (const auto& [handle, subscription] : subscriptions_) Drop(subscription);
  }

  void CloseDrawer() override {
    if (hub_ && hub_->IsInteractive()) hub_->CloseDrawer(0.0f);
  }
  engine::Ref<engine::Button> DrawerToggle() override { return hub_ ? hub_->PullDownHandle() : nullptr; }
  engine::Ref<engine::Button> PanelButton() override { return hub_ ? hub_->toggleButton : nullptr; }
  engine::Ref<engine::Button> ScreenButton(int screenId) override { return hub_ ? hub_->GetTabButton(screenId) : nullptr; }
  int AddDrawerStateChanged(std::function<void()> handler) override {
    engine::Ref<PullDownPanel> panel = hub_ ? hub_->PullDown() : nullptr;
    if (!panel) return 0;
    Subscription subscription;
    subscription.panel = panel;
    subscription.isState = true;
    subscription.stateHandler = panel->StateChanged.Add(this, [handler = std::move(handler)](int) { handler(); });
    return Keep(std::move(subscription));
  }
  int AddDrawerOpened(std::function<void()> handler) override {
    engine::Ref<PullDownPanel> panel = hub_ ? hub_->PullDown() : nullptr;
    if (!panel) return 0;
    Subscription subscription;
    subscription.panel = panel;
    subscription.openedHandler = panel->Opened.Add(this, std::move(handler));
    return Keep(std::move(subscription));
  }
  void RemoveDrawerHandler(int handle) override {
    auto found = subscriptions_.find(handle);
    if (found == subscriptions_.end()) return;
    Drop(found->second);
    subscriptions_.erase(found);
  }
  void SetBusy(bool busy) override {
    if (hub_) hub_->SetBusy(busy);
  }

 private:
  struct Subscription {
    engine::Ref<PullDownPanel> panel;
    bool isState = false;
    engine::Delegate<void(int)> stateHandler;
    engine::Delegate<void()> openedHandler;
  };
  int Keep(Subscription subscription) {
    subscriptions_.emplace(++next_, std::move(subscription));
    return next_;
  }
  static void Drop(const Subscription& subscription) {
    if (!subscription.panel) return;
    if (subscription.isState) {
      subscription.panel->StateChanged.Remove(subscription.stateHandler);
    } else {
      subscription.panel->Opened.Remove(subscription.openedHandler);
    }
  }

  engine::Ref<HubScreen> hub_;
  std::map<int, Subscription> subscriptions_;
  int next_ = 0;
};

}  // namespace

std::shared_ptr<HubTourView> GameStepHooks::HubTour() {
  engine::Ref<HubScreen> hub = HubScreen::Instance();
  if (!hub) return nullptr;
  return std::make_shared<GameHubTour>(std::move(hub));
}
void GameStepHooks::SetFirstSelection(const std::string& id) { PlayerState::SetFirstSelection(id, true); }

void InstallStepHooks() { StepHooks::Install(std::make_shared<GameStepHooks>()); }

}  // namespace riposte::app
