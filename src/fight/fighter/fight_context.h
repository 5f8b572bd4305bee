#pragma once
// What a fighter asks of the fight it is in. The fight controller implements it and makes
// itself current while it lives; without a current fight every call takes the no-fight path
// (side index -1, no input pass, no health change, no effects).
#include <string>
#include <vector>

#include "base/points.h"

namespace riposte {

class Fighter;
struct FighterEventArgs;

class FightContext {
 public:
  virtual ~FightContext();

  // The current fight, or null when none runs.
  static FightContext* Current();
  // The controller sets itself at construction and null when it goes; going from a fight to
  // none clears the controller assignments and the body file cache.
  static void SetCurrent(FightContext* fight);

  virtual Fighter* GetPlayerFighter() const = 0;
  virtual Fighter* GetOpponentFighter() const = 0;
  virtual int GetFightKind() const { return 0; }
  // Active and pending fighters, in list order.
  virtual std::vector<Fighter*> GetFighters() const { return {}; }

  // The input pass: the move selector queues a fight event of kind 2 for the fighter and
  // stamps every fighter.
  virtual void RunInputPass(FighterEventArgs& /*args*/) {}
  // True when the fighter is no longer alive.
  virtual bool ChangeHealth(Fighter& /*fighter*/, float /*change*/) { return false; }
  // A physical reaction started on a main fighter.
  virtual void RecordReaction(Fighter& /*fighter*/) {}
  virtual bool ShowSidePanelItem(Fighter& /*fighter*/, int /*item*/, bool /*show*/) {
    return false;
  }
  virtual void UpdateSidePanelItem(Fighter& /*fighter*/, int /*item*/,
                                   const std::string& /*data*/) {}
  // The fight view plays a hit effect.
  virtual void PlayEffect(const Point3& /*position*/, const Point3& /*direction*/,
                          const std::string& /*effectName*/, float /*frameSeconds*/,
                          float /*scale*/) {}
  // The passive health rule of the game rules: false when there is none.
  virtual bool GetPassiveHealthRule(std::string* /*statKey*/, float* /*factor*/) const {
    return false;
  }
  // The game constants' switch that makes every fighter controlled.
  virtual bool AllControlled() const { return false; }

 private:
  static FightContext* current_;
};

}  // namespace riposte
