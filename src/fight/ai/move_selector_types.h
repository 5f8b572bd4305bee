#pragma once
// The event types the move selector queues (its own numbering: neither fighter events, rule
// kinds nor the event tracker's types).
namespace riposte {

enum class SelectorEventType : int {
  FightStateChanged = 1,
  FreeToAct = 2,        // value 1: the command was cleared; value 0: a fighter signal
  FighterSignal = 3,
  HitTaken = 6,         // the defender of a resolved hit
  HitLanded = 7,        // the attacker of the same hit
  MoveStarted = 9,
  MoveEnded = 10,
  ComponentStarted = 11,
  ComponentEnded = 12,  // goes to the deferred queue
  Ticked = 13,
  ChildAdded = 14,
  GotUp = 15,
};

}  // namespace riposte
