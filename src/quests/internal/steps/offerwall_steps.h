#pragma once
// The step that hands over to the offer wall: an offer-wall placement with a yes chain for a
// dismissed placement and a no chain otherwise (35).
#include <memory>
#include <string>

#include "quests/steps/branch_steps.h"

namespace riposte {

// Registers kind 35.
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

}  // namespace riposte
