#pragma once
// Steps that hand over to the raid screens: the change to the raid section offered to the
// scripts every frame until they take it or the list screen is there (104), the raid lobby
// opened (107), and the raid window's first card scrolled to its entry 1 (116).
#include <memory>
#include <string>

#include "platform/engine/routine.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 104, 107 and 116.
void RegisterRaidSteps();

class RaidSectionStep : public ScriptedStep {
 public:
  static constexpr int kKind = 104;
  // The section the change goes to.
  static constexpr int kRaidSection = 16;
  ~RaidSectionStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return static_cast<bool>(job_); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  // One frame's check; false once the step has ended.
  bool Check(const std::string& section);
  void StopJob();

  engine::Routine job_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class RaidLobbyStep : public ScriptedStep {
 public:
  static constexpr int kKind = 107;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class RaidCardScrollStep : public ScriptedStep {
 public:
  static constexpr int kKind = 116;
  static constexpr float kFinishDelaySeconds = 0.05f;
  ~RaidCardScrollStep() override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  engine::Routine delay_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
