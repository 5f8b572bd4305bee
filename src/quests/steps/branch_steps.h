#pragma once
// Steps that choose one of two nested chains at run time and finish when it completes: kind 24
// pays a cost out of gems, the second currency or a named counter (yes when paid, no when it
// cannot be), kind 62 asks whether interrupted stages can be resumed after a restart (yes, then
// the saved stages are queued again; no on the start-up screens), kind 108 makes sure the game
// is online (yes once it is, no when it went offline or has no online client).
#include <cstdint>
#include <string>

#include "quests/scripted_step.h"
#include "quests/step_chain.h"

namespace riposte {

// Registers kinds 24, 62 and 108.
void RegisterBranchSteps();

// The yes and no chains of a branching step, each finishing the step on completion.
class BranchingStep : public ScriptedStep {
 public:
  StepChain Yes;
  StepChain No;

  void Load(const pugi::xml_node& element) override;
  void Reset() override;
  const std::vector<ScriptedStep*>* GetNestedSteps() const override { return &nested_; }

 protected:
  bool IsKindObject() const override { return true; }
  virtual void OnYesCompleted(StepData data) { (void)data; Finish(); }
  virtual void OnNoCompleted(StepData data) { (void)data; Finish(); }

 private:
  void YesCompleted(StepData data) { OnYesCompleted(std::move(data)); }
  std::vector<ScriptedStep*> nested_;
};

class SpendResourceStep : public BranchingStep {
 public:
  static constexpr int kKind = 24;
  std::string Type;
  std::string Name;
  std::string Value;
  std::string Sound;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  // Whether the resource is available and how much of it there is.
  static bool Available(const std::string& word, const std::string& name, std::int64_t& amount);
};

class ResumeCheckStep : public BranchingStep {
 public:
  static constexpr int kKind = 62;

  void Start(StepData data) override;
  // The saved stages, other than the own stage, that a restore would queue again.
  int CountResumable() const;

 protected:
  void OnYesCompleted(StepData data) override;
};

// Its chains start clean at every run, so a stage run again asks again.
class OnlineCheckStep : public BranchingStep {
 public:
  static constexpr int kKind = 108;

  ~OnlineCheckStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return client_ != nullptr; }

 protected:
  void OnYesCompleted(StepData data) override;
  void OnNoCompleted(StepData data) override;

 private:
  void StopListening();
  std::shared_ptr<OnlineClientView> client_;
  int ready_ = 0;
  int offline_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
