#pragma once
// The one owner of the loaded quest stages: indexes them by trigger kind, queues the stages of a
// fired kind whose conditions hold, runs one queued stage at a time (highest priority first),
// keeps the stack of running stages and the shared variables, and queues saved stages again
// after a restart. A component on its own persistent object; key 0 of its event map is raised
// with 0 when the queue runs empty. Main thread.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "generic/event_map_behaviour.h"
#include "quests/quest_stage.h"

namespace riposte {

class ScriptRuntime : public EventMapBehaviour<int> {
 public:
  static constexpr int kQueueEmptied = 0;
  static constexpr int kHistoryLimit = 100;
  static constexpr const char* kObjectName = "ScriptRuntime";

  static ScriptRuntime& Instance();
  // Null when none exists; never creates one.
  static ScriptRuntime* Existing();
  static void DestroyInstance();
  // The name of the step that runs (empty between steps).
  static std::string CurrentStepName;

  std::vector<QuestStage*> Queue;
  std::vector<QuestStagePtr> AllStages;
  StageVariablesPtr Variables = std::make_shared<StageVariables>();
  bool Running = false;
  std::string CurrentStageName;
  std::vector<std::string> History;
  std::vector<std::string> QueueNames;
  std::vector<std::string> RegisterTrace;
  std::vector<std::string> Inspector;
  bool Pending = false;

  // Takes ownership; registers the stage under each of its trigger kinds.
  QuestStage* AddByType(QuestStagePtr stage);
  const std::vector<QuestStage*>& GetListByType(int kind) const;
  int CountByType(int kind) const { return static_cast<int>(GetListByType(kind).size()); }
  QuestStage* FindByName(const std::string& name) const;
  bool IsQueued(const QuestStage* stage) const;
  bool HasRunnable(int kind) const;
  bool Fire(int kind);
  bool EnqueueStage(QuestStage* stage, bool sortNow);
  bool StartByName(const std::string& name, bool sortNow);
  void Enqueue(QuestStage* stage);
  void SortQueue();
  void RunQueue();
  void RunPending();
  void OnStageCompleted(QuestStage* stage);
  void ResetQueue();
  void Register(QuestStage* stage);
  void Unregister(QuestStage* stage);
  const std::string* GetRunningLocal(const std::string& name) const;
  void SetRunningLocal(const std::string& value, const std::string& name);
  QuestStage* GetTop() const { return running_.empty() ? nullptr : running_.back(); }
  bool IsRunning() const { return Running; }
  bool HasQueued() const { return !Queue.empty(); }
  bool Restore(const std::vector<QuestStage*>& stages);
  // Every queued stage that is not running and carries one of the tags (all for an empty list)
  // leaves the queue with its saved progress cleared; answers how many left.
  int CancelByTags(const std::vector<std::string>& tags);
  std::string GetHistoryText() const;
  std::string GetQueueText() const;
  // Queue, current stage and step, for the tree dump.
  std::string DumpState() const override;

  void Update() override;

 private:
  void Renumber();
  void RemoveAt(std::size_t position);
  EventMap<QuestStage*>::Callback CompletedHandler();
  void OnQueuedCompleted(QuestStage* stage);

  // Kinds 1 to 60 (50 and 51 stay empty).
  std::array<std::vector<QuestStage*>, 61> byKind_;
  std::vector<QuestStage*> running_;
};

}  // namespace riposte
