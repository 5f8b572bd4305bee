/*
 * Joins the save scheduler's two callbacks to the event hub and the screen manager. Subscribe
 * stores the callbacks before it registers the listeners that call them; Unsubscribe takes the
 * registrations back and then empties the callbacks. The listeners capture this object, so they
 * must not outlive it.
 */
#include "profile/save_triggers.h"

#include <functional>

#include "core/screens/screen_manager.h"
#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

class GameSaveTriggers : public SaveTriggers {
 public:
  void Subscribe(std::function<void()> tick, std::function<void(bool)> screenLeaving) override {
    tick_ = std::move(tick);
    leaving_ = std::move(screenLeaving);
    hub_ = EventHub::Instance();
    hubListener_ = EventBehaviour::Listener(this, [this](HubEvent&) {
      if (tick_) tick_();
    });
    hub_->AddListener(EventHub::kTickKey, hubListener_);
    screens_ = &ScreenManager::Instance();
    // The event's number is ignored. The callback is told instead whether the application is
    // quitting, read at the moment the screen closes.
    screenHandler_ = screens_->ScreenClosing.Add(this, [this](int) {
      if (leaving_) leaving_(AppRoot::IsQuitting());
    });
  }

  // Without an earlier Subscribe both pointers are null, so nothing is removed.
  void Unsubscribe() override {
    if (hub_) hub_->RemoveListener(EventHub::kTickKey, hubListener_);
    hub_ = nullptr;
    // A screen manager dropped since (a restart) took its subscription with it.
    if (screens_ && ScreenManager::Existing() == screens_) screens_->ScreenClosing.Remove(screenHandler_);
    screens_ = nullptr;
    tick_ = nullptr;
    leaving_ = nullptr;
  }

 private:
  std::function<void()> tick_;
  std::function<void(bool)> leaving_;
  engine::Ref<EventHub> hub_;
  ScreenManager* screens_ = nullptr;
  EventBehaviour::Listener hubListener_;
  engine::Event<int>::Handler screenHandler_;
};

}  // namespace

std::shared_ptr<SaveTriggers> MakeGameSaveTriggers() {
  return std::make_shared<GameSaveTriggers>();
}

void InstallGameSaveTriggers() {
  SaveScheduler::InstallTriggers(MakeGameSaveTriggers());
}

}  // namespace riposte
