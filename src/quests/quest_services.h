#pragma once
// The game state's script calls answered by the script runtime: triggers, the queue, stage
// registration when a stage file is read, and the restore of saved stages after the profile
// load. Every other call goes to the services it wraps. The runner puts it, over the screens'
// services, in the profile's hosts record; the step kinds are registered by the start-up.
#include <memory>

#include "profile/game_services.h"

namespace riposte {

class QuestServices : public GameServices {
 public:
  explicit QuestServices(std::shared_ptr<GameServices> inner = nullptr);

  bool FireTrigger(int kind) override;
  void RunPendingScripts() override;
  void SetScriptSlot(const std::string& slot, const std::string& value) override;
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override;
  void AddJournalValues(int kind, JournalValues values) override;
  ShopItemPtr FindShopItem(const std::string& id) override;
  void RefreshAfterLevelUp(int level) override;
  bool StartStage(const std::string& name, bool sortNow) override;
  int CancelStages(const std::vector<std::string>& tags) override;
  void RegisterStage(const pugi::xml_node& stage, const std::string& file) override;
  QuestStage* FindStage(const std::string& name) override;
  bool EnqueueStage(QuestStage* stage, bool sortNow) override;
  bool RestoreStages(const std::vector<QuestStage*>& stages) override;
  void RestoreRunningStages() override;

  // job refunds: the list screen's answers, forwarded
  bool GetSelectedJobCost(std::vector<CounterEntry>& cost) override;
  void RefreshAfterJobRefund() override;
  void RefreshHubSecondPanel() override;

  // data folder: the notifications' clearing, forwarded
  void ClearNotifications() override;
  // script context and reload: the runtime's variables; its running state cleared, then the
  // runtime destroyed. The rest is forwarded.
  StageVariablesPtr GetScriptContext() override;
  void StopScripts() override;
  bool PlatformPending() override;
  void SyncMilestones(std::int32_t argument) override;
  // the once-a-second tick: the fight's set-up kind, forwarded
  int CurrentSetupKind() override;
  // the profile's content choices, forwarded
  std::array<std::string, 3> GetContentChoices() override;
  void SetContentChoices(const std::array<std::string, 3>& choices) override;
  // the pending fight at game entry: the interface manager's flag, forwarded
  bool UiStartupFlagSet() override;

 private:
  std::shared_ptr<GameServices> inner_;
};

}  // namespace riposte
