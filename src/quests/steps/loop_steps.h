#pragma once
// Steps that steer other stages: cancel queued stages by tag (27), run a stage once per item of
// a list (33), and finish at once without the common start (52).
#include <memory>
#include <string>
#include <vector>

#include "generic/event_map.h"
#include "quests/scripted_step.h"

namespace riposte {

class ItemRecord;
class QuestStage;

// Registers kinds 27, 33 and 52.
void RegisterLoopSteps();

class CancelScriptsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 27;
  std::vector<std::string> Tags;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ForEachStageStep : public ScriptedStep {
 public:
  static constexpr int kKind = 33;
  // The `type` words in their order give the sources 1, 2, 4, 3, 5 and 6.
  static constexpr const char* kSourceWords[6] = {"inventory", "received", "productList", "receivedLevel",
                                                  "entries", "receivedVariants"};
  static constexpr int kSourceCodes[6] = {1, 2, 4, 3, 5, 6};
  // The catalogue list that source 4 reads.
  static constexpr const char* kProductList = "scriptLoop";
  int Source = 0;
  std::string Name;
  bool FlaggedOnly = false;

  ~ForEachStageStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  const std::vector<std::string>& Items() const { return items_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void Fill();
  void RunLoop();
  void Advance();
  void EndLoop();
  void OnStageDone(QuestStage* stage);
  void OnItemReceived(const std::shared_ptr<ItemRecord>& record);

  std::vector<std::string> items_;
  int index_ = -1;
  QuestStage* stage_ = nullptr;
  bool advance_ = false;
  bool inLoop_ = false;
  bool receiving_ = false;
  EventMap<QuestStage*>::Callback handler_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Finishes at once without the common start.
class ImmediateFinishStep : public ScriptedStep {
 public:
  static constexpr int kKind = 52;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
