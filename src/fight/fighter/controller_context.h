#pragma once
// The fight controller as its fighters see it. The controller keeps one and makes it current
// for its lifetime:
//   constructor:            FightContext::SetCurrent(&fighterContext);
//   ExitFight / destructor: FightContext::SetCurrent(nullptr);
#include <string>
#include <vector>

#include "fight/fighter/fight_context.h"

namespace riposte {

class FightController;

class ControllerFightContext : public FightContext {
 public:
  explicit ControllerFightContext(FightController& controller) : controller_(controller) {}

  Fighter* GetPlayerFighter() const override;
  Fighter* GetOpponentFighter() const override;
  int GetFightKind() const override;
  std::vector<Fighter*> GetFighters() const override;
  void ChangeHealth(Fighter& fighter, float change) override;
  void RecordReaction(Fighter& fighter) override;

 private:
  FightController& controller_;
};

}  // namespace riposte
