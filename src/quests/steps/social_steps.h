#pragma once
// The social network's action from a script, with a yes and a no chain (28).
#include <memory>

#include "quests/steps/branch_steps.h"

namespace riposte {

// Registers kind 28.
void RegisterSocialSteps();

class FacebookActionStep : public BranchingStep {
 public:
  static constexpr int kKind = 28;
  // The `type` words of actions 1, 2 and 3; anything else is action 0 (the no chain at once).
  static constexpr const char* kActionWords[3] = {"login", "logout", "appRequest"};
  static constexpr const char* kRequestMessage = "social_request_text";
  static constexpr const char* kRequestTitle = "social_request_title";
  int Action = 0;

  ~FacebookActionStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return handle_ != 0; }

 private:
  void OnResult(bool success);
  void StopListening();
  int handle_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
