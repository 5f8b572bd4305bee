#pragma once
// Recording a fight's control inputs and feeding them back. Both are control hooks installed
// for one fight; the headless loop tells them the tick before it runs it.
#include <cstdint>
#include <string>
#include <vector>

#include "app/fight_inputs.h"
#include "fight/fighter/control_hook.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte::app {

class TickedControlHook : public ControlHook {
 public:
  // Before the fight's tick `tick` (-1 for the set-up before the first tick).
  virtual void BeginTick(int32_t tick) = 0;
  // A rules fight's loadouts as the rules made them, before its controller is: a balance run
  // changes the items, levels or opponents here. Left as they are by default.
  virtual void PrepareLoadouts(LoadoutPtr& /*player*/, std::vector<LoadoutPtr>& /*opponents*/) {}
  // The player's side goes under input even without a person at the screen: a replay of a
  // person's fight.
  virtual bool PutsPlayerUnderInput() const { return false; }
  // The player's loadout once its control is settled, before the fight is made.
  virtual void PlayerControlSettled(const FighterLoadout& /*player*/) {}
  // The first fault (empty while all is well); the fight's result cannot stand after one.
  const std::string& error() const { return error_; }

 protected:
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

 private:
  std::string error_;
};

// Runs each fighter's own control and writes down what it fed and what it drew.
class InputRecorder : public TickedControlHook {
 public:
  void BeginTick(int32_t tick) override;
  void RunControl(Fighter& fighter, const std::function<void()>& own) override;
  bool FeedInput(Fighter& fighter, const InputState& state, const std::function<bool()>& feed) override;
  void RequestMove(Fighter& fighter, const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                   int startFrame, const std::function<void()>& request) override;
  void TakePresses(std::vector<ControlPress>& presses) override;
  void PlayerControlSettled(const FighterLoadout& player) override;

  // The steps so far; the set-up, seed and end are the caller's to fill.
  FightInputs& inputs() { return inputs_; }

 private:
  ControlDraws DrawsSinceMark();
  void Mark();

  FightInputs inputs_;
  int32_t tick_ = -1;
  int32_t slot_ = 0;
  ControlStep* step_ = nullptr;  // the step being recorded
  const Fighter* stepping_ = nullptr;  // whose step it is
  int depth_ = 0;                // feeds and requests inside a recorded one
  uint32_t engineMark_[4] = {0, 0, 0, 0};
  int32_t gameMark_ = 0;
};

// Feeds each fighter from the record instead of its own control, advancing the generators by
// the draws the recorded decisions took.
class InputReplayer : public TickedControlHook {
 public:
  explicit InputReplayer(const FightInputs& inputs) : inputs_(inputs) {}

  void BeginTick(int32_t tick) override;
  void RunControl(Fighter& fighter, const std::function<void()>& own) override;
  // The record's presses of this tick in place of any that came (a replay takes none of its
  // own).
  void TakePresses(std::vector<ControlPress>& presses) override;
  bool PutsPlayerUnderInput() const override { return inputs_.playerUnderInput; }
  // After the fight: a fault when recorded steps or presses were never reached.
  void Finish();

 private:
  void Apply(Fighter& fighter, const ControlEntry& entry);

  const FightInputs& inputs_;
  size_t next_ = 0;
  size_t nextPress_ = 0;
  int32_t tick_ = -1;
  int32_t slot_ = 0;
};

}  // namespace riposte::app
