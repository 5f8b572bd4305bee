#pragma once
// The screen that runs the fight the game data has marked as selected: its show starts that
// fight through the game rules, each rendered frame steps the fight, its hide tears it down.
// The fight and the rules sit above the interface: the screen's maker hands it their
// FightScreenHost.
#include <any>
#include <memory>
#include <utility>

#include "core/screens/simple_screen.h"

namespace riposte {

class FightScreenHost {
 public:
  virtual ~FightScreenHost() = default;
  // Finds the selected set's first fight, links its profile record, begins it (no presenter);
  // false when there is nothing to fight.
  virtual bool BeginSelectedFight() { return false; }
  // One frame of the fight.
  virtual void UpdateFight() {}
  virtual void ExitFight() {}
};

// Answers 2 as its definition says, though 2 is the hub's id: no scene opens it by id yet.
class FightScreen : public SimpleScreen<FightScreen, 2> {
 public:
  // None: the inert host (nothing to fight).
  explicit FightScreen(std::shared_ptr<FightScreenHost> host = nullptr)
      : host_(host ? std::move(host) : std::make_shared<FightScreenHost>()) {}
  const char* TypeName() const override { return "FightScreen"; }
  bool fightRunning() const { return running_; }
  void Hide();
  void Update() override;

 protected:
  void Open(const std::any& args) override;

 private:
  std::shared_ptr<FightScreenHost> host_;
  bool running_ = false;
};

}  // namespace riposte
