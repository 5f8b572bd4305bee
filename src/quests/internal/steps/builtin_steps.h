#pragma once
// The step kinds this folder builds itself: 7 (the stage's progress checkpoint, also usable in a
// chain), 17 (fires trigger 9 with a trigger argument) and 64 (finishes at once, no data).
#include <memory>

#include "quests/scripted_step.h"

namespace riposte {

class StageRecord;

class SaveStageProgressStep : public ScriptedStep {
 public:
  static constexpr int kKind = 7;
  // Raised with the record's owner stage data when a record was created (the argument is the
  // variables the save used; the record is read from CreatedRecord()).
  static constexpr int kRecordCreated = 2;

  void Start(StepData data) override;
  // Saves the stage's progress with the variables; answers the record (none without a profile).
  std::shared_ptr<StageRecord> Save(const StepData& variables);
  const std::shared_ptr<StageRecord>& CreatedRecord() const { return created_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  std::shared_ptr<StageRecord> created_;
};

class FireTriggerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 17;
  std::string Argument;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class EmptyStep : public ScriptedStep {
 public:
  static constexpr int kKind = 64;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

// The step that checks the profile service: only the base step's construction and run, under
// no kind number of its own yet.
class ServiceCheckStep : public ScriptedStep {
 public:
  ServiceCheckStep() = default;
};

}  // namespace riposte
