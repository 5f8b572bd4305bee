#pragma once
// Steps that hand over to the offer wall and the raid screens: an offer-wall placement with a
// yes chain for a dismissed placement and a no chain otherwise (35), the change to the raid
// section offered to the scripts every frame until they take it or the list screen is there
// (104), the raid lobby opened (107), and the raid window's first card scrolled to its entry 1
// (116).
#include <memory>
#include <string>

#include "platform/engine/routine.h"
#include "quests/steps/branch_steps.h"

namespace riposte {

// Registers kinds 35, 104, 107 and 116.
void RegisterOfferwallSteps();

class OfferwallPlacementStep : public BranchingStep {
 public:
  static constexpr int kKind = 35;
  // The `type` words of placement types 1 to 4, and the placement of each type.
  static constexpr const char* kTypeWords[4] = {"rewarded", "interstitial", "bonus", "daily"};
  static constexpr int kPlacements[4] = {9, 8, 10, 11};
  int PlacementType = 0;

  ~OfferwallPlacementStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return handle_ != 0; }

 private:
  void OnEvent(int event, int placement);
  void StopListening();
  int handle_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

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
