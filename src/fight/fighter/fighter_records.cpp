/*
 * Sorts moves and reactions into lists by the code of their triggers, so that a fight event can
 * read its candidates directly, and puts non-null entries in the full list as well. Fill appends,
 * so refilling needs Clear first.
 */
#include "fight/fighter/fighter_records.h"

#include "content/moves/move_data.h"

namespace riposte {

void MoveBuckets::Fill(const List& moves) {
  for (const std::shared_ptr<MoveData>& move : moves) {
    if (!move) continue;
    if (move->Components.FacingRule.Enabled) conditional.push_back(move);
    for (const auto& trigger : move->Components.KeyedEntries) {
      if (trigger) AddTo(trigger->GetCode(), move);
    }
    all.push_back(move);
  }
}

void ReactionBuckets::Fill(const List& reactions) {
  for (const std::shared_ptr<ReactionEntry>& entry : reactions) {
    if (!entry) continue;
    if (entry->move) {
      for (const auto& trigger : entry->move->Components.KeyedEntries) {
        if (trigger) AddTo(trigger->GetCode(), entry);
      }
    }
    all.push_back(entry);
  }
}

}  // namespace riposte
