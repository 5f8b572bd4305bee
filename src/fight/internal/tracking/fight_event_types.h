#pragma once
// The fight event types the event tracker routes to its entries (its own numbering: neither
// fighter events, rule kinds nor the move selector's types).
namespace riposte {

enum class FightEventType : int {
  Tick = 1,
  Unused2 = 2,
  Unused3 = 3,
  MoveStarted = 4,
  HitTaken = 5,          // the side that was hit
  HitLanded = 6,         // the side that landed the same hit
  ReactionStarted = 7,
  SidePanelChanged = 8,
  RoundTimeUp = 9,
  Invulnerability = 10,  // never raised; its list feeds the invulnerability pass
  ComboEnded = 11,
  Requirements = 12,     // never raised; its list feeds the requirement pass
  RoundTimeUpKind18 = 13,
};

}  // namespace riposte
